#pragma once
#include <core/Notebook.h>

#include <engine/Behaviour.h>

#include <memory>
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
    std::vector<eng::Ref<eng::GameObject>> placeholderArray;
    std::string notebookPlist, cardPlist, plistNotebookName;
    std::shared_ptr<Notebook> currentNotebook;
    eng::Ref<eng::ScrollArea> manualScrollableArea;

    void start() override;
    void atras();
    eng::Step createTiles();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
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
