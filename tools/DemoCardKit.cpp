/*
 * Draws the demo pictures in code and builds the dictionaries that describe the elements on a card
 * screen. An element builder asks the card for a picture by name, sets position and layer, lists
 * the sound it mentions, if it has one, and returns the dictionary. The caller then puts that
 * dictionary into an array of the current page, so a page has to be opened first. Pictures and
 * sounds gather in the shared Card: a picture is drawn at once when the atlas lacks its name,
 * while a sound is merely listed with the phrase to speak.
 */
#include "DemoCardKit.h"

#include <cmath>

namespace demo {

namespace {

// The last column is an index handed to palette(). Keys become part of file and atlas names and
// stay free of accents, while labels carry them: pajaro against PÁJARO. Keys have to be unique,
// because the lookup stops at the first match.
const Word kWords[] = {
    {"sol", "SOL", "el sol", "☀️", 2},
    {"luna", "LUNA", "la luna", "🌙", 5},
    {"estrella", "ESTRELLA", "la estrella", "⭐", 2},
    {"gato", "GATO", "el gato", "🐱", 1},
    {"perro", "PERRO", "el perro", "🐶", 1},
    {"pato", "PATO", "el pato", "🦆", 3},
    {"oso", "OSO", "el oso", "🐻", 1},
    {"pez", "PEZ", "el pez", "🐟", 4},
    {"pajaro", "PÁJARO", "el pájaro", "🐦", 4},
    {"abeja", "ABEJA", "la abeja", "🐝", 2},
    {"arbol", "ÁRBOL", "el árbol", "🌳", 3},
    {"flor", "FLOR", "la flor", "🌷", 6},
    {"casa", "CASA", "la casa", "🏠", 0},
    {"mar", "MAR", "el mar", "🌊", 4},
    {"bosque", "BOSQUE", "el bosque", "🌲", 3},
    {"margarita", "MARGARITA", "la margarita", "🌼", 2},
    {"nu", "ÑU", "el ñu", "🦬", 1},
    {"nube", "NUBE", "la nube", "☁️", 4},
    {"arcoiris", "ARCOÍRIS", "el arcoíris", "🌈", 5},
    {"manzana", "MANZANA", "la manzana", "🍎", 0},
    {"tortuga", "TORTUGA", "la tortuga", "🐢", 3},
    {"coche", "COCHE", "el coche", "🚗", 0},
    {"pelota", "PELOTA", "la pelota", "⚽", 7},
    {"lapiz", "LÁPIZ", "el lápiz", "✏️", 2},
    {"lupa", "LUPA", "la lupa", "🔍", 4},
    {"altavoz", "ESCUCHA", "escucha", "🔊", 5},
    {"flecha", "SIGUIENTE", "siguiente", "➡️", 3},
    {"platano", "PLÁTANO", "el plátano", "🍌", 2},
    {"fresa", "FRESA", "la fresa", "🍓", 0},
    {"cerdo", "CERDO", "el cerdo", "🐷", 6},
    {"vaca", "VACA", "la vaca", "🐮", 7},
    {"raton", "RATÓN", "el ratón", "🐭", 5},
    {"pina", "PIÑA", "la piña", "🍍", 2},
    {"pincel", "PINCEL", "el pincel", "🖌️", 5},
    {"corazon", "CORAZÓN", "el corazón", "❤️", 0},
    {"mariposa", "MARIPOSA", "la mariposa", "🦋", 5},
    {"caracol", "CARACOL", "el caracol", "🐌", 1},
    {"queso", "QUESO", "el queso", "🧀", 2},
};

} // namespace

// Scans the table and returns a reference into static storage, so callers can hold it or capture
// it in a drawing lambda. An unknown key ends in fail() with no return after it, so the lookup
// counts on fail() not coming back.
const Word& word(const std::string& key) {
    for (const Word& w : kWords)
        if (key == w.key) return w;
    fail("no demo word " + key);
}

std::string num(double v) {
    // Whole values print without a decimal point, 560 rather than 560.000000. They must fit in a
    // long for the cast to hold.
    if (v == std::floor(v)) return std::to_string(long(v));
    std::string s = std::to_string(v);
    // to_string writes six decimals, so 212.5 arrives as 212.500000. Its last character other than
    // 0 is at index 4, and cutting from index 5 leaves 212.5.
    s.erase(s.find_last_not_of('0') + 1);
    return s;
}

// Wraps a text under its language key. Labels, solutions and touch sound file names all take this
// form in the entries below.
Dict es(const std::string& text) {
    Dict d;
    d.add("ES", text);
    return d;
}

Array strings(std::initializer_list<std::string> items) {
    Array a;
    for (const auto& s : items)
        a.emplace_back(s);
    return a;
}

// ---- pictures ----------------------------------------------------------------------------------------

Image tile(Painter& p, const Word& w, int size) {
    Image img(size, size);
    Rgba c = palette(w.colour);
    // Painted from back to front, so the order matters. At size 150 the shadow runs from y = 5 to
    // 149 and the panel from 3 to 145, which leaves 4 pixels of shadow showing below the panel.
    img.fillRoundRect(3, 5, size - 6.f, size - 6.f, size * 0.2f, Rgba{0, 0, 0, 50});
    img.fillRoundRect(3, 3, size - 6.f, size - 8.f, size * 0.2f, lighter(c, 0.78f));
    // The border is 4% of the size but at least 4 pixels: size 88 gives 3.52 and is raised to 4,
    // size 200 gives 8.
    img.strokeRoundRect(3, 3, size - 6.f, size - 8.f, size * 0.2f, std::max(4.f, size * 0.04f), c);
    p.drawEmoji(img, w.emoji, w.label, size / 2.f, size / 2.f - 2, size * 0.68f);
    return img;
}

Image badge(Painter& p, const Word& w, int size) {
    Image img(size, size);
    Rgba c = palette(w.colour);
    img.fillCircle(size / 2.f, size / 2.f + 3, size / 2.f - 3, Rgba{0, 0, 0, 45});
    img.fillCircle(size / 2.f, size / 2.f, size / 2.f - 3, Rgba{255, 255, 255, 255});
    // This disc is smaller than the white one by 5% of the size, at least 4 pixels, so a white
    // ring stays visible around it: 11 pixels at size 220.
    img.fillCircle(size / 2.f, size / 2.f, size / 2.f - 3 - std::max(4.f, size * 0.05f), lighter(c, 0.85f));
    p.drawEmoji(img, w.emoji, w.label, size / 2.f, size / 2.f, size * 0.66f);
    return img;
}

// A drop zone: a soft rounded panel with the place's picture.
Image zone(Painter& p, const Word& w, int width, int height, bool filled) {
    Image img(width, height);
    Rgba c = palette(w.colour);
    // Both states share their size and outline, so the filled picture can replace the empty one
    // without a shift.
    img.fillRoundRect(4, 4, width - 8.f, height - 8.f, 36,
                      filled ? lighter(c, 0.55f) : Rgba{255, 255, 255, 190});
    img.strokeRoundRect(4, 4, width - 8.f, height - 8.f, 36, 8, c);
    p.drawEmoji(img, w.emoji, w.label, width / 2.f, height / 2.f, std::min(width, height) * 0.6f);
    if (filled) {
        Word star = word("estrella");
        p.drawEmoji(img, star.emoji, star.label, width - 40.f, 40.f, 56);
    }
    return img;
}

Image textTile(Painter& p, const std::string& text, int width, int height, int colour) {
    Image img(width, height);
    Rgba c = palette(colour);
    // Corner radius and text size follow the height alone, so tiles of one height look alike
    // whatever their width.
    img.fillRoundRect(3, 5, width - 6.f, height - 6.f, height * 0.3f, Rgba{0, 0, 0, 50});
    img.fillRoundRect(3, 3, width - 6.f, height - 8.f, height * 0.3f, c);
    p.drawText(img, text, width / 2.f, height / 2.f - 2, int(height * 0.5f), width - 24.f,
               Rgba{255, 255, 255, 255}, 3, Rgba{60, 60, 60, 255});
    return img;
}

Image letterCell(int size, bool selected) {
    Image img(size, size);
    // The selected state changes the two colours and nothing else, so both pictures cover exactly
    // the same area.
    img.fillRoundRect(2, 2, size - 4.f, size - 4.f, size * 0.18f,
                      selected ? Rgba{255, 228, 92, 255} : Rgba{255, 255, 255, 255});
    img.strokeRoundRect(2, 2, size - 4.f, size - 4.f, size * 0.18f, 4,
                        selected ? Rgba{255, 150, 0, 255} : Rgba{80, 160, 230, 255});
    return img;
}

Image cardBack(Painter& p, int size) {
    Image img(size, size);
    // Shadow and panel use the same geometry as tile(), so a back and a face of equal size line
    // up.
    img.fillRoundRect(3, 5, size - 6.f, size - 6.f, size * 0.2f, Rgba{0, 0, 0, 50});
    img.fillRoundRect(3, 3, size - 6.f, size - 8.f, size * 0.2f, Rgba{150, 100, 235, 255});
    // The height loses 26 and not 24 because the panel is 2 pixels shorter than it is wide. At
    // size 150 the frame ends at y = 136 and the panel at 145, the same 9 pixels as on the other
    // sides.
    img.strokeRoundRect(12, 12, size - 24.f, size - 26.f, size * 0.14f, 5, Rgba{255, 214, 10, 255});
    p.drawText(img, "?", size / 2.f, size / 2.f, int(size * 0.55f), size - 20.f, Rgba{255, 255, 255, 255}, 3,
               Rgba{90, 50, 170, 255});
    return img;
}

// A friendly landscape: sky, two clouds and a green hill.
Image background(int variant) {
    static const Rgba skies[][2] = {
        {{120, 200, 255, 255}, {225, 246, 255, 255}},
        {{255, 200, 140, 255}, {255, 242, 220, 255}},
        {{170, 150, 255, 255}, {235, 228, 255, 255}},
        {{110, 220, 210, 255}, {225, 255, 248, 255}},
    };
    // Callers pass a card colour, which may exceed the four skies, so it wraps: 5 picks the second
    // one. The variant must not be negative, since the remainder would then index before the
    // table.
    const auto& sky = skies[variant % 4];
    Image img(kDesignW, kDesignH);
    img.verticalGradient(sky[0], sky[1]);
    Rgba cloud{255, 255, 255, 230};
    for (auto [x, y] : {std::pair{180.f, 150.f}, std::pair{760.f, 110.f}}) {
        img.fillEllipse(x, y, 70, 34, cloud);
        img.fillEllipse(x + 50, y - 18, 50, 34, cloud);
        img.fillEllipse(x - 45, y + 4, 40, 24, cloud);
    }
    // The hill centres lie below the 768 pixel image, so just their tops show: 860 - 260 puts the
    // first crest at y = 600, and 900 - 280 the second at 620.
    img.fillEllipse(260, 860, 560, 260, Rgba{120, 210, 110, 255});
    img.fillEllipse(820, 900, 560, 280, Rgba{95, 190, 95, 255});
    return img;
}

Image thumbnail(Painter& p, const std::string& emoji, const std::string& title, int colour) {
    const int w = 240, h = 180;
    Image img(w, h);
    Rgba c = palette(colour);
    img.fillRoundRect(2, 2, w - 4.f, h - 4.f, 30, lighter(c, 0.7f));
    img.strokeRoundRect(2, 2, w - 4.f, h - 4.f, 30, 6, c);
    // The title doubles as the label that drawEmoji() takes beside the emoji.
    p.drawEmoji(img, emoji, title, w / 2.f, 70, 100);
    p.drawText(img, title, w / 2.f, 150, 26, w - 20.f, Rgba{255, 255, 255, 255}, 2, Rgba{60, 60, 60, 255});
    return img;
}

// ---- cards -------------------------------------------------------------------------------------------

void place(Dict& d, double x, double y, int z) {
    // Coordinates and layer are stored as text. The builders below use layer 0 for positions, 1
    // for statics, containers and cells, 2 for touchables, 3 for buttons and objectives and 4 for
    // draggables.
    d.add("initialX", num(x));
    d.add("initialY", num(y));
    d.add("initialZ", std::to_string(z));
}

Dict staticElement(Card& c, Painter& p, const std::string& key, double x, double y, int size,
                   bool withLabel) {
    const Word& w = word(key);
    Dict d;
    // The bare key is the atlas name, shared with touchable() and draggable(). Within one card the
    // first picture drawn under it is reused, so a later call with another size or shape gets the
    // earlier image.
    d.add("imageName", c.picture(key, [&] { return badge(p, w, size); }));
    place(d, x, y, 1);
    d.add("touchSound", es(c.dataSound(w)));
    // The comma operators keep all three additions under this one condition.
    if (withLabel)
        d.add("labelText", es(w.label)), d.add("labelAlign", "CENTRO"), d.add("labelPosition", "PIE");
    return d;
}

Dict touchable(Card& c, Painter& p, const std::string& key, const std::string& id, double x, double y,
               int size, bool withLabel) {
    const Word& w = word(key);
    Dict d;
    d.add("imageName", c.picture(key, [&] { return tile(p, w, size); }));
    place(d, x, y, 2);
    d.add("touchableId", id);
    if (withLabel) d.add("labelAlign", "CENTRO"), d.add("labelPosition", "PIE");
    d.add("touchSound", es(c.dataSound(w)));
    // The solution is written even when the label is hidden, as on the crossword and memory cards.
    d.add("solution", es(w.label));
    if (withLabel) d.add("labelText", es(w.label));
    return d;
}

Dict draggable(Card& c, Painter& p, const std::string& key, const std::string& containerId, double x,
               double y) {
    const Word& w = word(key);
    Dict d;
    // The id has to equal the one given to container() for the target zone.
    d.add("containerIds", strings({containerId}));
    d.add("initialX", num(x));
    d.add("initialY", num(y));
    d.add("initialZ", "4");
    d.add("imageName", c.picture(key, [&] { return badge(p, w, 150); }));
    d.add("labelText", es(w.label));
    d.add("touchSound", es(c.dataSound(w)));
    d.add("labelAlign", "CENTRO");
    d.add("labelPosition", "PIE");
    return d;
}

Dict container(Card& c, Painter& p, const std::string& key, const std::string& id, double x, double y,
               bool substitution) {
    const Word& w = word(key);
    Dict d;
    d.add("containerId", id);
    // The prefix keeps the zone apart from a tile or badge of the same word in the atlas: casa
    // gives zona_casa, and zona_casa_bien for the filled variant.
    d.add("imageName", c.picture("zona_" + std::string(key), [&] { return zone(p, w, 240, 200); }));
    if (substitution)
        d.add("imagenSustitucion",
              c.picture("zona_" + std::string(key) + "_bien", [&] { return zone(p, w, 240, 200, true); }));
    place(d, x, y, 1);
    return d;
}

// The picture name is fixed, so all positions of a card share a single atlas entry.
Dict position(Card& c, double x, double y) {
    Dict d;
    // Positions only mark places; their picture is a clear dot.
    d.add("imageName", c.picture("punto", [] { return Image(4, 4); }));
    place(d, x, y, 0);
    return d;
}

Dict button(Card& c, Painter& p, const std::string& key, const std::string& action, const std::string& value,
            double x, double y) {
    const Word& w = word(key);
    Dict d;
    d.add("imageName", c.picture("boton_" + std::string(key), [&] { return badge(p, w, 110); }));
    place(d, x, y, 3);
    d.add("touchSound", es(c.dataSound(w)));
    // The action goes into an array although there is just one, while its value stays a plain
    // string without a language key.
    d.add("actionsButton", strings({action}));
    d.add("txtActionValue", value);
    return d;
}

// An objective speaks from the package's content folder, so its sound goes there.
Dict objective(Card& c, Painter& p, const std::string& key, std::initializer_list<std::string> ids, double x,
               double y, int size) {
    const Word& w = word(key);
    Dict d;
    // These ids must match the ones passed to touchable() on the same page.
    d.add("touchableIds", strings(ids));
    d.add("imageName", c.picture("objetivo_" + std::string(key), [&] { return tile(p, w, size); }));
    place(d, x, y, 3);
    d.add("labelText", es(w.label));
    // For gato this lists busca_gato.mp3 with the phrase "Busca el gato". The prefix keeps it
    // distinct from the plain word sound gato.mp3.
    std::string file = std::string("busca_") + w.key + ".mp3";
    c.contentSounds.push_back({file, std::string("Busca ") + w.spoken});
    d.add("touchSound", es(file));
    d.add("labelAlign", "CENTRO");
    d.add("labelPosition", "PIE");
    d.add("solution", es(w.label));
    return d;
}

Dict cell(Card& c, int size, double x, double y, bool withSelected) {
    Dict d;
    d.add("containerId", "");
    // Both cell names are fixed, so the size of the first call holds for the whole card.
    d.add("imageName", c.picture("celda", [&] { return letterCell(size, false); }));
    if (withSelected)
        d.add("imagenSustitucion", c.picture("celda_sel", [&] { return letterCell(size, true); }));
    place(d, x, y, 1);
    return d;
}

Card simpleCard(Painter& p, const char* nb, const char* id, const char* type, const char* title,
                const char* task, const char* emoji, int colour, const char* pictureKey) {
    Card c(nb, id, type, title, task, emoji, colour);
    // The page must exist before anything is added, because page() returns the last element of the
    // vector and an empty vector has none.
    c.newPage();
    c.page().add("ContainerElements", Array{});
    c.add("StaticElements", staticElement(c, p, pictureKey, 512, 420, 220));
    return c;
}

} // namespace demo
