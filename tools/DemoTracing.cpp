// Tracing content: each unit's tracing sheets, the special worksheets of interactive tracing and of the
// my-images sheet, a photo to pick, and the tracing cards judged on their matrix.
#include "DemoFamilies.h"
#include "DemoFiles.h"
#include "DemoImage.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace demo {

namespace {

constexpr int kDesignW = 1024, kDesignH = 768;
// Tracing pictures lie from x = -171 (world) to the right edge of the design area.
constexpr int kPictureLeft = -171;
// 1024 + 171 = 1195 pixels for as many world units, so sheets are drawn at scale 1.
constexpr int kPictureW = kDesignW - kPictureLeft;
// The outline is 4 wider than the guide, so it reaches 2 pixels past the guide's edge on both
// sides.
constexpr float kGuideWidth = 60, kOutlineWidth = 64;

struct P {
    float x, y; // world units, y up
};
using Path = std::vector<P>;

// Rounds to whole units, and %g then prints no decimals: (149.6, 400) becomes "150,400".
std::string pt(P p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%g,%g", std::round(p.x), std::round(p.y));
    return buf;
}

// Gives n + 1 points including both ends, so n must be at least 1. The count also sets how many
// hand points sheetDict takes from the path.
Path line(P a, P b, int n = 24) {
    Path out;
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / float(n);
        out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    return out;
}

// The sine is added to the straight line from a to b. With a multiple of half a period, such as
// 1.5, it is back at zero at the end and the path finishes on b.
Path wave(P a, P b, float amplitude, float periods) {
    Path out;
    for (int i = 0; i <= 64; ++i) {
        float t = float(i) / 64;
        out.push_back({a.x + (b.x - a.x) * t,
                       a.y + (b.y - a.y) * t + amplitude * std::sin(t * periods * 2 * float(M_PI))});
    }
    return out;
}

// An open arc like a "C", from its top end round to its bottom end.
Path arc(P centre, float radius, float fromDeg, float toDeg) {
    Path out;
    for (int i = 0; i <= 48; ++i) {
        // Degrees run anticlockwise because y points up. From 60 to 300 the arc passes 180, the
        // left side, and leaves the opening on the right, in 48 steps of 5 degrees.
        float a = (fromDeg + (toDeg - fromDeg) * float(i) / 48) * float(M_PI) / 180;
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return out;
}

// World point to picture pixels, for a picture whose lower-left corner is at (left, 0).
struct Frame {
    int left = kPictureLeft, width = kPictureW, height = kDesignH;
    // Both functions only shift or flip: on a default sheet the world point (150, 400) lands on
    // pixel (321, 368).
    float px(P p) const { return p.x - float(left); }
    float py(P p) const { return float(height) - p.y; }
};

// Stamps discs about 2 pixels apart, which gives round ends and joints without extra work. The
// discs overlap heavily, so c should be opaque; a translucent colour would build up. At least one
// step is taken, so two equal points do not divide by zero. A path of fewer than two points draws
// nothing.
void band(Image& img, const Frame& f, const Path& path, float width, Rgba c) {
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        P a = path[i], b = path[i + 1];
        float len = std::hypot(b.x - a.x, b.y - a.y);
        int n = std::max(1, int(len / 2));
        for (int k = 0; k <= n; ++k) {
            float t = float(k) / float(n);
            P q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            img.fillCircle(f.px(q), f.py(q), width / 2, c);
        }
    }
}

// run is the distance along the whole path, carried over from segment to segment so that the
// pattern does not restart at each point. Of every 28 units the first 16 are drawn. The end of a
// segment is left to the next one, so no joint is counted twice.
void dashes(Image& img, const Frame& f, const Path& path, Rgba c) {
    float run = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        P a = path[i], b = path[i + 1];
        float len = std::hypot(b.x - a.x, b.y - a.y);
        int n = std::max(1, int(len / 2));
        for (int k = 0; k < n; ++k) {
            float t = float(k) / float(n);
            run += len / float(n);
            if (std::fmod(run, 28.f) > 16.f) continue;
            P q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            img.fillCircle(f.px(q), f.py(q), 3.5f, c);
        }
    }
}

