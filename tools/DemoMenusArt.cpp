/*
 * Draws the menus' pictures from rounded shapes and emoji, packs them into keyed atlases, and
 * holds the word list and the helpers for JPEG, speech and running programs. writeMenusArt fills
 * one AtlasBuilder per block with Images from the small drawing functions and hands it to
 * writeAtlas. The order of letters and words in dictionaryLetters decides the keys and colours of
 * the dictionary pictures. sayOgg runs both its external programs through runQuiet.
 */
#include "DemoMenus.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. It must stay outside the namespace, inside which
// the name would mean a different variable from the C library's.
extern char** environ;

namespace demo {
namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kInk{60, 60, 70, 255};

// Amount runs from 0 (unchanged) to 1 (black); above 1 the product turns negative and no longer
// fits a byte. Fractions are cut, so 255 at 0.25 gives 191.
Rgba darker(Rgba c, float amount) {
    auto down = [&](std::uint8_t v) { return std::uint8_t(v * (1 - amount)); };
    return {down(c.r), down(c.g), down(c.b), c.a};
}

// Padding makes text order match number order: 5 becomes "05" and sorts before "10". This holds up
// to 99.
std::string two(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// Writes the atlas and renames its data text to what the engine's resource reader expects.
void writeAtlas(const AtlasBuilder& atlas, const fs::path& folder, const std::string& name) {
    // The files must exist before the rename, which replaces a .txt left by an earlier run.
    atlas.write(folder, name, true);
    fs::rename(folder / (name + ".bytes"), folder / (name + ".txt"));
}

// Shadow and plate have the same size, but the shadow lies 4 pixels lower: at h = 84 the plate
// covers rows 2 to 78 and the shadow reaches 82. Radius and emoji follow the shorter side, so wide
// buttons keep modest corners.
Image button(Painter& p, int w, int h, Rgba c, const std::string& emoji, const std::string& word) {
    Image img(w, h);
    img.fillRoundRect(3, 6, w - 6.f, h - 8.f, std::min(w, h) * 0.22f, Rgba{0, 0, 0, 50});
    img.fillRoundRect(3, 2, w - 6.f, h - 8.f, std::min(w, h) * 0.22f, c);
    img.strokeRoundRect(3, 2, w - 6.f, h - 8.f, std::min(w, h) * 0.22f, 4, darker(c, 0.25f));
    // An empty emoji leaves a blank plate for the plain coloured buttons. The plate's middle is at
    // h / 2 - 2, hence the lift of 2 pixels.
    if (!emoji.empty()) p.drawEmoji(img, emoji, word, w / 2.f, h / 2.f - 2, std::min(w, h) * 0.62f);
    return img;
}

// Inside the five-pointed star polygon (outer radius ro, inner ri) centred on (cx, cy), point up.
bool inStar(float x, float y, float cx, float cy, float ro, float ri) {
    float px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart, starting at -90 degrees. As y grows downwards in pictures,
        // corner 0 is the top tip.
        float a = float(M_PI) * (-0.5f + i / 5.f);
        float r = i % 2 ? ri : ro;
        px[i] = cx + r * std::cos(a);
        py[i] = cy + r * std::sin(a);
    }
    bool in = false;
    // Even-odd test: each edge crossed by a ray from the point towards larger x flips the result.
    // j trails i and starts at 9, so the edge from the last corner to the first counts too. The
    // division cannot meet a zero height, because the first condition needs edge ends on different
    // sides of y.
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
            in = !in;
    return in;
}

Image star(int size, bool full) {
    Image img(size, size);
    // A star reaches less far below its centre than above, so the centre is moved down by 3. At
    // size 96 the outer star spans about rows 5 to 88.
    float cx = size / 2.f, cy = size / 2.f + 3, ro = size * 0.48f, ri = size * 0.2f;
    Rgba gold{255, 200, 20, 255}, edge{200, 140, 0, 255}, grey{170, 170, 180, 255};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // 4x4 samples a pixel for smooth edges.
            int outer = 0, inner = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float fx = x + (sx + 0.5f) / 4, fy = y + (sy + 0.5f) / 4;
                    outer += inStar(fx, fy, cx, cy, ro, ri);
                    inner += inStar(fx, fy, cx, cy, ro - 9, ri - 4);
                }
            // Hits out of 16 are the coverage, so 8 hits blend at half strength. The rim must go
            // first, since the larger star would otherwise cover the filling.
            if (outer) img.blend(x, y, full ? edge : grey, outer / 16.f);
            if (inner) img.blend(x, y, full ? gold : kWhite, inner / 16.f);
        }
    return img;
}

