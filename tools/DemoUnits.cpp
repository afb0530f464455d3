/*
 * Draws, speaks and writes the content of three teaching units and one shared dictionary, all
 * driven by constant tables. writeUnitContent walks kUnits, runs the worksheet, story and
 * pictogram writers for each unit, and writes the dictionary once after the loop. Worksheets,
 * pictograms and dictionary collect names in a Dict while their files are made and save it as a
 * plist at the end. The story has no such list: its numbered pages become the frames of a video.
 */
#include "DemoFamilies.h"
#include "DemoMenus.h"

#include <cstdio>
#include <sstream>

// The unit folders: worksheet pages with their index, resources and adapted versions, the story with its
// video, the pictograms, and the picture dictionary's lists and recordings.
namespace demo {
namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kInk{60, 60, 70, 255};

// Pads to at least two digits: 7 gives "07", 12 stays "12". File names and list keys share it, so
// they sort in numeric order up to 99.
std::string two(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}
// Used for the keys of the worksheet index: page 3 is "0003" there, while its files start with
// "03".
std::string four(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d", n);
    return b;
}

// Stretches src to exactly w by h without keeping its proportions. The one caller goes from
// 2048x1536 to 200x150, both 4:3, so nothing is distorted.
Image scaled(const Image& src, int w, int h) {
    Image out(w, h, kWhite);
    out.draw(src, 0, 0, float(w), float(h));
    return out;
}

// A one-page PDF with a title and a few lines of text (Helvetica, WinAnsi: accents as octal escapes).
std::string pdfText(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = utf8[i];
        // Brackets delimit a PDF string and a backslash starts an escape, so each needs a
        // backslash in front to count as text.
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == 0xC3 && i + 1 < utf8.size()) {
            // Lead byte 0xC3 covers U+00C0 to U+00FF. Adding 0x40 to the second byte gives the
            // Latin-1 code, which WinAnsi shares in that range: ñ is C3 B1, B1 + 40 = F1, written
            // as octal 361. The ++i also consumes that second byte.
            unsigned char latin = (unsigned char)(utf8[++i]) + 0x40;
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\%03o", latin);
            out += esc;
        } else if (c < 0x80) {
            // ASCII passes unchanged. Other bytes from 0x80 up match no branch and are dropped, so
            // an emoji leaves nothing in the PDF.
            out += char(c);
        }
    }
    return out;
}

// Builds the whole file in memory, because the table at its end needs the byte position of each
// object. Lines are neither wrapped nor carried to a second page: they start at y 710 and go down
// 26 points each, the third at 658.
void writePdf(const fs::path& path, const std::string& title, const std::vector<std::string>& lines) {
    std::ostringstream content;
    content << "BT /F1 28 Tf 60 760 Td (" << pdfText(title) << ") Tj ET\n";
    int y = 710;
    for (const auto& l : lines) {
        content << "BT /F1 16 Tf 60 " << y << " Td (" << pdfText(l) << ") Tj ET\n";
        y -= 26;
    }
    std::string stream = content.str();
    // An object's number is its place in this list plus one, and references such as 4 0 R rely on
    // that, so inserting or reordering means renumbering them. Length counts the stream's bytes,
    // including the final newline that puts endstream on its own line.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 "
        "R "
        ">> >> >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it points at the first digit of its "1 0 obj"
        // line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    size_t xref = pdf.size();
    // Entry 0 is the head of the free list, hence one more entry than there are objects: five
    // objects give "0 6".
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t off : offsets) {
        char b[32];
        // The format fixes each entry at 20 bytes, counting the space before the newline, so that
        // readers can jump straight to one. Dropping that space would shift the entries after it.
        std::snprintf(b, sizeof b, "%010zu 00000 n \n", off);
        pdf += b;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    writeText(path, pdf);
}

// One row per worksheet. count is the number of framed pictures on the front; back, adapted, song
// and guide each switch on one extra file. interactiva and trazo only end up in the index, where a
// trazo of 0 becomes an empty string.
struct PageDef {
    const char* task;
    const char* emoji;
    const char* word;
    int count;
    const char* interactiva;
    int trazo; // 0: none
    bool back, adapted, song, guide;
};

