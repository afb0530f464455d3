#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A class-wide event: a list of handlers that every keyboard raises. A handler joined twice is
// called twice; an event with no handlers is not raised. Handlers joined or removed while the
// event is raised take effect from the next raise.
template <class... Args> class KeyboardEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id add(Handler h) {
        Id id = ++lastId_;
        auto next = std::make_shared<List>(*list_);
        next->push_back({id, std::move(h)});
        list_ = std::move(next);
        return id;
    }
    // Removing an id that is not joined does nothing.
    void remove(Id id) {
        auto next = std::make_shared<List>(*list_);
        std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
        list_ = std::move(next);
    }
    void raise(Args... args) const {
        auto list = list_; // a handler may join or leave while this runs
        for (auto& e : *list)
            e.fn(args...);
    }
    int size() const { return int(list_->size()); }
    void clear() { list_ = std::make_shared<List>(); }

private:
    struct Entry {
        Id id;
        Handler fn;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> list_ = std::make_shared<List>();
    Id lastId_ = 0;
};

// The five events of the on-screen keyboard.
struct KeyboardEvents {
    static KeyboardEvent<const std::string&> onKeyPressed;
    static KeyboardEvent<> onShow;
    static KeyboardEvent<> onHide;
    static KeyboardEvent<> onCompleteShow;
    static KeyboardEvent<> onCompleteHide;
};

// A listener's place in the five events; leaving drops every handler it joined. Copies start
// empty, so a cloned listener never removes its original's handlers.
class KeyboardListener {
public:
    KeyboardListener() = default;
    KeyboardListener(const KeyboardListener&) {}
    KeyboardListener& operator=(const KeyboardListener&) { return *this; }
    ~KeyboardListener() { leave(); }

    struct Handlers {
        std::function<void(const std::string&)> keyPressed;
        std::function<void()> show, hide, completeShow, completeHide;
    };
    // Joins the handlers given; joining again first leaves.
    void join(Handlers h);
    void leave();
    bool joined() const { return joined_; }

private:
    bool joined_ = false;
    int key_ = 0, show_ = 0, hide_ = 0, completeShow_ = 0, completeHide_ = 0;
};

// The keyboard's slide state and the taps outside its keys.
class KeyboardModel {
public:
    bool showing() const { return showing_; }
    bool moving() const { return moving_; }
    bool typing() const { return typing_; }

    // Starts the slide in and raises onShow; nothing while a slide runs or when the keyboard is in.
    bool show();
    // Starts the slide out and raises onHide; nothing while a slide runs or when the keyboard is out.
    bool hide();
    void completedShow();
    void completedHide();
    void backgroundClick() { typing_ = true; }
    // Toggles the keyboard unless a background tap came first (then only clears it).
    void layerClick();

private:
    bool showing_ = false, moving_ = false, typing_ = false;
};

// One key: a blocked key and a key whose press effect runs refuse presses.
struct KeyModel {
    std::string letter;
    bool blocked = false;
    bool pressed = false;
    // True when the key accepts the press (it then counts as pressed until released()).
    bool press() {
        if (blocked || pressed) return false;
        pressed = true;
        return true;
    }
    void released() { pressed = false; }
};

// A key accepted a press: raises onKeyPressed with the key's text; false when the key refused it.
bool pressKey(KeyModel& key);
