/*
 * Draws the finished strokes through a cached layer. Each draw first tests whether the cache still
 * holds; if not, it lists the visible strokes, compares them with those drawn before and paints
 * only what is needed.
 */
#include "drawing/StrokeLayer.h"

#include "drawing/DrawLine.h"

#include <engine/Line.h>

#include <algorithm>

void StrokeLayer::load(const eng::Json& data, eng::LoadContext&) {
    loadRenderable(data);
}

StrokeLayer::Kept StrokeLayer::keptOf(const eng::LineRenderer& l) {
    Kept k{l.gameObject()->serial(), l.points.size(), l.width, l.color, {}, {}};
    if (!l.points.empty()) k.first = l.points.front(), k.last = l.points.back();
    return k;
}

void StrokeLayer::draw(eng::Canvas& canvas) {
    auto* drawing = gameObject()->getComponent<DrawLine>();
    if (!drawing) return;
    bool emptied = layer_.fit(canvas);
    if (!emptied && tree_ == eng::treeVersion() && listed_ == drawing->lineList.size()) {
        layer_.show(canvas);
        return;
    }
    tree_ = eng::treeVersion();
    listed_ = drawing->lineList.size();
    shown_.clear();
    lines_.clear();
    for (auto& ref : drawing->lineList) {
        auto* o = ref.get();
        auto* l = o ? o->getComponent<eng::LineRenderer>() : nullptr;
        if (!l || !l->visible()) continue;
        shown_.push_back(keptOf(*l));
        lines_.push_back(l);
    }
    // New strokes are added on top; any other change draws the layer again.
    size_t from = 0;
    // With A, B kept, a list of A, B, C draws only C, while A, C or A alone clears the layer and
    // starts from the first stroke. A layer just emptied by fit needs no clearing.
    if (!emptied && kept_.size() <= shown_.size() && std::equal(kept_.begin(), kept_.end(), shown_.begin()))
        from = kept_.size();
    else if (!emptied)
        layer_.clear();
    auto* into = layer_.canvas();
    if (into)
        for (size_t i = from; i < lines_.size(); ++i) {
            lines_[i]->draw(*into);
            layer_.drew(lines_[i]->bounds());
        }
    // Strokes in the layer no longer draw themselves; without a layer they go on doing so.
    for (auto* l : lines_)
        l->drawnElsewhere = into != nullptr;
    // What was just listed becomes the state the next comparison is made against.
    kept_.swap(shown_);
    layer_.show(canvas);
}
