/*
 * Checks how readCardPages turns a parsed plist into page records, and how those records answer
 * language lookups. Two tests read fixture files and compare the resulting fields. The others
 * build small documents in memory through pageDict, so that one detail can vary at a time.
 * Malformed content must raise eng::plist::Error with the source name and the offending key in its
 * message, whereas too many elements only cause a log line. GameState is shared by the whole
 * process, so the tests that depend on the active language reset it and set that language before
 * looking anything up.
 */
#include "ViewerTestUtil.h"

#include "viewer/CardPagesReader.h"

#include "core/GameState.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <array>

using eng::plist::Dict;

namespace {

Dict readFixture(const char* name) {
    return eng::plist::parseFile(vt::fixture(name));
}

std::string es(const LanguageTextDict& d) {
    return lookupLanguage(d, "ES");
}

// Wraps the body in a complete plist document, so a test supplies just the keys of the root
// dictionary. The name given to parse, "snippet.plist", is what later turns up in error messages
// and log lines, and two tests search for it.
Dict pageDict(const std::string& body) {
    std::string text =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD "
                    "PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">") +
        "<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    return eng::plist::parse(text, "snippet.plist");
}

} // namespace

TEST(CardPagesReader, ReadsEveryKeyOfEveryElementKind) {
    GameState::resetForTests();
    // Needed before getLocalizedSolution, which takes no language argument and so depends on this
    // global.
    GameState::Instance().activeUserLanguaje = "ES";
    Dict root = readFixture("reader_all_keys.plist");
    CardPages pages = readCardPages(root.at("Pages").asDict());
    // A fatal assertion, because the code below indexes element 0 and would read past an empty
    // vector if it carried on.
    ASSERT_EQ(1u, pages.pages.size());
    const PageContent& p = pages.pages[0];

    ASSERT_EQ(1u, p.containers.size());
    const ElementContainer& c = p.containers[0];
    EXPECT_EQ("c1", c.id);
    EXPECT_EQ("slot.png", c.imageName);
    EXPECT_EQ("red.png", c.imageSustitucionName);
    EXPECT_FLOAT_EQ(10.5f, c.posInitialX); // decimal comma
    EXPECT_FLOAT_EQ(20.25f, c.posInitialY);
    EXPECT_EQ(-3, c.posInitialZ);
    EXPECT_EQ(4, c.result);

    ASSERT_EQ(1u, p.draggables.size());
    const ElementDraggable& d = p.draggables[0];
    EXPECT_EQ((std::vector<std::string>{"c1", "c2"}), d.listContainersIds);
    EXPECT_EQ("f.png", d.failImageName);
    EXPECT_EQ("s.png", d.successImageName);
    EXPECT_FLOAT_EQ(7, d.posFinalX);
    EXPECT_FLOAT_EQ(8.5f, d.posFinalY);
    EXPECT_EQ(-2, d.posFinalZ);
    EXPECT_EQ(-1, d.posInitialZ);
    // The lower-case "es" here and the upper-case "ES" for the sound must both find their entry,
    // so callers need not normalise the code first.
    EXPECT_EQ("perro", d.getLabelForLanguage("es"));
    EXPECT_EQ("ladra.mp3", d.getSoundForLanguage("ES"));
    EXPECT_EQ("izquierda", d.labelAlign);
    EXPECT_EQ("pie", d.labelPosition);

    ASSERT_EQ(1u, p.statics.size());
    EXPECT_FLOAT_EQ(5.5f, p.statics[0].posInitialX); // a real
    EXPECT_EQ("casa", es(p.statics[0].dictLabel));
    EXPECT_EQ("st.mp3", es(p.statics[0].dictSound));
    EXPECT_EQ("CABECERA", p.statics[0].labelPosition);

    ASSERT_EQ(1u, p.touchables.size());
    const ElementTouchable& t = p.touchables[0];
    EXPECT_EQ("t1", t.id);
    EXPECT_EQ("ts.png", t.successImageName);
    EXPECT_EQ(4, t.posInitialZ);
    EXPECT_EQ("ok.mp3", es(t.dictSound)); // the success sound replaces the touch sound
    EXPECT_EQ("ok.mp3", es(t.successSound));
    EXPECT_EQ("SOL", t.getLocalizedSolution());
    EXPECT_EQ(2, t.orderSolution);
    EXPECT_EQ(9, t.valueTag);

    EXPECT_EQ(3u, p.positions.size());
    EXPECT_FLOAT_EQ(1, p.positions[0].posInitialX);

    ASSERT_EQ(1u, p.buttons.size());
    const ElementButton& b = p.buttons[0];
    EXPECT_EQ("b2.png", b.imageSustitucionName);
    EXPECT_EQ("Forward", b.action); // only the first action
    EXPECT_EQ("12", b.actionValue);
    EXPECT_EQ("auto.mp3", b.getAutoSoundForLanguage("ES"));
    EXPECT_EQ(-5, b.posInitialZ);

    ASSERT_EQ(1u, p.objectives.size());
    const ElementObjective& o = p.objectives[0];
    EXPECT_EQ((std::vector<std::string>{"t1", "t2"}), o.listTouchablesIds);
    EXPECT_EQ("5", o.getLocalizedSolution()); // an integer solution
    EXPECT_EQ(3, o.valueTag);
    EXPECT_EQ("oa.mp3", es(o.autoSound));

    // Cell and matrix may be absent, so their presence is asserted before they are dereferenced.
    ASSERT_TRUE(p.cell);
    EXPECT_EQ("cell", p.cell->containerId);
    EXPECT_EQ("c2.png", p.cell->imageSustitucionName);
    EXPECT_EQ(3, p.cell->posInitialZ); // a cell keeps its depth as written

    ASSERT_TRUE(p.matrix);
    EXPECT_EQ(2u, p.matrix->groups.size());

    // The General dictionary lands in its own member and is not counted among the pages, which is
    // why pages.pages holds one entry above.
    EXPECT_EQ(1u, pages.general.statics.size());
    EXPECT_EQ(1u, pages.general.positions.size());
}

