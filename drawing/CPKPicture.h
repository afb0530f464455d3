#pragma once
#include "drawing/PixelCanvas.h"

#include <engine/Behaviour.h>
#include <engine/Math.h>

#include <memory>
#include <string>

namespace eng {
class Texture;
class MeshRenderer;
} // namespace eng

enum class CPKColouringType { FILL = 0, DRAW = 1 };

// A colouring picture: a tap floods a region bounded by the lines (the new colour fades in), or a held
// pointer paints round dabs. Sits on an object with the children "Back", "Lines" and "Border"; the
// object's scale is the picture's size in world units, turned half a turn so that pixel (0, 0) lies
// at its lower left.
class CPKPicture : public eng::Behaviour {
    ENG_COMPONENT(CPKPicture)
public:
    // Settings, followed every frame.
    std::shared_ptr<eng::Texture> picture;
    CPKColouringType type = CPKColouringType::DRAW;
    eng::Color backgroundColor{1, 1, 1, 1};
    eng::Color brushColor{0, 1, 0, 1};
    eng::Color borderColor{0.5f, 0.5f, 0.5f, 1};
    float borderSize = 0.2f;
    int brushSize = 4;
    float fillSpeed = 0.5f;
    bool setLines = true;

    void LoadPicture(std::shared_ptr<eng::Texture> newPicture);
    void Clear();
    void ClearDraw();
    void ClearFill();
    // Fill layer 1 with the drawing and the lines laid over it.
    std::shared_ptr<eng::Texture> texture() const;
    bool loaded() const { return loaded_; }

    // A tap or a dab at a point in the picture's own units (from its lower left, world axes).
    bool Fill(eng::Vec2 point);
    void Draw(eng::Vec2 point);

    bool isValid() const { return valid_; }
    bool inFill() const { return inFill_; }
    int backBuffer() const { return backBuffer_; }
    const paint::PixelBuffer& fillPixels() const { return fill_; }
    const paint::PixelBuffer& drawPixels() const { return draw_; }
    eng::GameObject* layer() const { return cLayer_.get(); }
    eng::GameObject* drawLayer() const { return bd_.get(); }
    eng::GameObject* fillLayer(int n) const { return (n == 1 ? bb1_ : bb2_).get(); }
    const paint::BrushStamp& stamp() const { return stamp_; }

    // "picture" (file under the content or assets folder), "colouringType" ("FILL" / "DRAW" or 0 / 1), the
    // colours, "borderSize", "brushSize", "fillSpeed", "setLines".
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void start() override;
    void update() override;

private:
    void fillLayers();
    void setBackBuffer();
    void swapBackBuffer();
    eng::Vec2 toPixel(eng::Vec2 point) const;
    void handleInput();
    static eng::MeshRenderer* quadOf(eng::GameObject* o);

    eng::Ref<eng::GameObject> cLayer_, back_, lines_, border_, bb1_, bb2_, bd_;
    int backBuffer_ = 1;
    bool valid_ = false, hasPrevious_ = false;
    eng::Vec2 previousPoint_;
    eng::Color backGroundColor_{1, 1, 1, 1}, brushColorBuilt_{1, 1, 1, 1};
    int brushSizeBuilt_ = 4;
    paint::PixelBuffer fill_, draw_, lineDrawing_;
    paint::BrushStamp stamp_;
    bool loaded_ = true;
    int texWidth_ = 0, texHeight_ = 0;
    CPKColouringType type_ = CPKColouringType::DRAW;
    std::shared_ptr<eng::Texture> picture_;
    bool inFill_ = false;
    float fillTime_ = 0;
};

// The buttons of a colouring screen: fill or draw mode, the brush colour and a fresh start.
class CPKPictureControls : public eng::Behaviour {
    ENG_COMPONENT(CPKPictureControls)
public:
    eng::Ref<CPKPicture> picture;

    void useFill();
    void useDraw();
    void clearPicture();
    void colorRed();
    void colorBlue();
    void colorGreen();
    void colorYellow();
    void colorOrange();
    void colorPink();

    // "picture" (path of the object with the colouring picture).
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void brush(uint32_t rgb);
};
