#include "activities/cards/TrazoScript.h"

#include "viewer/Matrix.h"

#include "core/Card.h"
#include "core/GameState.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Plist.h"

#include <gtest/gtest.h>

namespace {

using eng::TouchPhase;

// Counts the undo requests that reach the tracing paint controller.
struct UndoCounter : eng::Behaviour {
    ENG_COMPONENT(UndoCounter)
    int undos = 0;
    void UnDo() { ++undos; }
    const eng::HandlerTable& handlers() const override {
        static const auto t = eng::HandlerTable::extend(Behaviour::handlers()).on("UnDo", &UndoCounter::UnDo);
        return t;
    }
};

struct Cell {
    int x, y;
};
struct StrokeCells {
    std::vector<Cell> start, touch, end;
};

std::string cells(const std::vector<Cell>& list, const char* type) {
    std::string s = "<array>";
    for (auto& c : list)
        s += "<dict><key>posX</key><integer>" + std::to_string(c.x) + "</integer><key>posY</key><integer>" +
             std::to_string(c.y) + "</integer><key>matrixElementType</key><string>" + type +
             "</string><key>index</key><integer>0</integer></dict>";
    return s + "</array>";
}

// A matrix property list of groups of strokes, keys "1", "2", ... in order.
std::shared_ptr<MatrixScript> matrixOf(const std::vector<std::vector<StrokeCells>>& groups) {
    std::string xml = "<plist version=\"1.0\"><dict>";
    for (size_t g = 0; g < groups.size(); ++g) {
        xml += "<key>" + std::to_string(g + 1) + "</key><dict>";
        for (size_t s = 0; s < groups[g].size(); ++s) {
            auto& st = groups[g][s];
            xml += "<key>" + std::to_string(s + 1) + "</key><dict><key>clearElements</key><array/>" +
                   "<key>startElements</key>" + cells(st.start, "start") + "<key>touchElements</key>" +
                   cells(st.touch, "touch") + "<key>endElements</key>" + cells(st.end, "end") +
                   "<key>forcedElementsDic</key><dict/></dict>";
        }
        xml += "</dict>";
    }
    xml += "</dict></plist>";
    std::string header(eng::plist::kHeaderLength, ' ');
    return std::make_shared<MatrixScript>(eng::plist::parse(header + xml, "matrix"));
}

// Cells of side 10. G1: S1 (0,0) -> (10,0) -> (20,0), S2 in one cell (0,30) that is its start and end.
// G2: S1 from the same start as G1 S1, up to (0,10). G3: S1 (50,0) -> (60,0).
struct Rig {
    eng::Engine e;
    TrazoScript* ts;
    UndoCounter* undo;
    Rig() {
        eng::Log::setEcho(false);
        GameState::resetForTests();
        auto* o = e.createObject("Trazo");
        ts = o->addComponent<TrazoScript>();
        ts->setEnabled(false); // driven by hand
        undo = e.createObject("Painter")->addComponent<UndoCounter>();
        ts->painter = undo->gameObject();
        ts->card = std::make_shared<Card>();
        ts->card->cellSize = 10;
        ts->currentPage = std::make_shared<Page>();
        ts->currentPage->matrix = matrixOf({
            {{{{0, 0}}, {{10, 0}}, {{20, 0}}}, {{{0, 30}}, {}, {{0, 30}}}},
            {{{{0, 0}}, {}, {{0, 10}}}},
            {{{{50, 0}}, {}, {{60, 0}}}},
        });
    }
    void stroke(std::vector<eng::Vec2> pts) {
        ts->HandleTouch(0, {pts.front().x, pts.front().y, 0}, TouchPhase::Began);
        for (size_t i = 1; i + 1 < pts.size(); ++i)
            ts->HandleTouch(0, {pts[i].x, pts[i].y, 0}, TouchPhase::Moved);
        ts->HandleTouch(0, {pts.back().x, pts.back().y, 0}, TouchPhase::Ended);
    }
};

TEST(TrazoCard, CellTestIncludesTheEdges) {
    Rig r;
    auto cell = std::make_shared<ElementMatrixCell>();
    cell->posX = 20;
    cell->posY = 40;
    CellList list{cell};
    struct Case {
        float x, y;
        bool in;
    };
    for (auto c : {Case{20, 40, true}, Case{30, 50, true}, Case{25, 45, true}, Case{30.01f, 45, false},
                   Case{25, 39.99f, false}})
        EXPECT_EQ(r.ts->inCells(list, {c.x, c.y, 123}), c.in) << c.x << "," << c.y;
}

TEST(TrazoCard, StrokesAreJudgedOnTheirCells) {
    struct Case {
        const char* name;
        std::vector<std::vector<eng::Vec2>> strokes;
        int undos, groups, strokesInGroup;
    };
    const std::vector<Case> cases = {
        {"shared start: the path tells the strokes apart, G1's is right",
         {{{5, 5}, {15, 5}, {25, 5}}},
         0,
         0,
         1},
        {"the later group's stroke is right", {{{5, 5}, {5, 15}, {5, 15}}}, 0, 1, 0},
        {"a cell in none of its lists makes it wrong", {{{5, 5}, {5, 25}, {5, 15}}}, 1, 0, 0},
        {"one cell that is start and end", {{{5, 35}, {6, 36}, {7, 37}}}, 0, 0, 1},
        {"a start outside every start cell", {{{45, 45}, {5, 15}}}, 1, 0, 0},
        {"a stroke drawn twice counts once", {{{5, 35}, {5, 35}}, {{5, 35}, {5, 35}}}, 0, 0, 1},
        {"with G1 current, G3's start is wrong", {{{5, 35}, {5, 35}}, {{55, 5}, {65, 5}}}, 1, 0, 1},
        {"a traced group does not count again",
         {{{5, 5}, {5, 15}}, {{5, 5}, {5, 15}}, {{55, 5}, {65, 5}}},
         0,
         2,
         0},
        {"a traced group's shared start goes on to the strokes not yet traced",
         {{{5, 5}, {5, 15}}, {{5, 5}, {15, 5}, {25, 5}}, {{5, 35}, {5, 35}}},
         0,
         2,
         0},
        {"a wrong stroke holds no group current", {{{5, 5}, {35, 35}}, {{55, 5}, {65, 5}}}, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        for (auto& s : c.strokes)
            r.stroke(s);
        EXPECT_EQ(r.undo->undos, c.undos);
        EXPECT_EQ(r.ts->groupsSuccess, c.groups);
        EXPECT_EQ(r.ts->strokesSuccess, c.strokesInGroup);
        EXPECT_FALSE(GameState::Instance().gameOver);
    }
}

// The finger that began a stroke draws it to its end: another that lands, moves and lifts meanwhile, or
// after it, traces nothing and undoes nothing.
TEST(TrazoCard, ASecondFingerNeitherBreaksNorCountsAsAStroke) {
    Rig r;
    auto* in = r.e.addSystem(std::make_unique<eng::Input>());
    auto step = [&] {
        r.e.frame();
        r.ts->pollInput();
    };
    in->scriptPress({5, 5}, 1);
    step();
    in->scriptPress({55, 5}, 2);
    step();
    in->scriptMove({15, 5}, 1);
    in->scriptMove({65, 5}, 2);
    step();
    in->scriptMove({25, 5}, 1);
    step();
    in->scriptRelease({25, 5}, 1);
    step();
    EXPECT_EQ(r.ts->strokesSuccess, 1);
    in->scriptMove({35, 35}, 2);
    step();
    in->scriptRelease({35, 35}, 2);
    step();
    step();
    EXPECT_EQ(r.undo->undos, 0);
    EXPECT_EQ(r.ts->strokesSuccess, 1);
    EXPECT_EQ(r.ts->groupsSuccess, 0);
}

TEST(TrazoCard, EveryGroupTracedEndsTheCard) {
    Rig r;
    r.stroke({{5, 35}, {5, 35}});         // G1 S2
    r.stroke({{5, 5}, {15, 5}, {25, 5}}); // G1 is current: its S1
    EXPECT_EQ(r.ts->groupsSuccess, 1);
    r.stroke({{5, 5}, {5, 15}}); // G2
    EXPECT_FALSE(GameState::Instance().gameOver);
    r.stroke({{55, 5}, {65, 5}}); // G3
    EXPECT_EQ(r.ts->groupsSuccess, 3);
    EXPECT_TRUE(GameState::Instance().gameOver);
    EXPECT_EQ(r.undo->undos, 0);
}

// An "F": the stem and the top bar of one group start in the same cell.
TEST(TrazoCard, StrokesSharingAStartCellAreTracedInEitherOrder) {
    for (bool stemFirst : {true, false}) {
        SCOPED_TRACE(stemFirst ? "stem first" : "bar first");
        Rig r;
        r.ts->currentPage->matrix =
            matrixOf({{{{{0, 20}}, {{0, 10}}, {{0, 0}}}, {{{0, 20}}, {{10, 20}}, {{20, 20}}}}});
        std::vector<eng::Vec2> stem{{5, 25}, {5, 15}, {5, 5}}, bar{{5, 25}, {15, 25}, {25, 25}};
        r.stroke(stemFirst ? stem : bar);
        EXPECT_EQ(r.ts->strokesSuccess, 1);
        r.stroke(stemFirst ? stem : bar); // the same again: right, but counted once
        r.stroke(stemFirst ? bar : stem);
        EXPECT_EQ(r.undo->undos, 0);
        EXPECT_TRUE(GameState::Instance().gameOver);
    }
}

TEST(TrazoCard, PencilAreaNoMatrixAndNoPainter) {
    Rig r;
    auto* pencil = r.e.createObject("containerPencil");
    pencil->setPosition({500, 500, 40}); // its depth does not matter
    pencil->addComponent<eng::BoxCollider>()->size = {100, 100};
    r.stroke({{45, 45}, {500, 500}}); // wrong, but lifted over the pencils
    EXPECT_EQ(r.undo->undos, 0);

    r.ts->painter = nullptr;
    eng::LogCapture log;
    r.stroke({{45, 45}, {46, 46}}); // wrong, nothing to undo with: logged, no crash
    EXPECT_TRUE(log.contains("sin controlador"));

    r.ts->painter = r.undo->gameObject();
    r.ts->currentPage->matrix.reset();
    r.stroke({{45, 45}, {46, 46}});
    EXPECT_EQ(r.undo->undos, 0);
}

} // namespace