TEST(CardPagesReader, AbsentKeysLeaveTheDefaults) {
    Dict root = readFixture("reader_defaults.plist");
    CardPages pages = readCardPages(root.at("Pages").asDict());
    ASSERT_EQ(1u, pages.pages.size()); // the dictionary without numPage is skipped
    const PageContent& p = pages.pages[0];
    // at() throws on an empty list, so an element that failed to load shows up as a test failure
    // and not as an invalid read.
    const ElementDraggable& d = p.draggables.at(0);
    EXPECT_EQ(0, d.posInitialX);
    EXPECT_EQ(0, d.posInitialZ);
    EXPECT_TRUE(d.listContainersIds.empty());
    EXPECT_EQ("", d.failImageName);
    EXPECT_EQ("", d.getLabelForLanguage("ES"));
    EXPECT_EQ("", p.statics.at(0).labelAlign);
    EXPECT_EQ("", p.touchables.at(0).id);
    EXPECT_EQ(0, p.touchables.at(0).orderSolution);
    EXPECT_EQ("", p.buttons.at(0).action); // empty "actionsButton"
    EXPECT_EQ(eng::Color(0, 0, 0, 0), p.buttons.at(0).color);
    EXPECT_EQ("", p.containers.at(0).id);
    ASSERT_TRUE(p.cell);
    EXPECT_EQ("", p.cell->containerId);
    EXPECT_FALSE(p.matrix);
}

