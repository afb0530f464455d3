#pragma once
#include "Behaviour.h"
#include "Sprite.h"
#include "Text.h"

#include <string>

namespace eng {

// A one-line text field: a tap focuses it and starts the platform's text input; typed text shows on its
// label, Backspace takes the last character back and Return ends the input. Only one field is focused at a
// time. Its look switches between an unselected and a selected sprite.
class TextField : public Behaviour {
    ENG_COMPONENT(TextField)
public:
    TextField() = default;
    TextField(const TextField& o);

    std::string text;
    int maxLength = 40; // characters
    Ref<TextMesh> label;
    Ref<Sprite> unselected, selected;

    void focus();
    void blur();
    bool focused() const { return focused_; }
    // Typed text, as the platform's text input hands it over (also scripted runs).
    void typeText(const std::string& typed);
    void backspace();
    // The field that takes typed text now, or nullptr.
    static TextField* focusedField();

    // "text", "maxLength", "label", "unselected", "selected" (object paths).
    void load(const Json& d, LoadContext& ctx) override;
    void remap(const CloneMap& map) override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    const HandlerTable& handlers() const override;

private:
    void refresh();
    bool focused_ = false;
    int listener_ = 0;
};

} // namespace eng
