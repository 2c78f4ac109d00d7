/*
 * Writes a small content folder to disk, mounts it, loads scenes and templates from it, and checks
 * the objects built or the errors reported. SetUp lays down a scene list, one asset and one
 * template, and a test adds its own files before it mounts. LoadLevel then rewrites the single
 * level file and loads it by name, so one test can try many versions of the scene. Errors arrive
 * by two routes: mounting and asset loading fill a list, while scene loads and template lookups
 * write to the log.
 */
#include <fstream>

#include "platform/scene_io/asset_database.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/scene_file.h"
#include "probe.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

class SceneFileTest : public RuntimeFixture {
protected:
    // The root of the content folder, set in SetUp. The names given to Write are relative to it.
    std::filesystem::path content;
    void SetUp() override {
        RegisterProbeTypes();
        content = dataDir() / "content";
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directories(content / "templates");
        std::filesystem::create_directories(content / "assets");
        // The level file listed here does not exist yet; LoadLevel writes it later. Mount has to
        // succeed without it.
        Write("scenes.json", R"({"scenes": [{"name": "Level", "file": "scenes/level.json"}]})");
        Write("assets/clips.json", R"({"assets": [{"type": "Clip", "name": "Cry", "length": 2.5}]})");
        Write("templates/Skull.json", R"({"object": {"tag": "Skull", "components": [{"type": "Probe", "count": 2}],
            "children": [{"name": "Eye", "components": [{"type": "Probe", "label": "eye"}]}]}})");
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when this
    // returns, and an older file of that name is replaced. The folder must already exist, as a
    // stream does not create one.
    void Write(const std::string& name, const std::string& text) { std::ofstream(content / name) << text; }
    // Turns each mount error into a test failure, so a test that expects errors calls
    // ContentLibrary::Mount itself.
    bool Mount() {
        std::vector<std::string> errors;
        const bool ok = ContentLibrary::Mount(runtime(), content, errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
        return ok;
    }
    // Loads the level and returns the errors that were logged.
    std::vector<std::string> LoadLevel(const std::string& json) {
        Write("scenes/level.json", json);
        // Cleared before the load so that the errors collected below belong to this load alone.
        logs().Clear();
        runtime().LoadScene("Level");
        // The load is requested first and gets a frame to take place; the log is read only after
        // that.
        Step();
        std::vector<std::string> errors;
        for (const auto& e : logs().entries())
            if (e.level == LogLevel::Error) errors.push_back(e.message);
        return errors;
    }
};

