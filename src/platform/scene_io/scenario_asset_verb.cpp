/*
 * Checks an asset line against the type registry while parsing, then builds the asset and adds it
 * to the runtime's database when the line runs. The parse leaves the resolved type in the command,
 * and the run relies on that and on the field checks without repeating them.
 */
#include "platform/scene_io/scenario_asset_verb.h"

#include "platform/scene_io/asset_database.h"
#include "platform/scene_io/codec.h"
#include "platform/scene_io/field_error.h"
#include "platform/scene_io/load_context.h"
#include "platform/scene_io/scenario_runner.h"
#include "platform/scene_io/type_registry.h"

namespace engine::scenario {

bool ParseAsset(Parsing& p) {
    const auto& w = p.w();
    if (!p.Needs(p.n() == 4, "asset NAME TYPE {FIELDS}")) return false;
    if (w[1].text.empty()) return p.Fail("the asset needs a name");
    std::string why;
    p.c.type = TypeRegistry::Instance().Find(w[2].text, &why);
    if (!p.c.type) return p.Fail(why);
    if (p.c.type->kind != TypeKind::Asset) return p.Fail(p.c.type->name + " is not an asset type");
    if (!w[3].value.is_object()) return p.Fail("the fields must be a JSON object {\"field\": VALUE, ...}");
    for (const auto& [key, value] : w[3].value.items()) {
        const FieldInfo* field = p.c.type->FindField(key);
        // Fields are set on one new instance, so a class-wide field is reported as if it did not
        // exist.
        if (!field || field->isStatic) return p.Fail(p.c.type->name + " has no field \"" + key + "\"");
        if (field->readOnly) return p.Fail("\"" + key + "\" of " + p.c.type->name + " is read-only");
    }
    return true;
}

int RunAsset(Session& s, const Command& c) {
    const TypeInfo& type = *c.type;
    std::shared_ptr<Asset> asset = type.createAsset();
    asset->name = c.words[1].text;
    LoadContext context(s.runtime);
    for (const auto& [key, value] : c.words[3].value.items()) {
        try {
            // FindField cannot return null here, since ParseAsset looked up each of these keys on
            // the same type. A value's own type is first checked now, by the setter.
            type.FindField(key)->set(type.selfOfAsset(asset.get()), value, context);
        } catch (const FieldError& e) {
            // Nothing half-made joins the database.
            return s.Failed(c, type.name + "." + key + e.path() + ": " + DescribeFieldError(e, value));
        }
    }
    // Added only after every field is set, because the asset is moved away here.
    AssetDatabase::Of(s.runtime).Add(type.type, std::move(asset));
    return ScenarioRunner::kPassed;
}

}  // namespace engine::scenario
