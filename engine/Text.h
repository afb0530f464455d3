#pragma once
#include "Render.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// Upper-cases ASCII and the Latin-1 letters (á é í ó ú ü ñ ç ...); other bytes pass unchanged.
std::string utf8Upper(const std::string& text);
// One string per character; a byte that is not valid UTF-8 stands as a character of its own.
std::vector<std::string> utf8Chars(const std::string& text);
size_t utf8Length(const std::string& text);

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The text font (DejaVu Sans; $PUPITRE_FONT and $PUPITRE_FONT_BOLD override), opened once per pixel size.
// nullptr (logged once) when the font cannot be opened.
TTF_Font* openFont(int pixelSize, bool bold);

// Text drawn at its object, its anchor point at the object's position. Sizes are in local units.
class TextMesh : public Renderable {
    ENG_COMPONENT(TextMesh)
public:
    void setText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        layout_.reset();
    }
    const std::string& text() const { return text_; }

    TextAnchor anchor = TextAnchor::MiddleCenter; // also aligns the lines: left, centred or right
    Color color{1, 1, 1, 1};
    float size = 32;    // font size (em) in local units
    float maxWidth = 0; // wrap at spaces beyond this width; 0: only at "\n"
    float lineSpacing = 1;
    bool bold = false;
    Vec2 scale{1, 1};

    // Width of the widest line in local units (times `scale`), before the object's scale.
    float measuredWidth() const;
    Vec2 measuredSize() const;
    const std::vector<std::string>& lines() const;
    Rect bounds() const override;

    // "text", "anchor" ("UpperLeft" ... "LowerRight"), "color", "size", "maxWidth", "lineSpacing",
    // "bold", "scale", "order", "enabled".
    void load(const Json& data, LoadContext& ctx) override;
    void draw(Canvas& canvas) override;

private:
    struct Layout { // of text_ as it stands: dropped when the text changes
        int px = 0;
        bool bold = false;
        float maxWidth = 0;
        std::vector<std::string> lines;
        std::vector<float> widths;
        float lineHeight = 0;
        // A line as rendered on first draw: drawn pixel for pixel, only the box of its inked pixels is kept.
        struct Drawn {
            std::shared_ptr<Texture> texture; // null: nothing to draw
            int width = 0, height = 0;        // the whole line's
            int x = 0, y = 0;                 // where the texture lies in it
            bool part = false;                // only the inked box
            bool made = false;
        };
        std::vector<Drawn> drawn;
        uint32_t ink = 0; // the colour (RGB) they were rendered in
    };
    const Layout& layout() const;
    struct Box {
        float l, b, r, t;
    };
    Box localBox() const;

    // Not shared by a copy: a layout holds its lines as drawn by one mesh, in one place and form.
    struct OwnLayout : std::shared_ptr<Layout> {
        OwnLayout() = default;
        OwnLayout(const OwnLayout&) : std::shared_ptr<Layout>() {}
        OwnLayout& operator=(const OwnLayout&) {
            reset();
            return *this;
        }
        OwnLayout& operator=(std::shared_ptr<Layout> l) {
            std::shared_ptr<Layout>::operator=(std::move(l));
            return *this;
        }
    };

    std::string text_;
    mutable OwnLayout layout_;
};

} // namespace eng
