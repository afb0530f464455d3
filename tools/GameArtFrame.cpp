// Pictures every game screen shares: the progress bar and its star, the panels and the back arrow.
#include "GameArt.h"

namespace {

using namespace art;

// The painter p is not needed here, as there is no text or emoji, but the parameter must stay to
// fit AtlasFn. The cast to void at the end keeps the compiler from warning about it.
void drawFrame(Painter& p, Pictures& out) {
    Image track(340, 40);
    track.fillRoundRect(0, 2, 340, 36, 18, Rgba{255, 255, 255, 230});
    track.strokeRoundRect(0, 2, 340, 36, 18, 4, Rgba{4, 148, 225, 255});
    out.emplace_back("barra_fondo", std::move(track));

    // Smaller than the 340 x 40 track by 17 pixels across and 16 down, which leaves room for the
    // track's border around it.
    Image bar(323, 24);
    bar.fillRoundRect(0, 0, 323, 24, 12, Rgba{92, 201, 96, 255});
    bar.fillRoundRect(6, 3, 311, 7, 3.5f, Rgba{180, 240, 180, 255});
    out.emplace_back("barra", std::move(bar));

    Image st(64, 64);
    // Two stars about the same centre, the dark one larger, so that its edge shows around the
    // yellow one.
    fillPolygon(st, star(32, 33, 31, 13), Rgba{200, 140, 0, 255});
    fillPolygon(st, star(32, 33, 26, 10.5f), Rgba{255, 214, 10, 255});
    out.emplace_back("estrella", std::move(st));

    Image back(96, 96);
    back.fillCircle(48, 48, 45, Rgba{4, 148, 225, 255});
    back.fillCircle(48, 48, 39, Rgba{40, 175, 245, 255});
    // Goes round the arrow from its tip at (22, 48): the head spans y 22 to 74 and the shaft 38 to
    // 58, both centred on 48.
    fillPolygon(back, {{22, 48}, {50, 22}, {50, 38}, {74, 38}, {74, 58}, {50, 58}, {50, 74}},
                Rgba{255, 255, 255, 255});
    out.emplace_back("atras", std::move(back));

    Image panel(64, 64);
    panel.fillRoundRect(0, 0, 64, 64, 16, Rgba{255, 255, 255, 235});
    panel.strokeRoundRect(0, 0, 64, 64, 16, 4, Rgba{4, 148, 225, 255});
    out.emplace_back("panel", std::move(panel));

    // One flat colour has no detail to lose, so 16 x 16 pixels are enough for these four.
    Image paper(16, 16, Rgba{255, 248, 225, 255});
    out.emplace_back("fondo", std::move(paper));
    Image sky(16, 16, Rgba{214, 238, 255, 255});
    out.emplace_back("fondo_cielo", std::move(sky));
    Image grass(16, 16, Rgba{215, 245, 205, 255});
    out.emplace_back("fondo_verde", std::move(grass));
    Image white(16, 16, Rgba{255, 255, 255, 255});
    out.emplace_back("blanco", std::move(white));
    (void)p;
}

const bool registered = addAtlas("marco", drawFrame);

} // namespace
