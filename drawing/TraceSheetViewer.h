#pragma once
#include "drawing/TrazoObjectScript.h"

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/Plist.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CanvasPainter;
class ControllerPaintMenu;

// Touch 0.. as the tracing screens see them: every finger in order, else the mouse (a press gives Began
// then Moved, held Moved, a release Ended).
std::vector<eng::Touch> polledTouches(const eng::Input& in);

// What both tracing screens share: the strokes of a sheet checked against start and end circles inside
// the outline of the traced figure, the paint switched on only while a stroke is followed, the resume
// marker, the hand demonstration and the picture and outline loads.
class TraceSheetViewer : public eng::Behaviour {
public:
    static constexpr float kPictureX = -171;
    static constexpr int kMaxStrokes = 100; // "numTrazos" beyond this is a format error
    static constexpr eng::Color kTracingBlue{0, 149 / 255.f, 220 / 255.f, 1};

    eng::Ref<eng::GameObject> mano;
    eng::Ref<eng::GameObject> exito;
    eng::Ref<eng::GameObject> acierto;
    eng::Ref<eng::GameObject> menu; // carries the paint menu
    std::shared_ptr<const eng::plist::Dict> hsPlist;
    eng::Ref<eng::GameObject> placeholder;
    const eng::plist::Dict* trazo = nullptr;
    eng::Ref<eng::GameObject> painter;
    eng::Ref<eng::GameObject> ultimoPunto;
    eng::Ref<eng::GameObject> mygameobject;
    int trazoId = -1;
    std::vector<std::shared_ptr<TrazoObjectScript>> listaTrazos;
    eng::Vec3 ultimaPosValida{0, 0, 0};

    // Replaces the outline's shape (tests); set, the outline counts as loaded.
    std::function<bool(eng::Vec2)> outlineTest;

    void HandleTouch(int touchFingerId, eng::Vec3 touchPosition, eng::TouchPhase touchPhase);
    bool hasOutline() const;
    bool inside(eng::Vec2 p) const;
    // The opening failed: no strokes, and success is never shown.
    bool failed() const { return failed_; }

    // Builds the strokes of a sheet; a bad sheet is logged, leaves no strokes and marks the opening failed.
    bool makeStrokes(const eng::plist::Dict& sheet);

    void loadViewer(const eng::Json& d, eng::LoadContext& ctx);
    void remapViewer(const eng::CloneMap& map);

protected:
    void send(const std::string& command);
    ControllerPaintMenu* paintMenu() const;
    // "stopDrawing", "SelectFuckingBigPen", then the tracing blue on the paint menu.
    void openingCommands();
    void pulseMarker();
    void pollTouches();
    eng::Step loadPicture(std::string url, std::string what);
    eng::Step loadOutline(std::string url);
    void showAt(eng::GameObject* o, eng::Vec2 p, bool keepDepth);
    void complete(TrazoObjectScript& t, eng::Vec2 p);
    // The stroke stops; it is taken up again where its line was painted to.
    void interrupt(TrazoObjectScript& t, std::optional<eng::Vec2> paintedTo);
    // The active stroke left the outline: it stops at the last point painted inside.
    void leave();
    void showMarker();
    void dropCompleted();
    TrazoObjectScript* activeStroke() const;
    TrazoObjectScript* followedStroke(eng::Vec2 at) const;
    // The press stops short of an end: the stroke it followed waits where its line was painted to.
    void stopAt(eng::Vec2 at, std::optional<eng::Vec2> paintedTo);
    CanvasPainter* canvasPainter() const;
    // Where the line of this press has been painted to, after painting it up to p when asked.
    std::optional<eng::Vec2> paintedTo(eng::Vec2 p, bool upToHere) const;
    bool failed_ = false;
    int finger_ = -1; // the finger following a stroke
};
