#pragma once
// The tween library's frame step and its whole-library operations. The tween pool installs
// AdvanceTweens as the loop's tween stage (Loop::Stage::Tweens: after routines, before delayed
// calls), so the main loop runs it once per frame.
// See docs/tweens.md.
#include <cstddef>

namespace engine {

class Object;

// Advances every running tween by the frame's game delta (real delta for real-time tweens).
// A tween made in a frame first advances in the next frame's tween phase.
void AdvanceTweens();
// Ends every tween without completion (Loop::Reset / Shutdown). No callback runs.
void KillAllTweens();

// Ends every tween made on `target` (also the ones inside sequences, which go on without
// them). Without `complete` no completion runs (WhenKilled does); with it, each jumps to its
// end and completes. Returns how many were ended.
int KillTweens(const Object* target, bool complete = false);
// Pauses / resumes every top-level tween made on `target`.
void PauseTweens(const Object* target);
void PlayTweens(const Object* target);
// A live top-level tween is made on `target`.
bool IsTweening(const Object* target);
// Live top-level tweens and sequences (paused and waiting ones included; steps inside a
// sequence are not counted).
std::size_t RunningTweenCount();

}  // namespace engine
