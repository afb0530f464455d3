/*
 * Builds card property lists as plain text and opens them on a headless engine. The small
 * functions nest: values go into kv entries, entries into dictionaries, dictionaries into arrays,
 * and page and cardPlist wrap the result into a whole document. WordsScreen passes that text to
 * TempCard, then creates the engine on the card's folders, registers the components and opens the
 * scene, in that order. Tests then drive the screen through frames and taps and read the captured
 * log.
 */
#pragma once
#include "activities/words/Register.h"

#include "viewer/Register.h"
#include "viewer/TouchableScript.h"
#include "viewer/ViewerController.h"

#include "../../support/TempCard.h"
#include "core/GameState.h"
#include "core/Register.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Setup.h"
#include "engine/Texture.h"

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Small card property lists written from code, and a card screen in temporary folders.
namespace wt {

namespace fs = std::filesystem;

// The text goes in as it stands, so a caller has to escape & and < itself.
inline std::string s(const std::string& v) {
    return "<string>" + v + "</string>";
}
inline std::string i(int v) {
    return "<integer>" + std::to_string(v) + "</integer>";
}
inline std::string b(bool v) {
    return v ? "<true/>" : "<false/>";
}
// v must already be an element, such as the result of s, i, b, dict or arr.
inline std::string kv(const std::string& k, const std::string& v) {
    return "<key>" + k + "</key>" + v;
}
// Takes kv entries, while arr takes bare values without keys.
inline std::string dict(std::initializer_list<std::string> entries) {
    std::string out = "<dict>";
    for (auto& e : entries)
        out += e;
    return out + "</dict>";
}
inline std::string arr(const std::vector<std::string>& items) {
    std::string out = "<array>";
    for (auto& e : items)
        out += e;
    return out + "</array>";
}
inline std::string es(const std::string& text) {
    return dict({kv("ES", s(text))});
}
// Coordinates are written as text elements, so 12.5 becomes "12.500000". The two entries come
// without a dictionary around them and must be put inside one.
inline std::string place(float x, float y) {
    return kv("initialX", s(std::to_string(x))) + kv("initialY", s(std::to_string(y)));
}
// An element dictionary: picture, place and any further entries.
inline std::string element(const std::string& image, float x, float y, const std::string& more = "") {
    // more is added unwrapped, so it has to be kv entries or empty.
    return "<dict>" + kv("imageName", s(image)) + place(x, y) + more + "</dict>";
}
inline std::string cell(const std::string& image, const std::string& selected, float x, float y) {
    return "<dict>" + kv("imageName", s(image)) + kv("imagenSustitucion", s(selected)) + place(x, y) +
           kv("initialZ", s("1")) + "</dict>";
}
// One page dictionary from its element arrays ("TouchableElements" -> array text, ...).
inline std::string page(const std::vector<std::pair<std::string, std::string>>& arrays) {
    // The empty ContainerElements is already written here, so arrays should name only other keys.
    std::string out = "<dict>" + kv("numPage", s("p")) + kv("ContainerElements", "<array/>");
    for (auto& [k, v] : arrays)
        out += kv(k, v);
    return out + "</dict>";
}
// A whole card property list: root keys, then the pages.
inline std::string cardPlist(const std::string& rootEntries, const std::vector<std::string>& pages) {
    std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST "
        "1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">";
    // Brings the head to exactly 141 characters: a shorter one is filled with spaces, a longer one
    // cut.
    head.resize(141, ' ');
    std::string p;
    // Raised before use, so the pages are keyed P1, P2 and so on in the order given.
    int n = 0;
    for (auto& pg : pages)
        p += kv("P" + std::to_string(++n), pg);
    // The General page is added even when pages is empty.
    p += kv("General", dict({kv("numPage", s("General")), kv("ContainerElements", "<array/>")}));
    // rootEntries lands beside Cabecera and Pages, so it must be kv entries too.
    return head + "\n<plist version=\"1.0\"><dict>" + kv("Cabecera", dict({kv("Tipo", s(""))})) +
           rootEntries + kv("Pages", "<dict>" + p + "</dict>") + "</dict></plist>";
}

using testsupport::AtlasSprite;

// Both the constructor and writeAtlas build the atlas from this list, so a picture that a test
// card should show needs its name here.
inline std::vector<AtlasSprite> defaultSprites() {
    std::vector<AtlasSprite> v = {
        {"cell", 60, 60}, {"cellon", 60, 60}, {"back", 100, 100}, {"fondo", 40, 40}};
    for (int k = 1; k <= 8; ++k)
        v.push_back({"pic" + std::to_string(k), 100, 100});
    return v;
}

inline constexpr eng::Color kAtlasFill{0.5f, 0.5f, 0.9f, 1};

// A card of the given type opened on its screen, in temporary content and data folders.
class WordsScreen : public testsupport::TempCard {
public:
    static constexpr const char* kNotebook = "C00009";
    static constexpr const char* kCard = "C00009F01";

    // The base class is constructed first, so the content and data paths are set when the engine
    // takes them. With open false, a test can change files first and then call openScene itself.
    WordsScreen(const std::string& plistText, const std::string& type, const std::string& scene,
                bool open = true)
        : TempCard("words", kNotebook, kCard, type, plistText, defaultSprites(), kAtlasFill) {
        // The fixed seed makes the engine's random choices repeat from run to run.
        e = eng::createEngine({.headless = true,
                               .assetsDir = PUPITRE_SOURCE_DIR "/assets",
                               .contentDir = content.string(),
                               .dataDir = data.string(),
                               .seed = 7});
        registerCoreComponents(*e);
        registerViewerComponents(*e);
        registerWordsComponents(*e);
        if (open) openScene(scene);
    }
    // Ends the engine while the log capture and the base class with its folders still exist,
    // whatever the order of the members.
    ~WordsScreen() { e.reset(); }

    // Runs one frame as well, so a test looks at the scene after its first update.
    void openScene(const std::string& scene) {
        e->openSceneNow(scene);
        e->frame();
    }
    // Gives the first match, or null when the scene has none. The caller does not own the pointer.
    template <class T> T* controller() const {
        auto v = e->findComponents<T>(true);
        return v.empty() ? nullptr : v.front();
    }
    // Waits for the instruction box to be fully shown, then taps it.
    void closeInfoBox() {
        // The second wait lets the box finish closing before the test goes on.
        e->advance(0.6f);
        eng::tap(*e, {512, 384});
        e->advance(0.9f);
    }
    eng::Input& input() const { return *e->system<eng::Input>(); }

    // Static, so an atlas can be written into a folder without a screen being open.
    static void writeAtlas(const fs::path& dir) {
        testsupport::writeCardAtlas(dir, defaultSprites(), kAtlasFill);
    }

    // Exists before the constructor body creates the engine, so messages from its start are
    // captured too.
    eng::LogCapture log;
    std::unique_ptr<eng::Engine> e;
};

} // namespace wt
