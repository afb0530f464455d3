/*
 * Feeds property list text to the parser and checks the typed values, their order, their text form
 * and the errors. Most tests build a small document by wrapping a dictionary body in a header of
 * the exact skipped length. Those about malformed input turn the thrown error into a string, where
 * an empty string means the text was accepted. Errors are expected to name the file passed to the
 * parser, and for a value of the wrong kind also its key.
 */
#include "engine/Plist.h"

#include <array>
#include <clocale>
#include <functional>
#include <string>

#include <gtest/gtest.h>

using namespace eng::plist;

namespace {

// A declaration and DOCTYPE padded to the 141 characters the reader skips.
std::string header() {
    std::string h = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist SYSTEM \"plist.dtd\">";
    // The text above is 74 characters long, so 67 spaces are added to reach 141. Without them the
    // skip would run into the body.
    h.resize(kHeaderLength, ' ');
    return h;
}

std::string doc(const std::string& dictBody) {
    return header() + "<plist version=\"1.0\"><dict>" + dictBody + "</dict></plist>";
}

// Returns the message of the Error that parse throws, or an empty string if it succeeds. Any other
// exception type passes through and fails the test.
std::string errorOf(const std::string& text) {
    try {
        parse(text, "card.plist");
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(Plist, SkipsExactlyTheHeader) {
    struct Case {
        std::string text;
        bool ok;
    };
    const std::string body = "<plist><dict><key>a</key><string>x</string></dict></plist>";
    // The third case shows that the mark is not counted in the skip: after its 3 bytes come 138
    // spaces, so skipping 141 also takes "<pl" from the body and parsing fails. Counting the mark
    // would make that text valid.
    const std::array<Case, 6> cases{{
        {header() + body, true},
        {"\xEF\xBB\xBF" + header() + body, true}, // a byte-order mark comes before the header
        {"\xEF\xBB\xBF" + std::string(kHeaderLength - 3, ' ') + body, false},
        {std::string(kHeaderLength, '#') + body, true},      // the header is never read
        {std::string(kHeaderLength - 1, ' ') + body, false}, // the skip eats the "<" of "<plist"
        {body, false},                                       // shorter than the header
    }};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].ok, errorOf(cases[i].text).empty()) << errorOf(cases[i].text);
    }
    EXPECT_NE(std::string::npos, errorOf("").find("card.plist"));
}

TEST(Plist, ReadsEveryKindInFileOrder) {
    Dict d = parse(doc("<key>s</key><string>Hola &amp; adiós</string>"
                       "<key>i</key><integer>-42</integer>"
                       "<key>r</key><real>2.5</real>"
                       "<key>f</key><float>-0.25</float>"
                       "<key>t</key><true/>"
                       "<key>n</key><false/>"
                       "<key>a</key><array><string>x</string><integer>7</integer></array>"
                       "<key>d</key><dict><key>ES</key><string>uno</string></dict>"
                       "<key>e</key><string/>"),
                   "card.plist");
    // The keys are not in alphabetical order, so a dictionary that sorted them would fail here.
    std::vector<std::string> keys;
    for (const auto& [k, v] : d)
        keys.push_back(k);
    EXPECT_EQ((std::vector<std::string>{"s", "i", "r", "f", "t", "n", "a", "d", "e"}), keys);
    EXPECT_EQ("Hola & adiós", d.at("s").asString());
    EXPECT_EQ(-42, d.at("i").asInt());
    EXPECT_DOUBLE_EQ(2.5, d.at("r").asReal());
    EXPECT_DOUBLE_EQ(-0.25, d.at("f").asReal());
    EXPECT_TRUE(d.at("t").asBool());
    EXPECT_FALSE(d.at("n").asBool());
    ASSERT_EQ(2u, d.at("a").asArray().size());
    EXPECT_EQ(7, d.at("a").asArray()[1].asInt());
    EXPECT_EQ("uno", d.at("d").asDict().at("ES").asString());
    EXPECT_EQ("", d.at("e").asString());
    EXPECT_EQ(nullptr, d.find("missing"));
    EXPECT_FALSE(d.contains("missing"));
}

