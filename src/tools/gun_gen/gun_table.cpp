/*
 * Parses a text table of guns, with cells split by '|', into a GunTable and stops at the first
 * mistake with an error saying where it is. GunTable::Read takes the lines in order: a rig line
 * loads a JSON template through ReadRig, while a gun row goes through ReadRow and is then held
 * against the gun catalog. Checks that need the whole table, such as the number of guns and the
 * rig's inventory groups, wait for the last line, so the rig line may stand anywhere. The caller's
 * table is assigned only after everything has passed.
 */
#include "tools/gun_gen/gun_table.h"

#include "weapons/ray_bullet.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

namespace {

// The order is that of the cells in a row. ReadRow addresses columns by number, so inserting one
// here means renumbering the later ones there; the names themselves serve only the error messages.
constexpr const char* kColumns[] = {"index",
                                    "name",
                                    "record id",
                                    "inventory group",
                                    "attack",
                                    "damage",
                                    "fire interval",
                                    "magazine",
                                    "spare bullets",
                                    "reload type",
                                    "reload time",
                                    "empty reload time",
                                    "pellets",
                                    "scatter",
                                    "range",
                                    "impulse",
                                    "spread standing",
                                    "spread walking",
                                    "spread running",
                                    "recoil kick",
                                    "crosshair walking",
                                    "crosshair running",
                                    "shot sound"};
constexpr std::size_t kColumnCount = sizeof(kColumns) / sizeof(kColumns[0]);

// The casts are needed because isspace is undefined for negative char values. Text made only of
// spaces comes back empty.
std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Accepts 32 hex digits and four dashes, at positions 8, 13, 18 and 23. Upper case is refused, so
// one id has just one spelling.
bool IsId(const std::string& s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The conditional binds more loosely than ||, so both tests after the colon apply to the
        // positions without a dash. isupper runs only once the character is known to be a hex
        // digit.
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i])) || std::isupper(s[i])) return false;
    }
    return true;
}

// One row's cells together with its place in the file, for errors. Cells are reached without a
// bounds check, so a Row may be built only after the number of cells has been compared with
// kColumnCount.
class Row {
public:
    Row(std::vector<std::string> cells, std::string where) : cells_(std::move(cells)), where_(std::move(where)) {}
    const std::string& Text(std::size_t c) const { return cells_[c]; }
    bool Unused(std::size_t c) const { return cells_[c] == "-"; }
    template <class V>
    bool Number(std::size_t c, V& out, std::string& error) const {
        const std::string& t = cells_[c];
        // from_chars skips no leading space and takes no plus sign, and the whole cell must be
        // used up. "12x" fails because parsing stops at the x, and "1.5" fails in an integer
        // column because it stops at the dot.
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        bool ok = ec == std::errc() && end == t.data() + t.size();
        if constexpr (std::is_floating_point_v<V>) ok = ok && std::isfinite(out);  // "inf" and "nan" parse
        if (ok) return true;
        error = Where(c) + ": expected a number, found '" + t + "'";
        return false;
    }
    // A number that must also lie from `lowest` to `highest`.
    template <class V>
    bool Number(std::size_t c, V& out, V lowest, V highest, std::string& error) const {
        // Both bounds are allowed values. On a range error `out` already holds the rejected
        // number, so callers must drop the row.
        if (!Number(c, out, error)) return false;
        if (out >= lowest && out <= highest) return true;
        std::ostringstream range;
        range << lowest << " to " << highest;
        error = Where(c) + ": expected a number from " + range.str() + ", found '" + cells_[c] + "'";
        return false;
    }
    std::string Where(std::size_t c) const {
        // Columns count from 0 in the code and from 1 in messages: c = 5 reads "column 6
        // (damage)".
        return where_ + ": column " + std::to_string(c + 1) + " (" + kColumns[c] + ")";
    }

private:
    std::vector<std::string> cells_;
    std::string where_;
};

