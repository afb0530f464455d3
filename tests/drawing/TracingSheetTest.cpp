/*
 * Checks how tracing worksheets are read from plist text and how touches on them become drawing
 * commands. Small helpers build sheet text and parse it into a dictionary; the reading tests pass
 * that to the tracing functions, while the stroke tests give it to a viewer inside a Rig. There a
 * touch goes straight into HandleTouch, the viewer consults outlineTest and its strokes, and the
 * commands it sends end up in a Recorder. A stroke left half way keeps a moved start under the
 * marker, and a finished one leaves listaTrazos, so many tests depend on the exact order of their
 * touches.
 */
#include "drawing/TracingSheet.h"
#include "drawing/TrazosViewerScript.h"

#include "engine/Command.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using eng::TouchPhase;

// Blanks of kHeaderLength stand ahead of the plist element, and "sheet" is the source name that
// the log lines expected in the last test begin with.
eng::plist::Dict dictOf(const std::string& body) {
    return eng::plist::parse(std::string(eng::plist::kHeaderLength, ' ') + "<plist version=\"1.0\"><dict>" +
                                 body + "</dict></plist>",
                             "sheet");
}

// Key and value go in unescaped, so neither may hold markup characters.
std::string str(const char* key, const char* value) {
    return std::string("<key>") + key + "</key><string>" + value + "</string>";
}

// A sheet of strokes given as start and end points.
std::string sheetOf(const std::vector<std::pair<const char*, const char*>>& strokes) {
    // The count is taken from the list itself, so it agrees with the strokes; tests that need a
    // mismatch write their plist by hand.
    std::string s = "<key>numTrazos</key><integer>" + std::to_string(strokes.size()) + "</integer>";
    // Stroke keys count from 1 while the list counts from 0: strokes[0] is written as trazo1.
    for (size_t i = 0; i < strokes.size(); ++i)
        s += "<key>trazo" + std::to_string(i + 1) + "</key><dict>" + str("inicio", strokes[i].first) +
             str("final", strokes[i].second) + "</dict>";
    return s;
}

TEST(TracingSheet, PointsAreReadWithADotWhateverTheLocale) {
    // Spanish number format has a comma as its decimal sign, so a reader that followed the locale
    // could take "12,34" for one number instead of x 12 and y 34.
    std::setlocale(LC_NUMERIC, "es_ES.UTF-8");
    struct Case {
        const char* text;
        bool ok;
        float x, y;
    };
    // The refused texts lack a part, hold a letter or have one part too many: "512,5,160" could
    // mean 512.5 and 160 or 512 and 5.160, so it is an error rather than a guess.
    for (auto c :
         {Case{"12,34", true, 12, 34}, Case{"-1.5, 2.25", true, -1.5f, 2.25f}, Case{"7", false, 0, 0},
          Case{"a,3", false, 0, 0}, Case{"3,", false, 0, 0}, Case{"512,5,160", false, 0, 0}}) {
        SCOPED_TRACE(c.text);
        if (c.ok) {
            auto p = tracing::parsePoint(c.text, "f", "k");
            EXPECT_FLOAT_EQ(p.x, c.x);
            EXPECT_FLOAT_EQ(p.y, c.y);
        } else {
            EXPECT_THROW(tracing::parsePoint(c.text, "f", "k"), eng::plist::Error);
        }
    }
    // The locale belongs to the whole process, so it is put back before other tests run.
    std::setlocale(LC_NUMERIC, "C");
    // EXPECT_THROW looks at the type alone; catching by hand lets the test check that the message
    // names both the file and the key.
    try {
        tracing::parsePoint("512,5,160", "unidad1/trazos/infoFicha.plist", "ficha_1/trazo1/final");
        ADD_FAILURE() << "three parts read as a point";
    } catch (const eng::plist::Error& e) {
        EXPECT_NE(std::string(e.what()).find("unidad1/trazos/infoFicha.plist: ficha_1/trazo1/final"),
                  std::string::npos)
            << e.what();
    }
    // The first number is padded to five digits and the second to two: 1 and 5 give C00001F05.
    EXPECT_EQ(tracing::specialWorksheetFolder(1, 5), "Resources/FichasEspeciales/C00001F05");
}

