/*
 * Composes element and page plist text and opens a card made from it in a headless engine, using
 * temporary folders. Tests nest the string helpers into pages and hand the finished card text to
 * CardsScreen. Its constructor creates the engine and registers the components before any scene
 * opens. From then on the tests drive time and taps through the engine it owns.
 */
#pragma once
#include "../words/WordsTestUtil.h"

#include "activities/cards/Register.h"

#include "viewer/Page.h"

#include "engine/Collider.h"

// A card of this folder's types opened on its screen, in temporary content and data folders.
namespace ct {

using namespace wt;

inline std::string touchable(const std::string& image, const std::string& id, float x, float y,
                             const std::string& more = "") {
    return element(image, x, y, kv("touchableId", s(id)) + more);
}
// Takes several ids, each matching a touchable's single touchableId.
inline std::string objective(const std::string& image, const std::vector<std::string>& ids, float x,
                             float y) {
    std::vector<std::string> v;
    for (auto& id : ids)
        v.push_back(s(id));
    return element(image, x, y, kv("touchableIds", arr(v)));
}
inline std::string button(const std::string& image, const std::string& action, const std::string& value,
                          float x, float y) {
    return element(image, x, y, kv("actionsButton", arr({s(action)})) + kv("txtActionValue", s(value)));
}

// A page whose arrays are all given (its "ContainerElements" too, when listed).
inline std::string fullPage(const std::vector<std::pair<std::string, std::string>>& arrays) {
    // An empty ContainerElements is added only when the caller gave none, so the key is present
    // exactly once for callers that list it at most once.
    std::string out = "<dict>" + kv("numPage", s("p"));
    bool containers = false;
    for (auto& [k, v] : arrays)
        out += kv(k, v), containers = containers || k == "ContainerElements";
    if (!containers) out += kv("ContainerElements", "<array/>");
    return out + "</dict>";
}

class CardsScreen : public testsupport::TempCard {
public:
    static constexpr const char* kNotebook = "C00009";
    static constexpr const char* kCard = "C00009F01";

    // Pass openNow as false to change the card's flags first, then call open. The fixed seed keeps
    // shuffles and random choices repeatable between runs.
    CardsScreen(const std::string& plistText, const std::string& type, const std::string& scene,
                bool openNow = true, std::vector<AtlasSprite> sprites = defaultSprites(),
                eng::Color fill = kAtlasFill)
        : TempCard("cards", kNotebook, kCard, type, plistText, sprites, fill), scene_(scene) {
        e = eng::createEngine({.headless = true,
                               .assetsDir = PUPITRE_SOURCE_DIR "/assets",
                               .contentDir = content.string(),
                               .dataDir = data.string(),
                               .seed = 7});
        registerCoreComponents(*e);
        registerViewerComponents(*e);
        registerCardsComponents(*e);
        if (openNow) open();
    }
    // The engine goes first, while the log capture and the temporary folders still exist.
    ~CardsScreen() { e.reset(); }

    // Opens the screen (after a test has set the card's flags).
    void open() {
        e->openSceneNow(scene_);
        e->frame();
    }

    // Gives the first match, or nullptr when the scene has none.
    template <class T> T* controller() const {
        auto v = e->findComponents<T>(true);
        return v.empty() ? nullptr : v.front();
    }
    // Time passes before the tap to let the box appear, and after it to let the box go before the
    // test touches the page.
    void closeInfoBox() {
        e->advance(0.6f);
        eng::tap(*e, {512, 384});
        e->advance(0.9f);
    }
    // Taps the middle of an element object.
    void tapOn(const eng::Ref<eng::GameObject>& o) {
        eng::Vec2 at = o->position().xy();
        // A collider can lie off its object's position, so its centre is the better place to hit.
        if (auto* c = o->getComponent<eng::Collider>()) at = c->bounds().center();
        eng::tap(*e, at);
    }

    eng::LogCapture log;
    std::unique_ptr<eng::Engine> e;

private:
    std::string scene_;
};

} // namespace ct
