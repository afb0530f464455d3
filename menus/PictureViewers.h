#pragma once
#include <engine/Behaviour.h>
#include <engine/Plist.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Sprite;
class TextMesh;
class AudioSource;
} // namespace eng

// The unit's pictograms: a grid of small pictures, an enlarged view with caption and recorded word.
class PictogramasScript : public eng::Behaviour {
    ENG_COMPONENT(PictogramasScript)
public:
    static constexpr float kOriginX = 170, kOriginY = 529, kStep = 123;
    static constexpr int kPerRow = 6;
    static constexpr int kMaxPictograms = 500;
    // The room the enlarged view's panel leaves right of and above its picture's corner, under the close
    // button: a larger picture is shown reduced to fit it.
    static constexpr eng::Vec2 kEnlargedBox{390, 410};
    static constexpr int kSoundOffSprite = 30, kSoundOnSprite = 23;

    eng::Ref<eng::GameObject> prefabPicto;
    std::vector<eng::Ref<eng::GameObject>> prefabLetrPicto;
    eng::Ref<eng::AudioSource> sonido;
    eng::Ref<eng::Sprite> mostrarLetraImagen;
    eng::Ref<eng::TextMesh> mostrarLetraTexto;
    eng::Ref<eng::GameObject> mostrarLetra;
    eng::Ref<eng::Sprite> soundButton;
    std::optional<eng::plist::Dict> hsPlist;
    bool soundActive = true;

    void start() override;
    eng::Step paint();
    eng::Step showImage(std::string imageName);
    void toogleSound();
    void closeImage();

    static std::string folder(); // SA + "/unidad" + U + "/picto/"
    // "picto_01" -> "audio_01"
    static std::string audioKey(const std::string& imageName);

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    std::string entry(const std::string& key) const; // "" (logged) when missing
};

class PictoImageScript : public eng::Behaviour {
    ENG_COMPONENT(PictoImageScript)
public:
    eng::Ref<PictogramasScript> parent;
    std::string imageName;
    eng::Ref<eng::Sprite> imagen;

    void openImage();
    eng::Step showImage();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// The alphabet picture dictionary shared by all levels.
class DiccionarioVisualScript : public eng::Behaviour {
    ENG_COMPONENT(DiccionarioVisualScript)
public:
    static constexpr float kLetterX = 92, kLetterY = 432, kLetterStepX = 74, kLetterStepY = 61;
    static constexpr float kPictureX = 490, kPictureY = 461, kPictureStepX = 198, kPictureStepY = 179;
    static constexpr int kMaxPictures = 500; // of one letter

    eng::Ref<eng::GameObject> prefabLetra, letraGrande;
    std::vector<eng::Ref<eng::GameObject>> prefabLetraList;
    eng::Ref<eng::GameObject> prefabImagen, mostrarLetra;
    eng::Ref<eng::AudioSource> letraAudio;
    eng::Ref<eng::Sprite> mostrarLetraImagen;
    eng::Ref<eng::TextMesh> mostrarLetraTexto;
    std::optional<eng::plist::Dict> hsPlist, hsPlist2;

    static const std::vector<std::string>& alphabet();
    static std::string upper(const std::string& entry); // "n2" -> "N2"
    static std::string pictureName(const std::string& entry, int n);

    void start() override;
    void goLetra(const std::string& letra);
    void desselectAll();
    eng::Step showImage(std::string imageName);
    void closeImage();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};

class letraPrefab : public eng::Behaviour {
    ENG_COMPONENT(letraPrefab)
public:
    eng::Ref<eng::GameObject> fondoletra;
    std::string letra;
    eng::Ref<DiccionarioVisualScript> parent;

    void selected();
    void updateLetra();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

class ImageLetraScript : public eng::Behaviour {
    ENG_COMPONENT(ImageLetraScript)
public:
    eng::Ref<DiccionarioVisualScript> parent;
    std::string imageName;

    void openImage();
    const eng::HandlerTable& handlers() const override;
};

// Loads a recording and plays it on the source; a missing or undecodable file is logged and skipped.
eng::Step playRecording(std::string url, eng::Ref<eng::AudioSource> source);
