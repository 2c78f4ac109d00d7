/*
 * Toggles the component's own object and runs a timed sequence whose passes wait, count themselves
 * and start the next.
 */
#include "level/camera_enable.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void CameraEnable::Active() { gameObject().SetActive(true); }

void CameraEnable::Deactive() { gameObject().SetActive(false); }

engine::Routine CameraEnable::ActivateRoutine() {
    co_await engine::WaitForSeconds(10.0f);
    ++restarts_;
    // Starts a fresh routine instead of looping, so this pass ends here; another
    // StartActivateRoutine call adds a parallel chain counting into the same restarts_.
    StartRoutine(ActivateRoutine());
}

void CameraEnable::StartActivateRoutine() { StartRoutine(ActivateRoutine()); }

void CameraEnable::Register(engine::TypeRegistry& r) {
    r.Component<CameraEnable>("CameraEnable")
        .ReadOnly("restarts", &CameraEnable::restarts)
        .Operation("Active", &CameraEnable::Active)
        .Operation("Deactive", &CameraEnable::Deactive)
        .Operation("ActivateRoutine", &CameraEnable::StartActivateRoutine);
}