// Every asset of the folder exists before any is filled: a file may name the assets of a
// file that sorts after it, or of its own.
TEST_F(SceneFileTest, AssetsNameAssetsOfFilesThatLoadLater) {
    // This file sorts before clips.json, so "Cry" comes from a later file and "Echo" from a later
    // entry of the same one. Both would be unknown if assets were created and filled in a single
    // pass.
    Write("assets/a_playlists.json", R"({"assets": [{"type": "Playlist", "name": "Hits", "clips": ["Cry", "Echo"]},
        {"type": "Clip", "name": "Echo", "length": 1}]})");
    ASSERT_TRUE(Mount());
    auto hits = AssetDatabase::Of(runtime()).Find<Playlist>("Hits");
    ASSERT_TRUE(hits);
    ASSERT_EQ(hits->clips.size(), 2u);
    EXPECT_EQ(hits->clips[0], AssetDatabase::Of(runtime()).Find<Clip>("Cry"));
    // The length proves that the clip was filled in, not merely created for others to point to.
    EXPECT_FLOAT_EQ(hits->clips[0]->length, 2.5f);
    EXPECT_EQ(hits->clips[1]->name, "Echo");

    // A name no file has is still an error naming the file and the entry.
    Write("assets/b_bad.json", R"({"assets": [{"type": "Playlist", "name": "Lost", "clips": ["Nowhere"]}]})");
    std::vector<std::string> errors;
    // This goes over the whole folder again, including the files Mount has loaded. The single
    // error shows that loading the same names a second time is not reported.
    EXPECT_FALSE(AssetDatabase::Of(runtime()).LoadFolder(content / "assets", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("b_bad.json: /assets/0/clips"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Nowhere"), std::string::npos) << errors[0];
}

TEST_F(SceneFileTest, BuildsObjectsComponentsReferencesAndWiring) {
    ASSERT_TRUE(Mount());
    // Target and partner are given the same path but end up as different things: the first as the
    // object, the second as the Probe on it. The path also leads to an inactive object, which must
    // still be found.
    auto errors = LoadLevel(R"({"objects": [
        {"name": "Canvas", "layer": "UI", "children": [
            {"name": "CTFPanel", "active": false, "components": [{"type": "Probe", "label": "panel"}]}]},
        {"name": "Gun", "tag": "Player3", "position": [1, 2, 3], "eulerAngles": [0, 90, 0],
         "components": [{"type": "Probe", "count": 4, "mood": "Angry", "target": "Canvas/CTFPanel",
                         "partner": "Canvas/CTFPanel", "clip": "Cry",
                         "onFire": [{"target": "Canvas/CTFPanel", "call": "Probe.Add", "args": [5]}]}]},
        {"name": "Skull1", "template": "Skull", "position": [0, 0, 9]}
    ]})");
    ASSERT_TRUE(errors.empty()) << errors.front();
    GameObject* gun = runtime().Find("Gun");
    ASSERT_NE(gun, nullptr);
    auto* p = gun->GetComponent<Probe>();
    EXPECT_EQ(gun->tag(), "Player3");
    EXPECT_EQ(runtime().Find("Canvas")->layer(), 5) << "layers by name";
    EXPECT_EQ(gun->transform().position(), (Vector3{1, 2, 3}));
    // A turn of 90 degrees about y takes forward from +z to +x.
    EXPECT_EQ(gun->transform().forward(), (Vector3{1, 0, 0}));
    EXPECT_EQ(p->count, 4);
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->clip->length, 2.5f);
    EXPECT_EQ(p->created, 1);
    GameObject* panel = runtime().FindByPath("Canvas/CTFPanel");
    EXPECT_EQ(p->target.get(), panel);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->GetComponent<Probe>()->created, 0) << "hidden: not created yet, but its fields are set";
    EXPECT_EQ(panel->GetComponent<Probe>()->label, "panel");
    // The wired call carries its argument 5 from the file and reaches the panel although that is
    // inactive.
    p->onFire.Invoke();
    EXPECT_EQ(panel->GetComponent<Probe>()->count, 5);

    GameObject* skull = runtime().Find("Skull1");
    ASSERT_NE(skull, nullptr);
    // The scene entry gives only a name, a template and a position. The tag, the count and the
    // child come from the template, and the position comes from the entry.
    EXPECT_EQ(skull->tag(), "Skull");
    EXPECT_EQ(skull->GetComponent<Probe>()->count, 2);
    EXPECT_EQ(skull->transform().Find("Eye")->gameObject().GetComponent<Probe>()->label, "eye");
    EXPECT_EQ(skull->transform().position(), (Vector3{0, 0, 9}));
}

// A scene loading in place of another names the new scene, the kept objects and the
// templates: never the outgoing scene, whose objects die with it.
TEST_F(SceneFileTest, NamesNeverResolveIntoTheSceneBeingReplaced) {
    ASSERT_TRUE(Mount());
    // Leaves a live object called Skull in the scene about to be replaced, so the next load finds
    // that name both there and among the templates.
    ASSERT_TRUE(LoadLevel(R"({"objects": [{"name": "Skull", "template": "Skull"}]})").empty());
    // An object in the kept scene outlives the load, so a new scene may refer to it.
    GameObject* keeper = runtime().CreateObjectIn(runtime().keptScene(), "Keeper");
    keeper->AddComponent<Probe>();
    const auto errors = LoadLevel(R"({"objects": [{"name": "Gun", "components": [
        {"type": "Probe", "target": "Skull", "partner": "Keeper"}]}]})");
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* p = runtime().Find("Gun")->GetComponent<Probe>();
    EXPECT_EQ(p->target.get(), runtime().FindTemplate("Skull")) << "the template, not the old scene's copy";
    EXPECT_EQ(p->partner.get(), keeper->GetComponent<Probe>());
}