// Segments are 42 pixels apart with radius 30, so each overlaps the one before and the head, drawn
// later, covers the last. The eyes are left out because eyes() makes them as separate pictures.
Image worm(Rgba c) {
    Image img(260, 150);
    for (int i = 0; i < 5; ++i) {
        float x = 40 + i * 42.f, y = 100 - 10 * std::sin(i * 1.3f);
        img.fillCircle(x, y + 3, 30, Rgba{0, 0, 0, 40});
        img.fillCircle(x, y, 30, i % 2 ? lighter(c, 0.25f) : c);
    }
    img.fillCircle(218, 62, 40, c);                       // head
    img.fillCircle(205, 86, 8, Rgba{255, 140, 150, 255}); // cheek
    img.fillRoundRect(200, 8, 5, 24, 2, kInk);            // antennae
    img.fillRoundRect(232, 8, 5, 24, 2, kInk);
    img.fillCircle(202, 8, 7, c);
    img.fillCircle(234, 8, 7, c);
    return img;
}

// look is -1 for left, 0 for ahead and 1 for right. The pupil moves 5 pixels and has radius 7, so
// it stays within the white's half-width of 14. Closed eyes ignore look.
Image eyes(int look, bool closed) {
    Image img(70, 34);
    for (int i = 0; i < 2; ++i) {
        float cx = 17 + i * 36.f;
        if (closed) {
            img.fillRoundRect(cx - 13, 15, 26, 5, 2, kInk);
            continue;
        }
        img.fillEllipse(cx, 17, 14, 16, kWhite);
        img.fillCircle(cx + look * 5.f, 19, 7, kInk);
        img.fillCircle(cx + look * 5.f + 2, 16, 2.5f, kWhite);
    }
    return img;
}

// An atlas whose picture ids are fixed numbers: every id below the last one gets a picture, numbered ones
// from the map and small transparent ones elsewhere; named extras sort after the numbers.
void numbered(AtlasBuilder& atlas, int last, const std::vector<std::pair<int, Image>>& pics) {
    // With last = 29 and three pictures this adds "00" to "29", of which 27 are blanks. The order
    // of pics does not matter, but an id above last is dropped and a repeated id is added twice.
    for (int id = 0; id <= last; ++id) {
        bool set = false;
        for (auto& [n, img] : pics)
            if (n == id) {
                atlas.add(two(id), img);
                set = true;
            }
        if (!set) atlas.add(two(id), Image(2, 2));
    }
}

Image letterTile(Painter& p, const std::string& letter, int w, int h, Rgba c) {
    Image img(w, h);
    img.fillRoundRect(2, 2, w - 4.f, h - 4.f, 12, c);
    p.drawText(img, letter, w / 2.f, h / 2.f, int(h * 0.62f), w - 8.f, kWhite, 2, darker(c, 0.35f));
    return img;
}

Image picture(Painter& p, const DictWord& w, int size, Rgba c) {
    Image img(size, size);
    img.fillRoundRect(3, 3, size - 6.f, size - 6.f, 22, lighter(c, 0.75f));
    img.strokeRoundRect(3, 3, size - 6.f, size - 6.f, 22, 4, c);
    p.drawEmoji(img, w.emoji, w.word, size / 2.f, size / 2.f, size * 0.7f);
    return img;
}

} // namespace

