/*
 * Checks how input bindings are loaded at startup and exported, and how scripts and scene data
 * reach the same manager through the type registry. The startup tests put an input_config.xml in
 * the data folder, create a manager, call LoadStartupInputConfig, then read the outcome from
 * InputManager's static lookups and the captured log. Tests that start more than once call
 * Relaunch and UInput::ResetProcessState between managers, since the facade's state belongs to the
 * process. The registry tests register the engine types before the input types, then work through
 * FieldInfo and OperationInfo with JSON values.
 */
#include "input/input_config_startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "input/input_adapter.h"
#include "input/register_input_types.h"
#include "input_fixture.h"
#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/type_registry.h"

namespace input_test {

using engine::KeyCode;

// Each name must be bound in all four shipped configurations, and a partial player file must be
// completed with every one of them. Adding a name here therefore requires an entry in each shipped
// configuration.
const char* kPolledNames[] = {"Horizontal", "Vertical", "Mouse X",    "Mouse Y", "Fire",     "Reload",
                              "Sight",      "Run",      "Jump",       "Crouch",  "TiltLeft", "TiltRight",
                              "Action_1",   "Action_2", "DropWeapon", "Submit",  "Cancel"};

class InputConfigStartupTest : public InputFixture {};

// No player file is written, so the bindings under test are the shipped ones: 4 configurations
// times 17 names gives 68 lookups. The key press at the end shows that a loaded binding also
// reacts to a device.
TEST_F(InputConfigStartupTest, ShippedBindingsHoldEveryPolledNameInEveryConfiguration) {
    MakeManager();
    ASSERT_TRUE(LoadStartupInputConfig(runtime()));
    EXPECT_EQ(InputManager::PlayerOneConfiguration()->name, "KeyboardAndMouse");
    for (const char* config : {"KeyboardAndMouse", "Linux_Gamepad", "Windows_Gamepad", "OSX_Gamepad"})
        for (const char* name : kPolledNames)
            EXPECT_NE(InputManager::GetAxisConfiguration(config, name), nullptr) << config << " " << name;
    // The press is fed before the frame runs, because the frame is what samples the devices; the
    // button-down edge is then read within that same frame.
    feeder().KeyDown(KeyCode::Mouse0);
    Step();
    EXPECT_TRUE(InputManager::GetButtonDown("Fire", PlayerID::One));
}

// Makes a full round trip: export, edit one binding on disk, start again, and find the edit in
// force.
TEST_F(InputConfigStartupTest, ExportWritesAFileWhoseEditsWinAtTheNextStart) {
    std::string path, error;
    // The path and the error text come back through the reference arguments. No manager has been
    // created yet, so export has to work without one.
    ASSERT_TRUE(ExportInputConfig(runtime(), path, error)) << error;
    EXPECT_EQ(path, (dataDir() / "input_config.xml").string());
    std::string text;
    {
        // The inner scope closes this reader before the same path is opened for truncation below.
        // Binary mode keeps line endings as they are, so the edit changes one binding and nothing
        // else.
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string from = "<positive>R</positive>";
    // This finds the first binding on R, which the last check expects to be Reload of
    // KeyboardAndMouse. The position is checked before use because replace throws when given npos.
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), "<positive>T</positive>");
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // whole text is on disk before the relaunch.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

    Relaunch();
    UInput::ResetProcessState();
    MakeManager();
    ASSERT_TRUE(LoadStartupInputConfig(runtime()));
    EXPECT_EQ(InputManager::GetAxisConfiguration("KeyboardAndMouse", "Reload")->positive, KeyCode::T);
}