TEST_F(SceneFileTest, BadScenesAreRefusedWithFilePathAndWhatWasExpected) {
    ASSERT_TRUE(Mount());
    struct Case {
        const char* json;
        const char* message;
    };
    // A message locates its error by a path from the root with indexes from 0:
    // "/objects/0/components/0/cuont" is a key in the first component of the first object. The
    // misspelled keys are deliberate, since an unknown key must be refused and not skipped. The
    // doubled comma stands on the second line of its text, hence "level.json:2". 2E1112 is
    // well-formed but far beyond what a double holds.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "/objects/0/components/0/type: expected a registered component type; no registered type is called \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cuont": 1}]}]})",
         "/objects/0/components/0/cuont: Probe has no field \"cuont\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "Nowhere"}]}]})",
         "/objects/0/components/0/target: expected the path of a scene object or the name of a template; nothing is "
         "called \"Nowhere\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "x"}]}]})",
         "/objects/0/components/0/count: expected an integer, got the string \"x\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "IsAlive": false}]}]})", "is read-only"},
        {R"({"objects": [{"name": "A", "children": [{"nmae": "B"}]}]})", "/objects/0/children/0/nmae: unknown key"},
        {R"({"objects": [{"name": "A", "template": "Ghost"}]})", "there is no template \"Ghost\""},
        {R"({"objects": [{"name": "A", "layer": "Lava"}]})",
         "/objects/0/layer: expected a layer name or a number 0 to 31"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onFire": [{"target": "A", "call": "Probe.Add", "args": ["x"]}]}]}]})",
         "an integer (argument 1) for Probe.Add"},
        {"{\"objects\": [\n{\"name\": \"A\",,}]}", "level.json:2: not valid JSON"},
        {R"({"objects": [{"name": "A", "position": [2E1112, 0, 0]}]})", "level.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Belongs to the scene that is running when the bad one is requested. It must still exist
        // afterwards, so the running scene may not be given up before the new file has proved
        // good.
        Make("Survivor");
        auto errors = LoadLevel(c.json);
        ASSERT_FALSE(errors.empty());
        // A load may log several errors. One of them has to hold both the expected message and the
        // file name.
        bool found = false;
        for (const auto& e : errors)
            found |= e.find(c.message) != std::string::npos && e.find("level.json") != std::string::npos;
        EXPECT_TRUE(found) << errors.front();
        EXPECT_NE(runtime().activeSceneName(), "Level") << "a bad scene is not loaded";
        EXPECT_EQ(runtime().Find("A"), nullptr);
        EXPECT_NE(runtime().Find("Survivor"), nullptr);
    }
}

TEST_F(SceneFileTest, TemplateNamesCannotReachOutsideTheTemplatesFolder) {
    ASSERT_TRUE(Mount());
    // A valid template one level above the templates folder. Joined to that folder's path,
    // "../secret" would find it, so the null result comes from the name being refused and not from
    // a missing file.
    std::ofstream(content / "secret.json") << R"({"object": {"tag": "Leaked"}})";
    EXPECT_EQ(runtime().FindTemplate("../secret"), nullptr);
    EXPECT_NE(runtime().FindTemplate("Skull"), nullptr);
}

