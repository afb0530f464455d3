#pragma once
#include <engine/Behaviour.h>
#include <engine/Input.h>
#include <engine/Math.h>

#include <vector>

namespace eng {
class LineRenderer;
}

// Free strokes inside a drawing area, one line object each, in nine colours and two pen widths;
// undo and redo hide and show finished strokes.
class DrawLine : public eng::Behaviour {
    ENG_COMPONENT(DrawLine)
public:
    // The drawing area in world units, unless `fullscreen`.
    static constexpr float kLeft = 158, kRight = 860, kBottom = 91, kTop = 650;

    eng::Ref<eng::GameObject> smallPenButton, bigPenButton, parent;
    bool fullscreen = false;
    bool isMousePressed = false;
    std::vector<eng::Vec3> pointsList;
    eng::Vec3 mousePos;
    std::vector<eng::Ref<eng::GameObject>> lineList;
    eng::Ref<eng::GameObject> lineObject;
    eng::Ref<eng::LineRenderer> line;
    eng::Color color{0, 0, 0, 1};
    int indiceRehacer = -1;
    bool paintToolActive = false;
    float pen = 12;

    void smallPen();
    void bigPen();
    void colorRed();
    void colorGreen();
    void colorBlue();
    void colorBlack();
    void colorGray();
    void colorOrange();
    void colorYellow();
    void colorPink();
    void colorPurple();
    void deshacer();
    void rehacer();

    void createNewLine(eng::GameObject* gameobj);
    void HandleTouch(int touchFingerId, eng::Vec2 touchPosition, eng::TouchPhase touchPhase);

    // "smallPenButton", "bigPenButton", "parent" (object paths).
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    void start() override;
    void update() override;
    const eng::HandlerTable& handlers() const override;

private:
    void pick(int r, int g, int b);
    // A stroke runs from its own began event; moves and lifts without one are not its own.
    bool stroking_ = false;
};
