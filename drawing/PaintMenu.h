#pragma once
#include "engine/Behaviour.h"
#include "engine/Command.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>
#include <vector>

enum class typeGrosor { fino = 0, medio = 1, goldo = 2 };
enum class typeTool { pencil = 0, rotu = 1, wax = 2, stickers = 3, backgrounds = 4, eraser = 5 };

// The picture shown on one display tile, built from a texture once and then only re-pointed.
struct TileCollection {
    std::string name;
    std::shared_ptr<eng::Texture> texture;
    bool premultipliedAlpha = false;
};

// The tool, tip and colour state that both paint-tool panels keep, and the commands each choice sends to
// the painter. The two panels differ only where the virtual hooks say.
class PaintMenuBase : public eng::Behaviour, public eng::CommandTarget {
public:
    static constexpr eng::Color kBlack{0, 0, 0, 1};

    std::vector<eng::Ref<eng::Sprite>> drawTiles;
    int NUMTILES = 1;
    int lastTool = 0;
    bool initialite = false;
    typeGrosor grosor = typeGrosor::medio;
    typeTool currentTool = typeTool::rotu;
    eng::Color currentColor = kBlack;
    std::vector<std::shared_ptr<TileCollection>> spriteDataArray;

    void awake() override;
    void start() override;

    void initTool();
    void Click_btnRotu();
    void Click_btnPencil();
    void Click_btnWax();
    void Click_btnEraser();
    void Click_BigEraser();
    void Click_SmallEraser();
    void Click_btnSticker();
    void Click_btnBg();
    void Click_Clear();
    void selectSmallTip();
    void selectMediumTip();
    void selectBigTip();
    void selectSmallTipPen();
    void selectMediumTipPen();
    void selectBigTipPen();
    void selectSmallTipWax();
    void selectMediumTipWax();
    void selectBigTipWax();
    void selectColor(eng::Color c);
    void selectPencilColor(eng::Color c);
    void selectWaxColor(eng::Color c);
    void selectPencil();
    void UpdateTile(int index, std::shared_ptr<eng::Texture> texture);

    // "UpdateTile" with a numbered texture.
    bool command(const std::string& name, const eng::CommandArg& arg) override;
    const eng::HandlerTable& handlers() const override;

    // The object the commands go to.
    virtual eng::GameObject* painterObject() const = 0;
    // Whether the thin tip was chosen last; one flag for all panels of a kind, kept across screens.
    virtual bool& puntaFina() = 0;

protected:
    void send(const std::string& command, const eng::CommandArg& arg = {});
    void tip(typeGrosor g, const char* command);
    static const char* tipCommand(typeGrosor g);
    static const char* waxCommand(typeGrosor g);
    // The pen family's width commands.
    virtual const char* penCommand(typeGrosor g) const { return tipCommand(g); }
    virtual bool setsToolOnInit() const { return false; }
    virtual int lastSetupTile() const { return 3; }
    // A tile entry was made for a texture; 99 and clean-up are the tracing controller's.
    virtual void collectionBuilt(TileCollection&) {}
    virtual bool resetIndex(int index) { return false; }
    void loadMenu(const eng::Json& d, eng::LoadContext& ctx);
    void remapMenu(const eng::CloneMap& map);
};

// The paint menu beside a paintable page.
class ControllerPaintMenu : public PaintMenuBase {
    ENG_COMPONENT(ControllerPaintMenu)
public:
    static bool sharedPuntaFina;
    eng::Ref<eng::GameObject> Painter;

    eng::GameObject* painterObject() const override { return Painter.get(); }
    bool& puntaFina() override { return sharedPuntaFina; }
    // "Painter" (object path), "drawTiles" (sprite paths), "NUMTILES".
    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
};

// The tracing card's paint controller: the menu's twin, with pencil widths for the pen family, undo, a
// drawing switch and a fresh painter.
class TrazoController : public PaintMenuBase {
    ENG_COMPONENT(TrazoController)
public:
    static bool sharedPuntaFina;
    eng::Ref<eng::GameObject> currentPainter;
    std::vector<eng::Ref<eng::GameObject>> listPainters;
    std::vector<std::string> spriteCollectionsList;

    void start() override;
    void UnDo();
    void ShowDraw();
    void canDraw(bool on);
    void addNewPainter();

    eng::GameObject* painterObject() const override { return currentPainter.get(); }
    bool& puntaFina() override { return sharedPuntaFina; }
    // "currentPainter" (object path), "drawTiles", "NUMTILES".
    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    bool command(const std::string& name, const eng::CommandArg& arg) override;
    const eng::HandlerTable& handlers() const override;

protected:
    const char* penCommand(typeGrosor g) const override;
    bool setsToolOnInit() const override { return true; }
    int lastSetupTile() const override { return 1; }
    void collectionBuilt(TileCollection& c) override;
    bool resetIndex(int index) override;

private:
    std::vector<std::weak_ptr<TileCollection>> built_;
};