// The text breaks off inside a tag, so it is not well-formed XML. Loading still returns true
// because the shipped bindings stand in, and the error must give the full path so the player knows
// which file to mend.
TEST_F(InputConfigStartupTest, AnUnreadablePlayerFileIsReportedAndTheShippedOnesUsed) {
    std::ofstream(dataDir() / "input_config.xml") << "<Input><broken";
    MakeManager();
    EXPECT_TRUE(LoadStartupInputConfig(runtime()));
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Error, (dataDir() / "input_config.xml").string()));
    EXPECT_NE(InputManager::GetAxisConfiguration("KeyboardAndMouse", "Fire"), nullptr);
}

// These documents are well-formed XML, yet each must be refused as a whole, with a log message
// that gives the specific reason.
TEST_F(InputConfigStartupTest, ADocumentThatIsNotABindingsFileIsUnreadableAndTheShippedOnesAreUsed) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // This nests 100,000 elements, far past the limit of 100 levels named in the expected message.
    // A reader that recursed once per level could exhaust the stack before it reported anything.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    for (int i = 0; i < 100000; ++i) deep += "</a>";
    const Case cases[] = {
        {"<html/>", "the root element is <html>, not <Input>"},
        {"<Input/>", "<Input> holds no <InputConfiguration>"},
        {"<Input><InputConfiguration name=\"KeyboardAndMouse\"><AxisConfiguration name=\"Horizontal\"><description>" +
             deep + "</description></AxisConfiguration></InputConfiguration></Input>",
         "nested deeper than 100 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::ofstream(dataDir() / "input_config.xml", std::ios::trunc) << c.text;
        MakeManager();
        EXPECT_TRUE(LoadStartupInputConfig(runtime()));
        EXPECT_TRUE(logs().Contains(engine::LogLevel::Error, c.reason));
        EXPECT_TRUE(logs().Contains(engine::LogLevel::Error, "using the shipped ones"));
        EXPECT_NE(InputManager::GetAxisConfiguration("KeyboardAndMouse", "Fire"), nullptr);
        // Each case needs a fresh launch, otherwise the manager and static state of the previous
        // case would still be present when the next file is loaded.
        Relaunch();
        UInput::ResetProcessState();
    }
}

// A path can exist and still not be readable as a file. The log has to name that cause, and the
// second check makes sure a failed allocation is not what gets reported instead.
TEST_F(InputConfigStartupTest, AFolderInPlaceOfThePlayerFileIsNamedAsSuch) {
    std::filesystem::create_directories(dataDir() / "input_config.xml");
    MakeManager();
    EXPECT_TRUE(LoadStartupInputConfig(runtime()));
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Error, "it is a folder, not a file"));
    EXPECT_FALSE(logs().Contains(engine::LogLevel::Error, "allocate"));
}

// Export writes to the path where the broken file lies, so the player's text has to be kept under
// another name first.
TEST_F(InputConfigStartupTest, ExportKeepsACopyOfAnUnreadablePlayerFile) {
    const std::string broken = "<Input><InputConfiguration name=\"Mine\"><broken";
    std::ofstream(dataDir() / "input_config.xml") << broken;
    std::string path, error;
    ASSERT_TRUE(ExportInputConfig(runtime(), path, error)) << error;
    std::vector<std::filesystem::path> copies;
    // The copy's name carries a suffix that the test does not know, so it is found by its prefix;
    // rfind with position 0 can match only at the start of the name. Exactly one copy is expected.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
        if (entry.path().filename().string().rfind("input_config.xml.unreadable-", 0) == 0)
            copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream in(copies[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), broken);
    // The warning must hold the copy's own path, as that is how the player learns where the old
    // text went.
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Warning, copies[0].string()));
}

