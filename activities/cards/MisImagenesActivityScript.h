#pragma once
#include "engine/Behaviour.h"
#include "engine/Plist.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <memory>

// The my-images sheet: a worksheet background with photo frames and text fields laid over it.
class MIsImagenesActivityScript : public eng::Behaviour {
    ENG_COMPONENT(MIsImagenesActivityScript)
public:
    static constexpr std::size_t kMaxEntries = 100; // frames, and text fields, a sheet can lay out
    std::shared_ptr<const eng::plist::Dict> hsPlist;
    eng::Ref<eng::Sprite> fondo;
    eng::Ref<eng::GameObject> info; // carries the instruction box
    eng::Ref<eng::GameObject> anyadirPrefab;
    eng::Ref<eng::GameObject> textoPrefab;
    eng::Ref<eng::GameObject> exito;
    std::shared_ptr<eng::Texture> spriteData; // the background picture

    void start() override;
    eng::Step showImage();
    void atrasFicha();
    void goToMainView();
    void showInfoBox();
    void hideInfoBox();
    void showExitoSplash();

    // "fondo", "info", "anyadirPrefab", "textoPrefab", "exito" (object paths).
    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    std::string folder() const;
    void makeFrames();
    void makeTextFields();
};
