/*
 * Checks that bindings written as XML come back unchanged, that the written text has a fixed
 * layout, and that odd or damaged documents give defaults or clear failures. SetUp fills two
 * configurations with values that are hard to write as text; the tests save them to a file or a
 * string, examine the text or load it again, and compare fields. The round trip also runs under a
 * locale with decimal commas, because number text must not depend on it. Entries are fetched again
 * after a load, since loading replaces what the manager held.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>

#include "input/input_loader_xml.h"
#include "input/input_saver_xml.h"
#include "input_fixture.h"

// glibc keeps the LOCPATH search list of a setlocale call for the life of the process;
// that one allocation is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace input_test {

using engine::KeyCode;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the leading bytes and line ends exactly as written. A file that cannot be
    // opened gives an empty string, so later searches in it fail.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Wraps entries in a single configuration. rootAttributes is placed directly after the tag name,
// so it has to begin with a space.
std::string Document(const std::string& entries, const std::string& rootAttributes = "") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<Input" + rootAttributes +
           ">\n<InputConfiguration name=\"KeyboardAndMouse\">\n" + entries + "</InputConfiguration>\n</Input>\n";
}

// Switches the whole process to a locale that writes decimal commas, making one with
// localedef in a temporary folder when none is installed; restores on destruction.
class CommaLocale {
public:
    explicit CommaLocale(const std::filesystem::path& scratch) {
        // Copied into a string because the buffer returned by setlocale may be overwritten by
        // later calls.
        previous_ = std::setlocale(LC_ALL, nullptr);
        const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
        // Installed locales are tried first; building one is slower and needs the localedef tool.
        for (const char* n : names)
            if (Try(n)) return;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (scratch / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // localedef can return a non-zero status for mere warnings although it wrote the locale,
        // so the presence of the output counts as success too.
        if (std::system(command.c_str()) == 0 || std::filesystem::exists(scratch / "de_DE.UTF-8")) {
            ::setenv("LOCPATH", scratch.c_str(), 1);
            // Remembered so that the destructor removes LOCPATH only when it was set here.
            setLocPath_ = true;
            Try("de_DE.UTF-8");
        }
    }
    ~CommaLocale() {
        // The C and C++ libraries keep separate global locales and both were switched, so both are
        // set back for the tests that follow.
        std::setlocale(LC_ALL, previous_.c_str());
        std::locale::global(std::locale::classic());
        if (setLocPath_) ::unsetenv("LOCPATH");
    }
    // False when no locale with a decimal comma could be activated; the caller then has to skip,
    // as the test would prove nothing.
    bool active() const { return active_; }

private:
    bool Try(const char* name) {
        if (!std::setlocale(LC_ALL, name)) return false;
        // A locale can load under the requested name and still use another decimal sign, so the
        // sign itself is checked.
        if (std::localeconv()->decimal_point[0] != ',') return false;
        // std::locale throws if the C++ library cannot build the named locale. That is tolerated,
        // because the C locale has already been switched by then.
        try {
            std::locale::global(std::locale(name));
        } catch (...) {}
        active_ = true;
        return true;
    }
    std::string previous_;
    bool active_ = false;
    bool setLocPath_ = false;
};

}  // namespace

class InputConfigFileTest : public InputFixture {
protected:
    void SetUp() override {
        MakeManager([](InputManager& m) {
            m._inputConfigurations.push_back(Config("KeyboardAndMouse"));
            m._inputConfigurations.push_back(Config("Windows_Gamepad"));
            m._playerTwoDefault = "Windows_Gamepad";
        });
        // The values are chosen to be awkward: 0.1 and 0.3333333 have no exact binary form,
        // 0.00001 is written with an exponent, and the description contains characters that XML
        // has to escape.
        auto* h = InputManager::CreateDigitalAxis("KeyboardAndMouse", "Horizontal", KeyCode::D, KeyCode::A,
                                                  KeyCode::RightArrow, KeyCode::LeftArrow, 0.1f, 3);
        h->description = "walk <sideways> & \"strafe\"";
        h->snap = true;
        InputManager::CreateMouseAxis("KeyboardAndMouse", "Mouse X", 0, 0.3333333f);
        InputManager::CreateAnalogAxis("Windows_Gamepad", "Vertical", 1, 1, 1, 0.00001f)->invert = true;
        InputManager::CreateButton("Windows_Gamepad", "Jump", KeyCode::Joystick2Button5);
    }
};

TEST_F(InputConfigFileTest, RoundTripUnderACommaLocaleKeepsEveryField) {
    std::filesystem::path scratch = dataDir() / "locale";
    std::filesystem::create_directories(scratch);
    CommaLocale comma(scratch);
    if (!comma.active()) GTEST_SKIP() << "no locale with decimal commas could be made";

    const std::string path = (dataDir() / "bindings.xml").string();
    InputManager::Save(path);
    const std::string text = ReadFile(path);
    // The decimal point must survive the comma locale; a saver that followed the locale would
    // write 0,1 here.
    EXPECT_NE(text.find("<gravity>0.1</gravity>"), std::string::npos);
    EXPECT_NE(text.find("<sensitivity>0.3333333</sensitivity>"), std::string::npos);
    EXPECT_NE(text.find("<deadZone>1E-05</deadZone>"), std::string::npos);

    // Deleted before loading, so the entries found afterwards can only have come from the file.
    InputManager::DeleteInputConfiguration("KeyboardAndMouse");
    InputManager::Load(path);
    auto* h = InputManager::GetAxisConfiguration("KeyboardAndMouse", "Horizontal");
    ASSERT_NE(h, nullptr);
    // Compared exactly, not within a tolerance: the written digits have to lead back to the same
    // float.
    EXPECT_EQ(h->gravity, 0.1f);
    EXPECT_EQ(h->sensitivity, 3.0f);
    EXPECT_EQ(h->description, "walk <sideways> & \"strafe\"");
    EXPECT_EQ(h->altNegative, KeyCode::LeftArrow);
    EXPECT_TRUE(h->snap);
    EXPECT_EQ(h->type, InputType::DigitalAxis);
    EXPECT_EQ(InputManager::GetAxisConfiguration("KeyboardAndMouse", "Mouse X")->sensitivity, 0.3333333f);
    auto* v = InputManager::GetAxisConfiguration("Windows_Gamepad", "Vertical");
    EXPECT_EQ(v->deadZone, 0.00001f);
    EXPECT_TRUE(v->invert);
    EXPECT_EQ(v->joystick, 1);
    EXPECT_EQ(v->rawAxisName(), "joy_1_axis_1");  // initialised after loading
    EXPECT_EQ(InputManager::GetAxisConfiguration("Windows_Gamepad", "Jump")->positive, KeyCode::Joystick2Button5);
    EXPECT_EQ(InputManager::PlayerTwoConfiguration()->name, "Windows_Gamepad");
}

TEST_F(InputConfigFileTest, DocumentLayout) {
    const std::string path = (dataDir() / "layout.xml").string();
    InputManager::Save(path);
    const std::string text = ReadFile(path);
    ASSERT_GE(text.size(), 3u);
    // The file starts with the three-byte UTF-8 byte order mark, so the XML declaration begins at
    // offset 3.
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    // Compares everything up to the first line feed, so a carriage return before it would fail as
    // well.
    EXPECT_EQ(text.substr(3, text.find('\n') - 3), "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>");
    EXPECT_NE(text.find("<Input playerOneDefault=\"\" playerTwoDefault=\"Windows_Gamepad\" playerThreeDefault=\"\" "
                        "playerFourDefault=\"\">\n  <InputConfiguration name=\"KeyboardAndMouse\">\n"
                        "    <AxisConfiguration name=\"Horizontal\">\n      <description>"),
              std::string::npos);
    // Every entry lists all thirteen elements in order, defaults included.
    const char* order[] = {"description", "positive", "altPositive", "negative", "altNegative", "deadZone", "gravity",
                           "sensitivity", "snap",     "invert",      "type",     "axis",        "joystick"};
    const std::size_t jump = text.find("<AxisConfiguration name=\"Jump\">");
    ASSERT_NE(jump, std::string::npos);
    // Each search starts at the previous hit, so an element that is missing or out of order is not
    // found. Jump is the last entry in the document, so no later entry can supply it.
    std::size_t at = jump;
    for (const char* element : order) {
        const std::size_t next = text.find(std::string("<") + element, at);
        ASSERT_NE(next, std::string::npos) << element;
        at = next;
    }
    EXPECT_NE(text.find("<altPositive>None</altPositive>", jump), std::string::npos);
    EXPECT_NE(text.find("<snap>false</snap>", jump), std::string::npos);
    EXPECT_NE(text.find("<type>Button</type>", jump), std::string::npos);
}

TEST_F(InputConfigFileTest, ReadersFallBackToDefaults) {
    // Entry A tests case and left-out elements, B tests malformed and unusual values, and the
    // third tests a missing name, a repeated element, a namespace prefix and an unknown element.
    auto loader = InputLoaderXML::FromText(Document(
        "<AxisConfiguration "
        "name=\"A\"><type>digitalaxis</type><positive>JOYSTICKBUTTON0</positive></AxisConfiguration>\n"
        "<AxisConfiguration name=\"B\"><gravity>abc</gravity><type>Stick</type><axis>x</axis>"
        "<snap>TRUE</snap><deadZone> -2.5e-1 </deadZone><joystick>+3</joystick></AxisConfiguration>\n"
        "<AxisConfiguration><gravity>5</gravity><gravity>7</gravity><p:sensitivity xmlns:p=\"urn:x\">2</p:sensitivity>"
        "<other>9</other></AxisConfiguration>\n"));
    auto record = loader.Load();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->playerOneDefault, "");
    ASSERT_EQ(record->inputConfigurations.size(), 1u);
    const auto& axes = record->inputConfigurations[0]->axes;
    ASSERT_EQ(axes.size(), 3u);
    EXPECT_EQ(axes[0]->type, InputType::DigitalAxis);
    EXPECT_EQ(axes[0]->positive, KeyCode::JoystickButton0);
    // Gravity is 1 by default, both when the element is left out, as here, and when its text is
    // not a number, as in the next entry.
    EXPECT_EQ(axes[0]->gravity, 1.0f);
    EXPECT_EQ(axes[1]->gravity, 1.0f);
    EXPECT_EQ(axes[1]->type, InputType::Button);
    EXPECT_EQ(axes[1]->axis, 0);
    EXPECT_TRUE(axes[1]->snap);
    // Surrounding spaces and an exponent are accepted: -2.5e-1 is -0.25.
    EXPECT_EQ(axes[1]->deadZone, -0.25f);
    EXPECT_EQ(axes[1]->joystick, 3);
    EXPECT_EQ(axes[2]->name, "Unnamed Axis");
    // When an element is repeated the last one wins, so 7 replaces 5.
    EXPECT_EQ(axes[2]->gravity, 7.0f);
    // Elements are matched by their local name, so the prefix p does not matter, and the unknown
    // element is skipped.
    EXPECT_EQ(axes[2]->sensitivity, 2.0f);

    // The manager then starts player One on the first configuration.
    auto again = InputLoaderXML::FromText(Document("<AxisConfiguration name=\"Fire\"/>"));
    InputManager::Load(&again);
    EXPECT_EQ(InputManager::PlayerOneConfiguration()->name, "KeyboardAndMouse");
    // SetUp named a default for player two, but this document names none, so loading has to clear
    // the assignment.
    EXPECT_EQ(InputManager::PlayerTwoConfiguration(), nullptr);
}

TEST_F(InputConfigFileTest, LoadSelectiveFindsOneConfigurationByExactName) {
    std::string text;
    // The saver can write to a string as well as to a file, and the loader takes the same text
    // back.
    InputSaverXML saver(&text);
    InputManager::Save(&saver);
    auto loader = InputLoaderXML::FromText(text);
    auto gamepad = loader.LoadSelective("Windows_Gamepad");
    ASSERT_NE(gamepad, nullptr);
    // Only the requested configuration is returned, with its entries in the order they were
    // created: Vertical, then Jump.
    ASSERT_EQ(gamepad->axes.size(), 2u);
    EXPECT_EQ(gamepad->axes[1]->name, "Jump");
    // The comparison is case-sensitive, and a name without a match gives null instead of an
    // exception.
    EXPECT_EQ(loader.LoadSelective("windows_gamepad"), nullptr);
    EXPECT_EQ(loader.LoadSelective(""), nullptr);
}

TEST_F(InputConfigFileTest, UnreadableSourcesFailAndChangeNothing) {
    int loaded = 0;
    // Counts the events, to show that a failed load never announces itself as loaded.
    InputManager::Instance()->Loaded.AddListener([&] { ++loaded; });
    // The configuration element is never closed, so the document is not well-formed and must be
    // rejected as a whole.
    auto broken = InputLoaderXML::FromText("<Input><InputConfiguration name=\"X\"></Input>");
    EXPECT_THROW(InputManager::Load(&broken), std::runtime_error);
    EXPECT_THROW(InputManager::Load((dataDir() / "missing.xml").string()), std::runtime_error);
    // Saving does not create missing folders; it throws instead.
    EXPECT_THROW(InputManager::Save((dataDir() / "no" / "such" / "dir.xml").string()), std::runtime_error);
    EXPECT_EQ(loaded, 0);
    // The original configurations are still there, so a document has to be read completely before
    // anything is replaced.
    EXPECT_EQ(InputManager::Instance()->inputConfigurations().size(), 2u);
    EXPECT_NE(InputManager::GetAxisConfiguration("KeyboardAndMouse", "Horizontal"), nullptr);
}

TEST_F(InputConfigFileTest, ParameterlessSaveAndLoadUseThePersistentFolder) {
    int saved = 0;
    InputManager::Instance()->Saved.AddListener([&] { ++saved; });
    InputManager::Save();
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "input_config.xml"));
    // Changes the value in memory only; getting 0.1 back after the load proves that it came from
    // the saved file.
    InputManager::GetAxisConfiguration("KeyboardAndMouse", "Horizontal")->gravity = 9;
    InputManager::Load();
    EXPECT_EQ(InputManager::GetAxisConfiguration("KeyboardAndMouse", "Horizontal")->gravity, 0.1f);
}

// A plain TEST is enough, because these conversions are static and need neither a manager nor a
// runtime.
TEST(InputNumberText, CultureNeutralForms) {
    EXPECT_EQ(InputSaverXML::FormatNumber(0.1f), "0.1");
    EXPECT_EQ(InputSaverXML::FormatNumber(1.0f), "1");
    // At most seven significant digits appear here, so a third is cut to 0.3333333 with no
    // trailing zeros or digits beyond that.
    EXPECT_EQ(InputSaverXML::FormatNumber(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(InputSaverXML::FormatNumber(0.00001f), "1E-05");
    EXPECT_EQ(InputSaverXML::FormatNumber(-2.5f), "-2.5");
    EXPECT_EQ(InputLoaderXML::ParseNumber(" 1.5 "), 1.5f);
    // A decimal comma is refused outright, not read as 1 up to the comma. An empty optional stands
    // for text that is not valid.
    EXPECT_EQ(InputLoaderXML::ParseNumber("1,5"), std::nullopt);
    EXPECT_EQ(InputLoaderXML::ParseNumber("nan"), std::nullopt);
    EXPECT_EQ(InputLoaderXML::ParseNumber("+.5"), 0.5f);
    EXPECT_EQ(InputLoaderXML::ParseInteger("-3"), -3);
    // The whole text has to be an integer, so even a fraction of zero is refused.
    EXPECT_EQ(InputLoaderXML::ParseInteger("3.0"), std::nullopt);
    EXPECT_EQ(InputLoaderXML::ParseBool("False"), false);
    EXPECT_EQ(InputLoaderXML::ParseBool("yes"), std::nullopt);
}

}  // namespace input_test