// Built on the first call and kept until the program ends, so references into it stay valid.
// Positions carry meaning: a letter's picks its palette colour, a word's its number. "barco" is
// b_01, and a word inserted before it would shift the keys of all the words of that letter.
const std::vector<DictLetter>& dictionaryLetters() {
    static const std::vector<DictLetter> letters = {
        {"a", "A", {{"abeja", "🐝"}, {"árbol", "🌳"}, {"avión", "✈️"}}},
        {"b", "B", {{"barco", "⛵"}, {"ballena", "🐋"}, {"búho", "🦉"}}},
        {"c", "C", {{"casa", "🏠"}, {"caracol", "🐌"}, {"coche", "🚗"}}},
        {"d", "D", {{"dado", "🎲"}, {"delfín", "🐬"}}},
        {"e", "E", {{"elefante", "🐘"}, {"estrella", "⭐"}}},
        {"f", "F", {{"fresa", "🍓"}, {"flor", "🌸"}, {"foca", "🦭"}}},
        {"g", "G", {{"gato", "🐱"}, {"gallina", "🐔"}, {"globo", "🎈"}}},
        {"h", "H", {{"helado", "🍦"}, {"hoja", "🍃"}}},
        {"i", "I", {{"isla", "🏝️"}, {"imán", "🧲"}}},
        {"j", "J", {{"jirafa", "🦒"}}},
        {"k", "K", {{"kiwi", "🥝"}, {"koala", "🐨"}}},
        {"l", "L", {{"león", "🦁"}, {"luna", "🌙"}, {"libro", "📖"}}},
        {"m", "M", {{"manzana", "🍎"}, {"mono", "🐒"}, {"mariposa", "🦋"}}},
        {"n", "N", {{"nube", "☁️"}, {"naranja", "🍊"}, {"nariz", "👃"}}},
        {"n2", "Ñ", {{"ñu", "🐃"}, {"piña", "🍍"}, {"araña", "🕷️"}}},
        {"o", "O", {{"oso", "🐻"}, {"oveja", "🐑"}, {"ojo", "👁️"}}},
        {"p",
         "P",
         {{"pato", "🦆"},
          {"pez", "🐟"},
          {"perro", "🐶"},
          {"pelota", "⚽"},
          {"pájaro", "🐦"},
          {"pera", "🍐"},
          {"pollito", "🐤"}}},
        {"q", "Q", {{"queso", "🧀"}}},
        {"r", "R", {{"ratón", "🐭"}, {"rana", "🐸"}, {"rosa", "🌹"}}},
        {"s", "S", {{"sol", "☀️"}, {"sandía", "🍉"}, {"serpiente", "🐍"}}},
        {"t", "T", {{"tortuga", "🐢"}, {"tomate", "🍅"}, {"tren", "🚂"}}},
        {"u", "U", {{"uva", "🍇"}, {"unicornio", "🦄"}}},
        {"v", "V", {{"vaca", "🐄"}, {"volcán", "🌋"}, {"vela", "🕯️"}}},
        {"w", "W", {{"wafle", "🧇"}}},
        {"x", "X", {{"saxofón", "🎷"}, {"taxi", "🚕"}}},
        {"y", "Y", {{"yate", "🛥️"}, {"yoyó", "🪀"}}},
        {"z", "Z", {{"zapato", "👞"}, {"zanahoria", "🥕"}, {"zorro", "🦊"}}},
    };
    return letters;
}

