/*
 * Works out what a clip player is playing from the clock instead of stepping it each frame. Play
 * records the clip's index and the start time, Progress adds the time since then, and the queries
 * go through PlayingIndex, which reports an ended clip as none. An ended clip may leave its index
 * in playing_, so code here should ask PlayingIndex rather than read playing_ directly.
 */
#include "platform/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {
// Frame times summed in floating point land a hair either side of a clip's end.
constexpr double kEndTolerance = 1e-6;
// playing() returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNone;
}  // namespace

void Animation::SetClips(std::vector<AnimationClipInfo> clips) {
    // The check comes before any member changes, so a refused list leaves the old clips and the
    // playback as they were.
    for (std::size_t i = 0; i < clips.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (clips[i].name == clips[k].name)
                throw FieldError("clips with different names; \"" + clips[i].name + "\" comes twice");
    clips_ = std::move(clips);
    // The old index could point past the end of the new list or at another clip.
    playing_ = -1;
}

// The result points into clips_ and is no longer valid after SetClips.
const AnimationClipInfo* Animation::FindClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

// A detached player has no clock to read.
double Animation::Now() const { return attached() ? time().timeAsDouble() : 0.0; }

double Animation::Progress() const {
    const AnimationClipInfo& clip = clips_[static_cast<std::size_t>(playing_)];
    return progress_ + (Now() - rebasedAt_) * std::abs(static_cast<double>(clip.speed));
}

int Animation::PlayingIndex() const {
    if (playing_ < 0 || !attached()) return -1;
    const AnimationClipInfo& clip = clips_[static_cast<std::size_t>(playing_)];
    // A clip of length 0 ends at once unless its speed is 0.
    if (clip.speed != 0 && Progress() + kEndTolerance >= clip.length) return -1;
    return playing_;
}

const std::string& Animation::playing() const {
    const int i = PlayingIndex();
    return i < 0 ? kNone : clips_[static_cast<std::size_t>(i)].name;
}

float Animation::playingSpeed() const {
    const int i = PlayingIndex();
    return i < 0 ? 0.0f : clips_[static_cast<std::size_t>(i)].speed;
}

bool Animation::IsPlaying(std::string_view name) const {
    const int i = PlayingIndex();
    return i >= 0 && clips_[static_cast<std::size_t>(i)].name == name;
}

float Animation::clipTime() const {
    const int i = PlayingIndex();
    if (i < 0) return 0;
    const AnimationClipInfo& clip = clips_[static_cast<std::size_t>(i)];
    const double run = std::min(Progress(), static_cast<double>(clip.length));
    // A 2 second clip played backwards for 0.5 clip seconds stands at 1.5.
    return static_cast<float>(clip.speed < 0 ? clip.length - run : run);
}

bool Animation::Play(std::string_view name) {
    if (!attached()) return false;
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) {
            // Playing the clip that already plays restarts it, because progress and start time are
            // reset here too.
            playing_ = static_cast<int>(i);
            progress_ = 0;
            rebasedAt_ = Now();
            return true;
        }
    log().Warning("The clip player has no clip \"" + std::string(name) + "\"", this);
    return false;
}

bool Animation::Play() { return !clips_.empty() && Play(clips_.front().name); }

void Animation::Stop() { playing_ = -1; }

void Animation::SetSpeed(std::string_view name, float speed) {
    // A clip that has run out stays ended whatever its new speed.
    if (PlayingIndex() < 0) playing_ = -1;
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name != name) continue;
        if (playing_ == static_cast<int>(i)) {
            // The time so far is banked at the old speed before the new one is stored. One second
            // at speed 1 stays 1 when the speed becomes 2; without this step it would count as 2.
            // Progress reads rebasedAt_, so that must move second.
            progress_ = Progress();
            rebasedAt_ = Now();
        }
        clips_[i].speed = speed;
        return;
    }
    if (attached()) log().Warning("The clip player has no clip \"" + std::string(name) + "\"", this);
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

// Forgets the clip, so enabling again does not resume it halfway.
void Animation::OnDisable() { Stop(); }

void Animation::Register(TypeRegistry& r) {
    // Scene data sets the clips through SetClips and so meets the duplicate check. The cast picks
    // the Play without arguments from its overloads.
    r.Component<Animation>("Animation")
        .Field("clips", &Animation::clips, &Animation::SetClips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .ReadOnly("playing", &Animation::playing)
        .ReadOnly("playingSpeed", &Animation::playingSpeed)
        .ReadOnly("isPlaying", &Animation::isPlaying)
        .ReadOnly("time", &Animation::clipTime)
        .Operation("Play", &Animation::PlayNamed)
        .Operation("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
        .Operation("Stop", &Animation::Stop)
        .Operation("IsPlaying", &Animation::IsPlayingNamed)
        .Operation("SetSpeed", &Animation::SetSpeedNamed);
}

}  // namespace engine