TEST(TracingSheet, HandPathRunsFromStartThroughThePointsInFileOrderToTheEnd) {
    // The keys run z, then a, so a reader that sorted them would put 5,6 ahead of 3,4 and fail the
    // check on path[1].
    auto d = dictOf("<key>animacion</key><dict>" + str("inicio", "1,2") + "<key>puntos</key><dict>" +
                    str("z", "3,4") + str("a", "5,6") + "</dict>" + str("final", "7,8") + "</dict>");
    auto path = tracing::handPath(d);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path[1], (eng::Vec3{3, 4, 1}));
    EXPECT_EQ(path[3], (eng::Vec3{7, 8, 1}));
    // Without puntos the path is just the start and the end; without animacion, as below, it is an
    // error.
    EXPECT_EQ(tracing::handPath(dictOf("<key>animacion</key><dict>" + str("inicio", "1,2") +
                                       str("final", "7,8") + "</dict>"))
                  .size(),
              2u);
    EXPECT_THROW(tracing::handPath(dictOf(sheetOf({}))), eng::plist::Error);

    std::string many;
    // The loop includes the limit itself, so puntos gets kMaxHandPoints + 1 entries, each under
    // its own key.
    for (std::size_t i = 0; i <= tracing::kMaxHandPoints; ++i)
        many += str(("p" + std::to_string(i)).c_str(), "1,1");
    EXPECT_THROW(tracing::handPath(dictOf("<key>animacion</key><dict>" + str("inicio", "1,2") +
                                          "<key>puntos</key><dict>" + many + "</dict>" + str("final", "7,8") +
                                          "</dict>")),
                 eng::plist::Error);
}

// Keeps command names in order of arrival, repeats included, and drops their arguments.
struct Recorder : eng::Component, eng::CommandTarget {
    ENG_COMPONENT(Recorder)
    std::vector<std::string> got;
    bool command(const std::string& name, const eng::CommandArg&) override {
        got.push_back(name);
        return true;
    }
};

// A viewer driven by hand over a band-shaped outline: x 50..350, y 80..120, and 180..220 high on the right.
struct Rig {
    eng::Engine e;
    TrazosViewerScript* v;
    Recorder* painter;
    eng::GameObject* marker;
    eng::plist::Dict sheet;
    explicit Rig(const std::vector<std::pair<const char*, const char*>>& strokes)
        : sheet(dictOf(sheetOf(strokes))) {
        eng::Log::setEcho(false);
        auto* o = e.createObject("Viewer");
        v = o->addComponent<TrazosViewerScript>();
        // With the viewer switched off, the tests themselves decide when it sees a touch or an
        // update.
        v->setEnabled(false);
        painter = e.createObject("Painter")->addComponent<Recorder>();
        v->painter = painter->gameObject();
        marker = e.createObject("Marker");
        marker->setActive(false);
        v->ultimoPunto = marker;
        // The figure is an L on its side: the band, plus a column at x 300 to 350 that reaches
        // from y 80 to 220. So (330, 200) lies on it and (200, 150) does not.
        v->outlineTest = [](eng::Vec2 p) {
            return p.x >= 50 && p.x <= 350 &&
                   ((p.y >= 80 && p.y <= 120) || (p.x >= 300 && p.y >= 80 && p.y <= 220));
        };
        v->makeStrokes(sheet);
    }
    // Sends finger 0 and clears the record first, so the result holds what this one touch caused.
    std::vector<std::string> touch(TouchPhase phase, float x, float y) {
        painter->got.clear();
        v->HandleTouch(0, {x, y, 0}, phase);
        return painter->got;
    }
    // The index is a place in the list, not a stroke's number: once stroke 1 is finished, index 0
    // is stroke 2. The point returned moves as the stroke is left part way.
    eng::Vec2 start(int i) { return v->listaTrazos.at(size_t(i))->initPoint(); }
};

