// The physics types as scene data and scripts see them: names, fields, operations, a
// scene file that builds colliders, bodies and a controller, and copies of them.

#include <fstream>

#include "physics_fixture.h"
#include "platform/scene_io/asset_database.h"
#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/scene_file.h"
#include "platform/scene_io/type_registry.h"

namespace engine::test {
namespace {

// The type registry is a single shared instance while the fixture is constructed for each test, so
// both register functions must bear being called again on a registry that is already filled.
class PhysicsRegistryTest : public PhysicsTest {
protected:
    PhysicsRegistryTest() {
        RegisterEngineTypes(TypeRegistry::Instance());
        RegisterPhysicsTypes(TypeRegistry::Instance());
    }
    // Dereferences the lookup without a check, so use it only for names that are known to be
    // registered.
    static const TypeInfo& Type(const char* name) { return *TypeRegistry::Instance().Find(name); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto file = dataDir() / name;
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before its path is handed to a loader.
        std::ofstream(file) << text;
        return file;
    }
};

// These names are a contract with scene files and scripts, which refer to them as text. Renaming
// one would still compile and would only show up here.
TEST_F(PhysicsRegistryTest, ScriptsFindTheNamesTheGameUses) {
    struct Case {
        const char* type;
        std::vector<std::string> fields, readOnly, operations;
    };
    const Case cases[] = {
        {"Rigidbody",
         {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "velocity", "angularVelocity", "constraints"},
         {"isSleeping"},
         {"AddForce", "AddForceAtPosition", "AddExplosionForce", "Sleep", "WakeUp"}},
        {"BoxCollider", {"center", "size", "isTrigger", "material"}, {}, {}},
        {"SphereCollider", {"center", "radius", "isTrigger", "material"}, {}, {}},
        {"CapsuleCollider", {"center", "radius", "height", "direction", "isTrigger", "material"}, {}, {}},
        {"MeshCollider", {"mesh", "isTrigger", "material"}, {}, {}},
        {"CharacterController",
         {"height", "radius", "center", "slopeLimit", "stepOffset", "skinWidth"},
         {"isGrounded", "velocity", "collisionFlags"},
         {"Move"}},
        {"PhysicMaterial", {"friction", "bounciness"}, {"name"}, {}},
        {"Mesh", {"vertices", "indices"}, {"name"}, {}},
    };
    for (const Case& c : cases) {
        const TypeInfo* type = TypeRegistry::Instance().Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        for (const auto& name : c.fields) {
            const FieldInfo* f = type->FindField(name);
            // A missing field makes the condition false before it is dereferenced, so it is
            // reported as a failure with its name instead of crashing the test.
            EXPECT_TRUE(f && !f->readOnly) << c.type << "." << name << " is a field data can set";
        }
        for (const auto& name : c.readOnly) {
            const FieldInfo* f = type->FindField(name);
            EXPECT_TRUE(f && f->readOnly) << c.type << "." << name << " is read-only";
        }
        // One name can stand for several overloads, so the lookup gives a list, and an empty list
        // means the operation is unknown.
        for (const auto& name : c.operations) EXPECT_FALSE(type->FindOperations(name).empty()) << c.type << "." << name;
    }
}

// Assets are loaded before the scene because the scene refers to the mesh and the material by
// name. Both loaders report into the same error list, which is therefore checked after each of
// them.
TEST_F(PhysicsRegistryTest, ASceneFileBuildsTheWorldItDescribes) {
    std::vector<std::string> errors;
    AssetDatabase::Of(runtime()).LoadFile(Write("assets.json", R"({"assets": [
        {"type": "PhysicMaterial", "name": "Stone", "friction": 0.9, "bounciness": 0.1},
        {"type": "Mesh", "name": "Quad", "vertices": [[-5, 0, -5], [-5, 0, 5], [5, 0, 5], [5, 0, -5]],
         "indices": [0, 1, 2, 0, 2, 3]}]})"),
                                          errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Layer 13 is the one the ray below selects as "Level". FreezeRotation is shorthand for three
    // axes, and reading the field back gives those three names rather than the shorthand.
    const auto scene = Write("scene.json", R"({"objects": [
        {"name": "Ground", "layer": 13, "components": [{"type": "MeshCollider", "mesh": "Quad", "material": "Stone"}]},
        {"name": "Crate", "position": [0, 3, 0], "components": [
            {"type": "Rigidbody", "mass": 3, "constraints": ["FreezePositionX", "FreezeRotation"]},
            {"type": "BoxCollider", "size": [1, 2, 1], "material": "Stone"}]},
        {"name": "Player", "position": [3, 1, 0], "components": [
            {"type": "CharacterController", "height": 1.8, "radius": 0.4, "stepOffset": 0.25}]}]})");
    // Activation is held while the objects are built and released before anything is looked up or
    // queried.
    runtime().HoldActivation();
    SceneFile::Build(runtime(), *runtime().activeScene(), scene, errors);
    runtime().ReleaseActivation();
    ASSERT_TRUE(errors.empty()) << errors.front();

    auto* crate = runtime().Find("Crate")->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(crate->mass(), 3);
    EXPECT_EQ(crate->constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(Type("Rigidbody").FindField("constraints")->get(crate), Json::parse(R"(["FreezePositionX",
        "FreezeRotationX", "FreezeRotationY", "FreezeRotationZ"])"));
    // Only the crate has a rigidbody. The three colliders are the ground mesh, the crate's box and
    // the character controller, which counts as a collider but not as a body.
    EXPECT_EQ(physics().bodyCount(), 1);
    EXPECT_EQ(physics().colliderCount(), 3);

    RaycastHit hit;
    // The ray comes down at x = z = 4, inside the quad's edge at 5 and away from both the crate
    // and the player.
    ASSERT_TRUE(physics().Raycast({4, 5, 4}, {0, -1, 0}, hit, 10, Layers::GetMask("Level")));
    EXPECT_EQ(hit.collider->sharedMaterial()->name, "Stone") << "what footsteps and hit effects read";
    EXPECT_FLOAT_EQ(hit.collider->sharedMaterial()->friction, 0.9f);

    auto* player = runtime().Find("Player")->GetComponent<CharacterController>();
    EXPECT_FLOAT_EQ(player->height(), 1.8f);
    EXPECT_FLOAT_EQ(player->stepOffset(), 0.25f);
    LoadContext context(runtime());
    // Calls Move the way data does: the outer array holds the arguments and the inner one is the
    // vector. Going down by 1 from y = 1 runs into the ground at y = 0, and the grounded state is
    // up to date without a physics step.
    Type("CharacterController")
        .FindOperations("Move")
        .front()
        ->invoke(player, Json::array({Json::array({0, -1, 0})}), context);
    EXPECT_TRUE(player->isGrounded());
    EXPECT_EQ(Type("CharacterController").FindField("collisionFlags")->get(player), Json("Below"));

    StepSeconds(1);
    // The box is 2 high, so its centre rests at 1. Falling the 2 units from y = 3 takes about 0.64
    // s, which leaves the rest of the second to settle.
    EXPECT_NEAR(crate->position().y, 1 + 0.0f, 0.03f) << "the crate fell onto the ground mesh";

    // A copy carries the settings, not the original's place in the world.
    GameObject* copy = runtime().Instantiate(crate->gameObject(), {10, 3, 0}, Quaternion::identity());
    auto* copied = copy->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(copied->mass(), 3);
    EXPECT_EQ(copied->constraints(), crate->constraints());
    EXPECT_TRUE(copied->inWorld());
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->sharedMaterial()->name, "Stone");
    EXPECT_EQ(physics().bodyCount(), 2);
}

}  // namespace
}  // namespace engine::test
