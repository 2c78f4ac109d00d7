/*
 * Checks buttons, sliders, text and images, both built in code and loaded from scene data. A
 * shared fixture can write a small content folder, mount it and load its one menu scene, after
 * which tests look components up by object path. They then press the button or move the slider and
 * read the outcome from the audio and animation components that the scene's event lists target.
 * Mounting has to come before such a lookup, because the objects exist only once the scene is
 * loaded.
 */
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/services_fixture.h"

namespace engine::test {
namespace {

class UiTest : public ServicesTest {
protected:
    // A menu whose Play button starts the music, the gun's reload and a click sound,
    // and whose volume slider restarts the music and fires the gun when it moves.
    void MountMenu() {
        // The files refer to each other by name: the scene's "Theme", "Click" and "HealthBar" have
        // to match the names given here, so renaming an asset means changing the scene and the
        // expectations too.
        WriteFile("content/assets/sounds.json", R"({"assets": [
            {"type": "AudioClip", "name": "Theme", "length": 30},
            {"type": "AudioClip", "name": "Click", "length": 0.1}]})");
        WriteFile("content/assets/ui.json", R"({"assets": [
            {"type": "Sprite", "name": "HealthBar", "texture": "hud", "size": [256, 32]}]})");
        WriteFile("content/scenes.json", R"({"scenes": [{"name": "Menu", "file": "scenes/menu.json"}]})");
        // Play is wired to Canvas/Title, which is listed after it, so a target has to be found
        // even when its object comes later in the data. Both audio sources have playOnAwake off,
        // which lets the tests count plays from zero.
        WriteFile("content/scenes/menu.json", R"({"objects": [
            {"name": "Music", "components": [
                {"type": "AudioSource", "clip": "Theme", "loop": true, "playOnAwake": false}]},
            {"name": "Gun", "components": [
                {"type": "Animation", "playAutomatically": false,
                 "clips": [{"name": "Fire", "length": 0.25}, {"name": "Reload", "length": 1, "speed": 2}]}]},
            {"name": "Canvas", "children": [
                {"name": "Play", "components": [{"type": "Button", "onClick": [
                    {"target": "Music", "call": "AudioSource.Play"},
                    {"target": "Gun", "call": "Animation.Play", "args": ["Reload"]},
                    {"target": "Canvas/Title", "call": "AudioSource.PlayOneShot", "args": ["Click"]}]}]},
                {"name": "Volume", "components": [{"type": "Slider",
                    "value": 4, "minValue": 0, "maxValue": 10, "wholeNumbers": true,
                    "onValueChanged": [{"target": "Music", "call": "AudioSource.Play"},
                                       {"target": "Gun", "call": "Animation.Play", "args": ["Fire"]}]}]},
                {"name": "Title", "components": [
                    {"type": "Text", "text": "Cryptshot", "fontSize": 32, "color": [1, 0, 0]},
                    {"type": "AudioSource", "playOnAwake": false}]},
                {"name": "Health", "components": [
                    {"type": "Image", "sprite": "HealthBar", "fillAmount": 0.75, "textureOffset": [0.5, 0]}]}]}]})");
        const auto errors = Mount("content");
        // The message is evaluated only when the assertion fails, so front() is not called on an
        // empty list.
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_TRUE(runtime().LoadSceneNow(0));
    }
    // Null stands for a path that finds nothing as well as for an object without a T.
    template <class T>
    T* On(std::string_view path) {
        GameObject* o = runtime().FindByPath(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

TEST_F(UiTest, ClickRunsTheHandlersOnlyWhenAPlayerCouldPressTheButton) {
    struct Case {
        bool interactable, enabled, shown;
        bool runs;
    };
    // Each row after the first switches off a single condition, which shows that any one of the
    // three is enough to block a click.
    const Case cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        auto* button = MakeWith<Button>("Button");
        int clicks = 0;
        // The listener holds clicks by reference, so this button must not be pressed once its pass
        // of the loop is over.
        button->onClick.AddListener([&] { ++clicks; });
        button->interactable = c.interactable;
        button->SetEnabled(c.enabled);
        button->gameObject().SetActive(c.shown);
        button->Click();
        Call(*button, "Button", "Click");  // as a script or a wired call presses it
        // The two presses take different routes, directly and by name. A count of 1 would mean
        // that only one of them ran the handlers.
        EXPECT_EQ(clicks, c.runs ? 2 : 0)
            << "interactable " << c.interactable << ", enabled " << c.enabled << ", shown " << c.shown;
    }
}

TEST_F(UiTest, SceneDataWiresAClickToOperationsOfOtherComponents) {
    MountMenu();
    auto* music = On<AudioSource>("Music");
    auto* gun = On<Animation>("Gun");
    auto* title = On<AudioSource>("Canvas/Title");
    auto* play = On<Button>("Canvas/Play");
    ASSERT_TRUE(music && gun && title && play);
    EXPECT_EQ(music->plays(), 0) << "nothing is clicked by loading";

    play->Click();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(gun->playing(), "Reload");
    // The 2 is the speed given to the Reload clip in the scene data.
    EXPECT_EQ(gun->playingSpeed(), 2.0f);
    EXPECT_EQ(title->plays(), 1);
    EXPECT_EQ(title->lastPlayed(), "Click");

    play->interactable = false;
    play->Click();
    // Both counts stay at the 1 left by the first click.
    EXPECT_EQ(music->plays(), 1);
    EXPECT_EQ(title->plays(), 1);
}

TEST_F(UiTest, SceneDataFillsWhatTheFrontEndDraws) {
    MountMenu();
    auto* text = On<Text>("Canvas/Title");
    auto* image = On<Image>("Canvas/Health");
    ASSERT_TRUE(text && image);
    EXPECT_EQ(text->text, "Cryptshot");
    EXPECT_EQ(text->fontSize, 32);
    EXPECT_EQ(text->color, Color::red());
    // Asserted rather than expected, because the next lines dereference the sprite.
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->name, "HealthBar");
    EXPECT_EQ(image->sprite->texture, "hud");
    EXPECT_EQ(image->sprite->size, Vector2(256, 32));
    // Exact comparison works because 0.75 and 0.5 have exact binary forms.
    EXPECT_EQ(image->fillAmount(), 0.75f);
    EXPECT_EQ(image->textureOffset, Vector2(0.5f, 0));
}

