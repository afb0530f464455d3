/*
 * Extends ElementScript with what a button needs: its description, two audio sources, the press
 * bounce and the reactions to a release. The caller sets eButton and then calls showButton;
 * releases arrive through handlers().
 */
#pragma once
#include "viewer/ElementScript.h"

namespace eng {
class AudioSource;
}

// A button element, and the press bounce with click sound that other screens borrow.
class ButtonScript : public ElementScript {
    ENG_COMPONENT(ButtonScript)
public:
    static constexpr const char* kActionBackward = "Backward";
    static constexpr const char* kActionForward = "Forward";
    static constexpr const char* kActionValueDraggable = "arrastrable";
    static constexpr const char* kActionValuePage = "pagina";
    static constexpr const char* audioClipClick = "audios/Click2";

    eng::Ref<ViewerController> viewerController;
    eng::Ref<eng::AudioSource> audioSourceButton;
    // True from the start of effectScale until unBlockAfterDelay ends. Only effectScale tests it,
    // so a release still goes through while it is set.
    bool blocked = false;
    eng::Ref<eng::AudioSource> audioSourceClick;
    // Shared with whoever else holds the description; null until it is assigned.
    std::shared_ptr<ElementButton> eButton;

    void showButton();
    void showLabel();
    void onRelease();
    void effectScale(eng::GameObject* item, bool withSound);
    void playSoundClick();
    void playSound(const std::string& soundName);
    // Plays the element's own sound in the active language, unlike the overload above, which uses
    // the click source.
    void playSound();
    eng::Step loadSoundAndPlay();
    void setBlocked(bool value) { blocked = value; }
    bool getBlocked() const { return blocked; }
    eng::Step unBlockAfterDelay(float delay);
    void showSubstitutionImage();
    void hideSubstitutionImage(eng::GameObject* gameObject);
    // Empty on purpose of the table: the name is registered in handlers(), so content can refer to
    // it and nothing happens.
    void onReleaseLibre() {}
    void onReleaseSelectPaint();
    void onReleaseArrastre();
    void onReleaseSeleccionObjetivos();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};
