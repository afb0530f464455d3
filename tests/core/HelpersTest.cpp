/*
 * Checks the small static helpers of Utilities, UtilitiesViewers and TavrinDebug, mostly with
 * tables of inputs and expected results. Loops name the current row with SCOPED_TRACE, so a
 * failure in a shared expectation tells which input broke. Some helpers read the GameState
 * singleton instead of taking arguments, so their test writes its fields before the call and puts
 * neutral values back afterwards. Tests that need files or data folders make a temporary folder
 * and an engine pointed at it.
 */
#include "CoreTestSupport.h"

#include <core/ContentError.h>
#include <core/TavrinDebug.h>
#include <core/Utilities.h>
#include <core/UtilitiesViewers.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace coretest;

TEST(Helpers, StringWithoutExtension) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only the part from the last dot is cut, so "a.b.png" keeps "a.b". A name that starts with
    // its only dot, like ".png", comes back whole instead of empty.
    for (auto [in, out] : std::array<Case, 5>{
             {{"fondo.png", "fondo"}, {"a.b.png", "a.b"}, {".png", ".png"}, {"fondo", "fondo"}, {"", ""}}}) {
        SCOPED_TRACE(in);
        EXPECT_EQ(out, UtilitiesViewers::stringWithoutExtension(in));
    }
}

