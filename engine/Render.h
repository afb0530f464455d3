#pragma once
#include "DrawList.h"
#include "Engine.h"
#include "Math.h"
#include "Object.h"
#include "Texture.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Color;
struct SDL_FRect;
union SDL_Event;

namespace eng {

// An object's local-to-world map in the plane: world = origin + ex * x + ey * y.
struct Affine2 {
    Vec2 origin, ex{1, 0}, ey{0, 1};
    Vec2 apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
    static Affine2 of(const GameObject& o);
};

// The drawing surface handed to renderables: world (design) units, y up, origin at the lower left. With a
// list, what is drawn is written to it to be replayed later; without, it goes to the renderer at once.
class TintCache;
class Canvas {
public:
    // The output drawn onto: its size in pixels, the design area's scale and offset in it.
    struct View {
        int width = 0, height = 0;
        float scale = 1;
        Vec2 offset, design;
        bool operator==(const View&) const = default;
    };
    Canvas(SDL_Renderer* renderer, std::shared_ptr<void> owner, const View& view, TintCache* tints = nullptr,
           DrawList* list = nullptr)
        : renderer_(renderer), owner_(std::move(owner)), view_(view), tints_(tints), list_(list) {}

    // corners: lower left, lower right, upper right, upper left in world units; uvs in texture pixels
    // (y down from the top row) in the same order. A null texture fills with the tint. `solid`: the part
    // shown has no see-through pixel, so it is copied rather than blended.
    void drawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color tint,
                  bool solid = false);
    // Three indices a triangle (out-of-range ones drop their triangle); no indices: consecutive vertex
    // triples.
    void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices);
    void drawLineStrip(const std::vector<Vec2>& points, float width, Color color, bool loop = false);
    // True in the software renderer, whose copies are made here; a GPU smooths copies itself.
    bool software() const { return tints_ != nullptr; }
    void fillRect(Rect r, Color color);
    // The colour a part of a picture (texture pixels, rows from the top) shows under a tint when all its
    // pixels are alike; nullopt when they differ or cannot be read by this renderer.
    std::optional<Color> flatColor(const Texture& texture, int x, int y, int w, int h, Color tint);

    Vec2 toScreen(Vec2 world) const {
        return {view_.offset.x + world.x * view_.scale,
                view_.offset.y + (view_.design.y - world.y) * view_.scale};
    }
    Vec2 toWorld(Vec2 pixel) const {
        return {(pixel.x - view_.offset.x) / view_.scale,
                view_.design.y - (pixel.y - view_.offset.y) / view_.scale};
    }
    float scale() const { return view_.scale; } // output pixels per world unit
    const View& view() const { return view_; }

    // Output pixels, x1 and y1 past the last.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // The output pixels onto which the software renderer copies a picture of w x h, drawn whole at these
    // corners, pixel for pixel; nullopt when it is resampled, mirrored or turned there, or on a GPU (which
    // smooths at part pixels).
    std::optional<PixelBox> copiedTo(const Vec2 corners[4], int w, int h) const;
    // World corners of a quad that such a copy lays pixel for pixel onto box, however the renderer rounds.
    void cornersOf(PixelBox box, Vec2 corners[4]) const;
    // Draws a list's commands onto the renderer; with damage, only inside it (the commands that touch it,
    // clipped to it).
    void replay(const DrawList& list, const PixelBox* damage = nullptr);
    // The output pixels a command of list can touch, whatever the renderer's rounding (all a read takes).
    PixelBox reach(const DrawList& list, const DrawList::Command& c) const;
    // The list being recorded: what this frame draws before what is drawn now. Null when drawing at once.
    const DrawList* recording() const { return list_; }
    // Copies the output's pixels in box, as drawn so far, into the same place of `into` (output-sized) and
    // marks it changed (apply); recorded, it is done when the list is replayed. Left as it is when a part
    // drawn before is not yet final (provisional) or the pixels cannot be read.
    void readBack(Texture& into, PixelBox box);
    // A part was drawn at a size still changing, through the renderer's scaling: the same picture drawn
    // again a few frames later looks smoother.
    bool provisional() const { return provisional_; }

private:
    void sendQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color tint, bool solid);
    void sendTriangles(const Texture* texture, const Vertex* vertices, size_t count, const int* indices,
                       size_t indexCount);
    bool blitQuad(const Texture* texture, SDL_Texture* tex, const Vec2 p[4], const Vec2 uvs[4], SDL_Color c);
    // Opaque fills are written, not blended.
    void fill(const SDL_FRect& dst, SDL_Color c);

    // A software replay leaves out what a later opaque fill (a panel's plain centre) hides, and draws
    // what it hides in part around it, through up to four clips.
    struct Cover {
        size_t index; // of its command
        PixelBox box;
    };
    std::optional<PixelBox> coverOf(const DrawList::Command& c);
    // False when no pixel of box (the command at index) shows; otherwise sets the pieces to draw.
    bool shows(size_t index, PixelBox box);
    // Draws once, or once through each piece where the drawing is a plain copy that clips exactly.
    template <class Draw> void around(bool exact, Draw&& draw);
    const std::vector<Cover>* covers_ = nullptr;
    size_t coversBefore_ = 0; // covers from this command on hide nothing: a read comes before them
    PixelBox clip_, pieces_[4];
    int pieceCount_ = -1; // -1: drawn whole

    SDL_Renderer* renderer_;
    std::shared_ptr<void> owner_;
    View view_;
    TintCache* tints_;
    DrawList* list_;
    bool provisional_ = false;
};

