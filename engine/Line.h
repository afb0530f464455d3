#pragma once
#include "Render.h"

#include <vector>

namespace eng {

// A polyline of constant width.
class LineRenderer : public Renderable {
    ENG_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> points;
    float width = 1;
    Color color{1, 1, 1, 1};
    bool loop = false;
    bool useWorldSpace = true; // false: points are in the object's local units

    Rect bounds() const override;
    // "points" [[x, y], ...], "width", "color", "loop", "worldSpace", "order", "enabled".
    void load(const Json& data, LoadContext& ctx) override;
    void draw(Canvas& canvas) override;

private:
    std::vector<Vec2> worldPoints() const;
};

} // namespace eng
