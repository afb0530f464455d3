/*
 * Builds the demo cards, one function per activity type, as dictionaries of the keys a card plist
 * holds. Each builder creates a Card, adds options to its rootKeys, opens a page with newPage or
 * gets one from simpleCard, and adds elements to the current page. Pictures are registered through
 * c.picture, which takes a name and a drawing function and returns the value stored as the image
 * name. Elements refer to each other by text ids, so an id must be spelt the same in the element
 * that defines it and in the one that lists it. activityCards runs the builders with a shared
 * Painter and returns the cards in a fixed order.
 */
#include "DemoCardKit.h"

namespace demo {
namespace {

// A drag-and-drop card: containers, draggables, statics, positions and a button (touchables and objectives
// are on the selection card).
Card dragCard(Painter& p) {
    Card c("C00001", "C00001F01", "Arrastre", "¿Dónde vive?", "Arrastra cada animal a su casa.", "🏠", 0);
    c.rootKeys.add("txtPlaceholder", "0.3");
    c.rootKeys.add("disapearDraggableElement", false);
    c.rootKeys.add("draggablesConsumibles", true);
    c.rootKeys.add("containersConsumibles", false);
    c.rootKeys.add("errorEnabled", false);
    c.rootKeys.add("returnDraggable", true);
    c.rootKeys.add("draggableRandom", false);
    // Two animals, the home of each, and a decoration. A home's key serves both as its picture and
    // as the container id the animal refers to.
    struct PageDef {
        const char *a, *aHome, *b, *bHome, *sky;
    };
    const PageDef defs[] = {{"perro", "casa", "pato", "mar", "sol"},
                            {"pajaro", "arbol", "abeja", "flor", "nube"},
                            {"pez", "mar", "oso", "bosque", "arcoiris"}};
    for (int i = 0; i < 3; ++i) {
        const PageDef& d = defs[i];
        c.newPage();
        c.add("ContainerElements", container(c, p, d.aHome, d.aHome, 300, 250, i == 0));
        c.add("ContainerElements", container(c, p, d.bHome, d.bHome, 724, 250, i == 1));
        // Each animal starts under the other one's home: on page 1 the dog waits at x 724 while
        // its house is at x 300, so a straight upward drag gives the wrong answer.
        c.add("DraggableElements", draggable(c, p, d.a, d.aHome, 724, 520));
        c.add("DraggableElements", draggable(c, p, d.b, d.bHome, 300, 520));
        c.add("StaticElements", staticElement(c, p, d.sky, 512, 560, 110));
        // The two positions repeat the container centres above and have to move with them.
        c.add("PositionElements", position(c, 300, 250));
        c.add("PositionElements", position(c, 724, 250));
        c.add("ButtonElements", button(c, p, "altavoz", "Sonido", "audio", 940, 130));
    }
    return c;
}

// Page 1: one objective and a "Forward" button; page 2: three objectives shown one after another.
Card selectionCard(Painter& p) {
    Card c("C00001", "C00001F02", "Seleccion", "¿Dónde está?", "Toca el dibujo que te pido.", "⭐", 2);
    c.rootKeys.add("alPulsarSobreObjetivoGoNext", true);
    c.rootKeys.add("markAllSolutions", false);
    c.rootKeys.add("touchablesRandom", false);
    c.rootKeys.add("keepCheck", false);
    const double xs[] = {212, 512, 812};
    c.newPage();
    // The reader rejects a page that has no ContainerElements key, so a page without containers
    // still needs the empty array.
    c.page().add("ContainerElements", Array{});
    const char* sky[] = {"sol", "luna", "estrella"};
    // The "t_" ids made here are what the objectives below list; "sol" becomes "t_sol".
    for (int i = 0; i < 3; ++i)
        c.add("TouchableElements", touchable(c, p, sky[i], std::string("t_") + sky[i], xs[i], 260, 180));
    c.add("ObjectiveElements", objective(c, p, "sol", {"t_sol"}, 512, 540, 190));
    c.add("StaticElements", staticElement(c, p, "arcoiris", 110, 560, 100, false));
    c.add("ButtonElements", button(c, p, "flecha", "Forward", "pagina", 940, 110));
    // Elements go to the page opened last, so this call separates the two sets.
    c.newPage();
    c.page().add("ContainerElements", Array{});
    const char* pets[] = {"perro", "pato", "gato"};
    for (int i = 0; i < 3; ++i)
        c.add("TouchableElements", touchable(c, p, pets[i], std::string("t_") + pets[i], xs[i], 260, 180));
    // One objective per animal, each naming a single touchable, in the order of the pets array.
    for (const char* pet : pets)
        c.add("ObjectiveElements", objective(c, p, pet, {std::string("t_") + pet}, 512, 540, 190));
    c.add("StaticElements", staticElement(c, p, "arcoiris", 110, 560, 100, false));
    return c;
}

// ---- the other card types: one simple page each -------------------------------------------------------

// The words of a sentence in shuffled order, and one word that is not in it.
Card orderingCard(Painter& p) {
    Card c("C00002", "C00002F01", "Translation", "Ordena la frase",
           "Toca las palabras en orden: el gato bebe leche.", "🔢", 4);
    c.rootKeys.add("rowSize", 900);
    c.rootKeys.add("paddingX", 30);
    c.rootKeys.add("paddingY", 30);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    // rank is the word's place in the sentence counted from 1, or -1 for the word that does not
    // belong.
    struct WordDef {
        const char* text;
        int rank;
    };
    // Read by rank the words give EL GATO BEBE LECHE; PERRO is the extra one. The array order
    // decides the order in which they are added, so it must stay shuffled.
    const WordDef words[] = {{"BEBE", 3}, {"EL", 1}, {"PERRO", -1}, {"LECHE", 4}, {"GATO", 2}};
    for (int i = 0; i < 5; ++i) {
        Dict d;
        // The drawing function captures locals by reference, here and in the builders below, so it
        // has to run before those locals go out of scope.
        d.add("imageName", c.picture("palabra_" + std::to_string(i + 1),
                                     [&] { return textTile(p, words[i].text, 220, 100, i + 3); }));
        // The five words get the same place, x 0 and y 470; nothing here spreads them out.
        place(d, 0, 470, 2);
        d.add("touchableId", std::string("o_") + words[i].text);
        d.add("labelAlign", "CENTRO");
        d.add("labelPosition", "CENTRO");
        // Stored as text, so the extra word carries "-1".
        d.add("orderSolution", std::to_string(words[i].rank));
        d.add("labelText", es(words[i].text));
        c.add("TouchableElements", std::move(d));
    }
    c.add("PositionElements", position(c, 130, 250));
    c.add("StaticElements", staticElement(c, p, "gato", 512, 640, 120, false));
    return c;
}

// A spot of a differences picture: the thing alone, without a frame.
Dict spot(Card& c, Painter& p, const std::string& key, const std::string& id, double x, double y, int size) {
    const Word& w = word(key);
    Dict d;
    // The name contains the key but not the size, so a key should keep one size throughout the
    // card. Here the size is 80 for each spot.
    d.add("imageName", c.picture("mancha_" + key, [&] {
        Image img(size, size);
        // Drawn at nine tenths of the image, 72 in an 80 pixel square, which leaves a small margin
        // round it.
        p.drawEmoji(img, w.emoji, w.label, size / 2.f, size / 2.f, size * 0.9f);
        return img;
    }));
    place(d, x, y, 2);
    d.add("touchableId", id);
    return d;
}

// Two pages of two pictures each; every difference is a pair of spots, one in each picture.
Card differencesCard(Painter& p) {
    Card c("C00002", "C00002F02", "Difference", "Diferencias",
           "Encuentra lo que cambia entre los dos dibujos.", "🔍", 5);
    // x and y are offsets from the centre of a picture, used for both copies.
    struct Diff {
        const char *left, *right;
        double x, y;
    };
    struct PageDef {
        const char* picture;
        Diff diffs[2];
    };
    const PageDef defs[] = {{"casa", {{"sol", "luna", -90, 110}, {"flor", "margarita", 95, -105}}},
                            {"arbol", {{"manzana", "fresa", 20, 30}, {"pajaro", "mariposa", -95, -95}}}};
    for (const PageDef& d : defs) {
        c.newPage();
        c.page().add("ContainerElements", Array{});
        c.add("StaticElements", staticElement(c, p, d.picture, 270, 400, 330, false));
        c.add("StaticElements", staticElement(c, p, d.picture, 754, 400, 330, false));
        // Numbers the differences within a page. Together with the picture name it keeps ids
        // distinct: the first pair on the house page is "d_casa0a" and "d_casa0b".
        int n = 0;
        for (const Diff& df : d.diffs) {
            std::string a = std::string("d_") + d.picture + std::to_string(n) + "a";
            std::string b = std::string("d_") + d.picture + std::to_string(n) + "b";
            // The same offset is applied to both centres, so the spots match. For the sun and
            // moon, -90 and 110 give (180, 510) on the left and (664, 510) on the right.
            c.add("TouchableElements", spot(c, p, df.left, a, 270 + df.x, 400 + df.y, 80));
            c.add("TouchableElements", spot(c, p, df.right, b, 754 + df.x, 400 + df.y, 80));
            Dict pair;
            // Both ids belong to one objective, which ties the left and right spots together as a
            // single difference.
            pair.add("touchableIds", strings({a, b}));
            // The pair itself has nothing to show, so its picture is an undrawn 4 by 4 image.
            pair.add("imageName", c.picture("punto", [] { return Image(4, 4); }));
            place(pair, 0, 0, 0);
            c.add("ObjectiveElements", std::move(pair));
            ++n;
        }
    }
    return c;
}

// One animal at a time, chosen with the two arrows; a faint ghost marks where it waits.
Card carouselCard(Painter& p) {
    Card c("C00002", "C00002F09", "Arrastre", "¿Dónde viven?",
           "Arrastra cada animal a su casa. Usa las flechas.", "🐝", 2);
    c.rootKeys.add("txtPlaceholder", "0.3");
    c.rootKeys.add("draggablesCarousel", true);
    c.rootKeys.add("draggablesConsumibles", true);
    c.rootKeys.add("containersConsumibles", true);
    c.rootKeys.add("returnDraggable", true);
    c.newPage();
    struct Pair {
        const char *animal, *home;
    };
    const Pair pairs[] = {{"perro", "casa"}, {"pez", "mar"}, {"pajaro", "arbol"}, {"abeja", "flor"}};
    for (int i = 0; i < 4; ++i) {
        // The homes stand 248 apart, at x 140, 388, 636 and 884.
        c.add("ContainerElements", container(c, p, pairs[i].home, pairs[i].home, 140 + 248 * i, 230, false));
        const Word& w = word(pairs[i].animal);
        Dict d;
        // Must equal the id given to the container just above, which is the key of the home.
        d.add("containerIds", strings({pairs[i].home}));
        // Above its ghost.
        place(d, 512, 540, 6);
        d.add("imageName", c.picture(w.key, [&] { return badge(p, w, 150); }));
        d.add("labelText", es(w.label));
        d.add("touchSound", es(c.dataSound(w)));
        d.add("labelAlign", "CENTRO");
        d.add("labelPosition", "PIE");
        c.add("DraggableElements", std::move(d));
    }
    // The two arrows sit 212 to either side of the animals' shared place at x 512.
    c.add("ButtonElements", button(c, p, "flecha", "Forward", "arrastrable", 724, 540));
    Dict back;
    back.add("imageName", c.picture("flecha_atras", [&] {
        // out takes its size from img, which is initialised first in the same declaration.
        Image img = badge(p, word("flecha"), 110), out(img.width(), img.height());
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                out.blend(img.width() - 1 - x, y, img.at(x, y));
        return out;
    }));
    place(back, 300, 540, 3);
    back.add("actionsButton", strings({"Backward"}));
    // The same action value as the forward button, so the two arrows differ in their action and
    // not in their target.
    back.add("txtActionValue", "arrastrable");
    c.add("ButtonElements", std::move(back));
    return c;
}

Card puzzleCard(Painter& p) {
    Card c("C00002", "C00002F03", "Puzzle", "Puzle", "Coloca las piezas del puzle.", "🐢", 3);
    c.newPage();
    // One 320 pixel picture, cut below into four squares of 160. The tile size and the crop
    // numbers have to change together.
    Image whole = tile(p, word("tortuga"), 320);
    for (int i = 0; i < 4; ++i) {
        // Pieces are numbered row by row: i = 2 gives column 0, row 1, the lower left quarter.
        int col = i % 2, row = i / 2;
        std::string n = std::to_string(i + 1);
        Dict slot;
        slot.add("containerId", "hueco" + n);
        // The hole shows a faded cut of the same area, so it hints at the piece that belongs
        // there.
        slot.add("imageName", c.picture("hueco" + n, [&] {
            Image img = whole.crop(col * 160, row * 160, 160, 160);
            img.fade(0.25f);
            return img;
        }));
        // The placed piece shows at full size in its hole.
        slot.add("imagenSustitucion",
                 c.picture("pieza" + n, [&] { return whole.crop(col * 160, row * 160, 160, 160); }));
        // The step equals the piece size, so the holes join without gaps. Row 0 lies at y 460 and
        // row 1 at 300: image rows count downwards while y on the card grows upwards, hence the
        // subtraction.
        place(slot, 372 + 160 * col, 460 - 160 * row, 1);
        c.add("ContainerElements", std::move(slot));
        Dict piece;
        // Each piece lists one hole, the one with its own number.
        piece.add("containerIds", strings({"hueco" + n}));
        // Pieces wait in a row at x 130, 385, 640 and 895, in the order of the puzzle.
        piece.add("initialX", num(130 + 255 * i));
        piece.add("initialY", "110");
        piece.add("initialZ", "4");
        // The same name and the same crop as the replacement picture of the hole; if one changes,
        // the other must follow or a single name would stand for two drawings.
        piece.add("imageName",
                  c.picture("pieza" + n, [&] { return whole.crop(col * 160, row * 160, 160, 160); }));
        c.add("DraggableElements", std::move(piece));
    }
    return c;
}

// Pictures of things to count, each with the number the child writes beside it (one and two digits).
Card countingCard(Painter& p) {
    Card c("C00002", "C00002F04", "Count", "¿Cuántas hay?", "Cuenta y arrastra los números a las casillas.",
           "🍎", 0);
    c.newPage();
    // count is both what is drawn and the expected answer; perRow only affects the layout.
    struct Group {
        const char* key;
        int count, perRow;
        double y;
    };
    const Group groups[] = {{"manzana", 3, 3, 560}, {"estrella", 12, 6, 330}};
    Array counted;
    // Total digits of the answers, which decides how many goal containers are made after the loop.
    int slots = 0;
    for (const Group& g : groups) {
        const Word& w = word(g.key);
        std::string name = std::string(g.key) + "_" + std::to_string(g.count);
        // Division rounded up: 12 stars at 6 per row give 17 / 6 = 2 rows, and 3 apples at 3 per
        // row give 5 / 3 = 1.
        int rows = (g.count + g.perRow - 1) / g.perRow;
        Dict s;
        s.add("imageName", c.picture(name, [&] {
            Image img(420, 170);
            img.fillRoundRect(4, 4, 412, 162, 30, Rgba{255, 255, 255, 220});
            img.strokeRoundRect(4, 4, 412, 162, 30, 6, palette(w.colour));
            // The size follows the tighter of cell width and row height, so neighbours do not
            // overlap. For the stars the cell is 66.7 wide and a row 75 high, giving 66.7 * 0.85,
            // about 57; for the apples it is 133.3 * 0.85, about 113.
            float cell = 400.f / float(g.perRow), size = std::min(cell, 150.f / float(rows)) * 0.85f;
            for (int k = 0; k < g.count; ++k) {
                int col = k % g.perRow, row = k / g.perRow;
                // Rows are centred on y 85, the middle of the 170 pixel image: two rows land at
                // 47.5 and 122.5, a single one at 85. The 10 added to x is the side margin left by
                // 400 in a width of 420.
                p.drawEmoji(img, w.emoji, w.label, 10 + cell * (col + 0.5f),
                            85 + (row - (rows - 1) / 2.f) * 150.f / float(rows), size);
            }
            return img;
        }));
        s.add("initialX", "260");
        s.add("initialY", num(g.y));
        s.add("initialZ", "1");
        // Written from the same count that was drawn, so picture and answer cannot disagree.
        s.add("result", std::to_string(g.count));
        s.add("resultPosition", "DERECHA");
        counted.emplace_back(std::move(s));
        // Adds one slot per decimal digit: "3" gives 1 and "12" gives 2, so 3 in all.
        slots += int(std::to_string(g.count).size());
    }
    // These statics go to the card's root keys and not to the page. The array is moved out, so
    // this must come after the loop has filled it.
    c.rootKeys.add("StaticElements", std::move(counted));
    // The page's goal: one container element per digit to write.
    for (int k = 0; k < slots; ++k) {
        Dict goal;
        goal.add("containerId", "casilla" + std::to_string(k + 1));
        goal.add("imageName", c.picture("punto", [] { return Image(4, 4); }));
        place(goal, 0, 0, 0);
        c.add("ContainerElements", std::move(goal));
    }
    return c;
}

// A flower of regions with clear corners: the objective names its four petals; the middle is no petal.
Card selectPaintCard(Painter& p) {
    Card c("C00002", "C00002F06", "SelectPaint", "Colorea", "Elige un color y pinta los pétalos de la flor.",
           "🎨", 6);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    // Adds one round touchable. Pictures are registered by name, so calls sharing a name must also
    // share size and fill, as the four petals do.
    auto region = [&](const std::string& id, const std::string& name, double x, double y, int size,
                      Rgba fill) {
        Dict d;
        d.add("imageName", c.picture(name, [&] {
            Image img(size, size);
            // The grey disc goes first and the fill covers all but its rim: at size 130 the radii
            // are 63 and 57, which leaves an outline 6 pixels wide.
            img.fillCircle(size / 2.f, size / 2.f, size / 2.f - 2, Rgba{90, 90, 90, 255});
            img.fillCircle(size / 2.f, size / 2.f, size / 2.f - 8, fill);
            return img;
        }));
        place(d, x, y, 2);
        d.add("touchableId", id);
        c.add("TouchableElements", std::move(d));
    };
    const double cx = 512, cy = 430;
    // Offsets of the petals from the centre, one per side. A petal's radius of 63 plus the
    // middle's 53 is 116, one more than the distance of 115, so the shapes just meet.
    const double dx[] = {0, 115, 0, -115}, dy[] = {115, 0, -115, 0};
    for (int i = 0; i < 4; ++i)
        region("petalo" + std::to_string(i + 1), "petalo", cx + dx[i], cy + dy[i], 130,
               Rgba{255, 255, 255, 255});
    region("centro", "centro", cx, cy, 110, Rgba{255, 236, 150, 255});
    // The ids must match those built in the loop above. "centro" is left out although it is a
    // touchable region too.
    c.add("ObjectiveElements",
          objective(c, p, "flor", {"petalo1", "petalo2", "petalo3", "petalo4"}, 880, 600, 150));
    const char* colours[] = {"FF6363", "5CC960", "40AAFF", "B36BFF"};
    for (int i = 0; i < 4; ++i) {
        // One string supplies both the colour of the dot and the action value below, so the button
        // shows the colour it stands for. "FF6363" splits into FF, 63 and 63, that is 255, 99 and
        // 99.
        std::string hex = colours[i];
        Rgba col{std::uint8_t(std::stoi(hex.substr(0, 2), nullptr, 16)),
                 std::uint8_t(std::stoi(hex.substr(2, 2), nullptr, 16)),
                 std::uint8_t(std::stoi(hex.substr(4, 2), nullptr, 16)), 255};
        // Circles are painted from largest to smallest, since each covers the middle of the one
        // before. A picked dot gains a dark ring between radius 44 and 49, and its colour grows
        // from 36 to 40.
        auto dot = [&](bool picked) {
            Image img(100, 100);
            if (picked) img.fillCircle(50, 50, 49, Rgba{60, 60, 60, 255});
            img.fillCircle(50, 50, 44, Rgba{255, 255, 255, 255});
            img.fillCircle(50, 50, picked ? 40 : 36, col);
            return img;
        };
        Dict b;
        b.add("imageName", c.picture("color" + std::to_string(i + 1), [&] { return dot(false); }));
        // Needs a name of its own, because the picked drawing differs from the plain one.
        b.add("replacementImage",
              c.picture("color" + std::to_string(i + 1) + "_elegido", [&] { return dot(true); }));
        place(b, 212 + 200 * i, 110, 3);
        b.add("actionsButton", strings({"Paint"}));
        b.add("txtActionValue", "#" + hex);
        c.add("ButtonElements", std::move(b));
    }
    return c;
}

// Pictures that turn into others, animals to move anywhere and a button that speaks.
Card freeCard(Painter& p) {
    Card c("C00002", "C00002F07", "Libre", "Juego libre", "Toca los dibujos y mueve los animales.", "⚽", 7);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    struct Swap {
        const char *a, *b;
        double x;
    };
    // Each entry is a picture, the one it turns into and its x. Swap is named in the list because
    // the loop cannot deduce a type from bare braces.
    for (const Swap& s :
         {Swap{"sol", "luna", 212}, Swap{"manzana", "fresa", 512}, Swap{"nube", "arcoiris", 812}}) {
        Dict d = touchable(c, p, s.a, std::string("l_") + s.a, s.x, 520, 170, false);
        const Word& other = word(s.b);
        // Added to the finished touchable before it is moved into the page. It has the same 170 as
        // the first picture, so the swap does not change the size.
        d.add("succesImageName", c.picture(s.b, [&] { return tile(p, other, 170); }));
        c.add("TouchableElements", std::move(d));
    }
    // The empty text stands where other cards give a home, so these animals are tied to no
    // container.
    c.add("DraggableElements", draggable(c, p, "perro", "", 300, 230));
    c.add("DraggableElements", draggable(c, p, "gato", "", 724, 230));
    c.add("ButtonElements", button(c, p, "altavoz", "Sonido", "audio", 940, 110));
    return c;
}

// A butterfly to look at over the background, with a button that speaks.
Card paintCard(Painter& p) {
    // simpleCard returns the card with its page in place, so the two additions below extend that
    // page and no newPage is called.
    Card c = simpleCard(p, "C00002", "C00002F05", "Pintar", "Pinta", "Pinta el dibujo como quieras.",
                        "🖌️", 5, "mariposa");
    c.add("TouchableElements", touchable(c, p, "pincel", "t_pincel", 180, 200, 130, false));
    c.add("ButtonElements", button(c, p, "altavoz", "Sonido", "audio", 940, 110));
    return c;
}

} // namespace

// The order of the calls is the order of the returned cards: the two of C00001 first, then those
// of C00002, which do not follow their F numbers. Each builder gets the same Painter and returns a
// finished card, so a new activity needs only a builder and a line here.
std::vector<Card> activityCards(Painter& p) {
    std::vector<Card> cards;
    cards.push_back(dragCard(p));
    cards.push_back(selectionCard(p));
    cards.push_back(orderingCard(p));
    cards.push_back(differencesCard(p));
    cards.push_back(puzzleCard(p));
    cards.push_back(carouselCard(p));
    cards.push_back(countingCard(p));
    cards.push_back(paintCard(p));
    cards.push_back(selectPaintCard(p));
    cards.push_back(freeCard(p));
    return cards;
}

} // namespace demo
