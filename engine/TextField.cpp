/*
 * Turns text-input events and key presses into edits of one string, shown through a label and two
 * sprites. Focus is held in the field's own flag and in one shared reference to the current field;
 * focus() and blur() change both together. While a field is focused, a listener hands typed text
 * to typeText() and update() polls the keys. Edits and focus changes end in refresh().
 */
#include "TextField.h"

#include "Engine.h"
#include "Input.h"

#include <SDL.h>

namespace eng {

namespace {
Ref<TextField>& current() {
    static Ref<TextField> f;
    return f;
}
} // namespace

// The focus flag and listener id are left at their defaults: a copy starts unfocused, and its
// blur() cannot remove the original's listener.
TextField::TextField(const TextField& o)
    : Behaviour(o), text(o.text), maxLength(o.maxLength), label(o.label), unselected(o.unselected),
      selected(o.selected) {}

TextField* TextField::focusedField() {
    return current().get();
}

void TextField::focus() {
    if (focused_) return;
    // The other field goes first, because its blur() stops the text input that this one starts
    // below.
    if (auto* other = focusedField(); other && other != this) other->blur();
    focused_ = true;
    current() = this;
    if (auto* in = engine().system<Input>(); in && !listener_) {
        Ref<TextField> self(this);
        listener_ = in->addEventListener([self](const SDL_Event& ev) {
            if (ev.type != SDL_TEXTINPUT) return;
            if (auto* f = self.get(); f && f->focused()) f->typeText(ev.text.text);
        });
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    refresh();
}

void TextField::blur() {
    if (!focused_) return;
    focused_ = false;
    if (current() == this) current().reset();
    if (listener_)
        if (auto* in = engine().system<Input>()) in->removeEventListener(listener_);
    listener_ = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    refresh();
}

void TextField::typeText(const std::string& typed) {
    for (const auto& ch : utf8Chars(typed)) {
        // Counts characters, not bytes: "éa" is 3 bytes but leaves room for one more when
        // maxLength is 3.
        if (int(utf8Length(text)) >= maxLength) break;
        // Control bytes such as tab and newline are skipped; the text after them is still taken.
        if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20) continue;
        text += ch;
    }
    refresh();
}

void TextField::backspace() {
    auto chars = utf8Chars(text);
    if (chars.empty()) return;
    // Cuts a whole character: "né" has 3 bytes, its last character 2, so 1 byte stays.
    text.resize(text.size() - chars.back().size());
    refresh();
}

void TextField::refresh() {
    if (auto* l = label.get()) l->setText(text);
    if (auto* s = unselected.get()) s->gameObject()->setActive(!focused_);
    if (auto* s = selected.get()) s->gameObject()->setActive(focused_);
}

void TextField::start() {
    refresh();
}

void TextField::update() {
    if (!focused_) return;
    auto* in = engine().system<Input>();
    if (!in) return;
    if (in->keyDown("Backspace")) backspace();
    if (in->keyDown("Return")) blur();
}

void TextField::onDisable() {
    blur();
}

void TextField::onDestroy() {
    blur();
}

void TextField::load(const Json& d, LoadContext& ctx) {
    get(d, "text", text);
    get(d, "maxLength", maxLength);
    ctx.ref(d, "label", label);
    ctx.ref(d, "unselected", unselected);
    ctx.ref(d, "selected", selected);
}

void TextField::remap(const CloneMap& map) {
    remapRef(label, map);
    remapRef(unselected, map);
    remapRef(selected, map);
}

const HandlerTable& TextField::handlers() const {
    static const auto t = HandlerTable::extend(Behaviour::handlers()).on("focus", &TextField::focus);
    return t;
}

} // namespace eng