// Pages 5, 7 and 11 of unit 1 are its special worksheets (interactive tracing, my images); the other
// units take an ordinary card there.
const PageDef kPages[] = {
    {"Colorea los gatos", "🐱", "gato", 3, "C00001F06", 1, true, true, true, true},
    {"Repasa el camino de la abeja", "🐝", "abeja", 2, "C00001F01", 2, false, true, true, false},
    {"Rodea las estrellas", "⭐", "estrella", 5, "C00001F03", 0, true, false, false, true},
    {"Cuenta las manzanas", "🍎", "manzana", 4, "", 0, false, false, false, false},
    {"Sigue el camino del caracol", "🐌", "caracol", 2, "C00001F05", 3, true, false, true, false},
    {"Une cada animal con su casa", "🐶", "perro", 2, "C00001F02", 4, false, false, false, true},
    {"Repasa la cruz", "✏️", "lapiz", 1, "C00001F07", 0, true, false, false, false},
    {"Busca las letras", "🔤", "letras", 1, "C00001F04", 5, false, false, false, true},
    {"Señala el sol", "☀️", "sol", 1, "C00001F02", 0, false, true, false, false},
    {"Pinta la flor", "🌸", "flor", 3, "", 6, true, false, true, false},
    {"Dibújate con tu familia", "👨‍👩‍👧", "familia", 1, "C00001F11", 0, false, false, false,
     false},
};

// The units share the same rows, so the three activities kept for unit 1 are replaced elsewhere:
// page 5 has C00001F05 in unit 1 but C00001F06 in units 2 and 3. An empty id stays empty.
std::string interactiveFor(int unit, const PageDef& d) {
    std::string id = d.interactiva;
    bool special = id == "C00001F05" || id == "C00001F07" || id == "C00001F11";
    return special && unit != 1 ? "C00001F06" : id;
}

// pages counts rows from the top of kPages, so it must not exceed the 11 rows there.
struct UnitDef {
    int number, pages;
    const char* hero;
    const char* heroName;
    Rgba colour;
};
const UnitDef kUnits[] = {
    {1, 11, "🐣", "Pío", {92, 201, 96, 255}},
    {2, 6, "🐢", "Tula", {64, 170, 255, 255}},
    {3, 6, "🦊", "Zorri", {255, 140, 40, 255}},
};

Image worksheetFront(Painter& p, const UnitDef& u, int n, const PageDef& d) {
    Image img(2048, 1536, kWhite);
    img.fillRoundRect(40, 40, 1968, 200, 40, lighter(u.colour, 0.55f));
    img.fillCircle(150, 140, 80, u.colour);
    p.drawText(img, std::to_string(n), 150, 140, 90, 140, kWhite, 3, kInk);
    p.drawText(img, d.task, 1080, 140, 80, 1600, kInk);
    int count = d.count;
    // The slots share the 1800 pixels between two margins of 124. With count 3 each is 600 wide
    // and the centres fall at 424, 1024 and 1624.
    float slot = 1800.f / float(count);
    for (int i = 0; i < count; ++i) {
        float cx = 124 + slot * (float(i) + 0.5f), cy = 820;
        img.strokeRoundRect(cx - slot / 2 + 20, cy - 420, slot - 40, 840, 50, 8, lighter(u.colour, 0.3f));
        // The picture is 40 pixels narrower than its frame: five slots of 360 give frames of 320
        // and pictures of 280. A single slot of 1800 is capped at 600, because the frame is only
        // 840 high.
        p.drawEmoji(img, d.emoji, d.word, cx, cy, std::min(slot - 80, 600.f));
    }
    p.drawText(img, "Nombre: ____________________", 560, 1430, 54, 1000, kInk);
    p.drawText(img, "Unidad " + std::to_string(u.number), 1800, 1430, 54, 400, u.colour);
    return img;
}

