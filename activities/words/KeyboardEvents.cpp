/*
 * Holds the class-wide keyboard events and the logic that raises them. KeyboardModel refuses a
 * slide while another runs, and the completed calls end the slide that show or hide began;
 * KeyboardListener ties a group of handlers to one owner.
 */
#include "activities/words/KeyboardEvents.h"

KeyboardEvent<const std::string&> KeyboardEvents::onKeyPressed;
KeyboardEvent<> KeyboardEvents::onShow;
KeyboardEvent<> KeyboardEvents::onHide;
KeyboardEvent<> KeyboardEvents::onCompleteShow;
KeyboardEvent<> KeyboardEvents::onCompleteHide;

void KeyboardListener::join(Handlers h) {
    // Without this, the ids below would be overwritten and the earlier handlers could no longer be
    // removed.
    leave();
    // An event left out keeps id 0, which add never hands out since ids begin at 1, so leave can
    // remove it harmlessly.
    if (h.keyPressed) key_ = KeyboardEvents::onKeyPressed.add(std::move(h.keyPressed));
    if (h.show) show_ = KeyboardEvents::onShow.add(std::move(h.show));
    if (h.hide) hide_ = KeyboardEvents::onHide.add(std::move(h.hide));
    if (h.completeShow) completeShow_ = KeyboardEvents::onCompleteShow.add(std::move(h.completeShow));
    if (h.completeHide) completeHide_ = KeyboardEvents::onCompleteHide.add(std::move(h.completeHide));
    joined_ = true;
}

void KeyboardListener::leave() {
    if (!joined_) return;
    KeyboardEvents::onKeyPressed.remove(key_);
    KeyboardEvents::onShow.remove(show_);
    KeyboardEvents::onHide.remove(hide_);
    KeyboardEvents::onCompleteShow.remove(completeShow_);
    KeyboardEvents::onCompleteHide.remove(completeHide_);
    key_ = show_ = hide_ = completeShow_ = completeHide_ = 0;
    joined_ = false;
}

bool KeyboardModel::show() {
    if (moving_ || showing_) return false;
    // Set before the raise, so a handler that calls show or hide is refused.
    moving_ = true;
    KeyboardEvents::onShow.raise();
    return true;
}

bool KeyboardModel::hide() {
    if (moving_ || !showing_) return false;
    moving_ = true;
    KeyboardEvents::onHide.raise();
    return true;
}

void KeyboardModel::completedShow() {
    // Handlers of onCompleteShow already see the final state and may start the next slide.
    showing_ = true;
    moving_ = false;
    KeyboardEvents::onCompleteShow.raise();
}

void KeyboardModel::completedHide() {
    showing_ = false;
    moving_ = false;
    KeyboardEvents::onCompleteHide.raise();
}

void KeyboardModel::layerClick() {
    if (moving_) return;
    if (typing_) {
        typing_ = false;
        return;
    }
    if (showing_)
        hide();
    else
        show();
}

bool pressKey(KeyModel& key) {
    if (!key.press()) return false;
    KeyboardEvents::onKeyPressed.raise(key.letter);
    return true;
}
