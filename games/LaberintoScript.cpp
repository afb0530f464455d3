/*
 * Runs a maze game of three rounds in which the tiles carrying the round's shape form a path to be
 * tapped in order. showObjetivo clears the old tiles, asks buildPath for a random route and clones
 * one tile per grid cell, giving each path tile its place in the order. A tap is judged against
 * the maze's nextIndex, which the tile itself advances before it calls checkpage. Once nextIndex
 * reaches itemsPage, page goes up and showObjetivo runs again, until page passes kRounds and
 * callSplash hands over to startExito.
 */
#include "LaberintoScript.h"

#include <engine/Audio.h>
#include <engine/Collider.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Sprite.h>

#include <algorithm>

namespace {
constexpr const char* kCopyName = "prefab(Clone)";
// Up, Across and Down must stay consecutive, as they serve as bounds for sortear, whose upper end
// is exclusive: sortear(Across, Down + 1) yields Across or Down.
enum Move { Up = 1, Across = 2, Down = 3, None = 0 };

eng::Sprite* spriteOf(const eng::GameObject* o) {
    return o ? o->getComponent<eng::Sprite>() : nullptr;
}
} // namespace

void LaberintoBotonScript::tocado() {
    eng::Log::info("Orden: " + std::to_string(orden));
    auto* maze = parent.get();
    if (!maze || !correcto || orden != maze->nextIndex) {
        if (fallo) fallo->play();
        return;
    }
    if (acierto) acierto->play();
    // Coloured before checkpage, which may raise page: the last tile of a round would otherwise
    // get the colour of the next one.
    if (auto* sp = spriteOf(gameObject())) sp->color = LaberintoScript::colourFor(maze->page);
    if (auto* box = gameObject()->getComponent<eng::BoxCollider>()) box->enabled = false;
    maze->nextIndex += 1;
    maze->checkpage();
}

void LaberintoBotonScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    eng::get(d, "orden", orden);
    eng::get(d, "correcto", correcto);
    ctx.ref(d, "acierto", acierto);
    ctx.ref(d, "fallo", fallo);
    ctx.ref(d, "parent", parent);
}

void LaberintoBotonScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remapAll(map, acierto, fallo, parent);
}

const eng::HandlerTable& LaberintoBotonScript::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("tocado", &LaberintoBotonScript::tocado);
    return t;
}

// Goes right in two strides of two columns, 1 to 3 and 3 to 5, with optional vertical moves in
// columns 1 and 3 before each. From row 2, the moves Up, Up, Across, Across give (1,2), (1,1),
// (2,1), (3,1), (4,1), (5,1) with orders 0 to 5; the second Up leaves the grid and its point is
// dropped. A path has 5 to 11 points.
std::vector<LaberintoScript::Punto> LaberintoScript::buildPath(int inicio) {
    std::vector<Punto> first;
    int n = inicio;
    int col = 1;
    auto clamp = [&] { n = std::clamp(n, 1, kRows); };
    for (bool done = false; !done;) {
        // Reset for each stride, since turning from Up to Down is barred only within one column,
        // where it would step back onto a tile already on the path.
        Move last = None;
        for (;;) {
            int m;
            if (last != Up && n == 1)
                m = sortear(Across, Down + 1);
            else if (last != Down && n == kRows)
                m = sortear(Up, Across + 1);
            else if (last == Down)
                m = sortear(Across, Down + 1);
            else if (last == Up)
                m = sortear(Up, Across + 1);
            else
                m = sortear(Up, Down + 1);
            if (m == Up || m == Down) {
                n += m == Up ? -1 : 1;
                first.push_back({col, n, 0});
                last = Move(m);
                // A move past the edge has already stored its off-grid point, which the filter
                // below discards; n returns to the edge row so that the walk goes on from a real
                // tile.
                clamp();
                continue;
            }
            first.push_back({col + 1, n, 0});
            first.push_back({col + 2, n, 0});
            clamp();
            col += 2;
            done = col > 4;
            break;
        }
    }
    std::vector<Punto> path{{1, inicio, 0}};
    // path.size() is read before the insertion, so the orders run on from the start point's 0
    // without gaps, even where points were dropped.
    for (auto p : first)
        if (p.col >= 1 && p.col <= kColumns && p.row >= 1 && p.row <= kRows)
            path.push_back({p.col, p.row, int(path.size())});
    return path;
}