// Base of everything drawn: sprites, text, lines, meshes, particles.
class Renderable : public Component {
public:
    int sortingOrder = 0;
    // Drawn only while enabled and its object is active in the hierarchy.
    bool rendererEnabled = true;
    // Drawn by another renderable (into its layer), not by itself.
    bool drawnElsewhere = false;

    virtual void draw(Canvas& canvas) = 0;
    // World box of what is drawn; by default the object's position.
    virtual Rect bounds() const;
    bool visible() const;

protected:
    // "order" and "enabled".
    void loadRenderable(const Json& data);
};

struct DrawItem {
    Renderable* r;
    int order;
    float z;
    uint64_t serial;
};

// Draws every open screen with a 2D camera over the active screen's design size, letter-boxed.
class RenderSystem : public System {
public:
    // Offscreen surface through SDL's software renderer; needs no display. 0 x 0 follows the design size.
    static std::unique_ptr<RenderSystem> headless(int width = 0, int height = 0);
    // A resizable window of at most width x height, shrunk to the same shape until it fits the
    // display's usable area with its borders; nullptr (logged) when no window can be opened.
    static std::unique_ptr<RenderSystem> window(const std::string& title, int width, int height);
    // The largest width x height of the shape of want that fits usable less the window borders.
    static std::pair<int, int> fitWindow(std::pair<int, int> want, std::pair<int, int> usable);
    static constexpr int kBorderWidth = 16, kBorderHeight = 48; // title bar and frame, allowed for
    ~RenderSystem() override;

    // Draws the open screens when what they show differs from the last frame drawn; a still screen is
    // left as it is (nothing drawn, nothing presented).
    void render(Engine& engine) override;
    // Draws the open screens now, whatever Engine::drawEnabled says and whether anything changed.
    void drawFrame(Engine& engine);
    // The next render() draws even if nothing changed (the window's picture was lost).
    void invalidate() { stale_ = true; }
    // Frames render() drew, those it drew only where they changed (counted among the drawn), and those it
    // left as they were.
    uint64_t framesDrawn() const { return framesDrawn_; }
    uint64_t framesDamaged() const { return framesDamaged_; }
    uint64_t framesSkipped() const { return framesSkipped_; }

    Color background{1, 1, 1, 1}; // the design area; the letter-box bars are black
    bool isHeadless() const { return surface_ != nullptr; }

    // The last frame drawn; readPixel counts rows from the top, as in the PNG.
    std::shared_ptr<Texture> lastFrame();
    Color readPixel(int x, int y);
    bool screenshot(const std::string& path);

    // Output pixels (y down from the top) to world units and back, with the current letter-box.
    Vec2 screenToWorld(Vec2 pixel) const;
    Vec2 worldToScreen(Vec2 world) const;
    int outputWidth() const;
    int outputHeight() const;
    int drawnCount() const { return drawn_; }

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // Renderables of the open screens in drawing order.
    static std::vector<Renderable*> collect(Engine& engine);

private:
    RenderSystem() = default;
    // The visible renderables of the open screens, in drawing order, into items.
    static void sortDrawn(Engine& engine, std::vector<DrawItem>& items);
    void layout(Vec2 design);
    Canvas::View view() const { return {outputWidth(), outputHeight(), scale_, offset_, design_}; }
    void ensureSurface(Vec2 design);
    // Writes the open screens into next_; false when there is no renderer.
    bool record(Engine& engine);
    // The whole frame, or only inside the damage's boxes (the output keeps the rest from the frame shown).
    void draw(const std::vector<Canvas::PixelBox>* damage = nullptr);
    // Sets damage_ to where next_ differs from shown_, grown over the parts that must be drawn whole; false:
    // draw the whole frame.
    bool damage();
    // The software renderer's output keeps its pixels from frame to frame.
    bool keepsPixels() const;
    static int watchWindow(void* self, SDL_Event* event);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::shared_ptr<void> owner_;
    bool followDesign_ = false;
    float scale_ = 1;
    Vec2 offset_;
    Vec2 design_{1024, 768};
    int drawn_ = 0;
    Engine* lastEngine_ = nullptr;
    std::unique_ptr<TintCache> tints_;
    std::vector<DrawItem> items_;
    DrawList shown_, next_; // the picture on screen, and the frame being recorded
    bool stale_ = true;     // nothing drawn yet, or the picture was lost
    bool windowKeepsPixels_ = false;
    std::vector<Canvas::PixelBox> damage_; // boxes of output pixels, none meeting another
    uint64_t framesDrawn_ = 0, framesDamaged_ = 0, framesSkipped_ = 0;
};

// Makes "Sprite", "TextMesh", "LineRenderer", "MeshRenderer", "Particles" and "SpriteAnimation" known to
// screen data.
void registerGraphicsComponents(Engine& engine);

} // namespace eng