TEST_F(UiTest, SliderTakesDataSilentlyAndNotifiesEveryChangeOnceLive) {
    MountMenu();
    auto* slider = On<Slider>("Canvas/Volume");
    auto* music = On<AudioSource>("Music");
    ASSERT_TRUE(slider && music);
    // The data puts value ahead of minValue and maxValue. Clamping it to some narrower range
    // before those are read could lose the 4.
    EXPECT_EQ(slider->value(), 4.0f) << "the value is read whatever the order of the keys";
    auto* gun = On<Animation>("Gun");
    EXPECT_FALSE(gun->isPlaying()) << "a slider being built does not fire its wiring";
    EXPECT_EQ(logs().Count(LogLevel::Warning), 0u);

    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider->SetValue(7.4f);               // whole numbers: 7
    slider->SetValue(6.8f);               // 7 again: no change, no call
    Set(*slider, "Slider", "value", 12);  // clamped to 10
    slider->SetMaxValue(5);               // the range moves under the value
    slider->SetValueWithoutNotify(1);
    slider->SetMinValue(2);  // and again
    // From 4, the 7.4 gives 7, the 6.8 gives nothing new, 12 gives 10, the new maximum gives 5,
    // the silent write of 1 is not heard, and the new minimum lifts that 1 to 2.
    EXPECT_EQ(heard, (std::vector<float>{7, 10, 5, 2}));
    EXPECT_EQ(music->plays(), 4) << "the wired calls run with each change";
    EXPECT_EQ(gun->playing(), "Fire");
    // The value 2 now sits at the bottom of the range 2 to 5, so its share is (2 - 2) / (5 - 2) =
    // 0.
    EXPECT_EQ(slider->normalizedValue(), 0.0f);
}

}  // namespace
}  // namespace engine::test
