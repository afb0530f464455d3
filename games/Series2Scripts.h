/*
 * Splits the game between Series2Script, which owns the rounds and sounds, and SerieBoard, which
 * owns the touches, places and model of one board. The numbered subclasses supply only board(),
 * from which start picks the picture prefix, the words and the layout. Calls go upwards: a board
 * holds parent and tells it about right drops, wrong drops and the win.
 */
#pragma once
#include "games/JuegoBaseScript.h"

// The series boards game: five boards, each repeating its model twice.
class Series2Script : public JuegoBaseScript {
    ENG_COMPONENT(Series2Script)
public:
    std::vector<eng::Ref<eng::GameObject>> paginas;
    eng::Ref<eng::AudioSource> soundAcierto, soundFallo;
    std::vector<std::string> imagenes;

    void start() override;
    eng::Step showNewTarget();
    eng::Step callSplash() { return callSplashBarFirst(64.6f); }
    // A board won: the next round step.
    void boardWon();
    void playRight() { play(soundAcierto); }
    void playWrong() { play(soundFallo); }

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// One board: its pieces, its places, its model columns. Polls the touches while its page is shown.
class SerieBoard : public JuegoBaseScript {
public:
    eng::Ref<eng::GameObject> patron1, patron2, patron3;
    // sitios is matched by position with the expected pictures. mod1 to mod3 are the model
    // columns, indexed by line, except that a one-line board keeps its whole model in mod1.
    std::vector<eng::Ref<eng::GameObject>> sitios, mod1, mod2, mod3;
    eng::Ref<Series2Script> parent;
    // Places filled since start; the board is won at six.
    int tocados = 0;

    void start() override;
    void update() override { pollTouches(); }
    void HandleTouch(int touchFingerId, eng::Vec3 touchPosition, int touchPhase) override;

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;

protected:
    SerieBoard() = default;
    SerieBoard(const SerieBoard&) = default;
    // From 1 to 5. Boards 3 and 5 have one line, the others two.
    virtual int board() const = 0;

private:
    // Set at the first win, so a board object calls boardWon once.
    bool won_ = false;
};

class SerieController1Script : public SerieBoard {
    ENG_COMPONENT(SerieController1Script)
protected:
    int board() const override { return 1; }
};
class SerieController2Script : public SerieBoard {
    ENG_COMPONENT(SerieController2Script)
protected:
    int board() const override { return 2; }
};
class SerieController3Script : public SerieBoard {
    ENG_COMPONENT(SerieController3Script)
protected:
    int board() const override { return 3; }
};
class SerieController4Script : public SerieBoard {
    ENG_COMPONENT(SerieController4Script)
protected:
    int board() const override { return 4; }
};
class SerieController5Script : public SerieBoard {
    ENG_COMPONENT(SerieController5Script)
protected:
    int board() const override { return 5; }
};
