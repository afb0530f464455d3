#pragma once
#include "DemoCards.h"
#include "DemoImage.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// The pieces every demo card is made of: the word table, pictures, the card being written and its
// element entries.
namespace demo {

// Every card screen is laid out for this camera size (design units, y up, origin at the lower left).
constexpr int kDesignW = 1024, kDesignH = 768;

struct Word {
    const char* key;    // sprite and sound file stem
    const char* label;  // what the child reads (upper case)
    const char* spoken; // what the narration says
    const char* emoji;
    int colour;
};

const Word& word(const std::string& key);
std::string num(double v);
Dict es(const std::string& text);
Array strings(std::initializer_list<std::string> items);

// Pictures.
Image tile(Painter& p, const Word& w, int size);
Image badge(Painter& p, const Word& w, int size);
// A drop zone: a soft rounded panel with the place's picture.
Image zone(Painter& p, const Word& w, int width, int height, bool filled = false);
Image textTile(Painter& p, const std::string& text, int width, int height, int colour);
Image letterCell(int size, bool selected);
Image cardBack(Painter& p, int size);
// A friendly landscape: sky, two clouds and a green hill.
Image background(int variant);
Image thumbnail(Painter& p, const std::string& emoji, const std::string& title, int colour);

struct Sound {
    std::string file, phrase;
};

// One card as it is written: header texts, root keys, pages, pictures and sounds.
struct Card {
    std::string notebook, id, type, title, task, thumbEmoji;
    int colour = 0;
    Dict rootKeys;           // flags and per-type keys
    std::vector<Dict> pages; // page dictionaries, in order
    Dict general;            // the card-wide page
    AtlasBuilder atlas;
    std::vector<Sound> dataSounds;      // element sounds, beside the card's property list
    std::vector<Sound> contentSounds;   // narrations, under Resources/<notebook>/<card>/
    std::set<std::string> pictureNames; // every picture the property list names

    Card(std::string nb, std::string cardId, std::string cardType, std::string cardTitle,
         std::string cardTask, std::string emoji, int col)
        : notebook(std::move(nb)), id(std::move(cardId)), type(std::move(cardType)),
          title(std::move(cardTitle)), task(std::move(cardTask)), thumbEmoji(std::move(emoji)), colour(col) {
        general.add("numPage", "General");
        general.add("ContainerElements", Array{});
    }

    Dict& page() { return pages.back(); }
    Dict& newPage() {
        Dict d;
        d.add("numPage", std::to_string(pages.size() + 1));
        pages.push_back(std::move(d));
        return pages.back();
    }
    // Adds an element entry to an array of the current page (made on first use).
    void add(const std::string& array, Dict element) { addTo(page(), array, std::move(element)); }
    static void addTo(Dict& page, const std::string& array, Dict element) {
        Dict rebuilt;
        bool found = false;
        for (const auto& [key, value] : page) {
            if (key == array) {
                Array items = value.asArray();
                items.emplace_back(std::move(element));
                rebuilt.add(key, std::move(items));
                found = true;
            } else {
                rebuilt.add(key, value);
            }
        }
        if (!found) rebuilt.add(array, Array{Value(std::move(element))});
        page = std::move(rebuilt);
    }

    std::string picture(const std::string& name, const std::function<Image()>& make) {
        if (!atlas.has(name)) atlas.add(name, make());
        pictureNames.insert(name);
        return name + ".png";
    }
    std::string dataSound(const Word& w) {
        std::string file = std::string(w.key) + ".mp3";
        dataSounds.push_back({file, w.spoken});
        return file;
    }
};

// Element entries.
void place(Dict& d, double x, double y, int z);
Dict staticElement(Card& c, Painter& p, const std::string& key, double x, double y, int size,
                   bool withLabel = true);
Dict touchable(Card& c, Painter& p, const std::string& key, const std::string& id, double x, double y,
               int size, bool withLabel = true);
Dict draggable(Card& c, Painter& p, const std::string& key, const std::string& containerId, double x,
               double y);
Dict container(Card& c, Painter& p, const std::string& key, const std::string& id, double x, double y,
               bool substitution);
Dict position(Card& c, double x, double y);
Dict button(Card& c, Painter& p, const std::string& key, const std::string& action, const std::string& value,
            double x, double y);
// An objective speaks from the package's content folder, so its sound goes there.
Dict objective(Card& c, Painter& p, const std::string& key, std::initializer_list<std::string> ids, double x,
               double y, int size);
Dict cell(Card& c, int size, double x, double y, bool withSelected = true);

// A card of one page with one picture.
Card simpleCard(Painter& p, const char* nb, const char* id, const char* type, const char* title,
                const char* task, const char* emoji, int colour, const char* pictureKey);

// The selection, drag, ordering, counting, differences, paint and free cards.
std::vector<Card> activityCards(Painter& p);

} // namespace demo