void writeMenusArt(const fs::path& folder) {
    Painter p;
    fs::create_directories(folder);

    // General buttons and icons, by name.
    {
        AtlasBuilder a;
        const Rgba blue{64, 170, 255, 255}, green{92, 201, 96, 255}, orange{255, 170, 51, 255},
            pink{255, 120, 190, 255}, purple{160, 110, 240, 255}, red{255, 99, 99, 255},
            teal{40, 200, 190, 255}, yellow{255, 214, 10, 255};
        a.add("atras", button(p, 84, 84, orange, "⬅️", "atras"));
        a.add("casa", button(p, 84, 84, teal, "🏠", "casa"));
        a.add("cerrar", button(p, 72, 72, red, "✖️", "x"));
        a.add("info", button(p, 72, 72, blue, "ℹ️", "i"));
        a.add("specs", button(p, 72, 72, purple, "⚙️", "s"));
        a.add("anterior", button(p, 96, 96, orange, "◀️", "<"));
        a.add("siguiente", button(p, 96, 96, orange, "▶️", ">"));
        a.add("arriba", button(p, 70, 56, blue, "🔼", "^"));
        a.add("abajo", button(p, 70, 56, blue, "🔽", "v"));
        a.add("nivel_1", button(p, 250, 300, green, "🐣", "1"));
        a.add("nivel_2", button(p, 250, 300, blue, "🐥", "2"));
        a.add("nivel_3", button(p, 250, 300, purple, "🐓", "3"));
        a.add("video", button(p, 84, 84, red, "🎬", "v"));
        a.add("imprimir", button(p, 84, 84, blue, "🖨️", "p"));
        a.add("boton_verde", button(p, 300, 96, green, "", ""));
        a.add("boton_azul", button(p, 300, 96, blue, "", ""));
        a.add("boton_rosa", button(p, 300, 96, pink, "", ""));
        struct Icon {
            const char *name, *emoji;
            Rgba colour;
        };
        const Icon icons[] = {
            {"diccionario", "🔤", blue},
            {"trazos", "✏️", orange},
            {"pictogramas", "🖼️", green},
            {"cuento", "📚", pink},
            {"libro", "🤹", purple},
            {"fichas", "📄", teal},
            {"generador", "📝", yellow},
            {"alumnos", "🧒", red},
            {"juegos", "🎮", green},
            {"cuadernos", "📒", orange},
            {"burbujas", "🫧", blue},
            {"cantidades", "🍎", red},
            {"telefono", "☎️", teal},
            {"equivalencias", "⚖️", purple},
            {"figuras", "🔺", orange},
            {"laberinto", "🐭", green},
            {"series", "🔴", pink},
            {"iguales", "👯", blue},
            {"diferente", "🔍", yellow},
            {"ordenar", "📏", teal},
            {"maquina", "⚙️", purple},
            {"sumas", "➕", red},
            {"tabla", "🔲", green},
            {"ordenar2", "📐", orange},
            {"posiciones", "⬆️", blue},
            {"series2", "🟦", pink},
            {"monstruos", "👾", purple},
            {"ventanas", "🪟", teal},
            {"sudokus", "🧩", yellow},
            {"pajaros", "🐦", blue},
            {"ordenar3", "📊", red},
            {"patrones", "🎨", green},
        };
        for (const Icon& i : icons)
            a.add(i.name, button(p, 128, 128, i.colour, i.emoji, i.name));
        Image panel(64, 64);
        panel.fillRoundRect(1, 1, 62, 62, 18, kWhite);
        a.add("panel", panel);
        Image frame(64, 64);
        frame.fillRoundRect(1, 1, 62, 62, 14, Rgba{120, 90, 60, 255});
        a.add("marco", frame);
        // A flat colour looks the same at any scale, so 8x8 pixels are enough. Alpha 160 lets
        // about 37 percent of the background through.
        Image veil(8, 8, Rgba{20, 30, 50, 160});
        a.add("velo", veil);
        Image pixel(2, 2, Rgba{150, 105, 70, 255});
        a.add("pixel_marco", pixel);
        Image band(64, 64);
        band.fillRoundRect(0, 0, 64, 64, 20, Rgba{255, 244, 214, 255});
        band.strokeRoundRect(0, 0, 64, 64, 20, 4, yellow);
        a.add("banda", band);
        writeAtlas(a, folder, "menus");
        // The level screen's pictures again, on their own: the first screen decodes only these.
        AtlasBuilder level;
        // Each name must be a key added to a above, so this loop has to follow those adds. Reusing
        // the finished pictures keeps both atlases alike when a button changes.
        for (const char* name :
             {"banda", "panel", "velo", "nivel_1", "nivel_2", "nivel_3", "info", "specs", "cerrar"})
            level.add(name, a.picture(name));
        writeAtlas(level, folder, "menus_niveles");
    }

    // The worm of the selectors: level sprites 5, 29, 7 and its eyes.
    {
        AtlasBuilder a;
        numbered(
            a, 29,
            {{5, worm({92, 201, 96, 255})}, {29, worm({64, 170, 255, 255})}, {7, worm({255, 140, 40, 255})}});
        a.add("ojos_abiertos", eyes(0, false));
        a.add("ojos_cerrados", eyes(0, true));
        a.add("ojos_izquierda", eyes(-1, false));
        a.add("ojos_derecha", eyes(1, false));
        writeAtlas(a, folder, "menus_gusano");
    }

    // The worksheet browser's buttons by number, and its link buttons by name.
    {
        AtlasBuilder a;
        const Rgba blue{64, 170, 255, 255}, green{92, 201, 96, 255}, orange{255, 170, 51, 255},
            purple{160, 110, 240, 255}, teal{40, 200, 190, 255};
        // Stars 6 and 7 share size and outline, so the filled one can replace the empty one
        // without a shift. Ids not listed here become blanks.
        numbered(a, 22,
                 {{1, button(p, 96, 96, blue, "🔄", "r")},
                  {2, button(p, 96, 96, purple, "🎨", "p")},
                  {6, star(96, false)},
                  {7, star(96, true)},
                  {15, button(p, 96, 96, green, "📄", "a")},
                  {16, button(p, 300, 90, teal, "", "")},
                  {17, button(p, 300, 90, orange, "", "")},
                  {20, button(p, 96, 96, purple, "🧽", "g")},
                  {22, button(p, 96, 96, purple, "✏️", "l")}});
        a.add("interactiva", button(p, 96, 96, green, "👆", "i"));
        a.add("trazo", button(p, 96, 96, orange, "✍️", "t"));
        a.add("adaptacion", button(p, 96, 96, teal, "📑", "a"));
        a.add("recursos", button(p, 96, 96, blue, "📁", "r"));
        a.add("informacion", button(p, 96, 96, purple, "💡", "i"));
        a.add("rotulador", button(p, 96, 96, blue, "🖊️", "r"));
        a.add("lapiz", button(p, 96, 96, orange, "✏️", "l"));
        a.add("cera", button(p, 96, 96, green, "🖍️", "c"));
        a.add("borrar", button(p, 96, 96, purple, "🗑️", "b"));
        const std::pair<const char*, std::uint32_t> swatches[] = {
            {"gris", 0xD9D9D9}, {"negro", 0x000000},    {"naranja", 0xF39400}, {"marron", 0xCE5514},
            {"rojo", 0xFF0000}, {"amarillo", 0xF3C800}, {"celeste", 0x75F9E9}, {"verde", 0x12B23A},
            {"azul", 0x0095DC}, {"rosa", 0xF80174},     {"morado", 0xAD00D8}};
        for (auto [name, rgb] : swatches) {
            Image dot(80, 80);
            dot.fillCircle(40, 42, 36, Rgba{0, 0, 0, 50});
            dot.fillCircle(40, 40, 36, kWhite);
            // The cast to a byte drops the higher bits, so 0xF39400 splits into 243, 148 and 0.
            // Radius 30 on a white disc of 36 leaves a ring of 6 pixels, which sets dark swatches
            // off from a dark ground.
            dot.fillCircle(40, 40, 30,
                           Rgba{std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), 255});
            a.add(std::string("color_") + name, std::move(dot));
        }
        a.add("icono_pdf", button(p, 64, 64, orange, "📄", "p"));
        a.add("icono_sonido", button(p, 64, 64, teal, "🎵", "s"));
        writeAtlas(a, folder, "menus_visor");
    }

    // The pictograms' sound switch: 23 on, 30 off.
    {
        AtlasBuilder a;
        numbered(a, 30,
                 {{23, button(p, 84, 84, {92, 201, 96, 255}, "🔊", "s")},
                  {30, button(p, 84, 84, {255, 99, 99, 255}, "🔇", "x")}});
        writeAtlas(a, folder, "menus_pictos");
    }

    // The picture dictionary: letter tiles, large letters, pictures.
    {
        AtlasBuilder a;
        int i = 0;
        for (const DictLetter& l : dictionaryLetters()) {
            Rgba c = palette(i++);
            // Subtracting 32 turns an ASCII small letter into its capital, "a" (97) into "A" (65).
            // "n2" needs its own case, as its first letter alone would give "N" and clash with the
            // tile of "n".
            std::string up = l.entry == "n2" ? "N2" : std::string(1, char(l.entry[0] - 32));
            a.add(up, letterTile(p, l.shown, 64, 54, c));
            a.add(up + "_big", letterTile(p, l.shown, 200, 200, c));
            // Picture keys keep the small-letter entry and count from 1: tile "B", large letter
            // "B_big", first picture "b_01".
            for (size_t w = 0; w < l.words.size(); ++w)
                a.add(l.entry + "_" + two(int(w) + 1), picture(p, l.words[w], 150, c));
        }
        // Larger than the 64x54 tile by 8 pixels each way, so centred behind it a rim of 4 pixels
        // shows all round.
        Image glow(72, 62);
        glow.fillRoundRect(0, 0, 72, 62, 14, Rgba{255, 214, 10, 255});
        a.add("resalte", glow);
        writeAtlas(a, folder, "diccionario");
    }

    // The flip book: five strips (hats, faces, tops, trousers, shoes) of ten pictures each.
    {
        AtlasBuilder a;
        const std::vector<std::vector<std::string>> strips = {
            {"🎩", "👒", "🎓", "⛑️", "👑", "🧢", "🪖", "🎀", "🌸", "🍄"},
            {"😀", "😎", "🤠", "🐶", "🐱", "🐵", "🐸", "🐼", "🦁", "🐷"},
            {"👕", "👔", "👗", "🥋", "🦺", "🧥", "👘", "🎽", "👚", "🥼"},
            {"👖", "🩳", "🩲", "🩱", "👗", "🥻", "👖", "🩳", "🩲", "🩱"},
            {"👟", "👠", "👞", "🥾", "🩴", "🛼", "⛸️", "🥿", "👡", "🧦"},
        };
        for (size_t k = 0; k < strips.size(); ++k)
            for (size_t j = 0; j < strips[k].size(); ++j) {
                Image img(420, 110);
                Rgba c = palette(int(j));
                img.fillRoundRect(2, 2, 416, 106, 16, lighter(c, 0.65f));
                img.strokeRoundRect(2, 2, 416, 106, 16, 4, c);
                p.drawEmoji(img, strips[k][j], "x", 210, 55, 96);
                // Strip and picture both count from 1, so the keys run from 01_01 to 05_10. The
                // fixed "0" suits up to nine strips.
                a.add("0" + std::to_string(k + 1) + "_" + two(int(j) + 1), std::move(img));
            }
        writeAtlas(a, folder, "libro");
    }
    info("menus art in " + folder.string());
}

