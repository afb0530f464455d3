/*
 * Answers questions that depend on the active user's unit, such as titles and colours, and loads
 * atlases and messages from the content folder. The unit and age are read from GameState on each
 * call, so results follow the current user without any refresh. Much of the rest is forwarded to
 * UtilitiesViewers or to the detail functions, which hold the actual logic; a change there alters
 * both classes.
 */
#include "Utilities.h"

#include "GameState.h"
#include "StoredSettings.h"
#include "UtilitiesDetail.h"
#include "UtilitiesViewers.h"

#include <engine/Atlas.h>
#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Plist.h>

#include <array>

namespace {
eng::Color rgb(int r, int g, int b) {
    // The casts keep only the low eight bits, so each channel must already be 0 to 255; 256 would
    // become 0.
    return eng::Color::rgba8(uint8_t(r), uint8_t(g), uint8_t(b));
}
} // namespace

std::string Utilities::getTitle() {
    static const std::array<const char*, 6> titles{"3r PRIMÀRIA", "Unidad 1: Yo soy así", "INFANTIL 4",
                                                   "INFANTIL 5",  "1r PRIMÀRIA",          "2n PRIMÀRIA"};
    int unit = GameState::Instance().activeUserUnit;
    return unit >= 0 && unit < int(titles.size()) ? titles[unit] : "ERROR";
}

std::string Utilities::getTitleCuento() {
    // Only unit 1 has a story title of its own. The others use getTitle(), including its "ERROR"
    // for units out of range.
    return GameState::Instance().activeUserUnit == 1 ? "Los tres cerditos" : getTitle();
}

eng::Color Utilities::getColor1() {
    static const std::array<eng::Color, 8> colors{rgb(231, 68, 60),  rgb(197, 151, 30), rgb(0, 144, 164),
                                                  rgb(86, 133, 182), rgb(139, 29, 108), rgb(229, 108, 11),
                                                  rgb(153, 152, 91), rgb(236, 106, 127)};
    int unit = GameState::Instance().activeUserUnit;
    // Units 2 to 9 use indexes 0 to 7, so unit 2 gives (231, 68, 60). Any other unit, 1 included,
    // gets the green at the end.
    return unit >= 2 && unit <= 9 ? colors[unit - 2] : rgb(90, 151, 106);
}

eng::Color Utilities::getColor2() {
    static const std::array<eng::Color, 9> colors{rgb(126, 209, 139), rgb(254, 142, 125), rgb(218, 198, 141),
                                                  rgb(0, 198, 210),   rgb(184, 204, 224), rgb(229, 0, 125),
                                                  rgb(255, 185, 0),   rgb(201, 191, 136), rgb(255, 200, 201)};
    int unit = GameState::Instance().activeUserUnit;
    // The table starts one unit earlier than in getColor1(): unit 1 uses index 0 and unit 9 index
    // 8.
    return unit >= 1 && unit <= 9 ? colors[unit - 1] : rgb(90, 151, 106);
}

bool Utilities::IsSummer() {
    return UtilitiesViewers::IsSummer();
}
bool Utilities::IsChristmas() {
    return UtilitiesViewers::IsChristmas();
}
bool Utilities::isSummerAt(std::time_t now) {
    return detail::isSummerAt(now);
}
bool Utilities::isChristmasAt(std::time_t now) {
    return detail::isChristmasAt(now);
}

std::string Utilities::getWorkbokPlistPath(const std::string& workbookId) {
    return eng::Files::contentDir() + "/cuadernos/" + "/" + workbookId + "/" + workbookId + ".plist";
}

int Utilities::getWorkBookVersion(const std::string& path) {
    return UtilitiesViewers::getWorkBookVersion(path);
}
std::string Utilities::HDfilename(const std::string& f) {
    return UtilitiesViewers::HDfilename(f);
}
eng::Step Utilities::LoadAudioFromPath(std::string audioPath, eng::Ref<eng::AudioSource> audio) {
    return UtilitiesViewers::LoadAudioFromPath(std::move(audioPath), audio);
}

std::shared_ptr<eng::SpriteAtlas> Utilities::getAtlasFromPersistentPath(const std::string& name) {
    eng::Log::info("name: " + name);
    const GameState& gs = GameState::Instance();
    // The name follows the unit number directly, so it must bring its own slash: age 4, unit 2 and
    // "/a" end in "4anos/eje2/a".
    std::string base = eng::Files::contentDir() + "/Resources/" + std::to_string(gs.activeUserAge) +
                       "anos/eje" + std::to_string(gs.activeUserUnit) + name;
    bool hd = eng::SpriteAtlas::platform() == "2x";
    std::string image = base + (hd ? "@2x.png" : ".png");
    std::string data = base + (hd ? "@2x.bytes" : ".bytes");
    if (!eng::Files::exists(image) || !eng::Files::exists(data)) {
        eng::Log::info("Texture File or Data file for atlas " + image + " not found.");
        return nullptr;
    }
    auto texture = eng::Texture::load(image);
    auto text = eng::Files::readText(data);
    // Files that exist but cannot be loaded give an empty atlas, not nullptr, so a caller meets
    // two different failure results.
    if (!texture || !text) return std::make_shared<eng::SpriteAtlas>();
    // 24-bit colour: the alpha channel is dropped.
    uint8_t* px = texture->data();
    // Visits byte 3, 7, 11 and so on, the fourth of each pixel, which relies on four bytes per
    // pixel with alpha last.
    for (std::size_t i = 3; i < texture->byteCount(); i += 4)
        px[i] = 255;
    texture->apply();
    texture->filter = eng::FilterMode::Bilinear;
    // The scale goes with the file suffix chosen above: 2 for "@2x", 1 for the plain image.
    return eng::SpriteAtlas::build(texture, hd ? 2.f : 1.f, *text, data);
}

std::string Utilities::stringWithoutExtension(const std::string& s) {
    return UtilitiesViewers::stringWithoutExtension(s);
}
float Utilities::getDesignResolutionWidth() {
    return UtilitiesViewers::getDesignResolutionWidth();
}
float Utilities::getDesignResolutionHeight() {
    return UtilitiesViewers::getDesignResolutionHeight();
}
eng::Step Utilities::waitForDelay(float delay) {
    co_await eng::seconds(delay);
}
bool Utilities::showInstructions() {
    return UtilitiesViewers::showInstructions();
}
void Utilities::setInstructionsShowingState(bool state) {
    UtilitiesViewers::setInstructionsShowingState(state);
}

std::string Utilities::getLocalizedMessage(const std::string& keyBuscada) {
    auto root = eng::plist::parseFile(eng::Files::join(eng::Files::contentDir(), kLocalizedMessagesFile));
    // The last argument only puts quotes round the key in the log line for an unknown key.
    return detail::lookUpLocalizedMessage(root, keyBuscada, true);
}