TEST(CardPagesReader, BadContentNamesFileAndKey) {
    struct Case {
        const char* what;
        std::string body;
        const char* inMessage;
    };
    // A minimal valid General section. Appending it to the page cases leaves the fault under test
    // as the one thing wrong with the document; the case about a missing General omits it on
    // purpose.
    const std::string general = "<key>General</key><dict><key>numPage</key><string>General</string>"
                                "<key>ContainerElements</key><array/></dict>";
    auto page = [&](const std::string& inner) {
        return "<key>P</key><dict><key>numPage</key><string>1</string>" + inner + "</dict>" + general;
    };
    const std::string containers = "<key>ContainerElements</key><array/>";
    // Builds a static element with a valid imageName plus one chosen key. Without the imageName
    // the reader could report that key and the case would no longer test the value.
    auto staticWith = [&](const std::string& key, const std::string& value) {
        return page(containers +
                    "<key>StaticElements</key><array><dict><key>imageName</key><string>a</string>"
                    "<key>" +
                    key + "</key>" + value + "</dict></array>");
    };
    // The size must match the list: a larger one would add value-initialised cases whose what and
    // inMessage are null. Several numbers sit just outside a limit. Negating -2147483648 gives
    // 2147483648, which a 32-bit int cannot hold; 4294967302 is 2^32 + 6, so plain truncation
    // would turn it into an ordinary 6. 1e39 exceeds the largest float, about 3.4e38, while 1e23
    // fits in a float and must still be refused.
    const std::array<Case, 17> cases{{
        {"no ContainerElements", page(""), "ContainerElements"},
        {"no General", "<key>P</key><dict><key>numPage</key><string>1</string>" + containers + "</dict>",
         "General"},
        {"page not a dict", "<key>P</key><string>x</string>" + general, "P"},
        {"numPage not text", "<key>P</key><dict><key>numPage</key><integer>1</integer></dict>" + general,
         "numPage"},
        {"depth 2.5",
         page(containers + "<key>StaticElements</key><array><dict><key>imageName</key><string>a</string>"
                           "<key>initialZ</key><string>2.5</string></dict></array>"),
         "initialZ"},
        {"place not a number",
         page(containers + "<key>StaticElements</key><array><dict><key>imageName</key>"
                           "<string>a</string><key>initialX</key><string>1,2,3</string></dict></array>"),
         "initialX"},
        {"no imageName", page(containers + "<key>StaticElements</key><array><dict/></array>"), "imageName"},
        {"label not a dict",
         page(containers + "<key>StaticElements</key><array><dict><key>imageName</key><string>a"
                           "</string><key>labelText</key><string>x</string></dict></array>"),
         "labelText"},
        {"array not an array", page(containers + "<key>StaticElements</key><dict/>"), "StaticElements"},
        {"depth whose negation overflows", staticWith("initialZ", "<string>-2147483648</string>"),
         "initialZ"},
        {"depth beyond the range", staticWith("initialZ", "<integer>100001</integer>"), "initialZ"},
        {"whole number beyond 32 bits", staticWith("initialZ", "<integer>4294967302</integer>"), "initialZ"},
        {"place nan", staticWith("initialX", "<string>nan</string>"), "initialX"},
        {"place inf", staticWith("initialY", "<string>inf</string>"), "initialY"},
        {"place far away", staticWith("initialX", "<real>1e23</real>"), "initialX"},
        {"place beyond a float", staticWith("initialX", "<string>1e39</string>"), "initialX"},
        {"matrix stroke without clearElements",
         page(containers + "<key>matrix</key><dict><key>1</key><dict><key>1</key><dict/></dict></dict>"),
         "clearElements"},
    }};
    for (const Case& c : cases) {
        // Adds the case description to failures raised in this pass, since the assertions are
        // shared by the whole table.
        SCOPED_TRACE(c.what);
        Dict root = pageDict(c.body);
        // A try block is used instead of EXPECT_THROW because the message has to be examined as
        // well as the type.
        try {
            readCardPages(root);
            // Reached only if the reader accepted the bad content.
            ADD_FAILURE() << "no error";
        } catch (const eng::plist::Error& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.inMessage)) << e.what();
            EXPECT_NE(std::string::npos, std::string(e.what()).find("snippet.plist")) << e.what();
        }
    }
}