using Strokes = std::vector<std::pair<const char*, const char*>>;
using Cmds = std::vector<std::string>;
const Cmds kCan{"canDrawDrawing"}, kStop{"stopDrawing"}, kNone{};

TEST(TracingStrokes, StartLeaveAndResumeAtTheMarker) {
    Rig r(Strokes{{"100,100", "330,200"}});
    EXPECT_EQ(r.touch(TouchPhase::Began, 105, 100), kCan);
    EXPECT_EQ(r.v->trazoId, 1);
    EXPECT_EQ(r.touch(TouchPhase::Moved, 200, 100), kNone);
    EXPECT_EQ(r.touch(TouchPhase::Moved, 200, 150), kStop); // off the figure
    // The start moves to the last point on the figure, not to (200, 150) where the finger left it.
    EXPECT_EQ(r.start(0), (eng::Vec2{200, 100}));
    EXPECT_TRUE(r.marker->activeSelf());
    EXPECT_EQ(r.marker->position(), (eng::Vec3{200, 100, 0}));
    EXPECT_EQ(r.touch(TouchPhase::Moved, 210, 100), kNone); // back on it without lifting: still stopped
    // Lifting sends a stop even though leaving the figure has already sent one.
    EXPECT_EQ(r.touch(TouchPhase::Ended, 210, 100), kStop);
    // 50 away from the marker at x 200 and also from the first start at x 100, so neither takes
    // the press.
    EXPECT_EQ(r.touch(TouchPhase::Began, 150, 100), kNone); // elsewhere on the figure
    EXPECT_EQ(r.touch(TouchPhase::Ended, 150, 100), kStop);
    EXPECT_EQ(r.touch(TouchPhase::Began, 215, 105), kCan); // within 20 of the marker
    EXPECT_FALSE(r.marker->activeSelf());
    EXPECT_EQ(r.touch(TouchPhase::Moved, 320, 110), kNone);
    // Five units short of the end at (330, 200), which is close enough to finish.
    EXPECT_EQ(r.touch(TouchPhase::Moved, 330, 195), kStop); // the end circle
    EXPECT_TRUE(r.v->listaTrazos.empty());
    EXPECT_EQ(r.v->trazoId, -1);
}

TEST(TracingStrokes, LeavingBeforeAnyMoveResumesAtThePressPoint) {
    Rig r(Strokes{{"100,100", "330,200"}});
    r.touch(TouchPhase::Began, 110, 100);
    // The first move is already off the band, so the press is the last point known to be on the
    // figure.
    r.touch(TouchPhase::Moved, 110, 150);
    EXPECT_EQ(r.start(0), (eng::Vec2{110, 100})); // not (0, 0)
    EXPECT_EQ(r.touch(TouchPhase::Began, 112, 100), kCan);
}

TEST(TracingStrokes, LiftingShortOfTheEndMovesTheStartThere) {
    Rig r(Strokes{{"100,100", "330,200"}});
    r.touch(TouchPhase::Began, 100, 100);
    r.touch(TouchPhase::Moved, 250, 100);
    // The lift is itself on the figure, so the start goes to x 260 rather than to the last move at
    // 250.
    EXPECT_EQ(r.touch(TouchPhase::Ended, 260, 100), kStop);
    EXPECT_EQ(r.start(0), (eng::Vec2{260, 100}));
    EXPECT_EQ(r.marker->position(), (eng::Vec3{260, 100, 0}));
    EXPECT_EQ(r.touch(TouchPhase::Began, 150, 100), kNone);
    EXPECT_EQ(r.touch(TouchPhase::Began, 262, 100), kCan);
    r.touch(TouchPhase::Ended, 262, 100);
    EXPECT_EQ(r.touch(TouchPhase::Began, 100, 100), kCan); // or from its start again
}

