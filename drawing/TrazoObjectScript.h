#pragma once
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Plist.h"

// One stroke of a tracing sheet: its start and end circles and whether the finger is on it.
class TrazoObjectScript {
public:
    static constexpr float kStartRadius = 20;
    static constexpr float kEndRadius = 16;

    bool painting = false;
    int identificador = 0;
    bool iniciado = false, finalizado = false;
    eng::Ref<eng::GameObject> inicio, fin;
    // Where the stroke starts on the sheet; its start circle moves away from it when the stroke is left
    // half way.
    eng::Vec2 origen;

    TrazoObjectScript() = default;
    TrazoObjectScript(const TrazoObjectScript&) = delete;
    TrazoObjectScript& operator=(const TrazoObjectScript&) = delete;

    // Makes "TrazoInicio<n>" and "TrazoFin<n>" at "inicio" and "final" (depth 1) under parent; throws on a
    // missing or malformed point.
    void init(const eng::plist::Dict& stroke, int number, eng::GameObject* parent = nullptr);
    // The stroke number when the start circle, or the stroke's own start on the sheet, holds the point (and
    // it is marked as painting), else -1.
    int checkInitPoint(eng::Vec2 p);
    // Left half way: its start circle waits where the line stopped.
    bool resumable() const;
    bool checkEndPoint(eng::Vec2 p) const;
    void moveInitPoint(eng::Vec2 p);
    eng::Vec2 initPoint() const;
    eng::Vec2 endPoint() const;
    // How far a point lies from the straight way between the stroke's start on the sheet and its end.
    float distanceFromWay(eng::Vec2 p) const;
    void elimiaEsteTrazo();
    // Removes both circles without a word (a sheet that could not be read).
    void discard();
    int getIdentifier() const { return identificador; }
};
