/*
 * Builds throwaway content and data folders, starts a headless engine on them, and lets tests
 * press buttons and read what came out. A test makes a TempDir, fills it with the file writers,
 * and passes the paths to makeEngine before it opens a screen. The document and painter recorders
 * write to static lists, which makeEngine empties together with the process-wide GameState and
 * notebook list, so a test reads them before it makes its next engine. Buttons are pressed through
 * send, which runs a handler by name; the caller then runs the frames that carry out the change.
 */
#pragma once
#include <activities/cards/Register.h>
#include <activities/words/Register.h>
#include <core/GameState.h>
#include <core/NotebooksController.h>
#include <core/Register.h>
#include <menus/Register.h>
#include <menus/ScreenNames.h>
#include <viewer/Register.h>

#include <engine/Behaviour.h>
#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Platform.h>
#include <engine/Setup.h>
#include <engine/Texture.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace menustest {

namespace fs = std::filesystem;
inline const std::string kAssets = PUPITRE_SOURCE_DIR "/assets";

// Owns one folder and deletes the whole tree when it goes out of scope, so it has to be declared
// before the engine that uses the folder.
class TempDir {
public:
    TempDir() {
        // The process id separates test programs running at once and the counter separates folders
        // within one: process 1234 gets menus-test-1234-1, then menus-test-1234-2.
        static int n = 0;
        path_ = (fs::temp_directory_path() /
                 ("menus-test-" + std::to_string(::getpid()) + "-" + std::to_string(++n)))
                    .string();
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The assertion returns from this helper and not from the test, which goes on after the failure is
// recorded.
inline void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(eng::Files::writeAtomic(path, text)) << path;
}

// A property list as the content writes it: 141 characters of header, then the root dictionary.
inline std::string plist(const std::string& body) {
    std::string head1 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    std::string head2 = "<!DOCTYPE plist SYSTEM \"plist.dtd\">";
    // 38 characters, a line break and 102 more make 141, so the 35 characters of the document type
    // get 67 blanks and the plist tag starts at offset 141.
    head2.resize(141 - head1.size() - 1, ' ');
    return head1 + "\n" + head2 + "<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}
// Text goes in unescaped, so neither key nor value may hold an ampersand or a less-than sign.
inline std::string str(const std::string& k, const std::string& v) {
    return "<key>" + k + "</key><string>" + v + "</string>\n";
}
inline std::string num(const std::string& k, int v) {
    return "<key>" + k + "</key><integer>" + std::to_string(v) + "</integer>\n";
}
inline std::string dict(const std::string& k, const std::string& body) {
    return "<key>" + k + "</key><dict>\n" + body + "</dict>\n";
}

// A plain picture file (PNG bytes; the loader reads them whatever the name says).
inline void writePicture(const std::string& path, int w, int h, eng::Color c = {0.8f, 0.3f, 0.2f, 1}) {
    fs::create_directories(fs::path(path).parent_path());
    eng::Texture t(w, h);
    t.fill(c);
    ASSERT_TRUE(t.savePNG(path)) << path;
}

// A notebook of the data folder with minimal cards (type, Spanish title, thumbnail name).
struct CardDef {
    std::string id, type, title;
};
inline void writeNotebook(const std::string& data, const std::string& code, const std::string& title,
                          const std::vector<CardDef>& cards) {
    // Folder and file share their name at both levels: data/C00001/C00001.plist for the notebook,
    // data/C00001/C00001F02/C00001F02.plist for a card.
    writeFile(data + "/" + code + "/" + code + ".plist",
              plist(str("Miniatura", "miniatura.png") + dict("Titulo", str("ES", title))));
    for (auto& c : cards)
        writeFile(data + "/" + code + "/" + c.id + "/" + c.id + ".plist",
                  plist(dict("Cabecera", str("Tipo", c.type) + dict("Titulo", str("ES", c.title)) +
                                             str("Miniatura", "miniatura.png"))));
}

// Documents and quitting, recorded instead of done.
class RecordingPlatform : public eng::DesktopPlatform {
public:
    // Static, because eng::Platform takes over the instance and a test has no pointer to it.
    static inline std::vector<std::string> opened;
    static inline int quits = 0;
    bool openDocument(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
    void quit() override { ++quits; }
};

// Painter and paint-menu commands, recorded by name.
class CommandRecorder : public eng::Behaviour {
    ENG_COMPONENT(CommandRecorder)
public:
    // Shared by recorders on different objects, so their commands stand in one list in the order
    // they came.
    static inline std::vector<std::string> commands;
    void stopDrawing() { commands.push_back("stopDrawing"); }
    void canDrawDrawing() { commands.push_back("canDrawDrawing"); }
    void clear() { commands.push_back("Click_Clear"); }
    const eng::HandlerTable& handlers() const override {
        // Extends the table of Behaviour, so its handlers stay available; built once, on the first
        // call.
        static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                                  .on("stopDrawing", &CommandRecorder::stopDrawing)
                                  .on("canDrawDrawing", &CommandRecorder::canDrawDrawing)
                                  .on("Click_Clear", &CommandRecorder::clear);
        return t;
    }
};

// A headless engine with every component up to the menus, the packaged screens, and the given folders.
// Screens of the registry that have no data file yet open as empty stand-ins when `standIns` is set.
inline std::unique_ptr<eng::Engine> makeEngine(const std::string& content, const std::string& data,
                                               bool standIns = true, const std::string& assets = kAssets) {
    eng::Log::setEcho(false);
    auto e =
        eng::createEngine({.headless = true, .assetsDir = assets, .contentDir = content, .dataDir = data});
    e->drawEnabled = false;
    registerCoreComponents(*e);
    registerViewerComponents(*e);
    registerWordsComponents(*e);
    registerCardsComponents(*e);
    registerMenusComponents(*e);
    if (standIns)
        for (auto& s : screens::all()) {
            std::string name(s.name);
            // The isBuilt check keeps a packaged screen from being replaced by an empty one.
            if (!screens::isBuilt(name)) e->registerSceneBuilder(name, [](eng::Engine&, eng::Scene&) {});
        }
    GameState::resetForTests();
    auto& gs = GameState::Instance();
    gs.activeUserLanguaje = "ES";
    gs.activeUserAge = 3;
    gs.activeUserTrimestre = 3;
    gs.activeUserUnit = 1;
    gs.activeUserLesson = -1;
    // The list and its flag live as long as the process; left alone, a test could get the
    // notebooks of an earlier test's folder.
    NotebooksController::notebookList.clear();
    NotebooksController::notebookListRead = false;
    eng::Platform::set(std::make_unique<RecordingPlatform>());
    RecordingPlatform::opened.clear();
    RecordingPlatform::quits = 0;
    CommandRecorder::commands.clear();
    return e;
}

// Calls a handler on a screen object by name, as a button would.
inline void send(eng::Engine& e, const std::string& object, const std::string& handler) {
    auto* o = e.find(object);
    ASSERT_NE(o, nullptr) << object;
    ASSERT_TRUE(o->sendMessage(handler)) << object << "." << handler;
}

} // namespace menustest
