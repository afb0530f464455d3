#pragma once
#include <engine/Behaviour.h>

#include <memory>
#include <string>

namespace eng {
class TextMesh;
class AudioSource;
class AudioClip;
} // namespace eng

// The instruction box of the cards and mini-games. It owns GameState.gamePaused while shown: show()
// sets it at once, hide() clears it 0.8 s after the close starts. A close is accepted only once the
// box is fully shown (0.5 s after show started). The visible panel is the child "Box".
class InfoBoxScript : public eng::Behaviour {
    ENG_COMPONENT(InfoBoxScript)
public:
    static constexpr float kShownAfter = 0.5f;
    static constexpr float kReleaseAfter = 0.8f;
    static constexpr float kNarrationDelay = 0.5f;

    eng::Ref<eng::TextMesh> txtTitle;
    eng::Ref<eng::TextMesh> txtDescription;
    eng::Ref<eng::GameObject> sprLayerBackground;
    eng::Ref<eng::AudioSource> audioSourceInfoBox;
    eng::Ref<eng::AudioSource> audioInstruccionesFicha;
    std::shared_ptr<eng::AudioClip> audioShow;
    std::shared_ptr<eng::AudioClip> audioHide;
    bool outside = false;
    float timeIn = 0.3f;
    float timeOut = 0.2f;
    bool clicked = false;

    void setTitle(const std::string& text);
    void setDescription(const std::string& text);
    void setTitleNarration(const std::string& text);
    eng::Step show();
    void showInfoBox();
    eng::Step hide();
    eng::Step playInfoShow();
    void playInfoHide();
    // Tap handler bound by screen data. Spent only when hide() accepts the close; show() renews it.
    void click(eng::GameObject* item);

    // Whether hide() would accept a close now.
    bool canClose() const;

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    void onEnable() override;
    const eng::HandlerTable& handlers() const override;

private:
    eng::GameObject* box() const;
    bool shrunk_ = false;
};

// A simpler panel with a title, a text and an animated removal; nothing shows it.
class PauseBoxScript : public eng::Behaviour {
    ENG_COMPONENT(PauseBoxScript)
public:
    eng::Ref<eng::TextMesh> txtTitle;
    eng::Ref<eng::TextMesh> txtDescription;
    eng::Ref<eng::GameObject> sprBackground;

    void setTitle(const std::string& text);
    void setDescription(const std::string& text);
    eng::Step hide();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};