const Rgba kWhite{255, 255, 255, 255}, kGuide{214, 226, 240, 255}, kDash{120, 150, 190, 255},
    kStart{46, 180, 90, 255}, kEnd{230, 70, 80, 255}, kOpaque{0, 0, 0, 255};

// The visible picture on a clear ground, so a chosen background shows round the figure: guides with
// dashes, a numbered green start and a red end for each stroke.
Image sheetPicture(Painter& painter, const std::vector<Path>& strokes, const std::string& title,
                   Frame f = {}) {
    // Each layer is finished for all strokes before the next: guides, dashes, ends, starts. Drawn
    // stroke by stroke, a later guide would cover the dashes of an earlier stroke where they
    // cross.
    Image img(f.width, f.height);
    for (auto& s : strokes)
        band(img, f, s, kGuideWidth, kGuide);
    for (auto& s : strokes)
        dashes(img, f, s, kDash);
    for (size_t i = 0; i < strokes.size(); ++i) {
        P b = strokes[i].back();
        img.fillCircle(f.px(b), f.py(b), 13, kEnd);
    }
    // Strokes that start at one point share one start with both numbers.
    for (size_t i = 0; i < strokes.size(); ++i) {
        P a = strokes[i].front();
        std::string label;
        bool first = true;
        for (size_t j = 0; j < strokes.size(); ++j) {
            P o = strokes[j].front();
            // Starts within 1 unit count as the same. In the letter A strokes 1 and 2 share a
            // start, so stroke 1 draws "1 2" on the larger disc, stroke 2 is skipped, and stroke 3
            // draws "3".
            if (std::hypot(o.x - a.x, o.y - a.y) > 1) continue;
            if (j < i) first = false;
            label += (label.empty() ? "" : " ") + std::to_string(j + 1);
        }
        if (!first) continue;
        float r = label.size() > 1 ? 26.f : 19.f;
        img.fillCircle(f.px(a), f.py(a), r, kStart);
        painter.drawText(img, label, f.px(a), f.py(a), 22, 2 * r - 6, kWhite);
    }
    // x = 400 in world units is the middle of the unit strokes, pixel 571 here; the 60 is already
    // in pixels from the top.
    if (!title.empty()) painter.drawText(img, title, f.px({400, 0}), 60, 44, 700, Rgba{0, 120, 190, 255});
    return img;
}

// The outline: the strokes' bands, opaque, on transparent pixels.
Image sheetOutline(const std::vector<Path>& strokes, Frame f = {}) {
    // The same default Frame as in sheetPicture makes the two pictures line up pixel for pixel;
    // pass the same one to both.
    Image img(f.width, f.height);
    for (auto& s : strokes)
        band(img, f, s, kOutlineWidth, kOpaque);
    return img;
}

// A TracingSheetPlist: the strokes' ends, and the hand along the first stroke.
Dict sheetDict(const std::vector<Path>& strokes) {
    Dict d;
    // Needs at least one stroke, and no stroke may be empty, since the first and last points are
    // read directly.
    d.add("numTrazos", int(strokes.size()));
    for (size_t i = 0; i < strokes.size(); ++i) {
        Dict s;
        s.add("inicio", pt(strokes[i].front()));
        s.add("final", pt(strokes[i].back()));
        d.add("trazo" + std::to_string(i + 1), std::move(s));
    }
    Dict anim;
    const Path& first = strokes.front();
    anim.add("inicio", pt(first.front()));
    Dict puntos;
    // Takes every fourth point between the ends and stays at least 4 points from the last, which
    // is written as "final". A line of 25 points gives indexes 4 to 20, p1 to p5. Paths under 9
    // points give none, and "puntos" is then left out.
    for (size_t i = 4; i + 4 < first.size(); i += 4)
        puntos.add("p" + std::to_string(i / 4), pt(first[i]));
    if (!puntos.empty()) anim.add("puntos", std::move(puntos));
    anim.add("final", pt(first.back()));
    d.add("animacion", std::move(anim));
    return d;
}