// One bad value must not cost the whole entry: each unusable field falls back to its default and
// is reported separately.
TEST_F(InputConfigStartupTest, UnusableValuesInAnEntryAreWarnedAboutAndKeepTheirDefaults) {
    // C library number parsers accept nan and inf as spellings, and 1e999 exceeds the range of a
    // double, so asking whether the text parsed is not enough to reject these three.
    std::ofstream(dataDir() / "input_config.xml")
        << "<Input><InputConfiguration name=\"KeyboardAndMouse\"><AxisConfiguration name=\"Fire\">"
           "<positive>Mouse9</positive><gravity>nan</gravity><sensitivity>1e999</sensitivity>"
           "<deadZone>inf</deadZone><axis>99</axis><joystick>-1</joystick><snap>maybe</snap>"
           "</AxisConfiguration></InputConfiguration></Input>";
    MakeManager();
    ASSERT_TRUE(LoadStartupInputConfig(runtime()));
    const AxisConfiguration* fire = InputManager::GetAxisConfiguration("KeyboardAndMouse", "Fire");
    ASSERT_NE(fire, nullptr);
    // The shipped Fire answers to Mouse0, so None shows that the field took the default of a new
    // entry and was not filled in from the shipped binding.
    EXPECT_EQ(fire->positive, KeyCode::None);
    EXPECT_EQ(fire->gravity, 1.0f);
    EXPECT_EQ(fire->sensitivity, 1.0f);
    EXPECT_EQ(fire->deadZone, 0.0f);
    EXPECT_EQ(fire->axis, 0);
    EXPECT_EQ(fire->joystick, 0);
    for (const char* field :
         {"<positive> holds 'Mouse9'", "<gravity> holds 'nan'", "<sensitivity> holds '1e999'", "<deadZone> holds 'inf'",
          "<axis> holds '99'", "<joystick> holds '-1'", "<snap> holds 'maybe'"})
        EXPECT_TRUE(logs().Contains(engine::LogLevel::Warning, field)) << field;
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Warning, "binding 'Fire' of 'KeyboardAndMouse'"));
}

// Goes through the registry as a script would: it builds an axis and a button by name, then polls
// the button through both the facade and the manager.
TEST_F(InputConfigStartupTest, ScriptsBuildConfigurationsAndPollByName) {
    auto& registry = engine::TypeRegistry::Instance();
    engine::RegisterEngineTypes(registry);  // key codes
    RegisterInputTypes(registry);
    // The configuration is put in the list before the manager's creation step runs; both Create
    // calls below refer to it by name.
    MakeManager([](InputManager& m) { m._inputConfigurations.push_back(Config("KeyboardAndMouse")); });
    MakeWith<StandaloneController>("Controller");
    const engine::TypeInfo* manager = registry.Find("InputManager");
    ASSERT_NE(manager, nullptr);
    engine::LoadContext context(runtime());
    // Overloads are narrowed by name and argument count, and the first static one is invoked with
    // a null instance, since a static operation has no object. When none fits, the test is marked
    // failed and a null JSON value is returned, which also fails the caller's comparison.
    auto call = [&](const engine::TypeInfo* type, const char* op, engine::Json args) {
        for (const engine::OperationInfo* o : type->FindOperations(op, static_cast<int>(args.size())))
            if (o->isStatic) return o->invoke(nullptr, args, context);
        ADD_FAILURE() << op;
        return engine::Json();
    };
    // Arguments travel as JSON, so key codes are given by name, such as "D" or "Mouse0", and the
    // player further down as "One".
    EXPECT_EQ(
        call(manager, "CreateDigitalAxis", engine::Json::array({"KeyboardAndMouse", "Horizontal", "D", "A", 3, 3})),
        engine::Json(true));
    EXPECT_EQ(call(manager, "CreateButton", engine::Json::array({"KeyboardAndMouse", "Fire", "Mouse0"})),
              engine::Json(true));
    feeder().KeyDown(KeyCode::Mouse0);
    Step();
    const engine::TypeInfo* facade = registry.Find("UInput");
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(call(facade, "GetButtonDown", engine::Json::array({"Fire"})), engine::Json(true));
    EXPECT_EQ(call(manager, "GetButton", engine::Json::array({"Fire", "One"})), engine::Json(true));
}

