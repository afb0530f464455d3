// The phone game: keypad keys, the call and delete keys, the display and the five contacts.
#include "GameArt.h"

namespace {

using namespace art;

void drawTelefono(Painter& p, Pictures& out) {
    // Ten keys, tecla0 to tecla9, with the digit both in the name and on the face.
    for (int d = 0; d <= 9; ++d)
        out.emplace_back("tecla" + std::to_string(d),
                         card(p, std::to_string(d), Rgba{235, 245, 255, 255}, Rgba{30, 90, 170, 255}, 100));
    Image call(100, 100);
    // The dark square runs from 2 to 98 and the lighter one from 6 to 94, so 4 units of the dark
    // one remain as a rim. The delete key is built in the same way.
    call.fillRoundRect(2, 2, 96, 96, 16, Rgba{40, 150, 60, 255});
    call.fillRoundRect(6, 6, 88, 88, 13, Rgba{70, 195, 90, 255});
    p.drawEmoji(call, "📞", "llamar", 50, 50, 66);
    out.emplace_back("llamar", std::move(call));
    Image del(100, 100);
    del.fillRoundRect(2, 2, 96, 96, 16, Rgba{200, 90, 20, 255});
    del.fillRoundRect(6, 6, 88, 88, 13, Rgba{255, 150, 60, 255});
    // A five-sided label with its point at the left, (18, 50). The two strokes below cross at (59,
    // 50) in the colour of the rim, so the cross looks cut out of the white.
    fillPolygon(del, {{18, 50}, {40, 28}, {82, 28}, {82, 72}, {40, 72}}, Rgba{255, 255, 255, 255});
    strokeLine(del, {50, 40}, {68, 60}, 6, Rgba{200, 90, 20, 255});
    strokeLine(del, {68, 40}, {50, 60}, 6, Rgba{200, 90, 20, 255});
    out.emplace_back("borrar", std::move(del));
    Image screen(64, 64);
    screen.fillRoundRect(0, 0, 64, 64, 12, Rgba{40, 60, 80, 255});
    screen.fillRoundRect(4, 4, 56, 56, 9, Rgba{200, 240, 210, 255});
    out.emplace_back("pantalla", std::move(screen));
    // faces and names are read with the same index, so a new contact needs an entry in both and a
    // higher bound in the loop.
    const char* faces[] = {"🐻", "🐰", "🦊", "🐸", "🐱"};
    const char* names[] = {"Nuvi", "Pelsa", "Ravo", "Bexo", "Lumira"};
    for (int i = 0; i < 5; ++i) {
        Image face(96, 96);
        face.fillCircle(48, 48, 46, lighter(demo::palette(i), 0.6f));
        // The name is passed where the other calls pass their fallback text.
        p.drawEmoji(face, faces[i], names[i], 48, 48, 72);
        out.emplace_back("contacto" + std::to_string(i), std::move(face));
    }
}

const bool registered =
    addAtlas("telefono", drawTelefono) &&
    addNarration("telefono",
                 "Mira la agenda. Marca el número de un amigo con las teclas y pulsa el botón verde "
                 "para llamarle.");

} // namespace