TEST(Plist, TextFormOfScalars) {
    Dict d = parse(doc("<key>s</key><string>3,5</string><key>i</key><integer>12</integer>"
                       "<key>r</key><real>7.5</real><key>w</key><real>12.0</real>"
                       "<key>t</key><true/><key>a</key><array/>"),
                   "x");
    struct Case {
        const char* key;
        const char* text;
    };
    // Text stays as written, with its comma, while a real that is whole loses its fraction: 12.0
    // becomes "12".
    for (auto [key, text] :
         std::array<Case, 5>{{{"s", "3,5"}, {"i", "12"}, {"r", "7.5"}, {"w", "12"}, {"t", "true"}}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(text, d.at(key).text());
    }
    // An array has no text form, so asking for one throws rather than giving an empty string.
    EXPECT_THROW(d.at("a").text(), Error);
}

TEST(Plist, OtherElementsAreUnsupported) {
    for (const char* value : {"<data>AAAA</data>", "<date>2020-01-01T00:00:00Z</date>", "<bogus/>"}) {
        SCOPED_TRACE(value);
        // The element sits inside an array, so the check also covers values below the top
        // dictionary.
        std::string e = errorOf(doc(std::string("<key>k</key><array>") + value + "</array>"));
        EXPECT_NE(std::string::npos, e.find("Unsupported")) << e;
        EXPECT_NE(std::string::npos, e.find("card.plist")) << e;
    }
}

TEST(Plist, BadContentEndsWithAnError) {
    // The numbers must be valid as a whole: 1.5 is no integer, twenty nines do not fit in 64 bits,
    // and 1,5 may not be read as 1. The others break the pairing of keys and values or leave an
    // element open.
    for (const char* body : {
             "<key>i</key><integer>1.5</integer>",
             "<key>i</key><integer></integer>",
             "<key>i</key><integer>99999999999999999999</integer>",
             "<key>r</key><real>abc</real>",
             "<key>r</key><real>1,5</real>",
             "<key>k</key>",
             "<string>no key</string>",
             "<key>a</key><string>unclosed",
         }) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(errorOf(doc(body)).empty());
    }
    // The root must be a plist element holding exactly one dictionary: an array, a second
    // dictionary or another root name is an error.
    EXPECT_FALSE(errorOf(header() + "<plist><array/></plist>").empty());
    EXPECT_FALSE(errorOf(header() + "<plist><dict/><dict/></plist>").empty());
    EXPECT_FALSE(errorOf(header() + "<other><dict/></other>").empty());
    // The arrays are closed properly, so the depth of 100000 is the only thing wrong with this
    // document.
    std::string deep = header() + "<plist><dict><key>k</key>";
    for (int i = 0; i < 100000; ++i)
        deep += "<array>";
    for (int i = 0; i < 100000; ++i)
        deep += "</array>";
    deep += "</dict></plist>";
    EXPECT_NE(std::string::npos, errorOf(deep).find("nesting")) << errorOf(deep); // not a stack overflow
}

TEST(Plist, WrongKindAndMissingKeyNameKeyAndFile) {
    Dict d = parse(doc("<key>Cabecera</key><dict><key>Tipo</key><integer>3</integer></dict>"
                       "<key>Pages</key><array><dict/><string>x</string></array>"),
                   "C1F01.plist");
    // A reference into d, which must therefore outlive it and the lambdas below.
    const Value& tipo = d.at("Cabecera").asDict().at("Tipo");
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* key;
    };
    // An item in an array has no key of its own, so its error uses the array's key and the index,
    // as in "Pages[1]".
    const std::array<Case, 6> cases{{
        {"asString", [&] { tipo.asString(); }, "\"Tipo\""},
        {"asBool", [&] { tipo.asBool(); }, "\"Tipo\""},
        {"asArray", [&] { tipo.asArray(); }, "\"Tipo\""},
        {"asDict", [&] { tipo.asDict(); }, "\"Tipo\""},
        {"asInt on dict", [&] { d.at("Cabecera").asInt(); }, "\"Cabecera\""},
        {"array item", [&] { d.at("Pages").asArray().at(1).asDict(); }, "\"Pages[1]\""},
    }};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find("C1F01.plist")) << e.what();
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.key)) << e.what();
        }
    }
    // An integer may be read as a real, so asReal is missing from the failing cases above.
    EXPECT_DOUBLE_EQ(3.0, tipo.asReal());
    try {
        d.at("Etiquetas");
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("Etiquetas"));
    }
}

TEST(Plist, RealsUseThePointWhateverTheLocale) {
    const char* comma = nullptr;
    // setlocale returns null for a locale that is not installed, so this stops at the first one
    // that can be set.
    for (const char* name : {"de_DE.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE", "es_ES"})
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    Dict d = parse(doc("<key>r</key><real>0.5</real>"), "x");
    std::string text = d.at("r").text();
    // The locale belongs to the whole process, so it is reset once both parsing and formatting
    // have run under it, before later tests can be affected.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_DOUBLE_EQ(0.5, d.at("r").asReal());
    EXPECT_EQ("0.5", text);
    // Skipping comes last, so the checks above run even where no such locale exists.
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma installed";
}

TEST(Plist, ParseFile) {
    Dict d = parseFile(PUPITRE_TEST_DIR "/fixtures/notebook.plist");
    EXPECT_EQ("miniatura.png", d.at("Miniatura").asString());
    EXPECT_EQ("Cuaderno 1", d.at("Titulo").asDict().at("ES").asString());
    EXPECT_THROW(parseFile(PUPITRE_TEST_DIR "/fixtures/absent.plist"), Error);
}
