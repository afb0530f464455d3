#pragma once
#include <engine/Behaviour.h>

#include <string>

// An overlay that closes itself.
class SplashScript : public eng::Behaviour {
    ENG_COMPONENT(SplashScript)
public:
    void close();
    const eng::HandlerTable& handlers() const override;
};

// The Android back key (Escape): held down, every GUI pass goes back to the main menu.
class ButtonController : public eng::Behaviour {
    ENG_COMPONENT(ButtonController)
public:
    void onGUI() override;
    void gotoBack();
    const eng::HandlerTable& handlers() const override;
};

// Grows the object a little while the pointer rests on it.
class OnMouseOverExample : public eng::Behaviour {
    ENG_COMPONENT(OnMouseOverExample)
public:
    void onPointerEnter() override;
    void onPointerLeave() override;
    void update() override;

private:
    bool over_ = false;
};

// The back button of a test screen.
class TestVideoZuthScript : public eng::Behaviour {
    ENG_COMPONENT(TestVideoZuthScript)
public:
    static constexpr const char* kTestBackScene = "TestVideoBack";
    void atrasScene();
    const eng::HandlerTable& handlers() const override;
};

class MoveMenu : public eng::Behaviour {
    ENG_COMPONENT(MoveMenu)
};

class CameraResolutionChecker : public eng::Behaviour {
    ENG_COMPONENT(CameraResolutionChecker)
};
