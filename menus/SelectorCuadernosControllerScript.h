#pragma once
#include <core/Card.h>
#include <core/Notebook.h>

#include <engine/Behaviour.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class TextMesh;
class ScrollArea;
} // namespace eng

// The card grid of a notebook: four tiles a row in a scrollable area.
class SelectorCuadernosControllerScript : public eng::Behaviour {
    ENG_COMPONENT(SelectorCuadernosControllerScript)
public:
    static constexpr int kFirstX = 190, kStepX = 216, kPerRow = 4;
    static constexpr float kFirstY = 571, kRowHeight = 250, kBottomMargin = 16;

    eng::Ref<eng::GameObject> placeholder; // tile template with a CardItemController
    eng::Ref<eng::TextMesh> title;
    // A slot per card laid out, by tile number; null where the tile is not made (tiles exist only near the
    // scroll frame).
    std::vector<eng::Ref<eng::GameObject>> placeholderArray;
    std::string notebookPlist, cardPlist, plistNotebookName;
    std::shared_ptr<Notebook> currentNotebook;
    eng::Ref<eng::ScrollArea> manualScrollableArea;

    void start() override;
    void update() override;
    void atras();
    eng::Step createTiles();
    int builtCount() const;

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    // The cards' folder names in one buffer: a notebook of hundreds of cards keeps a few bytes a card.
    class FolderNames {
    public:
        void assign(const std::vector<std::string>& names);
        size_t size() const { return ends_.size(); }
        std::string_view operator[](size_t i) const;

    private:
        std::string text_;
        std::vector<uint32_t> ends_;
    };
    struct Laid {
        uint32_t name;   // in names_
        eng::Vec3 local; // in the scroll content
    };
    FolderNames names_;
    std::vector<Laid> laid_;
    float tileHeight_ = kRowHeight;

    eng::GameObject* tileParent() const;
    eng::GameObject* makeTile(size_t k, std::shared_ptr<Card> card, const eng::Vec3* world);
    // How far the tile at `local` lies out of the scroll frame (negative inside); 0 without a frame.
    float outOfFrame(const eng::Vec3& local) const;
    void layOut();
    eng::Step showTile(eng::Ref<eng::GameObject> tile);
};

// The notebooks of the data folder as tiles, one per notebook.
class SelectorTrimestreScript : public eng::Behaviour {
    ENG_COMPONENT(SelectorTrimestreScript)
public:
    static constexpr float kStepX = 300;

    eng::Ref<eng::GameObject> placeholder; // tile template with a NotebookItemController
    std::vector<eng::Ref<eng::GameObject>> tiles;

    void start() override;
    eng::Step createTiles();
    void load(const eng::Json& d, eng::LoadContext& ctx) override;
};

// Reads the notebook list when it has not been read; bad content is logged.
void ensureNotebooksRead();
