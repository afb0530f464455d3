/*
 * Switches the letter on a tapped tile between upper and lower case, working on UTF-8 bytes.
 * letraTocada() finds the tile's text and passes it to toggled(), which asks isLowerLetter() for
 * the direction and then calls the matching conversion.
 */
#include "TocaLetrasScript.h"

#include <engine/Log.h>
#include <engine/Text.h>

std::string utf8Lower(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            out += char(c + 32);
        } else if (c == 0xC3 && i + 1 < text.size()) {
            // The capital Ñ is C3 91, and 0x91 + 0x20 = 0xB1 gives C3 B1, ñ. Both bytes are
            // consumed here; a lone C3 at the end of the text is copied by the last branch.
            auto d = static_cast<unsigned char>(text[i + 1]);
            // Latin-1 capitals U+00C0..U+00DE, except the multiplication sign.
            out += char(c);
            out += char(d >= 0x80 && d <= 0x9E && d != 0x97 ? d + 0x20 : d);
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}

bool isLowerLetter(const std::string& ch) {
    if (ch.size() == 1) return ch[0] >= 'a' && ch[0] <= 'z';
    if (ch.size() == 2 && static_cast<unsigned char>(ch[0]) == 0xC3) {
        auto d = static_cast<unsigned char>(ch[1]);
        // 0xB7 is the division sign, which sits among the small letters.
        return d >= 0xA0 && d <= 0xBF && d != 0xB7;
    }
    return false;
}

std::string TocaLetrasScript::toggled(const std::string& text) {
    if (eng::utf8Length(text) != 1) return text;
    // A digit or sign isn't a lower-case letter, so it goes to utf8Lower() and comes back
    // unchanged.
    return isLowerLetter(text) ? eng::utf8Upper(text) : utf8Lower(text);
}

void TocaLetrasScript::letraTocada(eng::GameObject* item) {
    auto* t = item ? item->getComponentInChildren<eng::TextMesh>() : nullptr;
    if (!t || eng::utf8Length(t->text()) != 1) return;
    t->setText(toggled(t->text()));
    // The flag is worked out after the switch: True means the letter is now lower case.
    eng::Log::info("tocado: " + t->text() + ", ascii: " + (isLowerLetter(t->text()) ? "True" : "False"));
}

const eng::HandlerTable& TocaLetrasScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("letraTocada", &TocaLetrasScript::letraTocada);
    return t;
}