// Covers both directions of the field: a valid list is set, read back and set again, while a
// faulty one is refused with the path to the offending key.
TEST_F(InputConfigStartupTest, SceneDataConfigurationsAreReadStrictlyWithThePathToTheKey) {
    auto& registry = engine::TypeRegistry::Instance();
    engine::RegisterEngineTypes(registry);
    RegisterInputTypes(registry);
    auto* m = MakeManager();
    const engine::FieldInfo* configs = registry.Find("InputManager")->FindField("_inputConfigurations");
    ASSERT_NE(configs, nullptr) << "the class-wide polls share the entry with the fields";
    for (const char* type : {"InputManager", "InputAdapter"})
        EXPECT_EQ(registry.Find(type)->kind, engine::TypeKind::Component) << type << " can be placed in a scene";
    engine::LoadContext context(runtime());
    const engine::Json good = engine::Json::parse(
        R"([{"name": "Pad", "axes": [{"name": "Fire", "positive": "Mouse0", "type": "Button", "gravity": 2}]}])");
    configs->set(m, good, context);
    ASSERT_EQ(m->_inputConfigurations.size(), 1u);
    ASSERT_EQ(m->_inputConfigurations[0]->axes.size(), 1u);
    EXPECT_EQ(m->_inputConfigurations[0]->axes[0]->positive, KeyCode::Mouse0);
    const engine::Json written = configs->get(m);
    EXPECT_EQ(written[0]["axes"][0]["gravity"], 2);
    configs->set(m, written, context);
    EXPECT_EQ(configs->get(m), written) << "what is written reads back the same";

    // Each path walks down from the list: /0/axes/0/postive means configuration 0, its axes, entry
    // 0, then the misspelled key. The misspelling is intended, as unknown keys must be refused and
    // not skipped.
    const std::pair<const char*, const char*> bad[] = {
        {R"([{"name": "Pad", "axes": [{"name": "Fire", "postive": "Mouse0"}]}])", "/0/axes/0/postive"},
        {R"([{"name": "Pad", "axes": [{"name": "Fire", "gravity": "strong"}]}])", "/0/axes/0/gravity"},
        {R"([{"name": "Pad", "buttons": []}])", "/0/buttons"},
    };
    for (const auto& [text, where] : bad) {
        SCOPED_TRACE(text);
        // Only FieldError is caught, because the test needs its path; reaching the line after set
        // means that the faulty data was accepted.
        try {
            configs->set(m, engine::Json::parse(text), context);
            ADD_FAILURE() << "accepted";
        } catch (const engine::FieldError& e) {
            EXPECT_EQ(e.path(), where) << e.what();
        }
    }
}

