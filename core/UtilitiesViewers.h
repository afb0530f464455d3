/*
 * Gathers the constants and static helpers that deal with notebooks, cards, their files and their
 * texts. Paths start from the data or the content folder, and content names should pass through
 * contentFilePath() before they are opened. Functions that return eng::Step are coroutines to be
 * run by the engine; the others finish before they return. Shared state is small: defaultLanguage
 * and cardSceneSection can change here, while the current notebook, the language and the settings
 * live in GameState and StoredSettings.
 */
#pragma once
#include "Card.h"
#include "Notebook.h"

#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Step.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
// Only names are needed, since these types appear here just as references or inside smart
// pointers. Source files that look inside them include the engine headers.
class SpriteAtlas;
class Texture;
class Sprite;
class AudioSource;
} // namespace eng

// Shared static helpers of the card viewers and menus.
class UtilitiesViewers {
public:
    // Equals kPackageName without its extension, so the two belong together. Its six characters
    // also satisfy isWorkbookName().
    static inline const std::string NOTEBOOK_CODE = "C00001";
    static inline const eng::Color backgroundColor{0.964f, 0.945f, 0.905f, 1};
    static inline const eng::Color AmarilloTavrinColor{251 / 255.f, 195 / 255.f, 23 / 255.f, 1};
    static inline const eng::Color backgroundColorBlue{194 / 255.f, 243 / 255.f, 240 / 255.f, 1};
    static inline const eng::Color backgroundColorWhite{1, 1, 1, 1};
    // Not constant: setDefaultLanguage() replaces it for the whole program. Message lookups do not
    // use it; they take the language from GameState.
    static inline std::string defaultLanguage = "VAL";
    // A separate variable from Utilities::cardSceneSection; setting one leaves the other
    // unchanged.
    static inline int cardSceneSection = 1;
    static inline const std::string kKeyAjustesLanguage = "key_language";

    // Card types
    static constexpr const char* kCardTypeArrastre = "Arrastre";
    static constexpr const char* kCardTypeSeleccionObjetivos = "Seleccion";
    static constexpr const char* kCardTypeMemory = "Memory";
    static constexpr const char* kCardTypeDiferencias = "Difference";
    static constexpr const char* kCardTypePintar = "Pintar";
    static constexpr const char* kCardTypeContar = "Count";
    static constexpr const char* kCardTypeAhorcado = "Ahorcado";
    static constexpr const char* kCardTypeCrucigrama = "Crucigrama";
    static constexpr const char* kCardTypeMaths = "Maths";
    static constexpr const char* kCardTypePuzzle = "Puzzle";
    static constexpr const char* kCardTypeMusical = "Musical";
    static constexpr const char* kCardTypeVocabulary = "Vocabulary";
    static constexpr const char* kCardTypeLibre = "Libre";
    static constexpr const char* kCardTypeWordsearch = "Wordsearch";
    static constexpr const char* kCardTypeLaberinto = "Laberinto";
    static constexpr const char* kCardTypeSelectPaint = "SelectPaint";
    static constexpr const char* kCardTypeMemoryObjective = "MemoryObjective";
    static constexpr const char* kCardTypeNotDefined = "Sin Tipo Definido";
    static constexpr const char* kCardTypeTrazo = "Trazo";
    // The text is "Translation", unlike the constant's name, so search for both when tracing this
    // card type.
    static constexpr const char* kCardTypeSeleccionOrdenado = "Translation";

    // Screen names
    static constexpr const char* kSceneArrastre = "Arrastre";
    static constexpr const char* kSceneSeleccionObjetivos = "SeleccionObjetivos";
    static constexpr const char* kSceneSeleccionArrastreOrdenado = "SeleccionArrastreOrdenado";
    static constexpr const char* kSceneSeleccionArrastreOrdenadoInternacional =
        "SeleccionArrastreOrdenadoInternacional";
    static constexpr const char* kSceneVocabulario = "Vocabulario";
    // Screen names and card types are not interchangeable: the type "Pintar" stands beside the
    // screen "Paint", "Count" beside "Contar" and "Difference" beside "Differences".
    static constexpr const char* kScenePintar = "Paint";
    static constexpr const char* kSceneLibre = "Libre";
    static constexpr const char* kSceneMemory = "Memory";
    static constexpr const char* kSceneSopaLetras = "SopaLetrasScene";
    static constexpr const char* kSceneAhorcado = "Ahorcado";
    static constexpr const char* kScenePuzzle = "Puzzle";
    static constexpr const char* kSceneSeleccionOrdenado = "SeleccionOrdenadoTexto";
    static constexpr const char* kSceneDifferences = "Differences";
    static constexpr const char* kSceneContar = "Contar";
    static constexpr const char* kSceneLaberinto = "Laberinto";
    static constexpr const char* kSceneCrucigrama = "Crucigrama";
    static constexpr const char* kSceneInicio = "Inicio";
    static constexpr const char* kSceneLegal = "Legal";
    static constexpr const char* kSceneSelectPintar = "PintarSeleccion";
    static constexpr const char* kSceneMemoryObjective = "MemoryObjective";
    static constexpr const char* kSceneTrazo = "Trazo";
    static constexpr const char* kBackScene = "JuegosSelectorScene";

