#pragma once
#include "viewer/Elements.h"
#include "viewer/Page.h"

#include "engine/Behaviour.h"

#include <memory>

class Card;
class ViewerController;
namespace eng {
class AudioSource;
}
class CardRules;
namespace eng {
class TextMesh;
class Sprite;
class BoxCollider;
} // namespace eng

// The base of the static, touchable, draggable, button and objective element behaviours.
class ElementScript : public eng::Behaviour {
public:
    static constexpr const char* kLabelAlignCenter = "CENTRO";
    static constexpr const char* kLabelAlignRight = "DERECHA";
    static constexpr const char* kLabelAlignLeft = "IZQUIERDA";
    static constexpr const char* kLabelPositionNONE = "NINGUNO";
    static constexpr const char* kLabelPositionCenter = "CENTRO";
    static constexpr const char* kLabelPositionUp = "CABECERA";
    static constexpr const char* kLabelPositionDown = "PIE";
    static constexpr int kLabelSortingOrder = 9;

    std::shared_ptr<Card> card;
    eng::Ref<eng::GameObject> prefab;
    eng::Ref<eng::GameObject> mainController;
    eng::Ref<eng::TextMesh> txtLabel;

    // Places the label on the element's box by the record's keywords and fills it with the label of
    // the active language. The place is computed from the box each time, so a second call keeps it.
    void showLabel(const Element& element);

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;

protected:
    ElementScript() = default;
    ElementScript(const ElementScript&) = default;

    // Helpers shared by the element behaviours.
    eng::GameObject* self() const;
    eng::Sprite* sprite() const;
    eng::BoxCollider* boxCollider() const;
    ViewerController* controllerOn(eng::GameObject* o) const;
    CardRules* rules() const; // on mainController
    // Sorting order and sprite scale of the element's own sprite.
    void setSortingOrder(int order);
    void setSpriteScale(float s);
    // The atlas sprite named by an image file name without its extension, on the element's sprite.
    void setSpriteImage(const std::string& imageFileName);
    // An effect sound source that the template may leave out: made as a child on first use, so that
    // the many elements of a card load light.
    eng::AudioSource* effectSource(eng::Ref<eng::AudioSource>& source, const char* name, const char* clip);
};

// True while the input gates of the app state hold play input.
bool inputGatesClosed();
// The active language code of the app state.
const std::string& activeLanguage();

namespace eng {
class AudioSource;
}
// The address of a sound file of the card's folder ("<folderLocation>/<file>"); "" (and a log line)
// when the name is not a plain file name.
std::string cardFolderSoundAddress(const Card* card, const std::string& file);
// Loads the sound at `address` into `source` (one frame at a time until the request is done) and plays
// it when `play`. A failed load leaves the source without a clip and is written to the debug log.
eng::Step loadClipInto(eng::Ref<eng::AudioSource> source, std::string address, bool play);
// Selects (or unselects) a crossword clue's letter cells one every 0.02 s; after selecting, the cursor
// goes on the first cell.
eng::Step walkCrucigramaCells(ObjectList cells, bool select);
