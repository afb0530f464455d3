#include "DemoFamilies.h"

#include <utility>

namespace demo {

namespace {

// The phone game's contacts, each greeting the child who calls.
const std::pair<const char*, const char*> kContacts[] = {
    {"Nuvi", "¡Hola! Soy Nuvi, el osito. ¡Qué bien que me llames! ¿Jugamos luego?"},
    {"Pelsa", "¡Hola! Soy Pelsa, la conejita. ¡Gracias por llamarme!"},
    {"Ravo", "¡Hola, hola! Soy Ravo, el zorro. ¡Me encanta hablar contigo!"},
    {"Bexo", "¡Croac! Soy Bexo, la rana. ¡Qué alegría oírte!"},
    {"Lumira", "¡Miau! Soy Lumira, la gatita. ¡Un beso muy grande!"},
};

// The bingo's letters, spoken the way a child hears them named.
const std::pair<const char*, const char*> kLetters[] = {
    {"A", "a"},     {"B", "be"},    {"C", "ce"},   {"D", "de"},   {"E", "e"},   {"F", "efe"},
    {"G", "ge"},    {"H", "hache"}, {"I", "i"},    {"J", "jota"}, {"K", "ka"},  {"L", "ele"},
    {"M", "eme"},   {"N", "ene"},   {"Ñ", "eñe"},  {"O", "o"},    {"P", "pe"},  {"Q", "cu"},
    {"R", "erre"},  {"S", "ese"},   {"T", "te"},   {"U", "u"},    {"V", "uve"}, {"W", "uve doble"},
    {"X", "equis"}, {"Y", "ye"},    {"Z", "zeta"},
};

// The bingo reads OGG files: spoken with espeak-ng, encoded with oggenc. Without them the WAV (or
// silence) is written under the same name; the player tells formats by their bytes.
void sayOgg(const std::string& phrase, const fs::path& target, const fs::path& work, int& standIns) {
    fs::create_directories(target.parent_path());
    fs::path wav = work / "letra.wav";
    bool spoken = onPath("espeak-ng") &&
                  run({"espeak-ng", "-v", "es", "-s", "120", "-p", "60", "-w", wav.string(), phrase});
    if (spoken && onPath("oggenc") && run({"oggenc", "-Q", "-q", "3", "-o", target.string(), wav.string()})) {
        fs::remove(wav);
        return;
    }
    ++standIns;
    if (spoken)
        fs::copy_file(wav, target, fs::copy_options::overwrite_existing);
    else
        writeBytes(target, silentMp3());
    fs::remove(wav);
}

} // namespace

void writeGameContent(const Output& out) {
    Voice voice(out.work / "juegos");
    for (auto& [name, phrase] : kContacts)
        voice.say(phrase, out.content / "AudiosAgenda" / (std::string(name) + ".mp3"));
    int standIns = 0;
    fs::create_directories(out.work);
    for (auto& [letter, spoken] : kLetters)
        sayOgg(spoken, out.content / "audios" / (std::string(letter) + ".ogg"), out.work, standIns);
    if (standIns) info(std::to_string(standIns) + " letter recordings written without OGG encoding");
}

} // namespace demo
