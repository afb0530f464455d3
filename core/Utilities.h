/*
 * Declares static helpers for titles, colours, seasons, paths, atlases, audio and messages. No
 * object is needed: the results come from the arguments, GameState, the content folder and the
 * stored settings. Many of the functions forward to their namesakes in UtilitiesViewers. The
 * values at the top are constants apart from cardSceneSection, which can be changed while the app
 * runs.
 */
#pragma once
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Step.h>

#include <ctime>
#include <memory>
#include <string>

namespace eng {
// Forward declarations are enough here, as the types are only named inside smart pointers. A
// source file that uses an atlas includes its header itself.
class SpriteAtlas;
class AudioSource;
} // namespace eng

// The second class of static helpers; only getTitle is used by the screens.
class Utilities {
public:
    static inline const eng::Color backgroundColor{0.964f, 0.945f, 0.905f, 1};
    // Channels run from 0 to 1, so byte values are divided by 255: 251 becomes about 0.984.
    static inline const eng::Color AmarilloTavrinColor{251 / 255.f, 195 / 255.f, 23 / 255.f, 1};
    static inline const eng::Color backgroundColorBlue{194 / 255.f, 243 / 255.f, 240 / 255.f, 1};
    static inline const eng::Color backgroundColorWhite{1, 1, 1, 1};
    // The value is a dark blue, (0, 48, 128) in bytes.
    static inline const eng::Color backgroundColorNaranja{0, 48 / 255.f, 128 / 255.f, 1};
    static inline const std::string defaultLanguaje = "ES";
    static inline int cardSceneSection = 1;

    static constexpr const char* kLocalizedMessagesFile = "LocalizedMessages.plist";
    static constexpr const char* kCardTypeSeleccionArrastre = "SeleccionArrastre";
    // Memory, Difference, Pintar, Puzzle and Count have the same text in UtilitiesViewers, so a
    // change in one class needs the same change in the other.
    static constexpr const char* kCardTypeMemory = "Memory";
    static constexpr const char* kCardTypeSopaCrucigrama = "SopaCrucigrama";
    static constexpr const char* kCardTypeDiferencias = "Difference";
    static constexpr const char* kCardTypePintar = "Pintar";
    static constexpr const char* kCardTypePuzzle = "Puzzle";
    static constexpr const char* kCardTypeArrastreContar = "Count";
    static constexpr int kNumMaxStars = 3;
    static constexpr const char* kKeyFirstRun = "firstRunDone";
    static constexpr const char* kKeyRegaloShowing = "regaloShowing";
    static constexpr const char* kKeyRegaloAlreadyShowed = "regaloAlreadyShowed";
    static constexpr const char* kKeyShowInstructions = "showInstructions";
    static constexpr int kNumPlayers = 6;

    // Heading of the worksheet browser by GameState.activeUserUnit; "ERROR" outside 0 to 5.
    static std::string getTitle();
    static std::string getTitleCuento();
    static eng::Color getColor1();
    static eng::Color getColor2();
    static bool IsSummer();
    static bool IsChristmas();
    // The same tests for a given local time (IsSummer/IsChristmas use now).
    static bool isSummerAt(std::time_t now);
    static bool isChristmasAt(std::time_t now);
    // Tests only the length, in bytes: "C00001" passes, and so does any other text of six bytes.
    static bool isWorkbookName(const std::string& name) { return name.size() == 6; }
    static bool isSheetName(const std::string&) { return true; }
    // Points into the content folder, while the function of the same name in UtilitiesViewers
    // points into the data folder.
    static std::string getWorkbokPlistPath(const std::string& workbookId);
    // Throws ContentError when the version is not a whole number that fits an int.
    static int getWorkBookVersion(const std::string& rutaCompletaPlist);
    static std::string HDfilename(const std::string& fileName);
    static eng::Step LoadAudioFromPath(std::string audioPath, eng::Ref<eng::AudioSource> audio);
    static bool SetAppDefaultLanguaje() { return true; }
    static std::string GetAppDefaultLanguaje() { return "ES"; }
    // Local files under content/Resources/<age>anos/eje<unit><name>; nullptr when one is missing.
    static std::shared_ptr<eng::SpriteAtlas> getAtlasFromPersistentPath(const std::string& name);
    static std::string stringWithoutExtension(const std::string& strInput);
    static float getDesignResolutionWidth();
    static float getDesignResolutionHeight();
    static eng::Step waitForDelay(float delay);
    static bool showInstructions();
    static void setInstructionsShowingState(bool state);
    static std::string UppercaseFirst(const std::string& s);
    // Reads the messages file of the content folder; UtilitiesViewers reads the one in the data
    // folder.
    static std::string getLocalizedMessage(const std::string& keyBuscada);
};
