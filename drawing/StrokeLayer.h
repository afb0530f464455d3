#pragma once
#include <engine/Layer.h>
#include <engine/Render.h>

#include <vector>

namespace eng {
class LineRenderer;
}

// The finished strokes of the line drawing on its object, kept in one layer: a frame shows them as one
// copy however many there are. A stroke hidden or shown again (undo, redo) redraws the layer once. The
// strokes are looked at again only when the object trees or the list of strokes changed.
class StrokeLayer : public eng::Renderable {
    ENG_COMPONENT(StrokeLayer)
public:
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void draw(eng::Canvas& canvas) override;

private:
    // What a finished stroke looked like when it was drawn into the layer.
    struct Kept {
        uint64_t serial;
        size_t points;
        float width;
        eng::Color color;
        eng::Vec3 first, last;
        bool operator==(const Kept&) const = default;
    };
    static Kept keptOf(const eng::LineRenderer& l);

    eng::Layer layer_;
    std::vector<Kept> kept_, shown_;
    std::vector<eng::LineRenderer*> lines_;
    uint64_t tree_ = 0; // the object trees' version when the strokes were last looked at
    size_t listed_ = 0; // and the number of strokes listed then
};
