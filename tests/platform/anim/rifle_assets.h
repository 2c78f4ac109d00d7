#pragma once
// The clips and controller most animator tests play: a rifle-like machine with an
// idle, a fire that returns by exit time, a walk with a foot curve and a footstep
// event, a reload with an event halfway, and a death any state can reach.

namespace engine::test {

inline constexpr const char* kRifleAssets = R"({"assets": [
  {"type": "AnimationClip", "name": "Idle", "length": 1.0, "loop": true},
  {"type": "AnimationClip", "name": "Fire", "length": 0.25},
  {"type": "AnimationClip", "name": "Walk", "length": 0.5, "loop": true,
   "curves": [{"name": "IK Left Foot", "curve": [[0, 0, 2, 2], [0.5, 1, 2, 2]]}],
   "events": [{"time": 0.125, "function": "Footstep", "args": [3]}]},
  {"type": "AnimationClip", "name": "Reload", "length": 0.5,
   "events": [{"time": 0.25, "function": "ReloadHalf"}]},
  {"type": "AnimatorController", "name": "Rifle",
   "parameters": [{"name": "Fire", "type": "Trigger"}, {"name": "Inspect", "type": "Trigger"},
                  {"name": "Dead", "type": "Trigger"}, {"name": "Aim", "type": "Bool"},
                  {"name": "Movement", "type": "Int"}, {"name": "Speed", "type": "Float"},
                  {"name": "FireRate", "type": "Float", "default": 1}],
   "layers": [{"name": "Base Layer", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "tag": "Rest", "clip": "Idle", "transitions": [
          {"to": "Fire", "conditions": [{"parameter": "Fire", "mode": "If"}]},
          {"to": "Walk", "conditions": [{"parameter": "Movement", "mode": "Equals", "threshold": 1}], "duration": 0.25},
          {"to": "Aimed", "conditions": [{"parameter": "Aim", "mode": "If"}, {"parameter": "Speed", "mode": "Less", "threshold": 0.5}]}]},
       {"name": "Fire", "tag": "Attack", "clip": "Fire", "speedParameter": "FireRate",
        "transitions": [{"to": "Idle", "exitTime": 1}]},
       {"name": "Walk", "clip": "Walk", "transitions": [
          {"to": "Idle", "exitTime": 0.5, "conditions": [{"parameter": "Movement", "mode": "NotEqual", "threshold": 1}]}]},
       {"name": "Aimed", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Aim", "mode": "IfNot"}]},
                                         {"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]}]},
       {"name": "Reload", "tag": "Reload", "clip": "Reload", "transitions": [{"to": "Idle", "exitTime": 1}]},
       {"name": "Die", "tag": "Dead"}],
     "anyState": [{"to": "Die", "conditions": [{"parameter": "Dead", "mode": "If"}], "canTransitionToSelf": false}]}]}
]})";

}  // namespace engine::test
