#pragma once
#include <core/Card.h>
#include <core/Notebook.h>

#include <engine/Behaviour.h>
#include <engine/Plist.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class DecodeAhead;
class TextMesh;
class Sprite;
class Texture;
} // namespace eng

// The worksheet browser: the unit's printed pages one at a time, front and back, with their links,
// resources, information picture, favourite star and painting over the page.
class VisorFichasScript : public eng::Behaviour {
    ENG_COMPONENT(VisorFichasScript)
public:
    static constexpr int kFavSprite = 7, kNoFavSprite = 6;
    static constexpr int kFlipFrontSprite = 1, kFlipBackSprite = 15;
    static constexpr int kRubberEraser = 20, kRubberCleared = 22, kRubberPalette = 2;
    static constexpr float kPageScale = 0.77f;

    eng::Ref<eng::TextMesh> name, fichaNum;
    eng::Ref<eng::Sprite> placeholder;
    eng::Ref<eng::GameObject> atrasButton, painter, adelanteButton, paleta, favorito, reversoImage;
    eng::Ref<eng::GameObject> controllerPintar; // the paint menu, driven by command name
    std::vector<eng::Ref<eng::GameObject>> botonesRecursos;
    eng::Ref<eng::GameObject> orientacion, trazo, adaptacionCirriular, recursosScene, interactivaBtn,
        fichaTools, rubberButton, infoScreen;
    int indexFichas = 1;
    int maxPagesFichas = 0;
    std::shared_ptr<eng::Texture> spriteData;
    bool anverso = true;
    std::optional<eng::plist::Dict> hsPlist;
    bool paletaOut = false;
    std::shared_ptr<Card> notebook;
    std::shared_ptr<Notebook> notebookSelected;

    void start() override;

    // Handlers
    void adelante();
    void atras();
    eng::Step showReverso();
    void goToTrazo();
    void goInteractiva();
    void atrasFicha();
    void Click_btnEraser();
    void limpiaTool();
    void mostrarPaleta();
    void toogleInfoScreen();
    void showRecursosScene();
    void showAdaptacion();
    void toogleFav();

    // Steps and helpers
    eng::Step showImage();
    void cleanPaintingTool();
    void iniciaInteractiva();
    eng::Step loadCard(std::string ficha);
    eng::Step loadCardFromFadeScene(std::string sceneName);
    void refreshFavorite();
    // Painting comes back only when neither overlay is shown.
    void overlayClosed();
    bool overlayShown() const;
    // The page's entry under key; "" (logged) when the index, the page or the key is missing.
    std::string pageEntry(const std::string& key) const;
    // Sends a painter command by name when the painter is on the screen.
    void paintCommand(const std::string& command);

    void onDisable() override;
    void onDestroy() override;
    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

    // Off: every page is decoded when it is turned to, none ahead.
    static inline bool decodeAhead = true;
    // The front pages held decoded (or decoding): the shown one and its neighbours, at most three.
    size_t heldPages() const { return held_.size(); }

private:
    // A front page decoded ahead at the size it is drawn for `fit` (the screen's scale and size then).
    struct HeldPage {
        std::string url;
        std::shared_ptr<eng::DecodeAhead> decode;
        float ppu = 1;
        std::array<float, 3> fit{};
    };
    std::vector<HeldPage> held_;

    eng::Step loadPageImage(std::string url);
    // The page on show when only this screen and its sprite hold it, to be decoded into; else nullptr.
    std::shared_ptr<eng::Texture> shownPageToReuse() const;
    // The held page of url at its drawn size, waited for; nullptr when none is held or it did not decode.
    std::shared_ptr<eng::Texture> heldPageTexture(const std::string& url, float& ppu);
    // Lets go of the pages that are not the shown one or its neighbours, and starts decoding the
    // neighbours not held.
    eng::Step decodeNeighbours();
};

// Enabled or not, with the colour alpha the browser gives its buttons.
void setButtonState(eng::GameObject* button, bool enabled, float alpha);
void setSpriteNumber(eng::GameObject* o, int id);