TEST(TracingStrokes, OverlappingStartsMarkBothAndTheLaterIsActive) {
    Rig r(Strokes{{"100,100", "330,200"}, {"105,100", "200,100"}});
    // The press is 2 from the first start and 3 from the second, so both strokes begin and each
    // sends its own command.
    EXPECT_EQ(r.touch(TouchPhase::Began, 102, 100), (Cmds{"canDrawDrawing", "canDrawDrawing"}));
    EXPECT_EQ(r.v->trazoId, 2);
    EXPECT_TRUE(r.v->listaTrazos[0]->painting);
    // Stroke 2 is the active one, yet reaching the end of stroke 1 finishes stroke 1: an end
    // counts for a stroke being painted, active or not.
    EXPECT_EQ(r.touch(TouchPhase::Moved, 330, 200), kStop); // the first one's end
    ASSERT_EQ(r.v->listaTrazos.size(), 1u);
    EXPECT_EQ(r.v->listaTrazos[0]->identificador, 2);
}

TEST(TracingStrokes, AnotherStrokeDoneBringsTheMarkerBackToTheOneLeftHalfWay) {
    // The second stroke runs leftwards and ends at (200, 100), exactly where the first one will be
    // left waiting.
    Rig r(Strokes{{"100,100", "330,200"}, {"340,100", "200,100"}});
    r.touch(TouchPhase::Began, 100, 100);
    r.touch(TouchPhase::Moved, 200, 100);
    r.touch(TouchPhase::Ended, 200, 100);
    EXPECT_EQ(r.touch(TouchPhase::Began, 340, 100), kCan); // the other stroke, while the first waits
    EXPECT_FALSE(r.marker->activeSelf());
    r.touch(TouchPhase::Moved, 260, 100);
    EXPECT_EQ(r.touch(TouchPhase::Moved, 200, 100), kStop); // its end
    ASSERT_EQ(r.v->listaTrazos.size(), 1u);
    // The marker was hidden by the press on the other stroke; it has to return, or the child could
    // not see where to go on.
    EXPECT_TRUE(r.marker->activeSelf());
    EXPECT_EQ(r.marker->position(), (eng::Vec3{200, 100, 0}));
    r.touch(TouchPhase::Ended, 200, 100);
    EXPECT_EQ(r.start(0), (eng::Vec2{200, 100}));
    EXPECT_EQ(r.touch(TouchPhase::Began, 205, 100), kCan);
    r.touch(TouchPhase::Moved, 320, 110);
    r.touch(TouchPhase::Moved, 330, 195);
    EXPECT_TRUE(r.v->listaTrazos.empty());
}

TEST(TracingStrokes, ASharedStartWaitsOnTheStrokeItsLineWentAlong) {
    Rig r(Strokes{{"100,100", "330,200"}, {"100,100", "60,100"}});
    r.touch(TouchPhase::Began, 100, 100);
    // A press on overlapping starts makes the later stroke active, but this line goes right, away
    // from the end of stroke 2 at x 60, so stroke 1 takes over and stroke 2 keeps its start.
    r.touch(TouchPhase::Moved, 250, 100);
    r.touch(TouchPhase::Ended, 250, 100);
    EXPECT_EQ(r.v->trazoId, 1);
    EXPECT_EQ(r.start(0), (eng::Vec2{250, 100}));
    EXPECT_EQ(r.start(1), (eng::Vec2{100, 100}));
    EXPECT_EQ(r.marker->position(), (eng::Vec3{250, 100, 0}));
}

TEST(TracingStrokes, ASecondFingerHasNoSayWhileTheFirstFollowsAStroke) {
    Rig r(Strokes{{"100,100", "330,200"}});
    auto second = [&](TouchPhase phase, float x, float y) {
        r.painter->got.clear();
        r.v->HandleTouch(1, {x, y, 0}, phase);
        return r.painter->got;
    };
    r.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(second(TouchPhase::Began, 200, 100), kNone);
    // From finger 0 this point would stop the stroke; from finger 1 it must change nothing.
    EXPECT_EQ(second(TouchPhase::Moved, 200, 300), kNone); // off the figure
    EXPECT_EQ(second(TouchPhase::Ended, 200, 300), kNone);
    EXPECT_TRUE(r.v->listaTrazos[0]->painting);
    r.touch(TouchPhase::Moved, 320, 110);
    r.touch(TouchPhase::Moved, 330, 195);
    EXPECT_TRUE(r.v->listaTrazos.empty());
}

