#pragma once
#include "Render.h"

#include <memory>
#include <vector>

namespace eng {

// Geometry built at run time, in the object's local units.
struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;      // 0..1 across the texture, v up from its bottom row; optional
    std::vector<Color> colors;  // optional; white when missing
    std::vector<int> triangles; // three vertex indices each
    void clear() { *this = Mesh(); }
};

// Draws a Mesh, tinted by `color` and textured when `texture` is set.
class MeshRenderer : public Renderable {
    ENG_COMPONENT(MeshRenderer)
public:
    Mesh mesh;
    std::shared_ptr<Texture> texture;
    Color color{1, 1, 1, 1};

    Rect bounds() const override;
    void load(const Json& data, LoadContext& ctx) override { loadRenderable(data); }
    void draw(Canvas& canvas) override;
};

} // namespace eng
