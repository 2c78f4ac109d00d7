// Bytes as an asset file whose records are then used as the game uses them: every audio
// clip is rendered (as on its first playing) and every ammunition record fires its
// pellets as rays. Reading must refuse what using would choke on (a clip of 1e9 s, 2e9
// pellets a shot).

#include <string>
#include <vector>

#include "fuzz_game.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/runtime.h"
#include "platform/physics/physics.h"
#include "platform/scene_io/asset_database.h"
#include "platform/scene_io/scene_file.h"
#include "weapons/ray_bullet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzGame game;
    engine::Runtime& rt = game.runtime();
    const auto file = game.Write("assets.json", data, size);
    std::vector<std::string> errors;
    engine::AssetDatabase& assets = engine::AssetDatabase::Of(rt);
    if (!assets.LoadFile(file, errors)) return 0;
    // The records the file made, by the names it gave them.
    engine::Json document;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!engine::ParseJsonText(text, "assets.json", document, error) || !document.contains("assets")) return 0;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(rt);
    for (const engine::Json& entry : document["assets"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
        const std::string name = entry["name"].get<std::string>();
        // A low rate keeps a minute-long clip quick to render; its size still follows its length.
        if (auto clip = assets.Find<engine::AudioClip>(name))
            (void)engine::RenderClip(*clip, 2000, rt.application().contentPath());
        if (auto ammo = assets.Find<Halberd::RayBullet>(name)) {
            engine::RaycastHit hit;
            for (int pellet = 0; pellet < ammo->numberbullet; ++pellet)
                (void)physics.Raycast({0, 1, 0}, {0, 0, 1}, hit, 100.0f);
        }
    }
    return 0;
}
