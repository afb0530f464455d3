#pragma once
#include "engine/Behaviour.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <memory>
#include <optional>
#include <string>

// The scale that fits a w x h picture into the box, keeping its shape; nothing for an empty picture or box.
std::optional<float> fitScale(eng::Vec2 box, int w, int h);
// Two numbers joined by "," ("120,80", "-3.5,2"), read with "." whatever the locale; throws
// ContentError naming the key otherwise.
eng::Vec2 parseNumberPair(const std::string& text, const std::string& file, const std::string& key);

// A photo frame of the my-images sheet: a tap opens the file picker and the chosen picture is shown
// fitted into the frame's box.
class InsertImageScript : public eng::Behaviour {
    ENG_COMPONENT(InsertImageScript)
public:
    static constexpr const char* kTitle = "Seleccione una foto";
    static constexpr const char* kConfirm = "Seleccionar";

    eng::Ref<eng::Sprite> imagen;
    eng::Vec2 yourSizeInPixels{0, 0};
    std::shared_ptr<eng::Texture> spriteData; // the picture shown, released when the next one comes

    void openImageDialog();
    void closeBrowser(std::optional<std::string> path);
    eng::Step drawPhoto(std::string directoryPath);

    // "imagen" (object path), "size" [w, h].
    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};
