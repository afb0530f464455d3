/*
 * Fills the sheet selector with one thumbnail per tracing sheet of the active unit, cloned from a
 * template, and opens the tapped one. The choice travels through GameState: the tap stores the
 * thumbnail's index there, then loads the viewer scene. The index has to be stored first, as the
 * viewer builds its file names from it.
 */
#include "drawing/TrazosSelectorScript.h"

#include "core/GameState.h"

#include "engine/Engine.h"
#include "engine/Log.h"

void TrazoMiniScript::goToTrazo() {
    GameState::Instance().activeUserAuxiliarIndex = index;
    eng::loadScene("TrazoViewer");
}

void TrazoMiniScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    eng::get(d, "index", index);
    ctx.ref(d, "miniatura", miniatura);
}

void TrazoMiniScript::remap(const eng::CloneMap& map) {
    eng::remapRef(miniatura, map);
}

const eng::HandlerTable& TrazoMiniScript::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("goToTrazo", &TrazoMiniScript::goToTrazo);
    return t;
}

void TrazosSelectorScript::start() {
    auto& gs = GameState::Instance();
    gs.activeUserAuxiliarIndex = -1;
    // A unit other than 1, 2 or 3 gets no thumbnails.
    if (gs.activeUserUnit == 2 || gs.activeUserUnit == 3)
        paintTrazos(7);
    else if (gs.activeUserUnit == 1)
        paintTrazos(4);
}

void TrazosSelectorScript::paintTrazos(int scenes) {
    auto* tmpl = miniatura.get();
    if (!tmpl) {
        eng::Log::error("TrazoSelector: falta la plantilla de miniatura");
        return;
    }
    auto& e = eng::engine();
    int unit = GameState::Instance().activeUserUnit;
    float x = kFirstX, y = kFirstY;
    for (int i = 0; i < scenes; ++i) {
        auto* item = e.clone(*tmpl, tmpl->parent());
        if (auto* mini = item->getComponent<TrazoMiniScript>()) {
            // Sheets count from 1, and this number also forms the sprite name, such as
            // "trazo_u2_1_mini" for the first of unit 2.
            mini->index = i + 1;
            std::string name = "trazo_u" + std::to_string(unit) + "_" + std::to_string(i + 1) + "_mini";
            if (auto* s = mini->miniatura.get(); s && !s->setSprite(name))
                eng::Log::warning("TrazoSelector: falta la miniatura " + name);
        }
        item->setPosition({x, y, -2});
        item->setActive(true);
        // The wrap comes after placing item i. Items 0 to 3 therefore stand at x 195, 406, 617 and
        // 828, and items 4 to 6 start again at x 195 with y 405.
        if (i > 0 && i % 3 == 0) {
            x = kFirstX;
            y -= kStepY;
        } else {
            x += kStepX;
        }
    }
}

void TrazosSelectorScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "miniatura", miniatura);
}

void TrazosSelectorScript::remap(const eng::CloneMap& map) {
    eng::remapRef(miniatura, map);
}
