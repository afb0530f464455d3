#pragma once
#include "Math.h"
#include "Texture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

struct Vertex {
    Vec2 pos; // world units
    Vec2 uv;  // 0..1 across the texture, v = 0 at its top row
    Color color{1, 1, 1, 1};
    bool operator==(const Vertex&) const = default;
};

// What one frame draws, as data: compared with the previous frame's to leave a still screen undrawn, and
// replayed onto the renderer otherwise. Pictures are compared by their uid and version, so a picture
// written in place counts as a change. Capacity is kept from frame to frame.
class DrawList {
public:
    struct Command {
        enum class Kind : uint8_t { Quad, Triangles, Clip, Read } kind = Kind::Quad;
        const Texture* texture = nullptr; // for the replay only: never compared
        Texture* into = nullptr;          // a read's picture, for the replay only
        uint64_t uid = 0, version = 0;
        FilterMode filter = FilterMode::Bilinear;
        Vec2 corners[4], uvs[4]; // a quad
        Color tint;
        uint32_t first = 0, count = 0, firstIndex = 0, indexCount = 0; // triangles
        int clip[4] = {0, 0, 0, 0};                                    // x, y, w, h in pixels (also a read's)
        bool solid = false; // a quad whose pixels are all opaque: copied, not blended
        bool sameAs(const Command& o) const;
    };
    // The frame around the commands: output size, letter-box and the design area's colour.
    struct Frame {
        int width = 0, height = 0;
        float scale = 0;
        Vec2 offset, design;
        Color background;
        bool operator==(const Frame&) const = default;
    };

    void clear(const Frame& frame);
    void quad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color tint,
              bool solid = false);
    // Vertices and their indices (none: consecutive triples) as one command.
    void triangles(const Texture* texture, const Vertex* vertices, size_t count, const int* indices,
                   size_t indexCount);
    // Room for a command's vertices and indices written in place (a line strip), closed by endTriangles.
    std::vector<Vertex>& vertexBuffer() { return vertices_; }
    std::vector<int>& indexBuffer() { return indices_; }
    void endTriangles(const Texture* texture, size_t firstVertex, size_t firstIndex);
    // What follows is drawn only inside this rectangle of the output.
    void clip(int x, int y, int w, int h);
    // The output's pixels in this rectangle, as drawn so far, are copied into the same place of `into`.
    void read(Texture* into, int x, int y, int w, int h);

    bool sameAs(const DrawList& o) const;
    // Output pixels that an opaque picture, copied as it is and untinted before any clip or read, surely
    // covers (its edges left out): what is drawn there before it is never seen.
    struct Cover {
        int x = 0, y = 0, w = 0, h = 0;
        const Texture* texture = nullptr;
    };
    std::optional<Cover> opaqueCover() const;
    const Frame& frame() const { return frame_; }
    const std::vector<Command>& commands() const { return commands_; }
    const Vertex* vertices(const Command& c) const { return vertices_.data() + c.first; }
    const int* indices(const Command& c) const {
        return c.indexCount ? indices_.data() + c.firstIndex : nullptr;
    }

private:
    Frame frame_;
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace eng
