#pragma once
#include "Engine.h"
#include "Math.h"

namespace eng {

// Scripted two-finger gesture in design units (tests and the scenario runner): two fingers touch down at
// a0 and b0 (the first a frame before the second), move together in even steps to a1 and b1 over
// `seconds`, and lift (the second a frame before the first). They are fingers, not the mouse. Runs the
// frames it needs.
void twoFingerGesture(Engine& e, Vec2 a0, Vec2 b0, Vec2 a1, Vec2 b1, float seconds);

} // namespace eng
