/*
 * Lays out a page's drop targets and marked places from their records, and lets a held piece snap
 * to a target. The touch handler goes over the page's draggables and acts on the selected ones. On
 * cards whose pieces disappear it only enlarges the target as a hint; on others it pulls the piece
 * to the target's centre until the finger has moved far enough away. The sticking state lives in
 * the draggable, which clears it on release.
 */
#include "viewer/ContainerScript.h"

#include "viewer/DraggableScript.h"
#include "viewer/ElementEffects.h"
#include "viewer/ViewerController.h"

#include "core/Card.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

#include <algorithm>

void ContainerScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "sprImage", sprImage);
    ctx.ref(d, "sprSusticionImage", sprSusticionImage);
}

void ContainerScript::start() {
    // Without the rule host the reference stays empty and HandleTouch returns at once.
    eng::GameObject* host = eng::engine().find(DraggableScript::kRuleHostName);
    viewerController = host ? host->getComponent<ViewerController>() : nullptr;
}

void ContainerScript::showContainer() {
    if (!container) return;
    if (auto* s = sprImage.get()) {
        // The order is the negated depth: a depth of 3 gives sorting order -3.
        s->sortingOrder = -container->posInitialZ;
        s->scale = {1, 1};
    }
    gameObject()->setLocalPosition(
        {container->posInitialX, container->posInitialY, float(container->posInitialZ)});
    // Drops are tested against the sprite's bounds in DraggableScript::checkForContainer, so they
    // do not need this collider enabled.
    if (card && card->type == "Puzzle")
        if (auto* box = gameObject()->getComponent<eng::BoxCollider>()) box->enabled = false;
}

void ContainerScript::showSustitucionImage() {
    eng::Sprite* sub = sprSusticionImage.get();
    eng::Log::info("showSustitucionImage: " + (sub ? sub->spriteName() : std::string("null")));
    if (!sub) return;
    if (auto* s = sprImage.get()) s->rendererEnabled = false;
    sub->rendererEnabled = true;
}

void ContainerScript::HandleTouch(int, eng::Vec3 touchPosition, int touchPhase) {
    auto* vc = viewerController.get();
    auto* box = gameObject()->getComponent<eng::BoxCollider>();
    if (!vc || !vc->currentPage || !box || !card) return;
    eng::Rect bounds = box->bounds();
    eng::Vec2 p{touchPosition.x, touchPosition.y};
    if (touchPhase == 3) {
        fx::scaleXY(gameObject(), 1, 0.2f, eng::Ease::OutExpo);
        return;
    }
    if (touchPhase != 1) return;
    // Once one selected piece is inside, a later one outside may not shrink the target again.
    bool anyInside = false;
    for (auto& ref : vc->currentPage->listDraggablesPrefabs) {
        eng::GameObject* o = ref.get();
        auto* d = o ? o->getComponent<DraggableScript>() : nullptr;
        if (!d) continue;
        auto* handle = d->dragHandle();
        if (!d->selected) {
            if (handle) handle->enabled = true;
            continue;
        }
        eng::Vec3 ep = o->position();
        if (card->disapearDraggableElement) {
            auto* eb = o->getComponent<eng::BoxCollider>();
            // Without a collider the half size is zero and all four corners fall on the piece's
            // centre.
            eng::Vec2 half = eb ? eb->bounds().size() * 0.5f : eng::Vec2{};
            bool inside = bounds.contains(p);
            for (eng::Vec2 corner :
                 {eng::Vec2{ep.x - half.x, ep.y - half.y}, eng::Vec2{ep.x + half.x, ep.y - half.y},
                  eng::Vec2{ep.x + half.x, ep.y + half.y}, eng::Vec2{ep.x - half.x, ep.y + half.y}})
                inside = inside || bounds.contains(corner);
            if (inside) {
                anyInside = true;
                fx::scaleXY(gameObject(), 1.2f, 0.2f, eng::Ease::OutExpo);
            } else if (!anyInside) {
                fx::scaleXY(gameObject(), 1, 0.2f, eng::Ease::OutExpo);
            }
            continue;
        }
        if ((bounds.contains(p) || bounds.contains(ep.xy())) && !d->stiked) {
            // With its handle off, the drag does not compete with the tween to the target's
            // centre.
            if (handle) handle->enabled = false;
            d->stiked = true;
            d->stikedPosition = p;
            eng::TweenDef def;
            def.time = 0.15f;
            eng::Vec3 cp = gameObject()->position();
            eng::moveTo(o, {cp.x, cp.y, ep.z}, def);
        } else if (!bounds.contains(p) && d->stiked) {
            auto* eb = o->getComponent<eng::BoxCollider>();
            bool overElement = eb && eb->bounds().contains(p);
            // A target of 120 by 80 gives a limit of 60: the finger must be outside the target,
            // off the piece and more than 60 from where it stuck.
            float limit = std::max(bounds.size().x, bounds.size().y) / 2;
            if (!overElement && (p - d->stikedPosition).length() > limit) {
                o->setPosition({p.x, p.y, -1});
                if (handle) handle->enabled = true;
                d->stiked = false;
            }
        }
    }
}

void PositionScript::showPosition() {
    if (!ePosition) return;
    if (auto* s = gameObject()->getComponent<eng::Sprite>()) {
        s->sortingOrder = -ePosition->posInitialZ;
        s->scale = {1, 1};
    }
    gameObject()->setLocalPosition({ePosition->posInitialX, ePosition->posInitialY, 0});
}

void ContainerScript::remap(const eng::CloneMap& map) {
    // The controller references are not passed through the clone map, only the sprites and the
    // prefab.
    eng::remapRef(sprImage, map);
    eng::remapRef(sprSusticionImage, map);
    eng::remapRef(prefab, map);
}

void PositionScript::remap(const eng::CloneMap& map) {
    eng::remapRef(prefab, map);
}
