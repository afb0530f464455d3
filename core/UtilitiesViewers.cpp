/*
 * Turns content names into file paths, copies packaged content into the data folder, reads
 * workbook versions and localized messages, and works out units, colours and seasons. The copy
 * functions and hasNotebook() pass names through contentFilePath() first, so a rejected name is
 * treated like a missing file. Malformed colours and versions throw ContentError, whereas an
 * unknown message key gives an empty string and an unmatched notebook code gives unit 0. The
 * functions in namespace detail let Utilities share the message lookup and the season dates.
 */
#include "UtilitiesViewers.h"

#include "ContentError.h"
#include "GameState.h"
#include "NotebooksController.h"
#include "StoredSettings.h"
#include "UtilitiesDetail.h"

#include <engine/Engine.h>
#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Plist.h>
#include <engine/Url.h>
#include <engine/Zip.h>

#include <charconv>
#include <ctime>
#include <limits>

namespace {

// Turns two hexadecimal digits into a channel from 0 to 1: "80" is 128, and 128 / 255 is about
// 0.502. The full text in hex is passed along only for the error message.
bool parseHexByte(std::string_view pair, float& out, const std::string& hex) {
    unsigned v = 0;
    auto [end, ec] = std::from_chars(pair.data(), pair.data() + pair.size(), v, 16);
    // from_chars stops at the first character it cannot use without reporting an error, so the end
    // must be compared too: "1g" would otherwise pass as 1.
    if (ec != std::errc() || end != pair.data() + pair.size())
        throw ContentError("colour", hex, "\"" + std::string(pair) + "\" is not a hexadecimal byte");
    out = float(v) / 255.f;
    return true;
}

void eraseAll(std::string& s, std::string_view what) {
    // Searches from the front again after each removal, so a match that the removal creates goes
    // as well: "00xx" becomes "0x" and then empty. The searched text must not be empty, or the
    // loop would never end.
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what))
        s.erase(at, what.size());
}

// Reads the last two characters as a number, so "C00017" gives 17. Codes shorter than two
// characters, or with an ending that is not a whole number, give nullopt.
std::optional<int> lastTwoDigits(const std::string& code) {
    if (code.size() < 2) return std::nullopt;
    int n = 0;
    const char* b = code.data() + code.size() - 2;
    auto [end, ec] = std::from_chars(b, code.data() + code.size(), n);
    if (ec != std::errc() || end != code.data() + code.size()) return std::nullopt;
    return n;
}

} // namespace

