/*
 * Sets up a card on disk and in GameState so that a test can open it as the program would.
 * TempCard makes its own folder tree, has writeCardAtlas draw the pictures, writes the property
 * list and then fills the GameState singleton. As that state is shared, a second TempCard replaces
 * the first one's card there, and the destructor removes only the folders.
 */
#pragma once
#include "core/Card.h"
#include "core/GameState.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

struct AtlasSprite {
    std::string name;
    int w, h;
};

// A card atlas of plain pictures side by side, in the atlas data text format.
inline void writeCardAtlas(const fs::path& dir, const std::vector<AtlasSprite>& sprites, eng::Color fill) {
    // The sheet is as wide as all the pictures together and as high as the tallest. Sprites of
    // 40x40 and 80x60 give a sheet of 120x60, with the second one written as "s 40 0 80 60".
    int w = 0, h = 0;
    for (auto& sp : sprites)
        w += sp.w, h = std::max(h, sp.h);
    eng::Texture t(w, h);
    t.fill(fill);
    t.savePNG((dir / "atlas.png").string());
    std::string text = "w " + std::to_string(w) + "\nh " + std::to_string(h) + "\n~\n";
    int x = 0;
    for (auto& sp : sprites) {
        text += "n " + sp.name + "\ns " + std::to_string(x) + " 0 " + std::to_string(sp.w) + " " +
                std::to_string(sp.h) + "\n~\n";
        x += sp.w;
    }
    eng::Files::writeAtomic((dir / "atlas.bytes").string(), text);
}

// One card in temporary content and data folders (its atlas and property list), stored in GameState
// as a card tile stores it. The folders go with the object.
class TempCard {
public:
    TempCard(const std::string& prefix, const std::string& notebook, const std::string& cardName,
             const std::string& type, const std::string& plistText, const std::vector<AtlasSprite>& sprites,
             eng::Color fill) {
        static int serial = 0;
        // The process id keeps parallel test runs apart and the serial number separates objects
        // within one run. The folder is still cleared first, since an earlier process may have had
        // the same id.
        root = fs::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(root);
        content = root / "content";
        data = root / "data";
        // For notebook N0001 and card C1 the atlas goes to content/Resources/N0001/C1 and the list
        // to data/N0001/C1/C1.plist.
        fs::path atlasDir = content / "Resources" / notebook / cardName;
        cardDir = data / notebook / cardName;
        fs::create_directories(atlasDir);
        fs::create_directories(cardDir);
        writeCardAtlas(atlasDir, sprites, fill);
        eng::Files::writeAtomic((cardDir / (cardName + ".plist")).string(), plistText);

        eng::Log::setEcho(false);
        // The reset comes before the assignments so that they are made on a fresh state.
        GameState::resetForTests();
        auto& gs = GameState::Instance();
        gs.activeUserLanguaje = "ES";
        gs.currentNotebookCode = notebook;
        gs.activeUserLesson = -1;
        card = std::make_shared<Card>();
        card->folderName = cardName;
        card->folderLocation = cardDir.string();
        card->type = type;
        gs.currentCard = card;
    }
    ~TempCard() {
        std::error_code ec;
        // The overload with an error code reports a failed removal through ec instead of throwing,
        // which a destructor must not do.
        fs::remove_all(root, ec);
    }
    // A copy would remove the same folders a second time, while the other object still uses them.
    TempCard(const TempCard&) = delete;
    TempCard& operator=(const TempCard&) = delete;

    fs::path root, content, data, cardDir;
    std::shared_ptr<Card> card;
};

} // namespace testsupport