// Rows count downwards and cells are 130 apart: column 1, row 1 is at (250, 552) and column 5, row
// 4 at (770, 162).
eng::Vec3 LaberintoScript::tilePosition(int col, int row) {
    return {250.f + 130.f * float(col - 1), 552.f - 130.f * float(row - 1), -2.f};
}

std::string LaberintoScript::modelFor(int page) {
    switch (page) {
    case 1:
        return "fig_circulo";
    case 2:
        return "fig_cuadrado";
    default:
        return "fig_triangulo";
    }
}

eng::Color LaberintoScript::colourFor(int page) {
    auto rgb = [](int r, int g, int b) {
        return eng::Color{float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, 1};
    };
    switch (page) {
    case 1:
        return rgb(40, 136, 180);
    case 2:
        return rgb(232, 80, 14);
    default:
        return rgb(16, 147, 117);
    }
}

void LaberintoScript::start() {
    showInfo();
    startStep(showObjetivo());
}

eng::Step LaberintoScript::showObjetivo() {
    nextIndex = 0;
    setBar(float(page - 1) / 3.f);
    setStarX(float(page * 107 - 262));
    co_await eng::seconds(kWait);
    clearClones(kCopyName);
    if (page > kRounds) {
        startStep(callSplash());
        co_return;
    }
    std::string model = modelFor(page);
    std::string shape = model.substr(model.find('_') + 1);
    if (auto* sp = spriteOf(objetivo.get())) sp->setSprite(model);
    if (objetivo) objetivo->setActive(true);

    inicio = sortear(1, 5);
    fin = sortear(1, 5);
    if (auto* sp = spriteOf(inicioImage.get())) sp->setSprite("inicio" + std::to_string(inicio));
    if (auto* sp = spriteOf(finImage.get())) sp->setSprite("fin" + std::to_string(fin));

    auto path = buildPath(inicio);
    itemsPage = int(path.size());
    std::string log = "Laberinto ronda " + std::to_string(page) + ", camino";
    for (auto& p : path)
        log += " " + std::to_string(p.col) + "," + std::to_string(p.row);
    eng::Log::info(log);

    // Row page - 1 holds the two shapes that are not the round's own, so a filler tile cannot look
    // like a path tile.
    static const char* others[3][2] = {
        {"triangulo", "cuadrado"}, {"triangulo", "circulo"}, {"cuadrado", "circulo"}};
    if (!prefab) co_return;
    auto& e = eng::engine();
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kColumns; ++col) {
            auto* tile = e.clone(*prefab, prefab->parent());
            if (!tile) continue;
            tile->setName(kCopyName);
            auto pos = tilePosition(col, row);
            tile->setPosition(pos);
            auto* boton = tile->getComponent<LaberintoBotonScript>();
            if (boton) boton->correcto = false;
            auto* sp = spriteOf(tile);
            if (sp) sp->setSprite(others[std::min(page, 3) - 1][sortear(0, 2)]);
            for (auto& p : path)
                if (p.col == col && p.row == row) {
                    if (sp) sp->setSprite(shape);
                    if (boton) {
                        boton->correcto = true;
                        boton->orden = p.orden;
                    }
                }
            // The end picture goes one cell to the right of the last path point, which buildPath
            // leaves in column 5; fin only chose its sprite.
            if (col == kColumns && path.back().row == row && finImage)
                finImage->setPosition({pos.x + 130, pos.y, pos.z});
            if (col == 1 && row == inicio && inicioImage)
                inicioImage->setPosition({pos.x - 130, pos.y, pos.z});
            tile->setActive(true);
        }
}

void LaberintoScript::checkpage() {
    if (nextIndex >= itemsPage) {
        page += 1;
        startStep(showObjetivo());
    }
}

eng::Step LaberintoScript::callSplash() {
    co_await eng::seconds(kSplashWait);
    // page is 4 on arrival from showObjetivo, so the bar is full and the star stands at 165.
    setBar(float(page) * 0.25f);
    setStarX(float(page * 80 - 155));
    startExito();
}

void LaberintoScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "prefab", prefab);
    ctx.ref(d, "objetivo", objetivo);
    ctx.ref(d, "inicioImage", inicioImage);
    ctx.ref(d, "finImage", finImage);
}

void LaberintoScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    remapAll(map, prefab, objetivo, inicioImage, finImage);
}

const eng::HandlerTable& LaberintoScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("showObjetivo", &LaberintoScript::showObjetivo)
                              .on("checkpage", &LaberintoScript::checkpage)
                              .on("callSplash", &LaberintoScript::callSplash);
    return t;
}