void save(const Image& img, const fs::path& path) {
    fs::create_directories(path.parent_path());
    if (!img.savePNG(path.string())) fail("cannot write " + path.string());
}

// Sheets of one, two and three strokes, in turn.
std::vector<Path> unitSheet(int n) {
    // n counts from 1, so sheets 1, 4 and 7 show the same line. The cases must stay in step with
    // sheetTitle.
    switch ((n - 1) % 3) {
    case 0:
        return {line({150, 400}, {650, 400})};
    case 1:
        return {wave({150, 520}, {650, 520}, 60, 1.5f), line({150, 240}, {650, 240})};
    default:
        return {line({400, 620}, {240, 180}), line({400, 620}, {560, 180}), line({306, 360}, {494, 360}, 12)};
    }
}

const char* sheetTitle(int n) {
    switch ((n - 1) % 3) {
    case 0:
        return "Sigue la línea";
    case 1:
        return "Las olas y la línea";
    default:
        return "La letra A";
    }
}

void writeUnitSheets(const Output& out, Painter& painter) {
    for (int unit = 1; unit <= 3; ++unit) {
        fs::path dir = out.content / ("unidad" + std::to_string(unit)) / "trazos";
        Dict index;
        // Unit 1 gets sheets 1 to 4 and the others 1 to 7, so each unit has all three kinds of
        // sheet.
        int sheets = unit == 1 ? 4 : 7;
        for (int n = 1; n <= sheets; ++n) {
            auto strokes = unitSheet(n);
            save(sheetPicture(painter, strokes, sheetTitle(n)),
                 dir / ("trazo_" + std::to_string(n) + ".png"));
            save(sheetOutline(strokes), dir / ("trazo_" + std::to_string(n) + "_tapa.png"));
            index.add("ficha_" + std::to_string(n), sheetDict(strokes));
        }
        writePlist(dir / "infoFicha.plist", index);
    }
}

Image successPicture(Painter& painter) {
    Image img(320, 260);
    img.fillRoundRect(4, 4, 312, 252, 40, Rgba{255, 248, 220, 255});
    img.strokeRoundRect(4, 4, 312, 252, 40, 6, Rgba{250, 190, 0, 255});
    painter.drawEmoji(img, "🏆", "copa", 160, 110, 150);
    painter.drawText(img, "¡Muy bien!", 160, 220, 40, 290, Rgba{0, 120, 190, 255});
    return img;
}

void writeInteractiveSheets(const Output& out, Painter& painter) {
    fs::path base = out.content / "Resources" / "FichasEspeciales";
    {
        fs::path dir = base / "C00001F05";
        // A "C" around (400, 400), starting at about (490, 556) and ending at (490, 244).
        std::vector<Path> strokes = {arc({400, 400}, 180, 60, 300)};
        // In these folders the visible picture is trazo_tapa.png and the outline trazo.png; the
        // unit sheets use the "tapa" name for the outline instead.
        save(sheetPicture(painter, strokes, ""), dir / "trazo_tapa.png");
        save(sheetOutline(strokes), dir / "trazo.png");
        Dict info;
        info.add("trazo", sheetDict(strokes));
        writePlist(dir / "infoFicha.plist", info);
    }
    {
        fs::path dir = base / "C00001F07";
        std::vector<Path> strokes = {line({400, 620}, {400, 180}), line({180, 400}, {620, 400})};
        save(sheetPicture(painter, strokes, ""), dir / "trazo_tapa.png");
        save(sheetOutline(strokes), dir / "trazo.png");
        save(successPicture(painter), dir / "exito.png");
        Dict sheet = sheetDict(strokes);
        Dict exito;
        exito.add("img", "exito.png");
        exito.add("pos", "620,120");
        // Has to happen before sheet is moved into info below. The "img" value must match the file
        // name saved above.
        sheet.add("exito", std::move(exito));
        Dict info;
        info.add("trazo", std::move(sheet));
        writePlist(dir / "infoFicha.plist", info);
    }
}