std::optional<std::string> UtilitiesViewers::contentFilePath(std::string_view folder, std::string_view name) {
    // The loader decodes percent escapes, so the name is checked as it will be opened too.
    if (!eng::Files::isPlainFileName(name) || !eng::Files::isPlainFileName(eng::percentDecode(name))) {
        eng::Log::warning("Nombre de fichero no valido en el contenido: \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    return eng::Files::join(folder, name);
}

std::string UtilitiesViewers::stringWithoutExtension(const std::string& strInput) {
    auto dot = strInput.rfind('.');
    // A dot in first place does not start an extension, so ".plist" comes back whole. Only the
    // last dot counts: "a.b.png" gives "a.b".
    if (dot == std::string::npos || dot == 0) return strInput;
    return strInput.substr(0, dot);
}

float UtilitiesViewers::getDesignResolutionWidth() {
    auto* e = eng::Engine::currentOrNull();
    if (!e || !e->activeScene())
        throw std::logic_error("getDesignResolutionWidth: no 2D camera on this screen");
    return e->activeScene()->designSize.x;
}

float UtilitiesViewers::getDesignResolutionHeight() {
    auto* e = eng::Engine::currentOrNull();
    if (!e || !e->activeScene())
        throw std::logic_error("getDesignResolutionHeight: no 2D camera on this screen");
    return e->activeScene()->designSize.y;
}

std::string UtilitiesViewers::getPersistentDataPath() {
    std::string path = eng::Files::dataDir();
    eng::Log::info("RutaLocal: " + path);
    return path;
}

std::string UtilitiesViewers::getPathToCuadernos() {
    return getPersistentDataPath();
}

bool UtilitiesViewers::cuadernosInStreamingAssets() {
    // Compares the paths as text, so the same folder spelled differently counts as another one.
    // The call also writes the "RutaLocal: " log line.
    return getPathToCuadernos() == eng::Files::contentDir() + "/Resources";
}

CardList UtilitiesViewers::getCardsForWorkBook(const Notebook& notebook) {
    eng::Log::info("Creando lista de fichas para el cuaderno: " + notebook.notebookID);
    CardList cards = cuadernosInStreamingAssets() ? NotebooksController::notebooksInWorkbooksAndroid(notebook)
                                                  : NotebooksController::notebooksInWorkbooks(notebook);
    for (auto& c : cards)
        c->available = true;
    return cards;
}

eng::Color UtilitiesViewers::hexToColor(const std::string& hex) {
    std::string clean = hex;
    // Both markers are removed wherever they stand, not just at the front, and the length is
    // tested only afterwards. "#FF8000" leaves six digits and gives red 1, green about 0.502, blue
    // 0 and alpha 1.
    eraseAll(clean, "0x");
    eraseAll(clean, "#");
    if (clean.size() < 6) throw ContentError("colour", hex, "fewer than six hexadecimal digits");
    eng::Color c;
    std::string_view v = clean;
    parseHexByte(v.substr(0, 2), c.r, hex);
    parseHexByte(v.substr(2, 2), c.g, hex);
    parseHexByte(v.substr(4, 2), c.b, hex);
    c.a = 1;
    // Alpha is read only when exactly eight digits remain. With seven, or more than eight, the
    // extra characters are ignored and alpha stays 1.
    if (clean.size() == 8) parseHexByte(v.substr(6, 2), c.a, hex);
    return c;
}

std::string UtilitiesViewers::getStreamingAssetsPath() {
    // kPackagePath begins with a slash of its own, so two slashes follow "jar:file:".
    std::string path = std::string("jar:file:/") + kPackagePath + "!/assets/Resources";
    eng::Log::info("RutaLocal: " + path);
    return path;
}

bool UtilitiesViewers::hasNotebooks() {
    // One folder matching "C*" is enough, whichever notebook it belongs to.
    return !eng::Files::listDirs(eng::Files::dataDir(), "C*").empty();
}

bool UtilitiesViewers::hasNotebook(const std::string& notebookId) {
    auto path = contentFilePath(eng::Files::dataDir(), notebookId);
    return path && eng::Files::isDirectory(*path);
}

eng::Step UtilitiesViewers::copyLocalizedMessagesToPersistentData(std::string name) {
    eng::Log::info("ESTAMOS EN copyNotebooksToPersistentData");
    auto source = contentFilePath(eng::Files::contentDir(), name);
    auto target = contentFilePath(eng::Files::dataDir(), name);
    if (source && target) {
        auto request = eng::load(*source);
        eng::Log::info("*****COPIAMOS  LOCALIZEDMESSAGES " + *source + ", a " + *target);
        // The target is written only after the request reports no error, so a failed read leaves
        // an existing file in the data folder as it was.
        if (request->error.empty() && eng::Files::writeAtomic(*target, request->bytes())) {
            eng::Log::info("*****HEMOS COPIADO  LOCALIZEDMESSAGES " +
                           std::to_string(request->bytes().size()) + " bytes");
        } else {
            eng::Log::error("No se ha podido copiar " + *source);
        }
        eng::Log::info("***** HA TERMINADO DE COPIAR  LOCALIZEDMESSAGES");
    }
    // The copying is done before this point, in one go. The wait gives the caller a step that
    // takes a frame, and as the only co_await it is also what makes the function a coroutine.
    co_await eng::nextFrame();
}

namespace {
// Copies a packaged file from the content folder's "Resources" into the data folder and unpacks it
// there when it is a zip; false when the copy failed.
bool copyPackaged(const std::string& name, bool unpack) {
    auto source = UtilitiesViewers::contentFilePath(eng::Files::contentDir() + "/Resources", name);
    auto target = UtilitiesViewers::contentFilePath(eng::Files::dataDir(), name);
    if (!source || !target) return false;
    auto request = eng::load("file://" + *source);
    eng::Log::info("*****COPIAMOS   " + *source + ", a " + *target);
    // The folder has to be there before the write into it, for instance on a first start.
    eng::Files::createDirectories(eng::Files::dataDir());
    if (!request->error.empty() || !eng::Files::writeAtomic(*target, request->bytes())) {
        eng::Log::error("No se ha podido copiar " + *source);
        return false;
    }
    eng::Log::info("*****HEMOS COPIADO   " + std::to_string(request->bytes().size()) + " bytes");
    // The result speaks only of the copy: a failed unpacking is logged and the function still
    // returns true.
    if (unpack) {
        std::string error;
        if (eng::Zip::extractAll(*target, eng::Files::dataDir(), error))
            eng::Log::info("*****HEMOS DESCOMPRIMIDO EN " + eng::Files::dataDir());
        else
            eng::Log::error("No se ha podido descomprimir " + *target + ": " + error);
    }
    return true;
}
} // namespace

eng::Step UtilitiesViewers::copyNotebooksToPersistentData(std::string name) {
    // The name decides about unpacking: ".zip" anywhere in it is enough.
    if (!hasNotebook(name)) copyPackaged(name, name.find(".zip") != std::string::npos);
    eng::Log::info("***** TIENE NOTEBOOKS");
    co_await eng::nextFrame();
}

eng::Step UtilitiesViewers::copyNotebooksToPersistentDataOld() {
    // The order of the conditions matters: nothing is copied when a notebook folder is present,
    // and the zip is deleted only after copyPackaged() has returned true.
    if (!hasNotebooks() && copyPackaged(kPackageName, true))
        std::remove(eng::Files::join(eng::Files::dataDir(), kPackageName).c_str());
    co_await eng::nextFrame();
}

int UtilitiesViewers::getUnidadForCurrentCuaderno() {
    // Six units of five notebooks each, found by halving ranges of ten. An ending of 17 fails the
    // first test, passes the second and, not being below 16, gives unit 4. Endings above 30 and
    // unreadable ones fall through to the log line and 0.
    auto n = lastTwoDigits(GameState::Instance().currentNotebookCode);
    if (n) {
        if (*n <= 10) return *n < 6 ? 1 : 2;
        if (*n <= 20) return *n < 16 ? 3 : 4;
        if (*n <= 30) return *n < 26 ? 5 : 6;
    }
    eng::Log::info("¡¡¡ATENCION. ESTO ES UN ERROR. NO SE HA ENCONTRADO LA UNIDAD PARA EL CUADERNO ACTUAL.");
    return 0;
}

int UtilitiesViewers::getUnidadForCuaderno(const std::string& cuadernoId) {
    auto n = lastTwoDigits(cuadernoId);
    if (!n || *n < 1 || *n > 30) return 0;
    // Subtracting 1 first keeps multiples of five in the unit they close: 5 gives 4 / 5 + 1 = 1, 6
    // gives 2 and 30 gives 6.
    return (*n - 1) / 5 + 1;
}

std::string UtilitiesViewers::getWorkbokPlistPath(const std::string& workbookId) {
    // The id is used for both the folder and the file, so "C00001" ends in "/C00001/C00001.plist".
    return eng::Files::dataDir() + "/" + workbookId + "/" + workbookId + ".plist";
}

int UtilitiesViewers::getWorkBookVersion(const std::string& rutaCompletaPlist) {
    auto root = eng::plist::parseFile(rutaCompletaPlist);
    const auto& v = root.at("version");
    eng::Log::info("*************** Nuevo parseador: " + v.text());
    // The version may be stored as a number or as text. The number is compared with the int limits
    // while still 64 bits wide, because after the cast an overflow could no longer be seen.
    if (v.isInt()) {
        std::int64_t n = v.asInt();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            throw ContentError(rutaCompletaPlist, "version", std::to_string(n) + " is out of range");
        return int(n);
    }
    std::string t = v.text();
    int n = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The whole text must be consumed: "3.1" stops at the dot and throws instead of giving 3.
    // Empty text and values too large for int are caught through ec.
    if (ec != std::errc() || end != t.data() + t.size())
        throw ContentError(rutaCompletaPlist, "version", "\"" + t + "\" is not a whole number");
    return n;
}

std::string UtilitiesViewers::HDfilename(const std::string& fileName) {
    std::string out = fileName;
    out.insert(out.size() >= 4 ? out.size() - 4 : 0, "@2x");
    return out;
}

eng::Step UtilitiesViewers::waitForDelay(float delay) {
    co_await eng::seconds(delay);
}

bool UtilitiesViewers::showInstructions() {
    auto v = storedSettings().get(kKeyShowInstructions);
    // With nothing stored the answer is true, so instructions are shown until they are switched
    // off. Otherwise only the exact text "1", as stored by setInstructionsShowingState(true),
    // counts as on.
    return !v || *v == "1";
}

void UtilitiesViewers::setInstructionsShowingState(bool state) {
    storedSettings().setInt(kKeyShowInstructions, state ? 1 : 0);
    storedSettings().save();
}

namespace {
// The first "Messages" entry whose "key" matches gives its text in the active language.
std::string lookUpMessage(const eng::plist::Dict& root, const std::string& key, bool quoted) {
    for (const auto& entry : root.at("Messages").asArray()) {
        const auto& dict = entry.asDict();
        if (dict.at("key").asString() != key) continue;
        const auto* text = dict.find(GameState::Instance().activeUserLanguaje);
        // A matching key without the active language ends the search here; later entries with the
        // same key are not tried.
        if (!text) {
            eng::Log::info("ATENCION!!! Esto es un error: No existe el mensaje con key " + key +
                           " localizado al idioma actual.");
            return "";
        }
        return text->text();
    }
    eng::Log::info(quoted ? "ATENCION!!! Esto es un error: No existe el mensaje con key '" + key + "'"
                          : "ATENCION!!! Esto es un error: No existe el mensaje con key " + key);
    return "";
}
} // namespace

std::string UtilitiesViewers::getLocalizedMessage(const std::string& keyBuscada) {
    return getLocalizedMessageAndroid(keyBuscada);
}

std::string UtilitiesViewers::getLocalizedMessageAndroid(const std::string& keyBuscada) {
    std::string url = getPathToCuadernos() + "/" + kLocalizedMessagesFile;
    auto request = eng::load(url);
    if (!request->error.empty()) throw ContentError(url, "", request->error);
    return lookUpMessage(eng::plist::parse(request->text(), url), keyBuscada, false);
}

namespace detail {
// lookUpMessage() is local to this source file, so Utilities reaches it through this function.
std::string lookUpLocalizedMessage(const eng::plist::Dict& root, const std::string& key, bool quoted) {
    return lookUpMessage(root, key, quoted);
}
} // namespace detail

namespace {
std::time_t localMidnight(int year, int month, int day) {
    // tm counts years from 1900 and months from 0, so 21 June 2024 is stored as 124, 5 and 21.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    // A value of -1 lets mktime work out whether daylight saving applies on that date. A fixed 0
    // could move a summer midnight by an hour.
    t.tm_isdst = -1;
    return std::mktime(&t);
}
int currentYear(std::time_t now) {
    std::tm t{};
    localtime_r(&now, &t);
    return t.tm_year + 1900;
}
std::string dateText(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    // The format needs 19 characters and the terminator for a four-digit year, so 32 leaves room.
    char buf[32];
    std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &t);
    return buf;
}
bool between(std::time_t now, std::time_t from, std::time_t to, const char* fromLabel, const char* toLabel,
             const char* yes) {
    eng::Log::info("Ahora: " + dateText(now));
    eng::Log::info(std::string(fromLabel) + dateText(from));
    eng::Log::info(std::string(toLabel) + dateText(to));
    // Both ends are excluded: midnight itself on the first day is still outside, one second later
    // is inside.
    bool in = now > from && now < to;
    if (in) eng::Log::info(yes);
    return in;
}
} // namespace

namespace detail {
bool isSummerAt(std::time_t now) {
    int y = currentYear(now);
    // The end is the midnight that begins 15 September, so 14 September is the last full day.
    return between(now, localMidnight(y, 6, 21), localMidnight(y, 9, 15),
                   "Inicio verano: ", "Fin verano: ", "Estamos en verano.");
}
bool isChristmasAt(std::time_t now) {
    int y = currentYear(now);
    return between(now, localMidnight(y, 12, 1), localMidnight(y + 1, 1, 7),
                   "Inicio navidad: ", "Fin navidad: ", "Estamos en navidad.");
}
} // namespace detail

bool UtilitiesViewers::IsSummer() {
    return detail::isSummerAt(std::time(nullptr));
}
bool UtilitiesViewers::IsChristmas() {
    return detail::isChristmasAt(std::time(nullptr));
}
