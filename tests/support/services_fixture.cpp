/*
 * Gives service tests a runtime with the engine's types registered and helpers to write content,
 * mount it and build scenes from it. Get, Set and Call reach components by name through the type
 * registry: they look up the type, then the field or operation, and pass the component on in the
 * form that type expects. Content errors are returned as lists, while an unknown name throws.
 */
#include "support/services_fixture.h"

#include <fstream>
#include <stdexcept>

#include "platform/anim/register_anim_types.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/register_audio_types.h"
#include "platform/fx/register_fx_types.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/scene_file.h"
#include "platform/ui/register_ui_types.h"

namespace engine::test {

ServicesTest::ServicesTest() {
    // The registry is one instance shared by the whole process, so each test's fixture registers
    // into the same one.
    TypeRegistry& r = TypeRegistry::Instance();
    RegisterEngineTypes(r);
    RegisterUiTypes(r);
    RegisterAudioTypes(r);
    RegisterFxTypes(r);
    RegisterAnimTypes(r);
    AudioSettings::Reset();
}

void ServicesTest::TearDown() {
    // The runtime ends first, so whatever its shutdown does to the audio settings is still undone
    // by the reset.
    RuntimeFixture::TearDown();
    AudioSettings::Reset();  // class-wide: the next test must not inherit a pause
}

std::filesystem::path ServicesTest::WriteFile(const std::string& relative, std::string_view text) {
    const std::filesystem::path file = dataDir() / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line ends exactly as given, and the temporary stream closes before the
    // path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::vector<std::string> ServicesTest::Mount(const std::string& relative) {
    std::vector<std::string> errors;
    ContentLibrary::Mount(runtime(), dataDir() / relative, errors);
    return errors;
}

std::vector<std::string> ServicesTest::BuildScene(const std::filesystem::path& file) {
    std::vector<std::string> errors;
    // Activation is held during the build so that objects wake only once the whole file has been
    // read and linked.
    runtime().HoldActivation();
    SceneFile::Build(runtime(), *runtime().activeScene(), file, errors);
    runtime().ReleaseActivation();
    return errors;
}

const TypeInfo& ServicesTest::Type(std::string_view name) {
    std::string why;
    const TypeInfo* type = TypeRegistry::Instance().Find(name, &why);
    // Throwing fails the test with the registry's own reason, and lets the function return a
    // reference that is never null.
    if (!type) throw std::runtime_error(why);
    return *type;
}

namespace {
const FieldInfo& FieldOf(const TypeInfo& type, std::string_view field) {
    const FieldInfo* f = type.FindField(field);
    if (!f) throw std::runtime_error(type.name + " has no field " + std::string(field));
    return *f;
}
}  // namespace

Json ServicesTest::Get(Component& component, std::string_view type, std::string_view field) {
    const TypeInfo& t = Type(type);
    return FieldOf(t, field).get(t.selfOf(&component));
}

void ServicesTest::Set(Component& component, std::string_view type, std::string_view field, const Json& value) {
    const TypeInfo& t = Type(type);
    LoadContext context(runtime());
    FieldOf(t, field).set(t.selfOf(&component), value, context);
}

Json ServicesTest::Call(Component& component, std::string_view type, std::string_view operation, const Json& args) {
    const TypeInfo& t = Type(type);
    // Operations are matched by name and number of arguments, so a list of two values finds only
    // forms taking two, and the default empty list those taking none. If several match, the first
    // is used.
    auto ops = t.FindOperations(operation, static_cast<int>(args.size()));
    if (ops.empty()) throw std::runtime_error(t.name + " has no operation " + std::string(operation));
    LoadContext context(runtime());
    return ops.front()->invoke(t.selfOf(&component), args, context);
}

}  // namespace engine::test
