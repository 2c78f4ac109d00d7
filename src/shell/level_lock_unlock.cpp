/*
 * At start this walks the nine status keys in rising order, and each passed level rewrites both
 * the stored "level" and the images. Later passes overwrite earlier ones, so the highest passed
 * level decides the result, even when a lower one is not marked as passed.
 */
#include "shell/level_lock_unlock.h"

#include "game/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

engine::GameObject* level_lock_unlock::Image(int n) const {
    const engine::Ref<engine::GameObject>* images[] = {&img1, &img2, &img3, &img4, &img5,
                                                       &img6, &img7, &img8, &img9, &img10};
    return n >= 1 && n <= 10 ? images[n - 1]->get() : nullptr;
}

void level_lock_unlock::OnStart() {
    auto& store = prefs();
    SaveKeys::SetInt(store, SaveKeys::level, 1);
    for (int n = 1; n <= 9; ++n) {
        if (store.GetString(SaveKeys::LevelStatus.Name(n)) != SaveKeys::kLevelPassed) continue;
        SaveKeys::SetInt(store, SaveKeys::level, n + 1);
        // Image 1 is switched off only by level 1's own pass. For n = 3, images 2 to 4 go off and
        // the loop below turns 5 to 10 on.
        for (int i = n == 1 ? 1 : 2; i <= n + 1; ++i)
            if (auto* o = Image(i)) o->SetActive(false);
        // For n = 9 this range would begin at 11, so nothing is turned on.
        for (int i = n + 2; i <= 10; ++i)
            if (auto* o = Image(i)) o->SetActive(true);
    }
}

void level_lock_unlock::Register(engine::TypeRegistry& r) {
    r.Component<level_lock_unlock>("level_lock_unlock")
        .Field("img1", &level_lock_unlock::img1)
        .Field("img2", &level_lock_unlock::img2)
        .Field("img3", &level_lock_unlock::img3)
        .Field("img4", &level_lock_unlock::img4)
        .Field("img5", &level_lock_unlock::img5)
        .Field("img6", &level_lock_unlock::img6)
        .Field("img7", &level_lock_unlock::img7)
        .Field("img8", &level_lock_unlock::img8)
        .Field("img9", &level_lock_unlock::img9)
        .Field("img10", &level_lock_unlock::img10)
        .Field("LevelButton", &level_lock_unlock::LevelButton);
}