Image worksheetBack(Painter& p, const UnitDef& u, int n, const PageDef& d) {
    Image img(2048, 1536, Rgba{255, 251, 240, 255});
    img.fillRoundRect(40, 40, 1968, 200, 40, lighter(u.colour, 0.7f));
    p.drawText(img, "Ficha " + std::to_string(n) + " · Reverso: ¿Cuántos hay?", 1024, 140, 76, 1800, kInk);
    // Shows one picture more than the front, six to a row. The largest count on a page with a back
    // is 5, which just fills the first row.
    for (int i = 0; i < d.count + 1; ++i)
        p.drawEmoji(img, d.emoji, d.word, 260 + 300 * (i % 6), 520 + 340 * (i / 6), 260);
    for (int i = 0; i < 4; ++i) {
        img.strokeRoundRect(300 + 400 * i, 1050, 260, 260, 40, 8, u.colour);
        // The boxes run from count - 1 to count + 2, so the right answer, count + 1, is in the
        // third: count 3 shows four pictures over 2, 3, 4 and 5. A count of 0 would start them at
        // -1.
        p.drawText(img, std::to_string(d.count - 1 + i), 430 + 400 * i, 1180, 140, 240, kInk);
    }
    return img;
}

Image infoPicture(Painter& p, const UnitDef& u, int n, const PageDef& d) {
    Image img(1100, 760, kWhite);
    img.fillRoundRect(20, 20, 1060, 130, 30, lighter(u.colour, 0.5f));
    p.drawText(img, "Ficha " + std::to_string(n) + ": para la maestra y las familias", 550, 85, 44, 1000,
               kInk);
    p.drawEmoji(img, "💡", "idea", 150, 300, 160);
    const std::string lines[] = {std::string("Actividad: ") + d.task + ".",
                                 "Hablad del dibujo antes de empezar.", "Usad colores gruesos y el dedo.",
                                 "Celebrad cada logro."};
    // The bound must match the number of lines above; they land at y 250, 360, 470 and 580.
    for (int i = 0; i < 4; ++i)
        p.drawText(img, lines[i], 640, 250 + 110 * i, 36, 760, kInk);
    p.drawEmoji(img, d.emoji, d.word, 150, 560, 160);
    return img;
}

// Page 1 gives 01.jpg, 01_min.jpg, 01_2.jpg and 01_info.jpg besides its song, guide and adapted
// PDF. Only those last three are named in the index; the pictures follow from the page number.
void writeWorksheets(Painter& p, Voice& voice, const UnitDef& u, const fs::path& dir) {
    Dict index;
    index.add("NumeroFichas", u.pages);
    for (int n = 1; n <= u.pages; ++n) {
        const PageDef& d = kPages[n - 1];
        std::string nn = two(n);
        Image front = worksheetFront(p, u, n, d);
        saveJpeg(front, dir / (nn + ".jpg"));
        saveJpeg(scaled(front, 200, 150), dir / (nn + "_min.jpg"));
        if (d.back) saveJpeg(worksheetBack(p, u, n, d), dir / (nn + "_2.jpg"));
        saveJpeg(infoPicture(p, u, n, d), dir / (nn + "_info.jpg"));
        std::vector<std::string> resources;
        if (d.song) {
            std::string f = "Ficha_" + nn + "_Mi_cancion.mp3";
            voice.say(std::string("Canta conmigo: ") + d.word + ", " + d.word + ", qué bonito es.", dir / f);
            resources.push_back(f);
        }
        if (d.guide) {
            std::string f = "Ficha_" + nn + "_Guia.pdf";
            writePdf(dir / f, "Guía de la ficha " + std::to_string(n),
                     {std::string("Actividad: ") + d.task + ".", "Material: lápices de colores.",
                      "Duración: unos diez minutos."});
            resources.push_back(f);
        }
        // Stays empty without an adapted version. The key is written anyway, so each page entry
        // has the same four keys.
        std::string adapted;
        if (d.adapted) {
            adapted = "Ficha_" + nn + "_adaptada.pdf";
            writePdf(dir / adapted, "Ficha " + std::to_string(n) + " adaptada",
                     {std::string(d.task) + ", con menos dibujos y más grandes.", "Trazo grueso y guiado."});
        }
        std::string orientacion;
        // The comma goes before each name but the first: page 1 gives
        // Ficha_01_Mi_cancion.mp3,Ficha_01_Guia.pdf, and a page with neither file gives an empty
        // string.
        for (size_t i = 0; i < resources.size(); ++i)
            orientacion += (i ? "," : "") + resources[i];
        Dict page;
        page.add("ActividadInteractica", interactiveFor(u.number, d));
        page.add("adaptacion", adapted);
        page.add("orientacion", orientacion);
        page.add("trazo", d.trazo ? std::to_string(d.trazo) : std::string());
        index.add(four(n), std::move(page));
    }
    writePlist(dir / "infoFicha.plist", index);
}