// Reads the columns shared by the attack kinds first, then those that only some of them need. A
// cell that the row's attack has no use for is never parsed, so it may hold a dash, and its field
// keeps the value it had in `g`.
bool ReadRow(const Row& r, GunRow& g, std::string& error) {
    if (!r.Number(0, g.index, error)) return false;
    g.name = r.Text(1);
    g.id = r.Text(2);
    g.group = r.Text(3);
    if (g.name.empty()) return error = r.Where(1) + ": a gun needs a name", false;
    if (!IsId(g.id))
        return error = r.Where(2) + ": expected 8-4-4-4-12 lower-case hex digits, found '" + g.id + "'", false;
    const std::string& attack = r.Text(4);
    if (attack == "ray")
        g.attack = GunAttack::Ray;
    else if (attack == "physics")
        g.attack = GunAttack::Physics;
    else if (attack == "throw")
        g.attack = GunAttack::Throw;
    else if (attack == "melee")
        g.attack = GunAttack::Melee;
    else
        return error = r.Where(4) + ": expected ray, physics, throw or melee, found '" + attack + "'", false;
    g.sound = r.Text(22);
    if (g.sound.empty()) return error = r.Where(22) + ": a gun needs a sound", false;
    if (!r.Number(15, g.impulse, error)) return false;
    const bool melee = g.attack == GunAttack::Melee;
    const bool ray = g.attack == GunAttack::Ray;
    // Physics and throw rows skip the damage column, so a number there has no effect.
    if (melee || ray) {
        if (!r.Number(5, g.damage, error)) return false;
    }
    // A melee row ends here: its magazine, reload, spread and recoil cells are not looked at.
    if (melee) return true;
    // Bounds the game can act on: every pellet is a ray in one frame, and a clip or a
    // reload longer than a minute is a typo.
    constexpr int kMostBullets = 1'000'000;
    // The bounds must have the field's own type, 0.0f for a float and 0 for an int, because the
    // template deduces one type from all three.
    if (!r.Number(6, g.interval, 0.0f, 60.0f, error) || !r.Number(7, g.magazine, 0, kMostBullets, error) ||
        !r.Number(8, g.spare, 0, kMostBullets, error))
        return false;
    const std::string& reload = r.Text(9);
    if (reload == "sequential")
        g.sequential = true;
    else if (reload != "default")
        return error = r.Where(9) + ": expected default or sequential, found '" + reload + "'", false;
    if (!r.Number(10, g.reload1, 0.0f, 60.0f, error) || !r.Number(11, g.reload2, 0.0f, 60.0f, error) ||
        !r.Number(12, g.pellets, 0, Halberd::RayBullet::kMaxPellets, error) || !r.Number(13, g.scatter, error))
        return false;
    // Ray and throw rows need a range, while a physics row may leave the cell without a number.
    if (g.attack != GunAttack::Physics && !r.Number(14, g.range, error)) return false;
    // The chain stops at the first failure, so the error names the leftmost bad column of these
    // six.
    return r.Number(16, g.spreadIdle, error) && r.Number(17, g.spreadWalk, error) && r.Number(18, g.spreadRun, error) &&
           r.Number(19, g.kick, error) && r.Number(20, g.crossWalk, error) && r.Number(21, g.crossRun, error);
}

// A row names the catalog's gun of its index: the table adds how the gun fires, not which
// guns there are.
bool MatchesCatalog(const GunRow& row, const std::string& where, std::string& error) {
    // Read has already required the index to equal the number of guns so far, so a null here means
    // the table has more guns than the catalog.
    const GunRecord* gun = GunCatalog::Find(row.index);
    if (!gun) {
        error = where + ": column 1 (index): the gun catalog has guns 0 to " + std::to_string(GunCatalog::kCount - 1) +
                ", found " + std::to_string(row.index);
        return false;
    }
    if (row.name == gun->name) return true;
    error = where + ": column 2 (name): the gun catalog names gun " + std::to_string(row.index) + " \"" +
            std::string(gun->name) + "\", found '" + row.name + "'";
    return false;
}

// Looks at direct children only and returns the first match, or null. The pointer refers into
// `object`, so it must not outlive it or be kept across changes to it.
const engine::OrderedJson* Child(const engine::OrderedJson& object, const char* name) {
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const auto& child : *children)
            if (child.is_object() && child.value("name", "") == name) return &child;
    return nullptr;
}

// Works as Child does, but matches the type of a component on the object itself, not on its
// children.
const engine::OrderedJson* ComponentOf(const engine::OrderedJson& object, const char* type) {
    if (auto components = object.find("components"); components != object.end() && components->is_array())
        for (const auto& component : *components)
            if (component.is_object() && component.value("type", "") == type) return &component;
    return nullptr;
}

// The rig file, `file` relative to the table's folder, as a template object with a camera,
// a HUD and an inventory.
bool ReadRig(const std::string& source, const std::string& where, const std::string& file, BaseRig& rig,
             std::string& error) {
    // The path starts from the table's folder, not the working directory: "rig.json" named in
    // "data/guns.txt" is read from "data/rig.json".
    const std::filesystem::path path = std::filesystem::path(source).parent_path() / file;
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = where + ": cannot read the rig " + path.string(), false;
    engine::OrderedJson document = engine::OrderedJson::parse(in, nullptr, false);
    if (document.is_discarded()) return error = path.string() + ": not valid JSON", false;
    if (!document.is_object() || !document.contains("object") || !document["object"].is_object())
        return error = path.string() + ": expected a template {\"object\": {...}}", false;
    // A name that is not empty is also how Read knows that a rig has been loaded.
    rig.name = path.stem().string();
    rig.object = document["object"];
    // Checking the children and the inventory now gives an error that names the rig file, and lets
    // CheckGroups rely on the component being there.
    for (const char* child : {BaseRig::kCamera, BaseRig::kHud})
        if (!Child(rig.object, child)) return error = path.string() + ": the rig has no child \"" + child + "\"", false;
    if (!ComponentOf(rig.object, BaseRig::kInventory))
        return error = path.string() + ": the rig's root has no " + BaseRig::kInventory, false;
    return true;
}