TEST_F(InputConfigStartupTest, ScriptsReachTheClassWidePollsAndSwitches) {
    auto& registry = engine::TypeRegistry::Instance();
    engine::RegisterEngineTypes(registry);
    RegisterInputTypes(registry);
    MakeManager([](InputManager& m) { m._inputConfigurations.push_back(Config("KeyboardAndMouse")); });
    InputManager::CreateButton("KeyboardAndMouse", "Fire", KeyCode::Mouse0);
    MakeWith<InputAdapter>("Adapter");
    engine::LoadContext context(runtime());
    const engine::TypeInfo* manager = registry.Find("InputManager");
    ASSERT_NE(manager, nullptr);
    // Returns a pointer into the type's own field list, which is why the loop takes each field by
    // reference. Instance fields of the same name are passed over, as the callers use a null
    // object.
    auto staticField = [&](const engine::TypeInfo* type, const char* name) -> const engine::FieldInfo* {
        for (const engine::FieldInfo& f : type->fields)
            if (f.isStatic && f.name == name) return &f;
        ADD_FAILURE() << name;
        return nullptr;
    };
    auto call = [&](const engine::TypeInfo* type, const char* op, engine::Json args) {
        for (const engine::OperationInfo* o : type->FindOperations(op, static_cast<int>(args.size())))
            if (o->isStatic) return o->invoke(nullptr, args, context);
        ADD_FAILURE() << op;
        return engine::Json();
    };

    const engine::FieldInfo* multiTouch = staticField(manager, "multiTouchEnabled");
    ASSERT_NE(multiTouch, nullptr);
    // Writing the opposite of the current value makes the change visible whatever the start state
    // was. The old value is put back because the switch is static and could carry over into later
    // tests.
    const bool before = InputManager::multiTouchEnabled();
    multiTouch->set(nullptr, engine::Json(!before), context);
    EXPECT_EQ(InputManager::multiTouchEnabled(), !before);
    multiTouch->set(nullptr, engine::Json(before), context);

    // The key and the touch are both fed before a single step, so all the polls below read the
    // same frame: mouse button 0 down, some key held, one touch.
    feeder().KeyDown(KeyCode::Mouse0);
    feeder().Touch({1, {10, 10}, {}, engine::TouchPhase::Began});
    Step();
    EXPECT_EQ(call(manager, "GetMouseButtonDown", engine::Json::array({0})), engine::Json(true));
    EXPECT_EQ(staticField(manager, "anyKey")->get(nullptr), engine::Json(true));
    EXPECT_EQ(staticField(manager, "touchCount")->get(nullptr), engine::Json(1));
    EXPECT_EQ(call(registry.Find("InputAdapter"), "GetButton", engine::Json::array({"Fire"})), engine::Json(true));
}

}  // namespace input_test

namespace input_test {

TEST_F(InputConfigStartupTest, APartialPlayerFileIsCompletedFromTheShippedBindingsAndExportedWhole) {
    const auto file = dataDir() / "input_config.xml";
    // The first file names the configuration but binds nothing; the second binds only Fire, to F
    // and not to the shipped Mouse0.
    const char* partial[] = {
        "<Input playerOneDefault=\"KeyboardAndMouse\"><InputConfiguration name=\"KeyboardAndMouse\"/></Input>",
        "<Input playerOneDefault=\"KeyboardAndMouse\"><InputConfiguration name=\"KeyboardAndMouse\">"
        "<AxisConfiguration name=\"Fire\"><positive>F</positive><type>Button</type></AxisConfiguration>"
        "</InputConfiguration></Input>",
    };
    for (const char* text : partial) {
        SCOPED_TRACE(text);
        std::ofstream(file, std::ios::trunc) << text;
        MakeManager();
        ASSERT_TRUE(LoadStartupInputConfig(runtime()));
        // The first file lacks all 17 polled names and the second lacks 16, yet each load gives a
        // single warning and not one per name. Expecting 1 on the second pass also relies on the
        // relaunch having dropped the earlier log.
        EXPECT_EQ(logs().Count(engine::LogLevel::Warning, "lack"), 1u);
        for (const char* name : kPolledNames)
            EXPECT_NE(InputManager::GetAxisConfiguration("KeyboardAndMouse", name), nullptr) << name;
        // A few frames are run so that per-frame code meets the completed configuration; no error
        // of any kind may be logged.
        Step(3);
        EXPECT_EQ(logs().Count(engine::LogLevel::Error), 0u);
        Relaunch();
        UInput::ResetProcessState();
    }
    // The player's own entry stays theirs.
    MakeManager();
    // The second text is still on disk from the loop's last pass, so this load finds Fire on F.
    ASSERT_TRUE(LoadStartupInputConfig(runtime()));
    EXPECT_EQ(InputManager::GetAxisConfiguration("KeyboardAndMouse", "Fire")->positive, KeyCode::F);

    std::string path, error;
    ASSERT_TRUE(ExportInputConfig(runtime(), path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    // With parentheses this line would declare a function; the braces make it a string built from
    // the iterator range.
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(written.find("<positive>F</positive>"), std::string::npos);
    for (const char* name : kPolledNames)
        EXPECT_NE(written.find(std::string("name=\"") + name + "\""), std::string::npos) << name;
}

}  // namespace input_test
