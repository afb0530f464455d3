#pragma once
#include "viewer/ViewerController.h"

#include "core/FollowedFinger.h"

#include "engine/Input.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class MatrixGroupScript;
class MatrixStrokeScript;
struct ElementMatrixCell;
namespace eng {
class Sprite;
}

// The tracing card: judges each finger stroke against the cells of the page's tracing matrix and takes a
// wrong stroke back through the tracing paint controller. Every group traced ends the card with three stars.
class TrazoScript : public ViewerController {
    ENG_COMPONENT(TrazoScript)
public:
    // The object that carries the tracing paint controller; "UnDo" is sent to it by name.
    eng::Ref<eng::GameObject> painter;
    eng::Ref<eng::Sprite> sprBackground;
    int zOrder = 0;
    eng::Ref<eng::GameObject> celdaBase;
    bool tappedFail = false;
    bool endCompleted = false;
    int fails = 0;
    int groupsSuccess = 0;
    int strokesSuccess = 0;
    int maxFailsFor3Stars = 0;

    int Fails() const { return fails; }
    void start() override;
    void update() override;
    void showElements() override;
    void showExitoSplash() override;
    void HandleTouch(int touchFingerId, eng::Vec3 touchPosition, eng::TouchPhase touchPhase);
    void clickInfoBox(eng::GameObject* item);
    void goBack();
    void playAudioFail();
    void playAudioSuccess();
    void playAudioBounce();
    int calculateStars();
    void resetStroke();
    int getNumGoals(const eng::plist::Dict& itemPagina) const;

    // Whether the point lies in one of the cells (edges included), with the card's cell size.
    bool inCells(const std::vector<std::shared_ptr<ElementMatrixCell>>& cells, eng::Vec3 p) const;

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
    // This frame's touches of the finger drawing the stroke.
    void pollInput();

private:
    MatrixStrokeScript* currentStroke() const;
    // The strokes a press may be following: those whose start cells hold it, strokes not yet traced first.
    void lookUp(eng::Vec3 p);
    // Keeps the strokes whose cells (or only whose end cells) hold the point; false when none is left.
    bool keepHeld(eng::Vec3 p, bool endOnly);
    void makeCurrent();
    bool traced(const MatrixGroupScript* g, const MatrixStrokeScript* s) const;
    void strokeCorrect();
    void strokeWrong();
    eng::GameObject* pencilBox() const;
    bool shouldPreview_ = false;
    struct Candidate {
        std::shared_ptr<MatrixGroupScript> group;
        std::shared_ptr<MatrixStrokeScript> stroke;
        int groupOrder = 0;
        bool traced = false;
    };
    std::vector<Candidate> candidates_;
    FollowedFinger finger_;
    std::map<const MatrixGroupScript*, std::set<const MatrixStrokeScript*>> tracedStrokes_;
    std::set<const MatrixGroupScript*> tracedGroups_;
};
