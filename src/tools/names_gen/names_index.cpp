#include "tools/names_gen/names_index.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "platform/scene_io/type_registry.h"

namespace {

struct Header {
    std::string path;  // relative to src/
    std::string text;
};

std::vector<Header> ReadHeaders(const std::filesystem::path& src) {
    std::vector<Header> headers;
    for (const auto& item : std::filesystem::recursive_directory_iterator(src)) {
        if (!item.is_regular_file() || item.path().extension() != ".h") continue;
        std::ifstream in(item.path(), std::ios::binary);
        headers.push_back({std::filesystem::relative(item.path(), src).generic_string(),
                           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    std::sort(headers.begin(), headers.end(), [](const Header& a, const Header& b) { return a.path < b.path; });
    return headers;
}

std::string ShortName(const std::string& name) {
    const std::size_t at = name.rfind("::");
    return at == std::string::npos ? name : name.substr(at + 2);
}

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// The header that declares `name`: among the headers that define a class or struct of
// that short name (or an alias of it), the one named after it, else the one in the
// registered name's namespace, else the only one.
const Header* Declaring(const std::vector<Header>& headers, const std::string& name) {
    const std::string shortName = ShortName(name);
    const std::regex definition("(^|\\n)\\s*(class|struct)\\s+" + shortName +
                                "(\\s+final)?\\s*(:[^;{]*)?\\{|\\busing\\s+" + shortName + "\\s*=");
    std::vector<const Header*> found;
    for (const Header& h : headers)
        if (h.text.find(shortName) != std::string::npos && std::regex_search(h.text, definition)) found.push_back(&h);
    if (found.size() == 1) return found[0];
    const std::string snake = NamesIndex::SnakeCase(shortName);
    for (const Header* h : found)
        if (Stem(h->path) == snake) return h;
    const std::size_t at = name.find("::");
    const std::string space = at == std::string::npos ? "" : name.substr(0, at);
    std::vector<const Header*> inSpace;
    for (const Header* h : found)
        if (space.empty() ? h->text.find("namespace ") == std::string::npos
                          : h->text.find("namespace " + space) != std::string::npos)
            inSpace.push_back(h);
    return inSpace.size() == 1 ? inSpace[0] : nullptr;
}

// The header's first comment: its first line, carried on through the lines after it
// until the first sentence ends, so the glossary reads whole.
std::string FirstComment(const std::string& text) {
    std::string out;
    bool inComment = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t b = line.find_first_not_of(" \t");
        const bool comment = b != std::string::npos && line.compare(b, 2, "//") == 0;
        if (!comment) {
            if (inComment) break;
            continue;
        }
        inComment = true;
        line = line.substr(b + 2);
        line.erase(0, line.find_first_not_of(" /"));
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (line.empty()) break;
        out += (out.empty() ? "" : " ") + line;
        const std::size_t stop = out.find(". ");
        if (stop != std::string::npos) return out.substr(0, stop + 1);
        if (out.back() == '.' || out.back() == ':') break;
    }
    return out;
}

const char* KindName(engine::TypeKind kind) {
    switch (kind) {
        case engine::TypeKind::Component: return "component";
        case engine::TypeKind::Asset: return "asset";
        case engine::TypeKind::Static: return "static";
    }
    return "";
}

std::string Cell(std::string text) {
    std::string out;
    for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

}  // namespace

std::string NamesIndex::SnakeCase(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        if (upper && i > 0 && name[i - 1] != '_') {
            const bool afterLower = std::islower(static_cast<unsigned char>(name[i - 1])) ||
                                    std::isdigit(static_cast<unsigned char>(name[i - 1]));
            const bool endsAcronym = std::isupper(static_cast<unsigned char>(name[i - 1])) && i + 1 < name.size() &&
                                     std::islower(static_cast<unsigned char>(name[i + 1]));
            if (afterLower || endsAcronym) out += '_';
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool NamesIndex::Build(const engine::TypeRegistry& registry, const std::filesystem::path& src, std::vector<Entry>& out,
                       std::string& error) {
    const std::vector<Header> headers = ReadHeaders(src);
    std::vector<Entry> entries;
    std::string missing;
    for (const auto& type : registry.types()) {
        const Header* h = Declaring(headers, type->name);
        if (!h) {
            missing += (missing.empty() ? "" : ", ") + type->name;
            continue;
        }
        entries.push_back({type->name, KindName(type->kind), h->path, FirstComment(h->text)});
    }
    if (!missing.empty()) {
        error = "no single header under " + src.string() + " declares " + missing;
        return false;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        std::string x = a.name, y = b.name;
        std::transform(x.begin(), x.end(), x.begin(), [](unsigned char c) { return std::tolower(c); });
        std::transform(y.begin(), y.end(), y.begin(), [](unsigned char c) { return std::tolower(c); });
        return x != y ? x < y : a.name < b.name;
    });
    out = std::move(entries);
    return true;
}

std::string NamesIndex::Page(const std::vector<Entry>& entries) {
    std::string page =
        "# Names index\n\n"
        "Generated by `names_gen` from the type registry: every type that scene files, templates\n"
        "and scenario scripts can name, the header under `src/` that declares it, and that header's\n"
        "first comment line. Do not edit by hand: after adding, renaming or moving a registered\n"
        "type, or changing its header's first comment, run\n\n"
        "    ./build/src/tools/names_gen/names_gen src docs/names.md\n\n"
        "The test `tools.names_index_is_current` fails while this page differs from the code.\n\n"
        "| Type | Kind | Folder | File | What it is |\n"
        "|---|---|---|---|---|\n";
    for (const Entry& e : entries) {
        const std::string folder = std::filesystem::path(e.file).parent_path().generic_string();
        page += "| `" + e.name + "` | " + e.kind + " | " + folder + " | " +
                std::filesystem::path(e.file).filename().string() + " | " + Cell(e.summary) + " |\n";
    }
    return page;
}
