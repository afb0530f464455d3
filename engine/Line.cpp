/*
 * Turns polylines and run-time meshes into canvas calls and world-space boxes. Drawing and bounds
 * put the points through the same transform, so the box matches what is drawn. Nothing is cached:
 * a moved object shows at the next call. A shape without points falls back to
 * Renderable::bounds().
 */
#include "Line.h"
#include "Mesh.h"

#include <algorithm>

namespace eng {
namespace {
// Starts from the first point and not from a zero box, which would pull the origin in. Points (5,
// 5) and (8, 6) with pad 1 give (4, 4) to (9, 7).
Rect boxOf(const std::vector<Vec2>& pts, float pad) {
    if (pts.empty()) return {};
    Rect r{pts[0], pts[0]};
    for (auto& p : pts) {
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    r.min = r.min - Vec2{pad, pad};
    r.max = r.max + Vec2{pad, pad};
    return r;
}
} // namespace

// Without an object there is no transform to apply, so local points then come back as they stand.
std::vector<Vec2> LineRenderer::worldPoints() const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    if (useWorldSpace || !gameObject()) {
        for (auto& p : points)
            out.push_back(p.xy());
    } else {
        Affine2 m = Affine2::of(*gameObject());
        for (auto& p : points)
            out.push_back(m.apply(p.xy()));
    }
    return out;
}

Rect LineRenderer::bounds() const {
    auto pts = worldPoints();
    // A line of width 4 from (0, 0) to (10, 0) gives (-2, -2) to (12, 2).
    return pts.empty() ? Renderable::bounds() : boxOf(pts, width / 2);
}

void LineRenderer::draw(Canvas& canvas) {
    canvas.drawLineStrip(worldPoints(), width, color, loop);
}

void LineRenderer::load(const Json& data, LoadContext& ctx) {
    loadRenderable(data);
    get(data, "width", width);
    get(data, "color", color);
    get(data, "loop", loop);
    get(data, "worldSpace", useWorldSpace);
    // Only an array replaces the points; otherwise the earlier ones stay. Entries without two
    // leading numbers are skipped.
    if (auto it = data.find("points"); it != data.end() && it->is_array()) {
        points.clear();
        for (auto& p : *it)
            if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
                points.push_back({p[0].get<float>(), p[1].get<float>(), 0});
    }
}

Rect MeshRenderer::bounds() const {
    if (!gameObject() || mesh.vertices.empty()) return Renderable::bounds();
    Affine2 m = Affine2::of(*gameObject());
    std::vector<Vec2> pts;
    for (auto& v : mesh.vertices)
        pts.push_back(m.apply(v.xy()));
    return boxOf(pts, 0);
}

void MeshRenderer::draw(Canvas& canvas) {
    if (mesh.vertices.empty() || mesh.triangles.empty()) return;
    Affine2 m = Affine2::of(*gameObject());
    // One quad of a single colour (the usual picture layer) goes through the canvas's quad path, which
    // copies upright pictures instead of rasterising triangles.
    static const std::vector<int> kQuadA{0, 1, 2, 2, 3, 0}, kQuadB{0, 1, 2, 0, 2, 3};
    // The indices must equal one of the two lists exactly; the same quad in another order takes
    // the triangle path. Vertex colours rule this path out because drawQuad gets a single colour.
    if (mesh.vertices.size() == 4 && mesh.colors.empty() &&
        (mesh.triangles == kQuadA || mesh.triangles == kQuadB) && (!texture || mesh.uvs.size() == 4)) {
        Vec2 corners[4], uvs[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = m.apply(mesh.vertices[size_t(i)].xy());
            // These are pixels counted from the top, unlike the 0..1 values given to
            // drawTriangles: v 0.25 on a texture 64 high becomes 48.
            if (texture)
                uvs[i] = {mesh.uvs[size_t(i)].x * float(texture->width()),
                          (1 - mesh.uvs[size_t(i)].y) * float(texture->height())};
        }
        canvas.drawQuad(texture.get(), corners, uvs, color);
        return;
    }
    std::vector<Vertex> v(mesh.vertices.size());
    for (size_t i = 0; i < v.size(); ++i) {
        v[i].pos = m.apply(mesh.vertices[i].xy());
        if (i < mesh.uvs.size()) v[i].uv = {mesh.uvs[i].x, 1 - mesh.uvs[i].y};
        // A short colour list is filled up with white, which leaves the plain tint.
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{};
        v[i].color = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
    }
    canvas.drawTriangles(texture.get(), v, mesh.triangles);
}

} // namespace eng