TEST(Helpers, HexToColor) {
    struct Case {
        const char* hex;
        int r, g, b, a;
    };
    // Six digits give an alpha of 255 and eight carry their own: 0x80 is 128. An odd seventh
    // digit, as in "#1122334", is ignored.
    for (auto c : std::array<Case, 5>{{{"#FF8000", 255, 128, 0, 255},
                                       {"0x11223380", 17, 34, 51, 128},
                                       {"#1122334", 17, 34, 51, 255},
                                       {"aabbcc", 170, 187, 204, 255},
                                       {"0x0A0B0C0D", 10, 11, 12, 13}}}) {
        SCOPED_TRACE(c.hex);
        auto col = UtilitiesViewers::hexToColor(c.hex);
        EXPECT_EQ(c.r, std::lround(col.r * 255));
        EXPECT_EQ(c.g, std::lround(col.g * 255));
        EXPECT_EQ(c.b, std::lround(col.b * 255));
        EXPECT_EQ(c.a, std::lround(col.a * 255));
    }
    // The last two rows hide a sign and a space inside a digit pair ("-1" and " 4"). Parsers such
    // as strtol accept both, so the helper must insist on hex digits.
    for (const char* bad : {"#FFF", "", "#GG0000", "#00-100", "0x12 456"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(UtilitiesViewers::hexToColor(bad), ContentError);
    }
}

TEST(Helpers, UnitTitlesAndNotebookUnits) {
    struct Title {
        int unit;
        const char* text;
    };
    for (auto [unit, text] : std::array<Title, 4>{
             {{-1, "ERROR"}, {1, "Unidad 1: Yo soy así"}, {5, "2n PRIMÀRIA"}, {6, "ERROR"}}}) {
        SCOPED_TRACE(unit);
        GameState::Instance().activeUserUnit = unit;
        EXPECT_EQ(text, Utilities::getTitle());
    }
    // The singleton outlives this test, so the unit goes back to -1, the value that startup sets
    // too.
    GameState::Instance().activeUserUnit = -1;

    struct Unit {
        const char* code;
        int byId, current;
    };
    // The two lookups part ways on "C00000": by code it belongs to no unit and gives 0, while as
    // the current notebook it counts as unit 1.
    for (auto c : std::array<Unit, 7>{{{"C00001", 1, 1},
                                       {"C00006", 2, 2},
                                       {"C00000", 0, 1},
                                       {"C00016", 4, 4},
                                       {"C00030", 6, 6},
                                       {"C00031", 0, 0},
                                       {"Cxx", 0, 0}}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.byId, UtilitiesViewers::getUnidadForCuaderno(c.code));
        GameState::Instance().currentNotebookCode = c.code;
        EXPECT_EQ(c.current, UtilitiesViewers::getUnidadForCurrentCuaderno());
    }
    GameState::Instance().currentNotebookCode.clear();
}

TEST(Helpers, DebugLogTypes) {
    eng::LogCapture log;
    for (int type = -1; type <= 3; ++type)
        TavrinDebug::Log(type, "linea " + std::to_string(type));
    TavrinDebug::Log("simple");
    // Types 0, 1 and 2 are written while -1 and 3 are dropped; with the untyped call that makes 3
    // + 1 = 4 lines.
    EXPECT_EQ(4, log.count("Tavrin->  "));
    EXPECT_TRUE(log.contains("Tavrin->  linea 2"));
    EXPECT_FALSE(log.contains("linea 3"));
    EXPECT_FALSE(log.contains("linea -1"));
    EXPECT_TRUE(log.contains("Tavrin->  simple"));
}

TEST(Helpers, ContentNamesMeetFoldersOnlyWhenPlain) {
    EXPECT_EQ("/data/C1/fondo.png", UtilitiesViewers::contentFilePath("/data/C1", "fondo.png"));
    // Separators of both kinds, a colon, ".." and an empty name all give no path, so a name taken
    // from content cannot lead out of its folder.
    for (const char* bad : {"", "../x.png", "a/b", "a\\b", "http:x", "..", "file:a.png"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(std::nullopt, UtilitiesViewers::contentFilePath("/data", bad));
    }
}

TEST(Helpers, WorkbookVersionIsAWholeNumberWithinRange) {
    TempDir data;
    auto e = makeEngine(data.path());
    const std::string file = data / "C1.plist";
    struct Case {
        std::string value;
        std::optional<int> version;
    };
    // 4294967302 is 2^32 + 6. Cut down to 32 bits it would pass as version 6, so it must be
    // refused in both the integer and the string form.
    for (const auto& c :
         {Case{"<integer>3</integer>", 3}, Case{"<string>4</string>", 4},
          Case{"<integer>4294967302</integer>", std::nullopt},
          Case{"<string>4294967302</string>", std::nullopt}, Case{"<string>x</string>", std::nullopt}}) {
        SCOPED_TRACE(c.value);
        writeFile(file, plistText("<key>version</key>" + c.value + "\n"));
        if (c.version)
            EXPECT_EQ(*c.version, UtilitiesViewers::getWorkBookVersion(file));
        else
            EXPECT_THROW(UtilitiesViewers::getWorkBookVersion(file), eng::plist::Error);
    }
}

TEST(Helpers, DataFolderPathsLogEachCall) {
    TempDir data;
    auto e = makeEngine(data.path(), data / "content");
    eng::LogCapture log;
    EXPECT_EQ(data.path(), UtilitiesViewers::getPersistentDataPath());
    EXPECT_FALSE(UtilitiesViewers::cuadernosInStreamingAssets());
    // One line comes from each of the two calls above, as the streaming check logs the data path
    // too.
    EXPECT_EQ(2, log.count("RutaLocal: " + data.path()));
    auto e2 = makeEngine(data / "content/Resources", data / "content");
    EXPECT_TRUE(UtilitiesViewers::cuadernosInStreamingAssets());
}

TEST(Helpers, SmallTextOperations) {
    // In UTF-8 "ñ" takes two bytes, so the helper has to raise a whole character and not just the
    // first byte.
    EXPECT_EQ("Ñandú", Utilities::UppercaseFirst("ñandú"));
    EXPECT_EQ("", Utilities::UppercaseFirst(""));
    EXPECT_EQ("fondo@2x.png", UtilitiesViewers::HDfilename("fondo.png"));
    EXPECT_TRUE(UtilitiesViewers::isWorkbookName("C00001"));
    EXPECT_FALSE(UtilitiesViewers::isWorkbookName("C0001"));
    EXPECT_TRUE(UtilitiesViewers::showInstructions());
    UtilitiesViewers::setInstructionsShowingState(false);
    EXPECT_FALSE(UtilitiesViewers::showInstructions());
    // The setting persists between calls, so it is switched back on for whatever runs next.
    UtilitiesViewers::setInstructionsShowingState(true);
    EXPECT_TRUE(UtilitiesViewers::showInstructions());
}
