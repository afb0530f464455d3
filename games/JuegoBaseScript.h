#pragma once
#include <core/FollowedFinger.h>

#include <engine/Behaviour.h>
#include <engine/Math.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Sprite;
class ScrollArea;
class AudioSource;
class AudioClip;
class Collider;
} // namespace eng

// How a game moves its progress bar and star over N rounds.
enum class Progreso {
    Exacto,    // star x = done * S - 155 with the game's single-precision step S
    Calculado, // star x = (323 / N) * done - 155, worked out at run time
    Redondeado // star x = done * K - 155 in whole numbers, K = 323 / N rounded down
};

// The frame every mini-game controller carries: instruction box, timed rounds, the progress bar
// with its star, the success splash, the way back, touch polling, the dragged copy, the scrolling
// strip and the clearing of spawned copies. Every reference is set in the screen data.
class JuegoBaseScript : public eng::Behaviour {
public:
    static constexpr float kStarStart = -155.f;
    static constexpr float kStarTravel = 323.f;
    static constexpr float kSplashWait = 0.75f;
    static constexpr const char* kMenuScene = "JuegosSelectorScene";

    eng::Ref<eng::GameObject> info;
    eng::Ref<eng::GameObject> existo;
    eng::Ref<eng::Sprite> barrita;
    eng::Ref<eng::GameObject> estrella;
    int index = 0;
    eng::Ref<eng::GameObject> objTocado;
    eng::Ref<eng::ScrollArea> scroll;
    eng::Ref<eng::GameObject> btnMas;
    eng::Ref<eng::GameObject> btnMenos;

    // The instruction box's texts and narration, set on the box when it opens.
    std::string infoTitulo;
    std::string infoTexto;
    std::shared_ptr<eng::AudioClip> infoNarracion;

    // Draws a whole number in [lo, hi): the engine's seeded source unless a test sets another.
    using Sorteo = std::function<int(int lo, int hiExclusive)>;
    static int sortear(int lo, int hiExclusive);
    static void setSorteo(Sorteo s);

    // Swaps each item i with an item j drawn from i <= j < n.
    template <class T> static void shuffle(std::vector<T>& v) {
        for (int i = 0; i < int(v.size()); ++i)
            std::swap(v[size_t(i)], v[size_t(sortear(i, int(v.size())))]);
    }
    template <class T, size_t N> static void shuffle(std::array<T, N>& a) {
        for (int i = 0; i < int(N); ++i)
            std::swap(a[size_t(i)], a[size_t(sortear(i, int(N)))]);
    }

    // The star's x after `done` of `rounds` rounds; the single-precision steps of the exact variant.
    static float starX(Progreso p, int done, int rounds);
    static float exactStep(int rounds);
    // Bar width done / rounds and the star at its place; the end puts the bar full.
    void setProgress(Progreso p, int done, int rounds);
    void setProgressEnd(Progreso p, int rounds);
    void setBar(float width);
    void setStarX(float x);

    // The level of the games that have levels: activeUserUnit 1 or 2, anything else plays as 3.
    static int nivel();

    // A whole number read from a sprite name or a text; anything else reads as 0 and is logged.
    static int toInt(std::string_view text);
    // The sprite name of an object's sprite, or "".
    static std::string spriteNameOf(const eng::GameObject* o);

    void showInfo();
    void hideInfo();
    void goBack();
    void goAtras() { goBack(); }
    // Starts the success splash on `existo` as a step of this controller.
    void startExito();
    // End step, bar first: full bar, star at (index + 1) * s3 - 155, 0.75 s, the splash.
    eng::Step callSplashBarFirst(float s3 = 107.666664f);
    // End step, wait first: 0.75 s, then `before` (clearing, end values), then the splash.
    eng::Step callSplashWaitFirst(std::function<void()> before = {});

    // The followed finger (see FollowedFinger; a mouse press gives began then moved, its release ended),
    // each phase handed to HandleTouch with its world point.
    void pollTouches();
    using TouchFn = std::function<void(int touchFingerId, eng::Vec3 touchPosition, int touchPhase)>;
    static void pollTouches(FollowedFinger& finger, const FollowedFinger::Holding& holding,
                            const TouchFn& handle);
    virtual void HandleTouch(int touchFingerId, eng::Vec3 touchPosition, int touchPhase) {}
    // Whether the followed finger carries a piece: while it does, other fingers are ignored.
    virtual bool carrying() const { return dragShown(); }

    // The dragged copy: takes the item's picture (and colour) on began; follows at z -3; on ended
    // reports whether it was shown and hides it.
    bool dragBegin(const eng::GameObject* item, bool copyColour = false, bool evenIfShown = false);
    void dragMove(eng::Vec3 at);
    bool dragEnd();
    bool dragShown() const;

    // Shows the strip's arrows by its value; picks only between x 98 and 900.
    void updateScrollArrows();
    static bool insideStrip(float x) { return x > 98.f && x < 900.f; }

    // Loads a recording through the URL loader into `clip` (empty when it fails, logged). Each poll
    // waits a frame, so a load never holds the frame loop; "cargando" is logged per poll.
    static eng::Step cargarGrabacion(std::string url, std::shared_ptr<eng::AudioClip>& clip);

    // Destroys every active object of that name ("prefab(Clone)"); returns how many.
    static int clearClones(const std::string& name);

    // Whether the object's collider holds the point.
    static bool hits(const eng::GameObject* o, eng::Vec3 point);

    // Re-points handles and lists of handles into a copied tree (see eng::remapRef).
    template <class... R> static void remapAll(const eng::CloneMap& map, R&... refs) {
        (remapOne(map, refs), ...);
    }

    // A round takes answers only while it is shown and not yet judged: closed before the first round
    // is set up, from the answer that judged it until the next round is set up, and while a judging
    // button (check) runs. Input that finds it closed counts nothing.
    bool rondaAbierta() const { return ronda_ == Ronda::Abierta; }
    // Shown: open, or held by a judging button.
    bool rondaMostrada() const { return ronda_ != Ronda::Cerrada; }
    // The round just set up is shown.
    void abrirRonda() { ronda_ = Ronda::Abierta; }
    // The round is judged won (or lost for good): false when it was already closed, and the answer
    // counts nothing.
    bool cerrarRonda();
    // A judging button begins: false unless the round is open. soltarRonda opens it again after a
    // wrong answer.
    bool juzgarRonda();
    void soltarRonda();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

protected:
    JuegoBaseScript() = default;
    JuegoBaseScript(const JuegoBaseScript&) = default;

    template <class T> static void remapOne(const eng::CloneMap& map, eng::Ref<T>& r) {
        eng::remapRef(r, map);
    }
    template <class T> static void remapOne(const eng::CloneMap& map, std::vector<eng::Ref<T>>& list) {
        for (auto& r : list)
            eng::remapRef(r, map);
    }
    // Plays an audio source of the screen when it is set.
    static void play(const eng::Ref<eng::AudioSource>& source);

private:
    void keepBackOverInfo();
    enum class Ronda { Cerrada, Abierta, Juzgando };
    Ronda ronda_ = Ronda::Cerrada;
    FollowedFinger finger_;
};

// Scopes a scripted random source for tests.
class SorteoFijo {
public:
    explicit SorteoFijo(JuegoBaseScript::Sorteo s) { JuegoBaseScript::setSorteo(std::move(s)); }
    ~SorteoFijo() { JuegoBaseScript::setSorteo({}); }
    SorteoFijo(const SorteoFijo&) = delete;
    SorteoFijo& operator=(const SorteoFijo&) = delete;
};
