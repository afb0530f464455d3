/*
 * Collects drawing functions and spoken phrases in a registry, then turns them into atlases and
 * recordings. addAtlas and addNarration fill the registry, and main walks it: each atlas function
 * gets the painter and an empty set of pictures, which are then packed and written, and the
 * phrases are spoken afterwards. The polygon, shape, card and colour helpers between them are
 * drawing tools for those functions; they keep no state and work on the image they are given or
 * return a new one.
 */
#include "GameArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace art {

namespace {
struct Registry {
    std::vector<std::pair<std::string, AtlasFn>> atlases;
    std::vector<std::pair<std::string, std::string>> narrations;
};
// A local static is built on the first call, so addAtlas and addNarration work even from static
// initialisers that run before main, whatever their order.
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

// The constant true lets a call initialise a static variable, which is enough to register an
// atlas.
bool addAtlas(const std::string& name, AtlasFn draw) {
    registry().atlases.emplace_back(name, std::move(draw));
    return true;
}

bool addNarration(const std::string& name, const std::string& phrase) {
    registry().narrations.emplace_back(name, phrase);
    return true;
}

// Scales the colour channels down and keeps alpha: amount 0.3 turns 200 into 140. amount must stay
// between 0 and 1.
Rgba darker(Rgba c, float amount) {
    auto dn = [&](std::uint8_t v) { return std::uint8_t(float(v) * (1 - amount)); };
    return {dn(c.r), dn(c.g), dn(c.b), c.a};
}

void fillPolygon(Image& img, const std::vector<Pt>& pts, Rgba c) {
    if (pts.size() < 3) return;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (auto& p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Tests 4 by 4 points in each pixel and uses the share inside as coverage, which smooths the
    // edges: 8 of 16 blends at half strength.
    constexpr int kSub = 4;
    auto inside = [&](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            // Even-odd rule: each edge crossed to the right of the point flips the answer. The
            // first test also rules out horizontal edges, so the division never meets a zero. j
            // starts at the last point, which closes the outline.
            const Pt &a = pts[i], &b = pts[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    for (int y = std::max(0, int(minY) - 1); y <= std::min(img.height() - 1, int(maxY) + 1); ++y)
        for (int x = std::max(0, int(minX) - 1); x <= std::min(img.width() - 1, int(maxX) + 1); ++x) {
            int n = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx)
                    n += inside(x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub);
            if (n) img.blend(x, y, c, float(n) / (kSub * kSub));
        }
}

// Angles are in degrees, clockwise from the top, as y grows downwards. Rotation 0 puts a corner at
// the top; six corners with 30 give a flat top edge.
std::vector<Pt> regular(float cx, float cy, float r, int corners, float rotation) {
    std::vector<Pt> out;
    for (int i = 0; i < corners; ++i) {
        float a = (rotation + 360.f * float(i) / float(corners)) * 3.14159265f / 180.f;
        out.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return out;
}

// Outer and inner points alternate, starting with a tip at the top. Five spikes make ten points,
// 36 degrees apart.
std::vector<Pt> star(float cx, float cy, float rOut, float rIn, int spikes) {
    std::vector<Pt> out;
    for (int i = 0; i < spikes * 2; ++i) {
        float a = 3.14159265f * float(i) / float(spikes);
        float r = i % 2 ? rIn : rOut;
        out.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return out;
}

void strokeLine(Image& img, Pt a, Pt b, float width, Rgba c) {
    float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // Without a length there is no direction to divide by, so two equal points draw nothing, not
    // even a dot.
    if (len <= 0) return;
    float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    fillPolygon(img, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
                c);
    img.fillCircle(a.x, a.y, width / 2, c);
    img.fillCircle(b.x, b.y, width / 2, c);
}

// Fills the outline in a darker tone, then a smaller copy on top. The copy shrinks towards the
// average of the points, so this suits compact shapes around their middle; pts must not be empty.
void shapeWithRim(Image& img, const std::vector<Pt>& pts, Rgba c, float rim) {
    float cx = 0, cy = 0;
    for (auto& p : pts)
        cx += p.x, cy += p.y;
    cx /= float(pts.size()), cy /= float(pts.size());
    fillPolygon(img, pts, darker(c, 0.3f));
    std::vector<Pt> inner;
    for (auto& p : pts) {
        float dx = p.x - cx, dy = p.y - cy, d = std::hypot(dx, dy);
        // Corners move in by 1.4 times the rim because edges move less than corners: on a square,
        // 1.4 along the diagonal shifts the sides by about 1. A corner at distance 100 with rim 10
        // ends at 86.
        float k = d > rim ? (d - rim * 1.4f) / d : 0.f;
        inner.push_back({cx + dx * k, cy + dy * k});
    }
    fillPolygon(img, inner, c);
}

Image shape(const std::string& name, int size, Rgba c) {
    Image img(size, size);
    // Measures scale with size: at 100 the middle is 50 and the radius 46, and a circle's rim
    // takes 4 pixels, leaving 42 for the fill.
    float s = float(size), m = s / 2, r = s * 0.46f;
    Rgba rim = darker(c, 0.3f);
    if (name == "circulo") {
        img.fillCircle(m, m, r, rim);
        img.fillCircle(m, m, r - s * 0.04f, c);
    } else if (name == "ovalo") {
        img.fillEllipse(m, m, r, r * 0.62f, rim);
        img.fillEllipse(m, m, r - s * 0.04f, r * 0.62f - s * 0.04f, c);
    } else if (name == "cuadrado") {
        img.fillRoundRect(m - r * 0.9f, m - r * 0.9f, r * 1.8f, r * 1.8f, s * 0.03f, rim);
        img.fillRoundRect(m - r * 0.9f + s * 0.04f, m - r * 0.9f + s * 0.04f, r * 1.8f - s * 0.08f,
                          r * 1.8f - s * 0.08f, s * 0.02f, c);
    } else if (name == "rectangulo") {
        img.fillRoundRect(m - r, m - r * 0.58f, r * 2, r * 1.16f, s * 0.03f, rim);
        img.fillRoundRect(m - r + s * 0.04f, m - r * 0.58f + s * 0.04f, r * 2 - s * 0.08f,
                          r * 1.16f - s * 0.08f, s * 0.02f, c);
    } else if (name == "triangulo") {
        shapeWithRim(img, {{m, m - r}, {m + r * 1.05f, m + r * 0.82f}, {m - r * 1.05f, m + r * 0.82f}}, c,
                     s * 0.03f);
    } else if (name == "rombo") {
        shapeWithRim(img, {{m, m - r}, {m + r * 0.72f, m}, {m, m + r}, {m - r * 0.72f, m}}, c, s * 0.03f);
    } else if (name == "estrella") {
        // The star's fill is a second star with smaller radii, and both sit 3% below the middle.
        fillPolygon(img, star(m, m + s * 0.03f, r, r * 0.45f), rim);
        fillPolygon(img, star(m, m + s * 0.03f, r - s * 0.05f, r * 0.45f - s * 0.025f), c);
    } else if (name == "hexagono") {
        shapeWithRim(img, regular(m, m, r, 6, 30), c, s * 0.03f);
    } else if (name == "corazon") {
        // Heart curve traced in 120 steps. Its lowest point is y = -17, so dividing by 17 makes
        // the tip land exactly r below the middle.
        std::vector<Pt> pts;
        for (int i = 0; i < 120; ++i) {
            float t = 6.2831853f * float(i) / 120.f;
            float x = 16 * std::pow(std::sin(t), 3.f);
            float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            pts.push_back({m + x * r / 17.f, m - y * r / 17.f});
        }
        shapeWithRim(img, pts, c, s * 0.03f);
    } else {
        demo::fail("no shape " + name);
    }
    return img;
}

// Three layers, each covering part of the one before: a translucent shadow showing 4 pixels below,
// a darker edge of 4 pixels, and the paper. These offsets are fixed, while corners and text scale
// with size.
Image card(Painter& p, const std::string& text, Rgba paper, Rgba ink, int size) {
    Image img(size, size);
    float s = float(size);
    img.fillRoundRect(2, 4, s - 4, s - 4, s * 0.14f, Rgba{0, 0, 0, 60});
    img.fillRoundRect(2, 2, s - 4, s - 6, s * 0.14f, darker(paper, 0.25f));
    img.fillRoundRect(6, 6, s - 12, s - 14, s * 0.11f, paper);
    p.drawText(img, text, s / 2, s / 2 - 2, int(s * 0.62f), s * 0.84f, ink, 3, Rgba{255, 255, 255, 255});
    return img;
}

// An unknown name gives a mid grey without any message, unlike shape, which calls fail.
Rgba colour(const std::string& name) {
    static const std::map<std::string, Rgba> colours = {
        {"rojo", {235, 64, 52, 255}},     {"azul", {40, 120, 230, 255}},    {"amarillo", {250, 205, 20, 255}},
        {"verde", {60, 180, 75, 255}},    {"naranja", {255, 140, 30, 255}}, {"morado", {150, 80, 200, 255}},
        {"rosa", {250, 120, 180, 255}},   {"marron", {140, 90, 50, 255}},   {"negro", {40, 40, 40, 255}},
        {"blanco", {250, 250, 250, 255}}, {"gris", {150, 150, 150, 255}},   {"celeste", {120, 200, 250, 255}},
    };
    auto it = colours.find(name);
    return it == colours.end() ? Rgba{128, 128, 128, 255} : it->second;
}

} // namespace art

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path assets = "assets";
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else
            only.insert(a);
    }
    // Without names on the command line everything is made. Otherwise the same names select both
    // atlases and narrations.
    auto wanted = [&](const std::string& n) { return only.empty() || only.count(n); };
    auto& reg = art::registry();
    art::Painter painter;
    if (!painter.colourEmoji()) demo::info("no colour emoji font: emoji fall back to badges");
    for (auto& [name, draw] : reg.atlases) {
        if (!wanted(name)) continue;
        art::Pictures pics;
        draw(painter, pics);
        demo::AtlasBuilder b;
        for (auto& [n, img] : pics) {
            // Picture names must be unique within an atlas, so a repeat is reported before it is
            // added.
            if (b.has(n)) demo::fail("atlas " + name + ": picture " + n + " twice");
            b.add(n, std::move(img));
        }
        fs::path dir = assets / "Atlases" / "Juegos";
        b.write(dir, name);
        // Replaces the .txt of an earlier run, and throws if write left no .bytes file.
        fs::rename(dir / (name + ".bytes"), dir / (name + ".txt"));
        std::printf("atlas %s: %zu pictures\n", name.c_str(), pics.size());
    }
    demo::Voice voice(fs::temp_directory_path() / "pupitre-game-art");
    for (auto& [name, phrase] : reg.narrations) {
        if (!wanted(name)) continue;
        voice.say(phrase, assets / "audios" / "juegos" / (name + ".mp3"));
    }
    std::printf("narrations: %d spoken, %d stand-ins\n", voice.spoken(), voice.standIns());
    // The files are written either way; the exit code only tells the caller whether standIns()
    // counted any narration.
    return voice.standIns() ? 1 : 0;
}