void writeMyImages(const Output& out, Painter& painter) {
    fs::path dir = out.content / "Resources" / "FichasEspeciales" / "C00001F11";
    Image fondo(kDesignW, kDesignH, Rgba{255, 250, 240, 255});
    fondo.fillRoundRect(20, 20, kDesignW - 40.f, kDesignH - 40.f, 36, Rgba{255, 255, 255, 255});
    fondo.strokeRoundRect(20, 20, kDesignW - 40.f, kDesignH - 40.f, 36, 6, Rgba{255, 170, 60, 255});
    painter.drawText(fondo, "Mis imágenes", kDesignW / 2.f, 80, 52, 600, Rgba{230, 110, 30, 255});
    painter.drawText(fondo, "Toca un marco y elige una foto", kDesignW / 2.f, 140, 30, 800,
                     Rgba{90, 90, 90, 255});
    // The painted frames must agree with the positions in the plist below. World y 430 is pixel
    // row 338, the middle of a frame that starts at 188 and is 300 high. Frames of 340x300 around
    // areas of 300x260 leave 20 pixels on each side.
    for (float cx : {280.f, 744.f})
        fondo.strokeRoundRect(cx - 170, kDesignH - 430.f - 150, 340, 300, 24, 4, Rgba{200, 200, 210, 255});
    save(fondo, dir / "fondo.png");

    Dict frames;
    for (auto [key, pos] : {std::pair{"marco1", "280,430"}, std::pair{"marco2", "744,430"}}) {
        Dict f;
        f.add("posicion", pos);
        f.add("tamnyo", "300,260");
        frames.add(key, std::move(f));
    }
    Dict texts;
    Dict t;
    t.add("posicion", "512,150");
    t.add("tamnyo", "600,70");
    texts.add("texto1", std::move(t));
    Dict info;
    info.add("prefabsImagen", std::move(frames));
    info.add("prefabsTexto", std::move(texts));
    writePlist(dir / "infoFicha.plist", info);

    // A photo to pick from the computer.
    Image photo(400, 300, Rgba{150, 210, 255, 255});
    // The centre lies below the 300 pixel picture, so only the top of the ellipse, from row 210
    // down, shows as a hill.
    photo.fillEllipse(200, 330, 320, 120, Rgba{110, 200, 90, 255});
    painter.drawEmoji(photo, "🌞", "sol", 200, 120, 150);
    save(photo, out.content / "fotos" / "foto_sol.png");
}

// The tracing card: a "T" of two groups on cells of 50 units.
constexpr int kCell = 50;

Dict cellDict(int x, int y, const char* type, int index) {
    Dict c;
    c.add("posX", x);
    c.add("posY", y);
    c.add("matrixElementType", type);
    c.add("index", index);
    return c;
}

// The first cell becomes the start, the last the end and the rest touch cells, with one index
// running from 1 through all three lists. Nine cells give start 1, touch 2 to 8 and end 9. A
// single cell is only a start.
Dict strokeDict(const std::vector<std::pair<int, int>>& cells) {
    Array start, touch, end;
    int idx = 1;
    for (size_t i = 0; i < cells.size(); ++i) {
        auto [x, y] = cells[i];
        if (i == 0)
            start.emplace_back(cellDict(x, y, "start", idx++));
        else if (i + 1 == cells.size())
            end.emplace_back(cellDict(x, y, "end", idx++));
        else
            touch.emplace_back(cellDict(x, y, "touch", idx++));
    }
    Dict s;
    s.add("clearElements", Array{});
    s.add("startElements", std::move(start));
    s.add("touchElements", std::move(touch));
    s.add("endElements", std::move(end));
    s.add("forcedElementsDic", Dict{});
    return s;
}