    // Utilities has its own copy of this limit, and the success messages below cover 0 to 3 stars,
    // so a new limit touches all three places.
    static constexpr int kNumMaxStars = 3;
    static constexpr int kMaxScore = 450;
    static constexpr int kMaxScoreWorkBook = 15;
    static constexpr int kNumPlayers = 6;

    // Stored-setting keys
    static constexpr const char* kKeyFirstRun = "firstRunDone";
    static constexpr const char* kKeyRegaloShowing = "regaloShowing";
    static constexpr const char* kKeyRegaloAlreadyShowed = "regaloAlreadyShowed";
    static constexpr const char* kKeyShowInstructions = "showInstructions";

    // Files and folders
    static constexpr const char* kResourcesPackName = "FreePack.zip";
    // The zip that copyNotebooksToPersistentDataOld() copies into the data folder, unpacks there
    // and then removes.
    static constexpr const char* kPackageName = "C00001.zip";
    // cuadernosInStreamingAssets() and the copy functions write the folder name out themselves, so
    // changing this constant alone does not redirect them.
    static constexpr const char* kCuadernosParentFolder = "Resources";
    // getLocalizedMessageAndroid() looks for this file directly in the folder given by
    // getPathToCuadernos(), not in a notebook's subfolder.
    static constexpr const char* kLocalizedMessagesFile = "LocalizedMessages.plist";

    // Keys of the localized-messages file
    static constexpr const char* kKeyMessage_Main_Teoria = "k_main_teoria";
    static constexpr const char* kKeyMessage_Exito_0_Estrellas_Opcion1 = "k_exito_0_estrellas_opcion1";
    static constexpr const char* kKeyMessage_Exito_0_Estrellas_Opcion2 = "k_exito_0_estrellas_opcion2";
    // The key for one star has the singular "estrella", the others "estrellas", so putting a
    // number into one pattern does not produce every key.
    static constexpr const char* kKeyMessage_Exito_1_Estrella_Opcion1 = "k_exito_1_estrella_opcion1";
    static constexpr const char* kKeyMessage_Exito_1_Estrella_Opcion2 = "k_exito_1_estrella_opcion2";
    static constexpr const char* kKeyMessage_Exito_2_Estrellas_Opcion1 = "k_exito_2_estrellas_opcion1";
    static constexpr const char* kKeyMessage_Exito_2_Estrellas_Opcion2 = "k_exito_2_estrellas_opcion2";
    static constexpr const char* kKeyMessage_Exito_3_Estrellas_Opcion1 = "k_exito_3_estrellas_opcion1";
    static constexpr const char* kKeyMessage_Exito_3_Estrellas_Opcion2 = "k_exito_3_estrellas_opcion2";
    static constexpr const char* kKeyMessage_Main_Cuaderno_Completado_Parte1 = "k_main_cuaderno_completado_1";
    static constexpr const char* kKeyMessage_Main_Cuaderno_Completado_Parte2 = "k_main_cuaderno_completado_2";
    static constexpr const char* kKeyMessage_Main_Cuaderno_Completado_100_Parte1 =
        "k_main_cuaderno_completado_100_1";
    static constexpr const char* kKeyMessage_Main_Cuaderno_Completado_100_Parte2 =
        "k_main_cuaderno_completado_100_2";
    // The capital T belongs to the key: the lookup compares keys exactly, so the messages file
    // must spell it the same way.
    static constexpr const char* kKeyMessage_Main_Cuaderno_Completado_Todos =
        "k_main_cuaderno_completado_Todos";
    static constexpr const char* kKeyMessage_Loading_Cargando = "k_loading_cargando";
    static constexpr const char* kKeyMessage_Loading_Empezamos = "k_loading_empezamos";
    static constexpr const char* kKeyMessage_Inicio_Terminos_Legales = "k_inicio_terminos_legales";
    static constexpr const char* kKeyMessage_Legal_Terminos_Legales = "k_legal_terminos_legales";

    // --- Content names meeting folders ---
    // folder + "/" + name when name is a plain file name; otherwise logs and gives nullopt (the file
    // counts as missing). Every content name (background, thumbnail, sound, narration) goes through it.
    static std::optional<std::string> contentFilePath(std::string_view folder, std::string_view name);

