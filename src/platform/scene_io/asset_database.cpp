/*
 * Stores shared assets by type and name and loads them from JSON in two passes. Create reads a
 * file, makes an empty asset for each valid entry and adds it to the database; Fill then sets the
 * fields of those assets. Pending records carry each asset from one pass to the next. Errors are
 * collected as text with the file and the path inside it, and loading carries on past them, so one
 * run reports as many as it can.
 */
#include "platform/scene_io/asset_database.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/runtime.h"
#include "platform/scene_io/scene_file.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

AssetDatabase& AssetDatabase::Of(Runtime& runtime) { return runtime.GetOrAddService<AssetDatabase>(); }

void AssetDatabase::Add(std::type_index type, std::shared_ptr<Asset> asset) {
    if (!asset) return;
    const std::string name = asset->name;
    // An asset with the same type and name replaces the earlier one; whoever still holds the old
    // pointer keeps the old asset alive.
    assets_[type][name] = std::move(asset);
}

std::shared_ptr<Asset> AssetDatabase::Find(std::type_index type, std::string_view name) const {
    auto byType = assets_.find(type);
    // The exact type is tried first, so a namesake in another table cannot take its place.
    if (byType != assets_.end()) {
        auto it = byType->second.find(name);
        if (it != byType->second.end()) return it->second;
    }
    // A field of a base asset type accepts any asset derived from it.
    for (const auto& [otherType, table] : assets_) {
        if (otherType == type) continue;
        auto it = table.find(name);
        if (it != table.end()) return it->second;
    }
    return nullptr;
}

std::size_t AssetDatabase::size() const {
    std::size_t n = 0;
    // Names are unique only within a type, so the same name under two types counts as two.
    for (const auto& [type, table] : assets_) n += table.size();
    return n;
}

namespace {

// An asset made from its file's entry, its fields still to set.
struct Pending {
    // The json pointer refers into the parsed document, which must stay alive and unmoved until
    // Fill is done.
    const TypeInfo* type;
    std::shared_ptr<Asset> asset;
    const Json* json;
    std::string where;  // "file: /assets/N"
};

bool Create(AssetDatabase& database, const std::filesystem::path& file, Json& document, std::vector<Pending>& pending,
            std::vector<std::string>& errors);
bool Fill(Runtime& runtime, const std::vector<Pending>& pending, std::vector<std::string>& errors);

}  // namespace

bool AssetDatabase::LoadFolder(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    std::error_code ec;
    // A path that cannot be examined also gives false here and counts as having no assets.
    if (!std::filesystem::is_directory(folder, ec)) return true;  // no assets is fine
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting fixes the load order, and with it which of two
    // assets with the same type and name ends up stored: the one from the later path.
    std::sort(files.begin(), files.end());
    // Every asset of every file exists before any field is set, so an asset may name one
    // of a file that sorts after its own (the soldiers' ammunition naming the hit sounds).
    std::vector<Json> documents(files.size());
    // Its entries point into documents, which got its full size up front so that no element moves
    // while files are read.
    std::vector<Pending> pending;
    bool ok = true;
    // Create stands left of && so that it still runs after an earlier file has failed.
    for (std::size_t i = 0; i < files.size(); ++i) ok = Create(*this, files[i], documents[i], pending, errors) && ok;
    return Fill(runtime_, pending, errors) && ok;
}

bool AssetDatabase::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    Json document;
    std::vector<Pending> pending;
    // Fill runs even if this is false, so the valid entries of a faulty file still get their
    // fields.
    const bool ok = Create(*this, file, document, pending, errors);
    return Fill(runtime_, pending, errors) && ok;
}

namespace {

bool Create(AssetDatabase& database, const std::filesystem::path& file, Json& document, std::vector<Pending>& pending,
            std::vector<std::string>& errors) {
    std::string error;
    if (!ReadJsonFile(file, document, error)) {
        errors.push_back(error);
        return false;
    }
    const std::string where = file.string();
    // The order matters: the key is looked up only once the document is known to be an object that
    // contains it.
    if (!document.is_object() || !document.contains("assets") || !document["assets"].is_array()) {
        errors.push_back(where + ": /: expected {\"assets\": [...]}");
        return false;
    }
    bool ok = true;
    const Json& list = document["assets"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The third entry gets "/assets/2" after the file name; later messages append the field to
        // it.
        const std::string path = where + ": /assets/" + std::to_string(i);
        const Json& a = list[i];
        if (!a.is_object() || !a.contains("type") || !a["type"].is_string() || !a.contains("name") ||
            !a["name"].is_string()) {
            errors.push_back(path + ": expected an asset {\"type\": ..., \"name\": ..., fields...}");
            ok = false;
            continue;
        }
        std::string why;
        const TypeInfo* type = TypeRegistry::Instance().Find(a["type"].get<std::string>(), &why);
        if (!type || type->kind != TypeKind::Asset) {
            // Two failures share this message: a known type of another kind is named, while for an
            // unknown one the registry's own reason is used.
            errors.push_back(path + "/type: expected a registered asset type; " +
                             (type ? a["type"].get<std::string>() + " is not an asset type" : why));
            ok = false;
            continue;
        }
        auto asset = type->createAsset();
        asset->name = a["name"].get<std::string>();
        // Stored before its fields are set, so a later field error leaves the asset findable, with
        // the failing field reported.
        database.Add(type->type, asset);
        pending.push_back({type, asset, &a, path});
    }
    return ok;
}

bool Fill(Runtime& runtime, const std::vector<Pending>& pending, std::vector<std::string>& errors) {
    bool ok = true;
    // One context serves all the pending assets of this load.
    LoadContext context(runtime);
    for (const Pending& p : pending) {
        for (const auto& [key, value] : p.json->items()) {
            // Create has already used these two keys, so they are not looked up as fields.
            if (key == "type" || key == "name") continue;
            const FieldInfo* field = p.type->FindField(key);
            // A static field is reported like an unknown one, since an entry describes a single
            // asset.
            if (!field || field->isStatic) {
                errors.push_back(p.where + "/" + key + ": " + p.type->name + " has no field \"" + key + "\"");
                ok = false;
                continue;
            }
            if (field->readOnly) {
                errors.push_back(p.where + "/" + key + ": \"" + key + "\" of " + p.type->name + " is read-only");
                ok = false;
                continue;
            }
            try {
                field->set(p.type->selfOfAsset(p.asset.get()), value, context);
            } catch (const FieldError& e) {
                // The error's own path extends the field's, pointing at the faulty part inside a
                // nested value. The loop then goes on with the next field.
                errors.push_back(p.where + "/" + key + e.path() + ": " + DescribeFieldError(e, value));
                ok = false;
            }
        }
    }
    return ok;
}

}  // namespace

}  // namespace engine