void saveJpeg(const Image& image, const fs::path& path, int quality) {
    fs::create_directories(path.parent_path());
    // JPEG has no alpha: flatten on white first.
    Image flat(image.width(), image.height(), kWhite);
    flat.draw(image, 0, 0, float(image.width()), float(image.height()));
    // The surface borrows flat's pixels, so flat must outlive it. Rows are width * 4 bytes without
    // padding, and RGBA32 means bytes in the order R, G, B, A on every machine. SDL takes a
    // non-const pointer, hence the cast.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(flat.bytes().data()), flat.width(),
                                           flat.height(), 32, flat.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) fail("cannot make a surface for " + path.string());
    // The result is stored first so that the surface is freed on failure too, before fail() is
    // called.
    bool ok = IMG_SaveJPG(s, path.string().c_str(), quality) == 0;
    SDL_FreeSurface(s);
    if (!ok) fail("cannot write " + path.string());
}

bool runQuiet(const std::vector<std::string>& args) {
    // posix_spawnp needs a null-terminated array of pointers. These point into args, which must
    // stay unchanged until the call returns; its first string is the program, looked up through
    // PATH.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Applied in the child only, to its output and error streams; the tool's own messages still
    // appear.
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return false;
    int status = 0;
    // A signal can interrupt the wait with EINTR, and then it must be repeated or the child's
    // result would be lost.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    // The exit code has a meaning only after a normal exit, so a child killed by a signal counts
    // as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool sayOgg(const std::string& phrase, const fs::path& target) {
    fs::create_directories(target.parent_path());
    // The WAV lies beside the target under the same name, a.wav for a.ogg, so the target itself
    // must have another extension.
    fs::path wav = target;
    wav.replace_extension(".wav");
    if (!runQuiet({"espeak-ng", "-v", "es", "-s", "130", "-p", "60", "-w", wav.string(), phrase}))
        return false;
    bool ok = runQuiet({"oggenc", "-Q", "-q", "2", "-o", target.string(), wav.string()});
    // The WAV goes whether or not the encoding worked, which is why ok is kept until after this
    // step.
    fs::remove(wav);
    return ok && fs::exists(target);
}

} // namespace demo
