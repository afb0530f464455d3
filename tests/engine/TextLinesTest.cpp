/*
 * Draws the same text twice, once by the text component and once as a quad of its whole rendered
 * line, and compares the two frames pixel by pixel. Each case builds a scene holding the text, the
 * reference and a probe that lists the textures of the frame's recorded quads; switching the first
 * two on and off gives a blank, a text and a reference frame. The probe's list tells whether the
 * text used a cropped or a whole texture. A second test works on a bare canvas and checks how it
 * maps boxes of pixels to corners.
 */
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Text.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using eng::Color;
using eng::Vec2;

// Hands its drawing to a callable; `paint` must be set before the first frame, since calling an
// empty std::function throws.
class Painted : public eng::Renderable {
    ENG_COMPONENT(Painted)
public:
    std::function<void(eng::Canvas&, const eng::GameObject&)> paint;
    void draw(eng::Canvas& canvas) override { paint(canvas, *gameObject()); }
};

struct Box {
    int x0, y0, x1, y1; // x1, y1 past the last
};
// Starts from an inverted box, so the first pixel with any alpha sets all four edges: a lone one
// at (3, 2) gives {3, 2, 4, 3}. Without ink the box stays inverted, with x1 at 0, which the caller
// tests with x1 > x0.
Box inkedBox(const eng::Texture& t) {
    Box b{t.width(), t.height(), 0, 0};
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.data()[(size_t(y) * t.width() + x) * 4 + 3])
                b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1), std::max(b.y1, y + 1)};
    return b;
}

// A line of text, drawn 1:1 or resampled, shows on every output exactly what its whole rendered line drawn
// at its place shows; drawn 1:1 its texture holds only the box of its inked pixels (none for a line
// without ink), resampled the whole line.
TEST(TextLines, ShowWhatTheWholeLineShowsAndKeepOnlyTheirInk1To1) {
    eng::Log::setEcho(false);
    struct Case {
        int ow, oh;
        Vec2 at;
        float size, scale, angle, alpha;
        const char* text;
        bool part; // drawn 1:1
    };
    // A case is 1:1 when the size is whole, there is no turn, and scale times output over design
    // size is 1: the last has 2 * 512 / 1024 = 1, while 800 x 600 shrinks its text to 0.78.
    const std::array<Case, 13> cases{{
        {1024, 768, {100, 700}, 14, 1, 0, 1, "FICHA 101", true},
        {1024, 768, {100.5f, 600.25f}, 14, 1, 0, 1, "ÁÉÑ Ü", true},  // accents reach the top row
        {1024, 768, {37.3f, 411.7f}, 30, 1, 0, 0.5f, "|gjÁ|", true}, // fading: a tinted copy
        {1024, 768, {-20.6f, 12.5f}, 30, 1, 0, 1, "Wq|y", true},     // partly off the left and the bottom
        {1024, 768, {200, 200}, 20, 1, 0, 1, "   ", true},
        {1024, 768, {200, 200}, 20, 1, 0, 1, "", true},
        {1024, 768, {300, 300}, 14, 1.5f, 0, 1, "FICHA 101", false},
        {1024, 768, {300, 300}, 14.4f, 1, 0, 1, "FICHA 101", false},
        {1024, 768, {300.5f, 300}, 14, 1, 10, 1, "FICHA 101", false},
        {800, 600, {100.5f, 600.25f}, 14, 1, 0, 1, "ÁÉÑ Ü", false},
        {1000, 700, {37.3f, 411.7f}, 30, 1, 0, 0.5f, "|gjÁ|", false},
        {1000, 700, {200, 200}, 20, 1, 0, 1, "   ", false},
        {512, 384, {100.25f, 500}, 14, 2, 0, 1, "FICHA 101", true}, // 1:1 on an output of half the size
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.at.x) + ", " + std::to_string(c.at.y) +
                     " on " + std::to_string(c.ow) + "x" + std::to_string(c.oh));
        eng::Engine e;
        eng::registerGraphicsComponents(e);
        auto* rs = e.addSystem(eng::RenderSystem::headless(c.ow, c.oh));
        rs->background = Color::rgba8(40, 120, 200);
        const Color ink = Color::rgba8(20, 30, 10);
        // 14.4 gives a font of 14 pixels, so the reference has to be stretched by 14.4 / 14 below.
        int px = int(std::lround(c.size));
        auto whole =
            eng::Texture::adopt(TTF_RenderUTF8_Blended(eng::openFont(px, true), c.text, {20, 30, 10, 255}));
        std::vector<std::pair<int, int>> drawnSizes;
        eng::GameObject *text = nullptr, *reference = nullptr;
        e.registerSceneBuilder("Lines", [&](eng::Engine& en, eng::Scene& scene) {
            scene.designSize = {1024, 768};
            auto place = [&](eng::GameObject* o) {
                o->setLocalPosition({c.at.x, c.at.y, 0});
                o->setLocalScale({c.scale, c.scale, 1});
                o->setLocalRotation({0, 0, c.angle});
            };
            text = en.createObject("Text");
            place(text);
            auto* t = text->addComponent<eng::TextMesh>();
            t->anchor = eng::TextAnchor::UpperLeft;
            t->bold = true;
            t->size = c.size;
            t->color = {ink.r, ink.g, ink.b, c.alpha};
            t->setText(c.text);
            // The whole line with its upper left at the object, as text lines were drawn before.
            reference = en.createObject("Whole");
            place(reference);
            reference->addComponent<Painted>()->paint = [&](eng::Canvas& canvas, const eng::GameObject& o) {
                if (!whole) return;
                auto m = eng::Affine2::of(o);
                float k = c.size / float(px), w = float(whole->width()) * k, h = float(whole->height()) * k;
                // Corners run from lower left round to upper left with y upward, so the line hangs
                // below the object's place. The texture's rows go downward, hence th at the lower
                // corners.
                Vec2 corners[4] = {m.apply({0, -h}), m.apply({w, -h}), m.apply({w, 0}), m.apply({0, 0})};
                float tw = float(whole->width()), th = float(whole->height());
                Vec2 uvs[4] = {{0, th}, {tw, th}, {tw, 0}, {0, 0}};
                canvas.drawQuad(whole.get(), corners, uvs, {1, 1, 1, c.alpha});
            };
            auto* probe = en.createObject("Probe")->addComponent<Painted>();
            // Sorted above the other two, the probe draws after them and finds their quads already
            // in the recording.
            probe->sortingOrder = 1;
            probe->paint = [&](eng::Canvas& canvas, const eng::GameObject&) {
                drawnSizes.clear();
                for (const auto& q : canvas.recording()->commands())
                    if (q.kind == eng::DrawList::Command::Kind::Quad && q.texture)
                        drawnSizes.push_back({q.texture->width(), q.texture->height()});
            };
        });
        e.openSceneNow("Lines");
        auto frame = [&](bool showText, bool showWhole) {
            text->setActive(showText);
            reference->setActive(showWhole);
            e.frame();
            auto f = rs->lastFrame();
            return std::vector<uint8_t>(f->data(), f->data() + f->byteCount());
        };
        // A null line gets a zero box and so counts as having no ink, like one of spaces.
        Box ink1 = whole ? inkedBox(*whole) : Box{0, 0, 0, 0};
        bool hasInk = ink1.x1 > ink1.x0;
        auto check = [&](bool part) {
            auto blank = frame(false, false);
            auto drawn = frame(true, false);
            // Taken now because the next frame clears the list and fills it with the reference's
            // quad.
            auto sizes = drawnSizes;
            auto want = frame(false, true);
            int differ = 0, inked = 0;
            for (size_t i = 0; i < want.size(); i += 4) {
                differ += std::memcmp(&want[i], &drawn[i], 4) != 0;
                inked += std::memcmp(&want[i], &blank[i], 4) != 0;
            }
            EXPECT_EQ(0, differ);
            // Guards the comparison above: two frames in which nothing was drawn would agree as
            // well, so text with ink must also differ from the blank frame.
            EXPECT_EQ(hasInk, inked > 0);
            // At 1:1 a line of spaces is to issue no quad at all, but resampled it still draws its
            // whole, empty texture.
            std::vector<std::pair<int, int>> expected;
            if (part && hasInk)
                expected.push_back({ink1.x1 - ink1.x0, ink1.y1 - ink1.y0});
            else if (!part && whole)
                expected.push_back({whole->width(), whole->height()});
            EXPECT_EQ(expected, sizes);
        };
        check(c.part);
        if (!c.part) continue;
        // Scaled, the same text is made again whole, and back at 1:1 only its ink again.
        for (float k : {1.5f, 1.f}) {
            SCOPED_TRACE(k);
            // Both objects change together, so the reference stays a fair measure of the text.
            for (auto* o : {text, reference})
                o->setLocalScale({c.scale * k, c.scale * k, 1});
            check(k == 1);
        }
    }
}