    // --- In use ---
    static std::string stringWithoutExtension(const std::string& strInput);
    // Layout size of the current screen's 2D camera; std::logic_error when no screen is open.
    static float getDesignResolutionWidth();
    static float getDesignResolutionHeight();
    // The writable data folder; logs "RutaLocal: " + path on every call.
    static std::string getPersistentDataPath();
    // The same folder as getPersistentDataPath(), including the log line on each call.
    static std::string getPathToCuadernos();
    // True when the data folder is the "Resources" folder of the content. getCardsForWorkBook()
    // uses it to choose between its two list builders.
    static bool cuadernosInStreamingAssets();
    // Each card in the returned list is marked available, whatever the list builder had set.
    static CardList getCardsForWorkBook(const Notebook& notebook);
    // Copy of the pixels the sprite shows; std::runtime_error when it has no readable texture.
    static std::shared_ptr<eng::Texture> getTexture2D(const eng::Sprite& sourceSprite);
    static std::shared_ptr<eng::Texture> getTexture2DOld(const eng::Sprite& sourceSprite);
    // "#rrggbb", "0xrrggbbaa", ...; ContentError for fewer than six digits or a non-hex pair.
    static eng::Color hexToColor(const std::string& hex);

    // --- Card atlases (content folder + "/Resources/" + name + ".png"/".bytes") ---
    static std::shared_ptr<eng::SpriteAtlas> getAtlasFromPersistentPathFichas(const std::string& name);
    static std::shared_ptr<eng::SpriteAtlas> getAtlasFromPersistentPathAreas(const std::string& name);
    static std::shared_ptr<eng::SpriteAtlas> getAtlasFromPersistentPath(const std::string& folder,
                                                                        const std::string& name);
    // Never null: a failed image or data request gives an atlas without pictures.
    static std::shared_ptr<eng::SpriteAtlas> getAndroidAtlasFromStreamingAssets(const std::string& folder,
                                                                                const std::string& name);
    // Only the picture `picture` of the card atlas `name`, kept at `scale` of its size and decoded when
    // first drawn (thumbnails). Never null, as above.
    static std::shared_ptr<eng::SpriteAtlas>
    getPictureFromPersistentPathFichas(const std::string& name, const std::string& picture, float scale);

    // --- Not called by the screens ---
    static std::string getStreamingAssetsPath();
    static void setDefaultLanguage(const std::string& lang) { defaultLanguage = lang; }
    static const std::string& getDefaultLanguage() { return defaultLanguage; }
    // A fixed answer; neither the device nor defaultLanguage is consulted.
    static std::string GetDeviceLanguaje() { return "ES"; }
    static bool hasNotebooks();
    // Also false, with a warning in the log, when the id is not a plain file name.
    static bool hasNotebook(const std::string& notebookId);
    // The name is taken by value so that the coroutine owns it. A reference could outlive the
    // caller's string once the step is suspended.
    static eng::Step copyLocalizedMessagesToPersistentData(std::string name);
    // Copies only when no folder of that name exists in the data folder. Failures are logged and
    // do not reach the caller.
    static eng::Step copyNotebooksToPersistentData(std::string name);
    static eng::Step copyNotebooksToPersistentDataOld();
    // Uses GameState's currentNotebookCode and gives 1 to 6, or 0 with a log line when no unit
    // matches.
    static int getUnidadForCurrentCuaderno();
    // Gives 1 to 6 for ids ending in 01 to 30 and 0 for the rest, without logging.
    static int getUnidadForCuaderno(const std::string& cuadernoId);
    // Ends early if the sprite disappears. A sprite that is missing or already transparent costs
    // one frame.
    static eng::Step fadeOutSprite(eng::Ref<eng::Sprite> sprite, float time);
    static bool isWorkbookName(const std::string& name) { return name.size() == 6; }
    // Accepts every name, so it filters nothing out.
    static bool isSheetName(const std::string&) { return true; }
    static std::string getWorkbokPlistPath(const std::string& workbookId);
    static int getWorkBookVersion(const std::string& rutaCompletaPlist);
    static std::string HDfilename(const std::string& fileName);
    // The step ends one frame after playback starts, not when the sound is over. A source that is
    // already playing is stopped before it gets the new clip.
    static eng::Step LoadAudioFromPath(std::string audioPath, eng::Ref<eng::AudioSource> audio);
    static eng::Step waitForDelay(float delay);
    static bool showInstructions();
    // Calls save() right after the change, so a caller need not do it.
    static void setInstructionsShowingState(bool state);
    static std::string getLocalizedMessage(const std::string& keyBuscada);
    // Throws ContentError when the messages file cannot be loaded. An unknown key or a missing
    // language is only logged and gives an empty string.
    static std::string getLocalizedMessageAndroid(const std::string& keyBuscada);
    static bool IsSummer();
    static bool IsChristmas();

    // The app package's path inside "jar:file:" addresses.
    static constexpr const char* kPackagePath = "/pupitre.apk";
};
