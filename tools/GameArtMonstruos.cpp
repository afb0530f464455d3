// The monsters game: six monsters cut in three parts, their cards, nine other pictures, the hidden
// place, a life and the fail splash's picture.
#include "GameArt.h"

namespace {

using namespace art;

// The position gives the sprite name, entry 0 being m1, so reordering the list changes which
// monster each name shows.
const char* kMonsters[6] = {"\U0001F479", "\U0001F47A", "\U0001F47B",
                            "\U0001F47D", "\U0001F47E", "\U0001F916"};
// Paired by position with kWrong below: the apple at 0 is written as "1a". Both lists must keep
// the nine entries that the loop counts on.
const char* kOthers[9] = {"\U0001F34E", "\U0001F31F", "\U0001F388", "\U0001F438", "\U0001F344",
                          "\U0001F308", "\U0001F369", "\u26BD",     "\U0001F381"};
const char* kWrong[9] = {"1a", "1b", "1c", "2a", "2b", "2c", "3a", "3b", "3c"};

void drawMonstruos(Painter& p, Pictures& out) {
    // Each monster gives four sprites, for the first m1_3, m1_2, m1_1 and card_m1.
    for (int m = 0; m < 6; ++m) {
        std::string name = "m" + std::to_string(m + 1);
        // Drawn once at 300 x 300 and then cut into strips 100 high, so that the three parts line
        // up when stacked.
        Image whole(300, 300);
        p.drawEmoji(whole, kMonsters[m], "monstruo", 150, 150, 300);
        // part _3 is the top third, _1 the bottom third
        for (int part = 0; part < 3; ++part) {
            Image tile(210, 100);
            tile.fillRoundRect(0, 0, 210, 100, 14, Rgba{255, 250, 235, 255});
            // The strip keeps its 300 x 100 size. Shifting it 45 to the left centres it on the 210
            // wide tile, which shows columns 45 to 255 and loses 45 on either side.
            tile.draw(whole.crop(0, part * 100, 300, 100), -45, 0, 300, 100);
            out.emplace_back(name + "_" + std::to_string(3 - part), std::move(tile));
        }
        Image card(200, 260);
        card.fillRoundRect(0, 0, 200, 260, 20, Rgba{255, 255, 255, 255});
        card.strokeRoundRect(0, 0, 200, 260, 20, 6, Rgba{150, 80, 200, 255});
        p.drawEmoji(card, kMonsters[m], "monstruo", 100, 130, 170);
        out.emplace_back("card_" + name, std::move(card));
    }
    // Same size and corner radius as the card faces, so that one can replace the other without a
    // jump.
    Image back(200, 260);
    back.fillRoundRect(0, 0, 200, 260, 20, Rgba{150, 80, 200, 255});
    back.strokeRoundRect(10, 10, 180, 240, 14, 5, Rgba{255, 255, 255, 200});
    p.drawText(back, "?", 100, 130, 150, 160, Rgba{255, 255, 255, 255});
    out.emplace_back("card_reverso", std::move(back));
    // Same size and corners as the monster parts, but on grey paper instead of cream.
    for (int k = 0; k < 9; ++k) {
        Image tile(210, 100);
        tile.fillRoundRect(0, 0, 210, 100, 14, Rgba{235, 235, 235, 255});
        p.drawEmoji(tile, kOthers[k], "otro", 105, 50, 84);
        out.emplace_back(kWrong[k], std::move(tile));
    }
    Image button(210, 100);
    button.fillRoundRect(0, 0, 210, 100, 14, Rgba{120, 200, 250, 255});
    button.strokeRoundRect(0, 0, 210, 100, 14, 5, Rgba{40, 120, 230, 255});
    out.emplace_back("boton", std::move(button));
    // A 4 x 4 picture created without a colour and with nothing painted on it; it exists for its
    // name.
    out.emplace_back("pixel_alfa", Image(4, 4));
    Image life(64, 64);
    p.drawEmoji(life, "\u2764\uFE0F", "vida", 32, 32, 58);
    out.emplace_back("vida", std::move(life));
    // Larger than the other round or single-emoji pictures here, with the face at 200 inside a
    // disc 248 across.
    Image sad(256, 256);
    sad.fillCircle(128, 128, 124, Rgba{120, 200, 250, 255});
    p.drawEmoji(sad, "\U0001F622", "triste", 128, 128, 200);
    out.emplace_back("fallo", std::move(sad));
}

const bool registered =
    addAtlas("monstruos", drawMonstruos) &&
    addNarration("monstruos", "Busca las tres partes del monstruo de la carta. Si tocas una "
                              "casilla equivocada, pierdes una vida.");

} // namespace
