// Writes the demo content the app starts on: the notebook tree of the data folder, the card atlases and
// narrations of the content folder and, when asked, the packaged database.
//
//   pupitre-demo --out DIR [--database FILE]
//   pupitre-demo --menus-art assets/Atlases   (the menus' packaged atlases)
//
// DIR/content and DIR/data are replaced whole, so a run never leaves files of an older one behind.

#include "DemoCards.h"
#include "DemoMenus.h"

#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
    demo::fs::path out, database, menusArt;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--menus-art") && i + 1 < argc)
            menusArt = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--database") && i + 1 < argc)
            database = argv[++i];
        else
            demo::fail(std::string("unknown argument ") + argv[i] +
                       " (usage: pupitre-demo --out DIR [--database FILE])");
    }
    if (!menusArt.empty()) {
        // The menus' atlases are packaged assets, made once and kept in the tree.
        if (SDL_Init(0) != 0) demo::fail(std::string("SDL does not start: ") + SDL_GetError());
        demo::writeMenusArt(menusArt);
        SDL_Quit();
        return 0;
    }
    if (out.empty()) demo::fail("usage: pupitre-demo --out DIR [--database FILE]");
    if (SDL_Init(0) != 0) demo::fail(std::string("SDL does not start: ") + SDL_GetError());

    // Built beside the final folders and swapped in at the end, so a failed run leaves the old content.
    demo::Output next{out / "content.new", out / "data.new", out / "work"};
    std::error_code ec;
    demo::fs::remove_all(next.content, ec);
    demo::fs::remove_all(next.data, ec);
    demo::fs::create_directories(next.content);
    demo::fs::create_directories(next.data);
    demo::writeDemo(next);
    for (const char* name : {"content", "data"}) {
        demo::fs::remove_all(out / name, ec);
        demo::fs::rename(out / (std::string(name) + ".new"), out / name);
    }
    demo::fs::remove_all(next.work, ec);
    if (!database.empty()) {
        demo::writeDatabase(database);
        demo::info("packaged database written to " + database.string());
    }
    demo::info("demo content in " + out.string());
    SDL_Quit();
    return 0;
}
