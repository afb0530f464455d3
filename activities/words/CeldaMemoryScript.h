#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <memory>
#include <string>

struct ElementCelda;
class ViewerController;
namespace eng {
class Sprite;
class TextMesh;
class AudioSource;
} // namespace eng

// The card-back cell of a memory page: it carries the back's record that the cards share. The cell
// itself stays hidden.
class CeldaMemoryScript : public eng::Behaviour {
    ENG_COMPONENT(CeldaMemoryScript)
public:
    eng::Ref<eng::Sprite> sprBackgroundSelected;
    eng::Ref<eng::Sprite> sprBackgroundUnSelected;
    eng::Ref<eng::TextMesh> txtLetter;
    eng::Ref<eng::AudioSource> audioSourceSelected;
    eng::Ref<ViewerController> viewerController;
    eng::Ref<eng::GameObject> mainController;
    std::string letter;
    bool selected = false;
    bool isSolution = false;
    std::string strImageName;
    std::string strImageSelectedName;
    std::shared_ptr<ElementCelda> elementCelda;
    eng::Vec3 touchCurrent;
};
