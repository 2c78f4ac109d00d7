/*
 * Checks how the type registry presents UI, audio and animation types to scripts and scene data.
 * The tests look a type up by name, find its fields and operations, and read or write them on
 * components made by the registered factory. One test feeds faulty component data through a whole
 * scene build and compares the reported errors. The last works on the component classes directly
 * and checks what Instantiate carries over. Objects used for field tests are set inactive before
 * components are added, so that start-up behaviour does not disturb the values.
 */
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/scene_io/asset_database.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "support/services_fixture.h"

namespace engine::test {
namespace {

class RegistrationTest : public ServicesTest {
protected:
    // Builds the component through the registered factory instead of a template argument, so a
    // table row can choose the type by its name at run time.
    Component* Add(GameObject& object, std::string_view type) {
        return object.AddComponent(Type(type).createComponent());
    }
};

// Holds component types only. Sprite and AudioClip, which the next test also looks up, are created
// through AssetDatabase and cannot be added to an object.
const char* const kComponents[] = {"Text",        "Image",          "Slider",    "Scrollbar", "Button",
                                   "AudioSource", "ParticleSystem", "Animation", "Animator"};

TEST_F(RegistrationTest, ScriptsFindTheNamesTheGameUses) {
    struct Case {
        const char* type;
        // A name in fields must be writable and one in readOnly must not be, so moving a field
        // between the two in the registration fails the test.
        std::vector<std::string> fields, readOnly, operations;
    };
    const Case cases[] = {
        {"Text", {"text", "color", "fontSize"}, {}, {}},
        {"Image", {"sprite", "color", "fillAmount", "textureOffset"}, {}, {}},
        {"Sprite", {"texture", "size"}, {"name"}, {}},
        {"Slider", {"minValue", "maxValue", "value", "onValueChanged"}, {}, {}},
        {"Scrollbar", {"size", "value"}, {}, {}},
        {"Button", {"interactable", "onClick"}, {}, {"Click"}},
        {"AudioClip", {"length"}, {"name"}, {}},
        {"AudioSource",
         {"clip", "volume", "loop", "playOnAwake", "pitch"},
         {"isPlaying", "plays", "lastPlayed", "time"},
         {"Play", "Stop", "Pause", "UnPause", "PlayOneShot"}},
        {"ParticleSystem", {"duration", "loop", "playOnAwake"}, {"isPlaying", "plays"}, {"Play", "Stop"}},
        {"Animation", {"clips"}, {"playing", "playingSpeed", "isPlaying"}, {"Play", "Stop"}},
        {"Animator",
         {"parameters", "speed", "applyRootMotion"},
         {},
         {"SetInteger", "GetInteger", "SetFloat", "GetFloat", "SetBool", "GetBool", "SetTrigger", "ResetTrigger",
          "GetTrigger"}},
    };
    for (const Case& c : cases) {
        const TypeInfo& type = Type(c.type);
        for (const auto& name : c.fields) {
            const FieldInfo* f = type.FindField(name);
            // The pointer is tested first, so a name that is not registered fails the expectation
            // instead of being dereferenced.
            EXPECT_TRUE(f && !f->readOnly) << c.type << "." << name << " is a field data can set";
        }
        for (const auto& name : c.readOnly) {
            const FieldInfo* f = type.FindField(name);
            EXPECT_TRUE(f && f->readOnly) << c.type << "." << name << " is read-only";
        }
        // One name can have several overloads, so the lookup gives a collection. Here a single
        // match is enough; the checks after the loop pin down particular argument counts.
        for (const auto& name : c.operations) EXPECT_FALSE(type.FindOperations(name).empty()) << c.type << "." << name;
    }
    // The second argument narrows the lookup to overloads taking that many arguments, and exactly
    // one may match, or a script call would be ambiguous.
    EXPECT_EQ(Type("AudioSource").FindOperations("PlayOneShot", 2).size(), 1u) << "with a volume scale";
    EXPECT_EQ(Type("Animation").FindOperations("Play", 0).size(), 1u) << "the first clip";
    EXPECT_EQ(Type("Animation").FindOperations("Play", 1).size(), 1u) << "by name";
}

TEST_F(RegistrationTest, EveryFieldWritesWhatItReads) {
    GameObject* object = Make("Everything");
    object->SetActive(false);  // no awake steps: only the fields are under test
    for (const char* name : kComponents) {
        Component* c = Add(*object, name);
        for (const FieldInfo& f : Type(name).fields) {
            // A static field belongs to the class, so writing it here would change state shared
            // beyond this one component.
            if (f.isStatic) continue;
            // The getter runs before the read-only check, so read-only fields are at least read
            // once on a fresh component.
            const Json written = f.get(Type(name).selfOf(c));
            if (f.readOnly) continue;
            // Writes back the value just read, so a fresh component's defaults must pass the
            // field's own parsing and range rules unchanged.
            Set(*c, name, f.name, written);
            EXPECT_EQ(f.get(Type(name).selfOf(c)), written) << name << "." << f.name;
        }
    }
}

TEST_F(RegistrationTest, FieldsReadFromDataAreKeptInRange) {
    // Both assets must exist before the table is run: the sprite and clip rows refer to them by
    // name, and the setter has to find them.
    AssetDatabase::Of(runtime()).Add<Sprite>("HealthBar");
    AssetDatabase::Of(runtime()).Add<AudioClip>("Shot");
    struct Case {
        const char* type;
        const char* field;
        // The value written and the value expected on reading back, which differ when the setter
        // clamps or fills in a default.
        Json in, out;
    };
    // Two kinds of change are covered. Numbers are clamped: 5 written to a new Slider, whose range
    // is 0 to 1, reads back as 1.0, and -5 as 0.0. Omitted parts are filled in: a colour of three
    // numbers gains an alpha of 1.0, a clip without a speed gets 1.0, and a Trigger without a
    // default gets false.
    const Case cases[] = {
        {"Text", "color", Json::parse("[1, 0, 0]"), Json::parse("[1.0, 0.0, 0.0, 1.0]")},
        {"Image", "fillAmount", 1.5, 1.0},
        {"Image", "fillAmount", -2, 0.0},
        {"Image", "sprite", "HealthBar", "HealthBar"},
        {"Image", "textureOffset", Json::parse("[0.5, 0.25]"), Json::parse("[0.5, 0.25]")},
        {"Slider", "value", 5, 1.0},
        {"Slider", "value", -5, 0.0},
        {"Scrollbar", "size", 2, 1.0},
        {"Scrollbar", "value", -1, 0.0},
        {"AudioSource", "volume", 3, 1.0},
        {"AudioSource", "clip", "Shot", "Shot"},
        {"Animation", "clips", Json::parse(R"([{"name": "Fire", "length": 0.5}])"),
         Json::parse(R"([{"name": "Fire", "length": 0.5, "speed": 1.0}])")},
        {"Animator", "parameters", Json::parse(R"([{"name": "Fire", "type": "Trigger"}])"),
         Json::parse(R"([{"name": "Fire", "type": "Trigger", "default": false}])")},
    };
    GameObject* object = Make("Fields");
    object->SetActive(false);
    for (const Case& c : cases) {
        // Each row gets its own component, so the -2 row for fillAmount does not start from the
        // 1.0 that the 1.5 row left behind.
        Component* component = Add(*object, c.type);
        Set(*component, c.type, c.field, c.in);
        EXPECT_EQ(Get(*component, c.type, c.field), c.out) << c.type << "." << c.field << " = " << c.in.dump();
    }

    const FieldInfo* paused = Type("AudioSettings").FindField("paused");
    ASSERT_TRUE(paused && paused->isStatic);
    LoadContext context(runtime());
    // A static field has no instance, so the object pointer is null; the result is then read
    // through the class itself.
    paused->set(nullptr, true, context);
    EXPECT_TRUE(AudioSettings::paused()) << "the listener pause is a class-wide field scripts can set";
}

TEST_F(RegistrationTest, BadClipsAndParametersAreRefusedWithTheirPath) {
    struct Case {
        const char* component;
        // A fragment of the message, so the rows need not repeat the file name and the path prefix
        // checked separately.
        const char* error;
    };
    // The rows cover a missing key, an unknown key, a duplicate clip name, an unknown parameter
    // type, a default that does not fit its type (1.5 for an Int) and a reference to an asset that
    // does not exist.
    const Case cases[] = {
        {R"({"type": "Animation", "clips": [{"name": "Fire"}]})",
         "/clips/0/length: a clip {\"name\": N, \"length\": seconds, \"speed\": s} needs \"length\""},
        {R"({"type": "Animation", "clips": [{"name": "Fire", "length": 1, "loop": true}]})",
         "/clips/0/loop: a clip {\"name\": N, \"length\": seconds, \"speed\": s} has no key \"loop\""},
        {R"({"type": "Animation", "clips": [{"name": "Fire", "length": 1}, {"name": "Fire", "length": 2}]})",
         "\"Fire\" comes twice"},
        {R"({"type": "Animator", "parameters": [{"name": "Speed", "type": "Double"}]})", "there is no type \"Double\""},
        {R"({"type": "Animator", "parameters": [{"name": "Ammo", "type": "Int", "default": 1.5}]})",
         "/parameters/0/default: expected an integer, got 1.5"},
        {R"({"type": "Image", "sprite": "Nothing"})", "no such asset: \"Nothing\""},
    };
    for (const Case& c : cases) {
        // Wraps the component in the smallest scene that can hold it. It is the first component of
        // the first object, which is where the /objects/0/components/0/ prefix expected below
        // comes from.
        const auto file = WriteFile(
            "bad.json", std::string(R"({"objects": [{"name": "Bad", "components": [)") + c.component + "]}]}");
        const auto errors = BuildScene(file);
        // Has to be an ASSERT, because errors[0] is read next. Exactly one error also shows that
        // one fault does not set off follow-up reports.
        ASSERT_EQ(errors.size(), 1u) << c.component;
        EXPECT_NE(errors[0].find("/objects/0/components/0/"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST_F(RegistrationTest, CopiesTakeTheDataAndNoneOfTheRunTimeState) {
    auto clip = AssetDatabase::Of(runtime()).Add<AudioClip>("Creak");
    clip->length = 1;
    GameObject* door = Make("Door");
    auto* slider = door->AddComponent<Slider>();
    // The maximum is raised first: with the default range of 0 to 1, setting 7 would be clamped to
    // 1.
    slider->SetMaxValue(10);
    slider->SetValue(7);
    auto* source = door->AddComponent<AudioSource>();
    source->clip = clip;
    // With this on, the copy could start playing by itself, and its zero play count below would
    // prove nothing about copying.
    source->playOnAwake = false;
    source->SetVolume(0.5f);
    source->Play();
    auto* player = door->AddComponent<Animation>();
    player->SetClips({{"Open", 1, 1}});
    player->Play("Open");
    auto* animator = door->AddComponent<Animator>();
    // The parameter's default is 0.5 while its current value becomes 3, so the copy's reading
    // shows which of the two was taken.
    animator->SetParameters({{"Speed", AnimatorParameterType::Float, 0.5f, 0, false}});
    animator->SetFloat("Speed", 3);
    // "Open" is not among the declared parameters, so it exists only as run-time state of the
    // original and must be absent from the copy.
    animator->SetBool("Open", true);

    GameObject* copy = runtime().Instantiate(*door);
    EXPECT_EQ(copy->GetComponent<Slider>()->value(), 7.0f) << "the range is copied before the value";
    auto* copiedSource = copy->GetComponent<AudioSource>();
    EXPECT_EQ(copiedSource->clip, clip);
    EXPECT_EQ(copiedSource->volume(), 0.5f);
    EXPECT_EQ(copiedSource->plays(), 0);
    EXPECT_FALSE(copiedSource->isPlaying());
    EXPECT_EQ(copy->GetComponent<Animation>()->clips(), player->clips());
    EXPECT_EQ(copy->GetComponent<Animation>()->playing(), "Open") << "played automatically, from its start";
    EXPECT_EQ(copy->GetComponent<Animation>()->clipTime(), 0.0f);
    auto* copiedAnimator = copy->GetComponent<Animator>();
    EXPECT_EQ(copiedAnimator->GetFloat("Speed"), 0.5f) << "values start at their defaults";
    EXPECT_FALSE(copiedAnimator->HasParameter("Open"));
}

}  // namespace
}  // namespace engine::test