TEST(TracingStrokes, TheEndCircleCountsOnlyWhilePaintingAndInside) {
    Rig r(Strokes{{"100,100", "200,100"}});
    r.touch(TouchPhase::Began, 150, 100); // on the figure, not on the start
    // This is the very end point, but no stroke was begun, so passing over it finishes nothing.
    EXPECT_EQ(r.touch(TouchPhase::Moved, 200, 100), kNone);
    EXPECT_EQ(r.v->listaTrazos.size(), 1u);
    r.touch(TouchPhase::Began, 100, 100);
    // The figure is taken away after the press, so the lift falls on the end point but off the
    // figure: drawing stops and the stroke stays in the list.
    r.v->outlineTest = [](eng::Vec2) { return false; };
    EXPECT_EQ(r.touch(TouchPhase::Ended, 200, 100), kStop);
    EXPECT_EQ(r.v->listaTrazos.size(), 1u);
}

TEST(TracingStrokes, TouchesWaitForTheOutline) {
    Rig r(Strokes{{"100,100", "200,100"}});
    // Until there is an outline to test against, even a press right on a start is ignored.
    r.v->outlineTest = nullptr;
    EXPECT_EQ(r.touch(TouchPhase::Began, 100, 100), kNone);
    EXPECT_EQ(r.v->trazoId, -1);
}

TEST(TracingStrokes, AnEmptySheetSucceedsAtOnceAndABadOneNever) {
    Rig empty(Strokes{});
    auto* exito = empty.e.createObject("Exito");
    exito->setActive(false);
    empty.v->exito = exito;
    empty.v->update();
    EXPECT_TRUE(exito->activeSelf());

    // The first sheet promises a stroke it does not contain; the second has a start point with no
    // y.
    for (const char* bad : {"<key>numTrazos</key><integer>1</integer>",
                            "<key>numTrazos</key><integer>1</integer><key>trazo1</key><dict><key>inicio</key>"
                            "<string>100</string><key>final</key><string>1,2</string></dict>"}) {
        // The rig first reads a good empty sheet, so the failed read must also undo the success
        // that sheet would have given.
        Rig r(Strokes{});
        auto* ex = r.e.createObject("Exito");
        ex->setActive(false);
        r.v->exito = ex;
        // The capture begins after the rig is built, since the rig's empty sheet logs a numTrazos
        // line of its own that would satisfy the check for "Trazos".
        eng::LogCapture log;
        EXPECT_FALSE(r.v->makeStrokes(dictOf(bad)));
        EXPECT_TRUE(r.v->listaTrazos.empty());
        // The list is empty after a failed read just as after the last stroke, so an empty list
        // alone must not count as success.
        r.v->update();
        EXPECT_FALSE(ex->activeSelf());
        EXPECT_TRUE(log.contains("Trazos"));
    }
}

TEST(TracingStrokes, StrokeCountsOutOfBoundsAndEmptySheetsAreLoggedWithTheirKey) {
    Rig r(Strokes{});
    eng::LogCapture log;
    // The largest 32-bit signed integer: it is turned down by its range, leaving no strokes
    // behind.
    EXPECT_FALSE(r.v->makeStrokes(dictOf("<key>numTrazos</key><integer>2147483647</integer>")));
    EXPECT_TRUE(r.v->listaTrazos.empty());
    EXPECT_TRUE(log.contains("sheet: numTrazos: 2147483647 is outside 0 to 100"))
        << testing::PrintToString(log.lines());
    // Zero is inside the range, so the sheet is accepted, but the log still mentions it.
    EXPECT_TRUE(r.v->makeStrokes(dictOf("<key>numTrazos</key><integer>0</integer>")));
    EXPECT_TRUE(log.contains("sheet: numTrazos: no strokes"));
}

} // namespace