Dict esText(const std::string& text) {
    Dict d;
    d.add("ES", text);
    return d;
}

// A letter card: each stroke a path from its start to its end over a run of cells, the groups of the
// matrix as lists of stroke indexes; strokes that start in one cell share a numbered start.
struct LetterCard {
    std::string id, letter;
    std::vector<Path> strokes;
    std::vector<std::vector<std::pair<int, int>>> cells; // per stroke, start cell first
    std::vector<std::vector<size_t>> groups;
};

void writeLetterCard(const Output& out, Painter& painter, const LetterCard& card) {
    const std::string nb = "C00003", id = card.id;
    // Cards cover just the design area, so world x equals pixel x: (300, 600) lands on (300, 168).
    Frame f{0, kDesignW, kDesignH};
    Image fondo(kDesignW, kDesignH, Rgba{255, 255, 255, 255});
    for (auto& s : card.strokes)
        band(fondo, f, s, kGuideWidth, kGuide);
    for (auto& s : card.strokes)
        dashes(fondo, f, s, kDash);
    for (auto& s : card.strokes)
        fondo.fillCircle(f.px(s.back()), f.py(s.back()), 13, kEnd);
    // Same numbering of shared starts as in sheetPicture; a change to one belongs in the other.
    for (size_t i = 0; i < card.strokes.size(); ++i) {
        P a = card.strokes[i].front();
        std::string label;
        bool first = true;
        for (size_t j = 0; j < card.strokes.size(); ++j) {
            P o = card.strokes[j].front();
            if (std::hypot(o.x - a.x, o.y - a.y) > 1) continue;
            if (j < i) first = false;
            label += (label.empty() ? "" : " ") + std::to_string(j + 1);
        }
        if (!first) continue;
        float r = label.size() > 1 ? 26.f : 19.f;
        fondo.fillCircle(f.px(a), f.py(a), r, kStart);
        painter.drawText(fondo, label, f.px(a), f.py(a), 24, 2 * r - 6, kWhite);
    }
    painter.drawText(fondo, "Traza la letra " + card.letter, 420, 70, 44, 700, Rgba{0, 120, 190, 255});
    Image mini(240, 180, Rgba{230, 245, 255, 255});
    painter.drawText(mini, card.letter, 120, 90, 120, 200, Rgba{0, 120, 190, 255});

    fs::path data = out.data / nb / id, content = out.content / "Resources" / nb / id;
    save(fondo, data / "fondo.png");
    save(mini, data / "miniatura.png");
    AtlasBuilder atlas;
    atlas.add("fondo", fondo);
    atlas.add("miniatura", mini);
    atlas.write(content);
    // One string serves as both the spoken narration and the written "Enunciado", so the two
    // cannot drift apart.
    const std::string task = "Sigue los trazos de la letra " + card.letter + " con el dedo.";
    Voice voice(out.work / "voz_trazos");
    voice.say(task, content / "narracion.mp3");

    Dict header;
    header.add("Miniatura", "miniatura.png");
    header.add("Fondo", "fondo.png");
    header.add("Tipo", "Trazo");
    header.add("NumPages", "1");
    header.add("Titulo", esText("La letra " + card.letter));
    header.add("Enunciado", esText(task));
    header.add("narration", esText("narracion.mp3"));
    Dict labels;
    labels.add("labelAlignGeneral", "CENTRO");
    labels.add("labelFontNameGeneral", "DejaVu Sans");
    labels.add("labelFontSizeGeneral", "36");
    labels.add("labelPositionGeneral", "PIE");
    Dict matrix;
    // Groups count from 1, and strokes count from 1 again within each group. On the "F" the bar
    // painted as 3 is therefore stroke "1" of group "2". A stroke index without cells makes at()
    // throw.
    for (size_t g = 0; g < card.groups.size(); ++g) {
        Dict group;
        for (size_t k = 0; k < card.groups[g].size(); ++k)
            group.add(std::to_string(k + 1), strokeDict(card.cells.at(card.groups[g][k])));
        matrix.add(std::to_string(g + 1), std::move(group));
    }
    Dict page;
    page.add("numPage", "1");
    page.add("ContainerElements", Array{});
    page.add("matrix", std::move(matrix));
    Dict general;
    general.add("numPage", "General");
    general.add("ContainerElements", Array{});
    Dict pages;
    pages.add("Pagina1", std::move(page));
    pages.add("General", std::move(general));
    Dict root;
    root.add("Cabecera", std::move(header));
    root.add("Etiquetas", std::move(labels));
    root.add("hasOrderSolution", false);
    root.add("cellSize", kCell);
    root.add("Pages", std::move(pages));
    writePlist(data / (id + ".plist"), root);
}