TEST(CardPagesReader, ElementsOfAKindStopAtTheLimitWithALogLine) {
    std::string statics;
    // Three more than the limit, so both the cut and the reported total can be checked.
    for (std::size_t i = 0; i < kMaxElementsOfAKind + 3; ++i)
        statics += "<dict><key>imageName</key><string>a</string></dict>";
    Dict root = pageDict("<key>P</key><dict><key>numPage</key><string>1</string><key>ContainerElements</key>"
                         "<array/><key>StaticElements</key><array>" +
                         statics +
                         "</array></dict><key>General</key><dict><key>numPage</key><string>General</string>"
                         "<key>ContainerElements</key><array/></dict>");
    // Must be alive before the reader runs, as the line is logged during reading.
    eng::LogCapture log;
    CardPages pages = readCardPages(root);
    ASSERT_EQ(1u, pages.pages.size());
    EXPECT_EQ(kMaxElementsOfAKind, pages.pages[0].statics.size());
    // The text spells out 503 and 500, so a change to kMaxElementsOfAKind has to be repeated here.
    EXPECT_TRUE(log.contains("snippet.plist: StaticElements: 503 elements; only the first 500 are read"));
}

TEST(CardPagesReader, PlacesAndWholeNumbers) {
    struct Case {
        const char* xml;
        float place;
    };
    // A place may use a decimal comma or point, be a string, a real or an integer, and have spaces
    // around it: " 7 " gives 7. The case "1,2,3" in the error table marks where this tolerance
    // ends.
    for (auto [xml, place] : std::array<Case, 5>{{{"<string>2,5</string>", 2.5f},
                                                  {"<string>2.5</string>", 2.5f},
                                                  {"<real>2.5</real>", 2.5f},
                                                  {"<integer>-3</integer>", -3},
                                                  {"<string> 7 </string>", 7}}}) {
        SCOPED_TRACE(xml);
        Dict d = pageDict(std::string("<key>v</key>") + xml);
        EXPECT_FLOAT_EQ(place, readPlace(d.at("v")));
    }
    Dict d = pageDict("<key>a</key><string>12</string><key>b</key><string>1.0</string>");
    EXPECT_EQ(12, readWhole(d.at("a")));
    // Whole numbers are stricter than places: "1.0" is refused although its value is integral,
    // because the text itself must be an integer.
    EXPECT_THROW(readWhole(d.at("b")), eng::plist::Error);
}

TEST(ElementRecords, LanguageLookups) {
    GameState::resetForTests();
    // Lower case on purpose. The dictionary below holds both "ES" and "es" with different texts,
    // so the result reveals which key was used.
    GameState::Instance().activeUserLanguaje = "es";
    Dict d = pageDict(
        "<key>solution</key><dict><key>ES</key><string>perro ñu</string><key>es</key>"
        "<string>lower</string></dict><key>label</key><dict><key>ES</key><integer>1</integer></dict>");
    ElementTouchable t;
    t.dictSolution = makeLanguageTextDict(d.at("solution"));
    ElementStatic s;
    s.dictSolution = t.dictSolution;
    // The touchable also upper-cases the solution text, including the non-ASCII ñ, which a
    // byte-wise toupper would miss. The static shares the same dictionary and returns the text
    // unchanged, so the conversion happens on lookup and the stored text stays as it was.
    EXPECT_EQ("PERRO ÑU", t.getLocalizedSolution()); // key upper-cased: "ES", not "es"
    EXPECT_EQ("perro ñu", s.getLocalizedSolution());
    // An element with no label dictionary yields an empty string and does not throw.
    EXPECT_EQ("", Element().getLabelForLanguage("ES"));
    Element e;
    // Building the dictionary from an integer value succeeds; the error comes only when the label
    // is fetched. Solutions may be integers, as the "5" in the first test shows, so the check
    // belongs to the label lookup.
    e.dictLabel = makeLanguageTextDict(d.at("label"));
    EXPECT_THROW(e.getLabelForLanguage("es"), eng::plist::Error); // a label must be text
}
