#pragma once
#include "viewer/CardRules.h"
#include "viewer/Elements.h"

#include "engine/Behaviour.h"

#include <memory>
#include <string>

namespace eng {
class Sprite;
class TextMesh;
} // namespace eng

// One letter box of a crossword clue.
class CeldaCrucigrama : public eng::Behaviour, public CrucigramaCell {
    ENG_COMPONENT(CeldaCrucigrama)
public:
    eng::Ref<eng::Sprite> sprBackgroundSelected;
    eng::Ref<eng::Sprite> sprBackgroundUnSelected;
    eng::Ref<eng::Sprite> sprMarcador;
    eng::Ref<eng::TextMesh> txtLetter;
    eng::Ref<eng::GameObject> touchablePrefab; // the box's clue
    std::string letterGoal;
    bool isHint = false; // set in the template
    bool selected = false;
    std::shared_ptr<ElementCelda> elementCell;

    void selectCelda() override;
    void unselectCelda() override;
    void showMarcador() override;
    void hideMarcador() override;
    // The box's click: reaches its clue as a tap on the clue would, without the clue's input gates.
    void onClick(eng::GameObject* item);
    bool isLetterCorrect() const;
    std::string letter() const;
    void setLetter(const std::string& text);
    bool marcadorShown() const;

    void awake() override;
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};