// The cells of kCell centred on a path's points from a to b, one axis at a time.
std::vector<std::pair<int, int>> cellRun(P a, P b) {
    std::vector<std::pair<int, int>> out;
    // Half a cell is taken off to get from a centre to the cell's lower corner: (300, 600) becomes
    // (275, 575).
    int x0 = int(a.x) - kCell / 2, y0 = int(a.y) - kCell / 2;
    int x1 = int(b.x) - kCell / 2, y1 = int(b.y) - kCell / 2;
    int dx = x1 > x0 ? kCell : x1 < x0 ? -kCell : 0, dy = y1 > y0 ? kCell : y1 < y0 ? -kCell : 0;
    // Steps by whole cells until the end cell is hit exactly, so the distance must be a multiple
    // of kCell or the loop would step past it and not stop. From x = 300 to 600 that gives 7
    // cells; equal ends give one.
    for (int x = x0, y = y0;; x += dx, y += dy) {
        out.push_back({x, y});
        if ((dx == 0 || x == x1) && (dy == 0 || y == y1)) break;
    }
    return out;
}

void writeTracingCards(const Output& out, Painter& painter) {
    // "F": the stem and the top bar start in one cell, so both are one group; the middle bar is the other.
    P top{300, 600}, foot{300, 200}, right{600, 600}, mid{300, 400}, midEnd{500, 400};
    // The numbers in the last list are positions in strokes, and cells must follow that same
    // order. The middle bar starts on a cell the stem also passes, but not at the stem's start, so
    // it gets its own number.
    LetterCard f{"C00003F01", "F", {line(top, foot), line(top, right), line(mid, midEnd)}, {}, {{0, 1}, {2}}};
    f.cells = {cellRun(top, foot), cellRun(top, right), cellRun(mid, midEnd)};
    writeLetterCard(out, painter, f);
    // "T": the bar and the stem, one group each.
    P barA{225, 600}, barB{625, 600}, stemB{425, 200};
    LetterCard t{"C00003F02", "T", {line(barA, barB), line({425, 600}, stemB)}, {}, {{0}, {1}}};
    // The stem starts at the bar's middle cell, the fifth of nine, while the bar starts at its
    // left end, so the starts are numbered 1 and 2 separately.
    t.cells = {cellRun(barA, barB), cellRun({425, 600}, stemB)};
    writeLetterCard(out, painter, t);
}

} // namespace

void writeTracingContent(const Output& out) {
    // One Painter is shared by all the steps, which write to separate folders and do not depend on
    // each other's order.
    Painter painter;
    writeUnitSheets(out, painter);
    writeInteractiveSheets(out, painter);
    writeMyImages(out, painter);
    writeTracingCards(out, painter);
    info("tracing sheets for 3 units, 3 special worksheets and the tracing cards C00003F01 and C00003F02");
}

} // namespace demo