void writeStory(Painter& p, const UnitDef& u, const fs::path& content) {
    fs::path dir = content / ("unidad" + std::to_string(u.number)) / "cuento";
    const char* scenes[7][2] = {{"🌅", "Sale el sol."},      {"🌳", "Va al bosque."},
                                {"🍓", "Encuentra fresas."}, {"🌧️", "Empieza a llover."},
                                {"🏠", "Corre a casa."},     {"🍲", "Cena con mamá."},
                                {"🌙", "Buenas noches."}};
    // Pages 1 and 9 are single, the cover and the end; the seven between are double. All must be
    // saved before ffmpeg starts, since it finds them by the %d.jpg pattern.
    for (int page = 1; page <= 9; ++page) {
        bool single = page == 1 || page == 9;
        Image img(single ? 500 : 1010, 470, Rgba{255, 250, 235, 255});
        if (single) {
            p.drawEmoji(img, u.hero, u.heroName, 250, 210, 260);
            p.drawText(img, page == 1 ? std::string("El día de ") + u.heroName : std::string("FIN"), 250, 410,
                       46, 460, kInk);
        } else {
            // Double pages run from 2 to 8, giving scenes 0 to 6. Adding a scene means moving the
            // last page number too.
            const auto& s = scenes[page - 2];
            p.drawEmoji(img, s[0], "escena", 250, 210, 260);
            p.drawEmoji(img, u.hero, u.heroName, 760, 230, 220);
            p.drawText(img, std::string(u.heroName) + ": " + s[1], 505, 420, 40, 960, kInk);
            img.fillRoundRect(503, 20, 4, 350, 2, Rgba{220, 200, 170, 255});
        }
        saveJpeg(img, dir / (std::to_string(page) + ".jpg"));
    }
    fs::path video = content / "videos" / ("Cuento_" + std::to_string(u.number) + ".mp4");
    fs::create_directories(video.parent_path());
    // One page per second makes about nine seconds, repeated up to 10 frames a second. Scaling and
    // padding bring both page widths to one frame size: 500x470 becomes about 510x480 with white
    // at the sides. Width and height are even, as yuv420p needs.
    std::vector<std::string> cmd = {"ffmpeg",
                                    "-y",
                                    "-loglevel",
                                    "error",
                                    "-framerate",
                                    "1",
                                    "-i",
                                    (dir / "%d.jpg").string(),
                                    "-vf",
                                    "scale=1020:480:force_original_aspect_ratio=decrease,"
                                    "pad=1020:480:(ow-iw)/2:(oh-ih)/2:white,fps=10",
                                    "-pix_fmt",
                                    "yuv420p"};
    // Works on a copy so that a second try does not inherit the first codec. The output path comes
    // last because ffmpeg applies options to the file that follows them.
    auto withCodec = [&](const char* codec) {
        auto c = cmd;
        c.insert(c.end(), {"-c:v", codec, video.string()});
        return runQuiet(c);
    };
    // The second encoder runs only when the first fails, and -y lets it overwrite whatever the
    // first left. If both fail, the message is logged and the rest of the content is still
    // written.
    if (!withCodec("libx264") && !withCodec("mpeg4"))
        info("no story video (ffmpeg missing): " + video.string());
}

