// Bytes as a set of static colliders that a navigation mesh is baked from, one a line:
//   sphere X Y Z RADIUS | box X Y Z SX SY SZ | capsule X Y Z RADIUS HEIGHT
// Numbers are read as C reads them, so 1e20, inf and nan all arrive. Recast itself is not
// instrumented: the bake's own bounds must keep whatever reaches it small and finite.

#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz_game.h"
#include "platform/core/runtime.h"
#include "platform/nav/nav.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

namespace {
constexpr int kMostColliders = 64;

float Number(std::istringstream& in) {
    std::string word;
    in >> word;
    return std::strtof(word.c_str(), nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzGame game;
    engine::Runtime& rt = game.runtime();
    rt.LoadEmptyScene("Bake");
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (int made = 0; made < kMostColliders && std::getline(lines, line);) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind != "sphere" && kind != "box" && kind != "capsule") continue;
        const engine::Vector3 at{Number(in), Number(in), Number(in)};
        engine::GameObject* object = rt.CreateObject("Collider" + std::to_string(made++));
        object->transform().SetPosition(at);
        if (kind == "sphere") {
            object->AddComponent<engine::SphereCollider>()->SetRadius(Number(in));
        } else if (kind == "box") {
            const engine::Vector3 extent{Number(in), Number(in), Number(in)};
            object->AddComponent<engine::BoxCollider>()->SetSize(extent);
        } else {
            auto* capsule = object->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(Number(in));
            capsule->SetHeight(Number(in));
        }
    }
    (void)engine::NavMesh::Of(rt).Bake(engine::NavBakeSettings{});
    return 0;
}
