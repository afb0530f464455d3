#pragma once
#include "engine/Math.h"
#include "engine/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

// How one tool lays paint: dab diameter in canvas pixels, opacity, grain and erasing.
struct Brush {
    float diameter = 12;
    float opacity = 1;
    bool grain = false;
    bool erase = false;
};

// A transparent painting surface of RGBA pixels on the CPU, kept in square tiles so that a stroke touches,
// saves and uploads only the tiles under it. Coordinates are canvas pixels, x right and y up from the lower
// left. Strokes blend against the pixels under them as they were when the stroke began, so a stroke's own
// overlapping dabs never build up and undo puts those pixels back.
class PaintCanvas {
public:
    static constexpr int kTile = 64;
    static constexpr int kUndoDepth = 24;

    PaintCanvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Starts a stroke; a stroke already under way is finished first.
    void beginStroke(const Brush& brush, eng::Color color);
    // A dab at p, then dabs along the line to q, spaced so that no gap shows.
    void dab(eng::Vec2 p);
    void line(eng::Vec2 from, eng::Vec2 to);
    void endStroke();
    bool strokeActive() const { return active_; }
    // Removes the stroke under way, else the last finished one; false when there is none.
    bool undo();
    // Transparent again, with no history.
    void clear();
    int historySize() const { return int(history_.size()); }

    eng::Color pixel(int x, int y) const;
    // Tiles whose texture is out of date get their pixels copied over; returns how many.
    int uploadDirty();
    struct TileView {
        int tx, ty;
        const eng::Texture* texture;
    };
    // The tiles that hold paint (after uploadDirty), for drawing.
    std::vector<TileView> paintedTiles() const;
    // The whole canvas as one texture (rows top first).
    std::shared_ptr<eng::Texture> toTexture() const;

private:
    struct Tile {
        std::vector<uint8_t> px; // kTile * kTile RGBA, row 0 at the top of the tile; empty: transparent
        std::shared_ptr<eng::Texture> texture;
        bool dirty = false;
    };
    struct Saved {
        int tile;
        std::vector<uint8_t> before; // empty: the tile was transparent
    };
    struct Stroke {
        std::vector<Saved> tiles;
        std::vector<std::vector<uint8_t>> coverage; // per saved tile, while the stroke is under way
    };
    int tileIndex(int x, int y) const { return (y / kTile) * tilesX_ + x / kTile; }
    int touch(int tile); // slot of the tile in the current stroke, saving it on first touch
    void restore(Stroke& s);

    int width_, height_, tilesX_, tilesY_;
    std::vector<Tile> tiles_;
    std::vector<int> slot_; // tile -> slot in the current stroke, -1 when untouched
    std::vector<Stroke> history_;
    Stroke current_;
    bool active_ = false;
    Brush brush_;
    float color_[4] = {0, 0, 0, 1};
};
