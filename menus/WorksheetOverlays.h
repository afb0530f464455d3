#pragma once
#include <engine/Behaviour.h>
#include <engine/Math.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class TextMesh;
class Sprite;
class ScrollArea;
} // namespace eng

// One resource of a page as its button shows it.
struct ResourceEntry {
    std::string entry; // as listed, blanks kept
    std::string label;
    std::string url;
    int sprite = 16; // 17 for a "pdf"
};

// The page's "orientacion" split at ","; entries without a point or that are no bare file name are
// logged and left out.
std::vector<ResourceEntry> resourceEntries(std::string_view orientacion, int page, int unit);

// Hands a content address to the desktop's document or video viewer, properly percent-encoded.
// Returns the address opened, or "" when it names no local file. The same address asked again within
// kReopenDelay seconds is not opened a second time.
constexpr float kReopenDelay = 1.0f;
std::string openInViewer(const std::string& url);

// A resource button of the browser's resources overlay.
class ResourcesGoScript : public eng::Behaviour {
    ENG_COMPONENT(ResourcesGoScript)
public:
    std::string url;
    void goTo();
    const eng::HandlerTable& handlers() const override;
};

// The information overlay: the page's information picture in a white frame.
class InfoScreenScript : public eng::Behaviour {
    ENG_COMPONENT(InfoScreenScript)
public:
    static constexpr float kScale = 0.75f;
    static constexpr float kFrameMargin = 40;

    eng::Ref<eng::Sprite> placeholder;
    std::string urlInfo;
    eng::Ref<eng::Sprite> fondoBlanco;

    void onEnable() override;
    eng::Step updateImage();
    void close();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};

// One worksheet thumbnail: its page's small picture, and the browser on that page when tapped.
class PlaceHolderScripd : public eng::Behaviour {
    ENG_COMPONENT(PlaceHolderScripd)
public:
    eng::Ref<eng::TextMesh> numero;
    eng::Ref<eng::Sprite> favorite;
    eng::Ref<eng::Sprite> imgen;
    // A thumbnail larger than the frame of its tile is shown reduced to fit it.
    static constexpr eng::Vec2 kDrawnSize{200, 150};

    eng::Step showImage();
    void goToFicha();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// The worksheet thumbnails of the unit, four a row in a scroll area. Only the rows in or near the
// frame exist: they are made as they scroll in and let go once far out, so a unit of any length
// opens as fast as a short one.
class FichasSelectorScript : public eng::Behaviour {
    ENG_COMPONENT(FichasSelectorScript)
public:
    static constexpr int kPerRow = 4;
    static constexpr float kStepX = 230, kStepY = 200;
    static constexpr float kBelowMiddle = 120; // the page number under a thumbnail

    eng::Ref<eng::GameObject> placeholder;
    eng::Ref<eng::ScrollArea> scroll;
    std::vector<eng::Ref<eng::GameObject>> thumbnails; // one a page, empty while out of reach
    int pages = 0;

    void start() override;
    void update() override;
    int builtCount() const;

    void load(const eng::Json& d, eng::LoadContext& ctx) override;

private:
    void layOut();
    eng::GameObject* makeThumbnail(int page);
    eng::Vec3 first_;  // page 1's place in the content (or the screen without a scroll area)
    float above_ = 81; // half the thumbnail's frame
    float frameTop_ = 0, frameBottom_ = 0;
};