struct Picto {
    const char *word, *emoji;
};
const Picto kPictos[] = {{"comer", "🍽️"}, {"beber", "🥛"},  {"dormir", "😴"}, {"jugar", "🧸"},
                         {"lavarse", "🧼"},  {"leer", "📖"},      {"pintar", "🎨"}, {"cantar", "🎤"},
                         {"correr", "🏃"},      {"saltar", "🤸"}, {"baño", "🚽"},   {"casa", "🏠"},
                         {"colegio", "🏫"}};

void writePictos(Painter& p, const UnitDef& u, const fs::path& content, int count) {
    fs::path dir = content / ("unidad" + std::to_string(u.number)) / "picto";
    fs::create_directories(dir);
    Dict list;
    list.add("NumHistorias", count);
    for (int i = 1; i <= count; ++i) {
        // Each unit starts one row further on and wraps round: unit 1 at comer, unit 2 at beber,
        // unit 3 at dormir, whose twelfth entry is comer. A count above 13 would repeat words.
        const Picto& pc = kPictos[(i - 1 + u.number - 1) % std::size(kPictos)];
        std::string key = "picto_" + two(i);
        Image img(110, 110, Rgba{0, 0, 0, 0});
        img.fillRoundRect(2, 2, 106, 106, 16, kWhite);
        img.strokeRoundRect(2, 2, 106, 106, 16, 3, u.colour);
        p.drawEmoji(img, pc.emoji, pc.word, 55, 46, 66);
        p.drawText(img, pc.word, 55, 94, 18, 100, kInk);
        if (!img.savePNG((dir / (key + ".png")).string())) fail("cannot write " + key + ".png");
        list.add(key, std::string(pc.word));
        // Some entries name their recording without the extension, as the content does.
        std::string audio = "audio_" + two(i);
        list.add(audio, i % 2 ? audio : audio + ".ogg");
        // A missing recording is only logged and its entry stays in the list, whereas a picture
        // that cannot be written goes to fail.
        if (!sayOgg(pc.word, dir / (audio + ".ogg"))) info("no recording for " + audio);
    }
    writePlist(dir / "infoFicha.plist", list);
}

// The two lists share keys such as a_01: words maps them to the word, audios to the recording's
// name without extension. words also holds the number of words under each capital.
void writeDictionary(const fs::path& content) {
    Dict words, audios;
    for (const DictLetter& l : dictionaryLetters()) {
        // Subtracting 32 gives the capital only for lower-case ASCII (a is 97, A is 65), so
        // entries must start with one. n2 is set apart because its first character alone would
        // give N.
        std::string up = l.entry == "n2" ? "N2" : std::string(1, char(l.entry[0] - 32));
        words.add(up, int(l.words.size()));
        for (size_t i = 0; i < l.words.size(); ++i) {
            std::string name = l.entry + "_" + two(int(i) + 1);
            words.add(name, l.words[i].word);
            audios.add(name, name);
            if (!sayOgg(l.words[i].word, content / "diccionarioAudio" / (name + ".ogg")))
                info("no recording for " + name);
        }
    }
    writePlist(content / "diccionario.plist", words);
    writePlist(content / "diccionariAudio.plist", audios);
}

} // namespace

void writeUnitContent(const Output& out) {
    Painter p;
    Voice voice(out.work / "voz-unidades");
    for (const UnitDef& u : kUnits) {
        fs::path fichas = out.content / ("unidad" + std::to_string(u.number)) / "fichas";
        fs::create_directories(fichas);
        writeWorksheets(p, voice, u, fichas);
        writeStory(p, u, out.content);
        // Gives 13, 11 and 12 pictograms for units 1, 2 and 3, within the 13 rows of kPictos.
        writePictos(p, u, out.content, u.number == 1 ? 13 : 9 + u.number);
    }
    writeDictionary(out.content);
    info("unit content: 3 units, story videos, pictograms and the picture dictionary");
}

} // namespace demo