// Every gun starts in its group's first compartment, so the rig needs each group.
bool CheckGroups(const GunTable& table, const std::string& source, std::string& error) {
    // The component can be dereferenced because ReadRig refuses a rig without it, and Read calls
    // this only once a rig line has been seen.
    const auto& groups = (*ComponentOf(table.rig.object, BaseRig::kInventory))["inventoryGroups"];
    // A matching name is not enough: the group also needs at least one entry in weaponCompartment.
    // A failed match does not end the search, so a later group of the same name can still serve.
    auto has = [&](const std::string& name) {
        if (groups.is_array())
            for (const auto& group : groups)
                if (group.is_object() && group.value("name", "") == name && group.contains("weaponCompartment") &&
                    group["weaponCompartment"].is_array() && !group["weaponCompartment"].empty())
                    return true;
        return false;
    };
    auto check = [&](const GunRow& g) {
        if (has(g.group)) return true;
        error = source + ": gun " + std::to_string(g.index) + " (" + g.name + ") is in the group \"" + g.group +
                "\", which the rig " + table.rig.name + " has no compartment for";
        return false;
    };
    for (const GunRow& g : table.guns)
        if (!check(g)) return false;
    // The melee weapon is kept outside the list of guns, so it needs its own check.
    return check(table.melee);
}

}  // namespace

// Removes whitespace anywhere in the name, so "Big Gun" becomes "BigGun". Names that differ only
// in spacing would give the same result.
std::string GunRow::ObjectName() const {
    std::string out;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
    return out;
}

// On failure `out` is left as it was and `error` describes the first problem.
bool GunTable::Read(std::istream& in, const std::string& source, GunTable& out, std::string& error) {
    GunTable table;
    bool haveMelee = false;
    std::string line;
    // Blank lines and comments count too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream split(trimmed);
        // Empty cells in the middle are kept, but an empty last cell is lost: "a||b" gives three
        // cells and "a|b|" gives two. A row without its final value is therefore reported as one
        // column short.
        for (std::string cell; std::getline(split, cell, '|');) cells.push_back(Trim(cell));
        const std::string where = source + ":" + std::to_string(number);
        // A rig line is known by having exactly two cells. With any other number it falls through
        // to the column count check.
        if (cells.size() == 2 && cells[0] == "rig") {
            if (!table.rig.name.empty()) return error = where + ": a second rig line", false;
            if (!ReadRig(source, where, cells[1], table.rig, error)) return false;
            continue;
        }
        if (cells.size() != kColumnCount) {
            error = where + ": expected " + std::to_string(kColumnCount) + " columns, found " +
                    std::to_string(cells.size());
            return false;
        }
        GunRow row;
        if (!ReadRow(Row(cells, where), row, error)) return false;
        // The melee row is stored apart and skips the sequence check below, so it may stand
        // anywhere among the guns and its index is not compared with anything.
        if (row.attack == GunAttack::Melee) {
            if (haveMelee) return error = where + ": a second melee row", false;
            if (row.name != GunCatalog::kMeleeName)
                return error = where + ": column 2 (name): the gun catalog names the melee weapon \"" +
                               std::string(GunCatalog::kMeleeName) + "\", found '" + row.name + "'",
                       false;
            table.melee = row;
            haveMelee = true;
            continue;
        }
        // Guns must come in index order from 0, which makes a gun's position in the list equal its
        // index. After three guns only index 3 is accepted, so gaps and duplicates both stop here.
        if (row.index != static_cast<int>(table.guns.size())) {
            error = where + ": column 1 (index): expected gun " + std::to_string(table.guns.size()) + ", found " +
                    std::to_string(row.index);
            return false;
        }
        if (!MatchesCatalog(row, where, error)) return false;
        table.guns.push_back(row);
    }
    // Only a table that ends too early gets this far, as a surplus gun is turned away by
    // MatchesCatalog.
    if (table.guns.size() != static_cast<std::size_t>(GunCatalog::kCount)) {
        error = source + ": expected the gun catalog's " + std::to_string(GunCatalog::kCount) + " guns, found " +
                std::to_string(table.guns.size());
        return false;
    }
    if (!haveMelee) return error = source + ": no melee row", false;
    if (table.rig.name.empty()) return error = source + ": no rig line (rig | FILE)", false;
    // Must follow the melee and rig checks above, because it uses both.
    if (!CheckGroups(table, source, error)) return false;
    out = std::move(table);
    return true;
}
