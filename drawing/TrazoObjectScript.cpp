/*
 * Keeps one stroke as a pair of circle objects and answers whether a point starts it, ends it or
 * strays from it. init makes the circles, the check methods test touches against them, and
 * moveInitPoint shifts the start circle to where a line stopped. origen stays fixed meanwhile, so
 * the stroke still knows its place on the sheet.
 */
#include "drawing/TrazoObjectScript.h"

#include "drawing/TracingSheet.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>

namespace {

eng::GameObject* circle(const std::string& name, eng::Vec2 at, float radius, eng::GameObject* parent) {
    auto* o = eng::engine().createObject(name, parent);
    o->setPosition({at.x, at.y, 1});
    o->addComponent<eng::CircleCollider>()->radius = radius;
    return o;
}

bool holds(const eng::Ref<eng::GameObject>& o, eng::Vec2 p) {
    auto* c = o ? o->getComponent<eng::CircleCollider>() : nullptr;
    return c && c->contains(p);
}

} // namespace

void TrazoObjectScript::discard() {
    auto& e = eng::engine();
    if (auto* o = inicio.get()) e.destroy(o);
    if (auto* o = fin.get()) e.destroy(o);
    inicio.reset();
    fin.reset();
}

void TrazoObjectScript::init(const eng::plist::Dict& stroke, int number, eng::GameObject* parent) {
    painting = iniciado = finalizado = false;
    identificador = number;
    // Both points are parsed before either circle exists, so a malformed "final" throws without
    // leaving a lone start circle behind.
    auto a = tracing::parsePoint(stroke.at("inicio"));
    auto b = tracing::parsePoint(stroke.at("final"));
    origen = a;
    inicio = circle("TrazoInicio" + std::to_string(number), a, kStartRadius, parent);
    fin = circle("TrazoFin" + std::to_string(number), b, kEndRadius, parent);
}

int TrazoObjectScript::checkInitPoint(eng::Vec2 p) {
    if (!inicio) return -1;
    // Two places are accepted once the start circle has moved. With origen (0,0) and the circle at
    // (50,0), a press at (5,0) misses the circle but lies 5 from origen, within 20, and begins the
    // stroke.
    if (!holds(inicio, p) && (p - origen).length() > kStartRadius) return -1;
    painting = true;
    return identificador;
}

bool TrazoObjectScript::checkEndPoint(eng::Vec2 p) const {
    return holds(fin, p);
}

void TrazoObjectScript::moveInitPoint(eng::Vec2 p) {
    if (auto* o = inicio.get()) o->setPosition({p.x, p.y, o->position().z});
}

bool TrazoObjectScript::resumable() const {
    return inicio && initPoint() != origen;
}

eng::Vec2 TrazoObjectScript::initPoint() const {
    auto* o = inicio.get();
    return o ? o->position().xy() : eng::Vec2{};
}

eng::Vec2 TrazoObjectScript::endPoint() const {
    auto* o = fin.get();
    return o ? o->position().xy() : origen;
}

float TrazoObjectScript::distanceFromWay(eng::Vec2 p) const {
    eng::Vec2 a = origen, d = endPoint() - a;
    float len2 = d.x * d.x + d.y * d.y;
    // Projects p on the way and clamps to its ends. From (0,0) to (10,0), p (13,4) gives t = 1.3,
    // clamped to 1, so the distance is 5 from the end. A zero-length way uses t = 0 and avoids the
    // division.
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.f, 1.f) : 0;
    return (p - (a + d * t)).length();
}

void TrazoObjectScript::elimiaEsteTrazo() {
    eng::Log::info("To borrao");
    auto& e = eng::engine();
    if (auto* o = inicio.get()) e.destroyImmediate(o);
    if (auto* o = fin.get()) e.destroyImmediate(o);
    inicio.reset();
    fin.reset();
}
