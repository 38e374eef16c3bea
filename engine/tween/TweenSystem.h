#pragma once
// The loop's entry points into the tween library.
namespace engine {
// Advances every running tween by the frame's game delta (real delta for real-time tweens).
void AdvanceTweens();
// Ends every tween without completion (Loop::Reset / Shutdown).
void KillAllTweens();
}  // namespace engine
