#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

#include <string>

class ViewerController;
class CounterScript;

// Small pieces the word and memory screens share.
namespace wordscommon {

// The time counter of the screen, or nullptr.
CounterScript* counterOf(const ViewerController& vc);
// A counter that exists, is active and enabled.
bool counterRunning(const ViewerController& vc);
void increaseCounter(const ViewerController& vc, float seconds);
// A check mark at a local place under `parent` (the screen's root when none), popped in.
eng::GameObject* showCheck(eng::Vec3 localPosition, eng::GameObject* parent = nullptr);
// The card's atlas picture for an image file name, on the given object's sprite.
void setSpriteImage(const ViewerController& vc, eng::GameObject* o, const std::string& imageName);

} // namespace wordscommon