// Corners given for a copy onto whole output pixels land on them, however the renderer cuts the place and
// size it gets toward zero; at scale 1 the size is whole, so the copy clips exactly.
TEST(TextLines, CornersOfAPixelBoxLandOnIt) {
    using Box = eng::Canvas::PixelBox;
    for (float scale : {1.f, 0.5f, 0.78125f, 0.9114583f, 1.13f, 2.f}) {
        SCOPED_TRACE(scale);
        eng::Canvas canvas(nullptr, nullptr, {1000, 700, scale, {scale == 1 ? 0 : 7.5f, 3}, {1024, 768}});
        // Some boxes start left of or above the 1000 x 700 output, cross its right or lower edge,
        // or lie wholly outside it.
        for (Box b : {Box{0, 0, 83, 17}, Box{-40, -7, 41, 3}, Box{511, 300, 592, 310}, Box{-1, 699, 80, 709},
                      Box{998, 5, 1001, 6}, Box{4000, 3000, 4081, 3010}}) {
            Vec2 c[4];
            canvas.cornersOf(b, c);
            Vec2 lo = canvas.toScreen(c[0]), right = canvas.toScreen(c[1]), up = canvas.toScreen(c[3]);
            int w = b.x1 - b.x0, h = b.y1 - b.y0;
            // int() cuts toward zero, so a left edge of 511 must not come out as 510.99, nor one
            // of -40 as -39.99, which would give -39.
            EXPECT_EQ(b.x0, int(lo.x));
            EXPECT_EQ(b.y0, int(up.y));
            EXPECT_EQ(w, int(right.x - lo.x));
            EXPECT_EQ(h, int(lo.y - up.y));
            // Cutting alone would accept a width of 81.6 for 81; rounding as well rejects it.
            EXPECT_EQ(w, std::lround(right.x - lo.x));
            EXPECT_EQ(h, std::lround(lo.y - up.y));
            if (scale == 1) {
                EXPECT_EQ(float(w), right.x - lo.x);
            }
        }
    }
}

} // namespace