TEST_F(SceneFileTest, BadAssetFilesAreReported) {
    Write("assets/bad.json",
          R"({"assets": [{"type": "Clip", "name": "X", "length": "long"}, {"type": "Probe", "name": "Y"}]})");
    std::vector<std::string> errors;
    EXPECT_FALSE(ContentLibrary::Mount(runtime(), content, errors));
    ASSERT_EQ(errors.size(), 2u);
    // The error of entry 1 comes before that of entry 0 because types are checked while the assets
    // are being created, and fields are read only once they all exist.
    EXPECT_NE(errors[0].find("bad.json: /assets/1/type: expected a registered asset type; Probe is not an asset type"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("bad.json: /assets/0/length: expected a number"), std::string::npos) << errors[1];
}

// Joins copies of the text; zero times gives an empty string. A negative count must not be passed,
// as the cast would turn it into a huge size to reserve.
std::string Repeated(const std::string& part, int times) {
    std::string text;
    text.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// An object with `depth` levels of children: {"name": "A", "children": [{"name": "A", ...}]}.
std::string NestedObjects(int depth) {
    // Depth must be at least 1. Depth 1 is a lone object without children, and depth 2 gives
    // {"name": "A", "children": [{"name": "A"}]}.
    return Repeated(R"({"name": "A", "children": [)", depth - 1) + R"({"name": "A"})" + Repeated("]}", depth - 1);
}

TEST_F(SceneFileTest, DeepInputIsRefusedWithTheLimitNamed) {
    ASSERT_TRUE(Mount());
    struct Case {
        std::string json;
        const char* message;
    };
    // Two limits are at work: 100 levels of objects and 256 levels of JSON. An object level with
    // children costs two JSON levels, its braces and its list, so 101 objects nest 203 deep and
    // meet the object limit, while 10000 meet the JSON limit first. The 200 brackets of the last
    // case stay below 256, so the text parses and the wrong type is what gets reported.
    const Case cases[] = {
        {R"({"objects": [)" + NestedObjects(101) + "]}", "objects nested deeper than 100 levels"},
        {R"({"objects": [)" + NestedObjects(10000) + "]}", "nested deeper than 256 levels"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": )" + Repeated("[", 100000) +
             Repeated("]", 100000) + "}]}]}",
         "level.json:1: nested deeper than 256 levels"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": )" + Repeated("[", 200) +
             Repeated("]", 200) + "}]}]}",
         "count: expected an integer, got the list [[[[[[[["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto errors = LoadLevel(c.json);
        ASSERT_FALSE(errors.empty());
        bool found = false;
        for (const auto& e : errors) found |= e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << errors.front().substr(0, 300);
        EXPECT_NE(runtime().activeSceneName(), "Level");
    }
    // Right at the limit the scene loads.
    auto errors = LoadLevel(R"({"objects": [)" + NestedObjects(100) + "]}");
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(runtime().activeSceneName(), "Level");
}

TEST_F(SceneFileTest, TemplatesThatIncludeThemselvesAreRefusedNamingTheCycle) {
    // The cycles close in three ways: through a child, through the template's own root, and
    // through a second template.
    Write("templates/Loop.json", R"({"object": {"children": [{"name": "Inner", "template": "Loop"}]}})");
    Write("templates/Self.json", R"({"object": {"template": "Self"}})");
    Write("templates/Ping.json", R"({"object": {"children": [{"name": "P", "template": "Pong"}]}})");
    Write("templates/Pong.json", R"({"object": {"children": [{"name": "Q", "template": "Ping"}]}})");
    // Mounting succeeds in spite of the cycles; they are reported when FindTemplate asks for one
    // of the templates.
    ASSERT_TRUE(Mount());
    struct Case {
        const char* name;
        const char* cycle;
    };
    const Case cases[] = {
        {"Loop", "template \"Loop\" includes itself: Loop -> Loop"},
        {"Self", "template \"Self\" includes itself: Self -> Self"},
        {"Ping", "template \"Ping\" includes itself: Ping -> Pong -> Ping"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message left by an earlier case could satisfy the check of a later one.
        logs().Clear();
        EXPECT_EQ(runtime().FindTemplate(c.name), nullptr);
        EXPECT_TRUE(logs().Contains(LogLevel::Error, c.cycle));
    }
    // Nothing half-built is left in the library to be found later.
    EXPECT_EQ(runtime().FindTemplate("Pong"), nullptr);
    // The chain starts at the template that was asked for, so this text cannot come from the
    // earlier lookup of Ping, which logged Ping -> Pong -> Ping.
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "Pong -> Ping -> Pong"));
}

TEST_F(SceneFileTest, TemplateFanOutStopsAtTheObjectLimitWithAClearError) {
    // Fan0 is one object; each FanN includes Fan(N-1) eight times: Fan7 would be 8^7 + more.
    Write("templates/Fan0.json", R"({"object": {}})");
    // A template makes one object plus eight copies of the one below it: Fan1 is 1 + 8 = 9, Fan2
    // is 1 + 8 * 9 = 73, Fan3 is 585 and Fan4 is 4681.
    for (int n = 1; n <= 7; ++n) {
        std::string children;
        for (int i = 0; i < 8; ++i)
            children +=
                std::string(i ? ", " : "") + R"({"name": "C", "template": "Fan)" + std::to_string(n - 1) + "\"}";
        Write("templates/Fan" + std::to_string(n) + ".json", R"({"object": {"children": [)" + children + "]}}");
    }
    ASSERT_TRUE(Mount());
    // The limit is static and outlives this test, so the old value is kept and put back. That
    // happens before the ASSERT further down, which could leave the test early.
    const std::size_t limit = SceneFile::maxObjects();
    SceneFile::SetMaxObjects(5000);  // Fan4 makes 4681 objects, Fan5 would make 37449
    EXPECT_NE(runtime().FindTemplate("Fan4"), nullptr);
    // Fan7 needs Fan6, which needs Fan5, and there the count passes 5000. The error names
    // Fan5.json, and the two templates above it fail without repeating the message.
    EXPECT_EQ(runtime().FindTemplate("Fan7"), nullptr);
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "the file makes more than 5000 objects"));
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "Fan5.json"));
    EXPECT_EQ(logs().Count(LogLevel::Error, "the file makes more than"), 1u) << "said once, where it happens";
    // The first Fan4 fits with 4681 objects; a second would bring the scene to 9362. The error
    // therefore points to entry 1, which shows that copies of a template already built count
    // towards the limit.
    const std::vector<std::string> errors = LoadLevel(R"({"objects": [{"name": "Big", "template": "Fan4"},
        {"name": "Again", "template": "Fan4"}]})");
    SceneFile::SetMaxObjects(limit);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("/objects/1/template: the file makes more than 5000 objects"), std::string::npos)
        << errors.front();
}

}  // namespace
}  // namespace engine::test
