#pragma once
// The clip player (weapon fire and reload, doors, pickups): a list of named clips, one
// playing at a time. Play(name) replaces whatever plays; a clip ends after
// length / |speed| game seconds and the player then plays nothing (speed 0 never ends).
//
// Its state is read off the game clock, so every step of a frame sees the same answer
// whatever the order of the components. Disabling it or hiding its object stops it;
// with playAutomatically it plays its first clip each time it is enabled.

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip_info.h"
#include "platform/core/component.h"

namespace engine {

class TypeRegistry;

class Animation final : public Component {
public:
    bool playAutomatically = true;

    const std::vector<AnimationClipInfo>& clips() const { return clips_; }
    // Replaces the clip list and stops what plays. Throws FieldError when two clips
    // share a name (a name must say which clip plays).
    void SetClips(std::vector<AnimationClipInfo> clips);
    const AnimationClipInfo* FindClip(std::string_view name) const;

    // The clip playing; empty when none.
    const std::string& playing() const;
    // Its speed; 0 when none plays.
    float playingSpeed() const;
    bool isPlaying() const { return PlayingIndex() >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the playing clip's poses (counting down from its end when the speed
    // is negative); 0 when none plays.
    float clipTime() const;

    // Plays the clip `name` from its start, replacing the one playing. An unknown name
    // logs a warning, leaves what plays alone and gives false.
    bool Play(std::string_view name);
    // Plays the first clip; false when there are none.
    bool Play();
    void Stop();
    // The clip's speed from now on; a playing clip carries on from where it is.
    void SetSpeed(std::string_view name, float speed);

    static void Register(TypeRegistry& registry);

private:
    void OnEnable() override;
    void OnDisable() override;
    int PlayingIndex() const;  // -1 when none plays (or the one playing has ended)
    double Progress() const;   // clip seconds run through
    double Now() const;
    // Scripts and scene wiring pass names as strings.
    bool PlayNamed(const std::string& name) { return Play(std::string_view(name)); }
    bool IsPlayingNamed(const std::string& name) const { return IsPlaying(name); }
    void SetSpeedNamed(const std::string& name, float speed) { SetSpeed(name, speed); }

    std::vector<AnimationClipInfo> clips_;
    int playing_ = -1;      // index into clips_
    double progress_ = 0;   // clip seconds run through at rebasedAt_
    double rebasedAt_ = 0;  // game clock when the clip started or changed speed
};

}  // namespace engine
