/*
 * Runs popups from a catalog through the database: made by name, shown, hidden and removed. The
 * fixture stores a popup object as a template and sets up a catalog that offers it as "Pause". Get
 * makes a hidden instance, Show makes it current and starts its clip, and Hide clears current at
 * once while the object lives on until its clip ends.
 */
#include <gtest/gtest.h>

#include "platform/core/runtime.h"
#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/popup.h"
#include "platform/ui/popup_catalog.h"
#include "platform/ui/popup_database.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/text.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

class PopupTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RegisterEngineTypes(TypeRegistry::Instance());
        RegisterUiTypes(TypeRegistry::Instance());
        auto* source = Make("PausePopUp");
        MakeWith<Text>("Title", source)->text = "Paused";
        runtime().AddTemplate("PausePopUp", *source);
        // The source goes away before any popup is made, so the instances, Title child included,
        // come from the runtime's template.
        runtime().DestroyImmediate(source);
        // Activation is held until names and popups are filled in; otherwise the catalog would
        // register while still empty.
        runtime().HoldActivation();  // the catalog registers at creation
        canvas = Make("Canvas");
        catalog = canvas->AddComponent<PopupCatalog>();
        catalog->names = {"Pause"};
        catalog->popups = {runtime().FindTemplate("PausePopUp")};
        runtime().ReleaseActivation();
        Step();
    }
    PopupDatabase& database() { return PopupDatabase::Of(runtime()); }

    GameObject* canvas = nullptr;
    PopupCatalog* catalog = nullptr;
};

TEST_F(PopupTest, GetMakesANewHiddenInstanceUnderTheCatalogOrNothingForAnUnknownName) {
    EXPECT_EQ(database().Get("Nowhere"), nullptr);
    Popup* a = database().Get("Pause");
    Popup* b = database().Get("Pause");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->gameObject().name(), "Pause");
    EXPECT_EQ(a->transform().parent(), &canvas->transform());
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_NE(a->gameObject().transform().Find("Title"), nullptr);
    EXPECT_EQ(database().current(), nullptr);
}

// Game time stands still throughout, so any progress must come from unscaled time. With frames of
// 0.05 the first Step starts the clip and four more advance it by 0.2 in all, by which point it
// has finished.
TEST_F(PopupTest, ShowAndHidePlayTheClipOnUnscaledTimeAndAHiddenPopupRemovesItself) {
    runtime().time().SetTimeScale(0);  // the pause popup comes up over a stopped game
    Popup* popup = database().Get("Pause");
    database().Show(popup);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(database().current(), popup);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0.8f);
    frameTime = 0.05f;
    Step(2);  // started in the first, one step of the clip in the second
    EXPECT_GT(popup->progress(), 0.0f);
    EXPECT_LT(popup->progress(), 1.0f);
    Step(3);
    EXPECT_FLOAT_EQ(popup->progress(), 1.0f);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.0f);
    EXPECT_EQ(popup->phase(), Popup::Phase::Shown);

    // The popup is about to be deleted, so its raw pointer cannot be tested afterwards; the Ref
    // turns false when the object is gone.
    Ref<GameObject> object = &popup->gameObject();
    database().Hide(popup);
    EXPECT_EQ(database().current(), nullptr);
    Step(3);
    EXPECT_TRUE(object);
    Step(2);
    EXPECT_FALSE(object) << "removed once the hide clip ended";
}

// Destroying the canvas takes the catalog on it along, and after the next Step its names can no
// longer be found.
TEST_F(PopupTest, AGoneCatalogTakesItsNamesBack) {
    runtime().Destroy(canvas);
    Step();
    EXPECT_FALSE(database().Has("Pause"));
    EXPECT_EQ(database().Get("Pause"), nullptr);
}

}  // namespace
}  // namespace engine::test
