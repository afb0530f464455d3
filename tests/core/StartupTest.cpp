/*
 * Checks how the app comes up: the GameState singleton, the loading screen that fills it and
 * prepares the database, and what survives a change of screen. GameState is shared by the whole
 * process, so tests about its first use call resetForTests() before touching it.
 */
#include "CoreTestSupport.h"

#include <core/DBManager.h>
#include <core/GameState.h>

#include <engine/Atlas.h>
#include <engine/Database.h>

#include <gtest/gtest.h>

using namespace coretest;

TEST(GameState, FirstInstanceLogsOnceAndASecondStaysUnregistered) {
    eng::Log::setEcho(false);
    GameState::resetForTests();
    // The capture has to exist before the first Instance() call, which is the one that writes the
    // init line.
    eng::LogCapture log;
    GameState& gs = GameState::Instance();
    EXPECT_EQ(&gs, &GameState::Instance());
    EXPECT_EQ(1, log.count("Init GAMESTATE*********"));
    EXPECT_EQ("_android", gs.deviceSuffix);
    EXPECT_EQ("EN", gs.language);
    EXPECT_FALSE(gs.SERVER_URL().empty());

    // A directly built second object reports the clash and keeps its fields unset, while
    // Instance() goes on returning the first.
    GameState second;
    EXPECT_TRUE(log.contains("Cannot have two instances of singleton. Self destruction in 3..."));
    EXPECT_EQ("", second.deviceSuffix);
    EXPECT_EQ(&gs, &GameState::Instance());
}

TEST(Startup, SetsTheAppStateAndOpensTheLevelScreenOnFirstAndSecondRun) {
    // The folder is made outside the loop, so the second run finds the database that the first one
    // wrote and must not write it again.
    TempDir data;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        GameState::resetForTests();
        // Starts from a different platform, so the "1x" below can only come from startup itself.
        eng::SpriteAtlas::setPlatform("2x");
        auto e = makeEngine(data.path());
        eng::LogCapture log;
        e->openSceneNow("LoadingScene");
        e->frame();
        e->frame();

        EXPECT_EQ("1x", eng::SpriteAtlas::platform());
        const GameState& gs = GameState::Instance();
        EXPECT_EQ(-1, gs.activeUserUnit);
        EXPECT_EQ("ES", gs.activeUserLanguaje);
        EXPECT_EQ(3, gs.activeUserAge);
        EXPECT_EQ(3, gs.activeUserTrimestre);
        EXPECT_EQ(0, gs.activeUserLesson);
        EXPECT_FALSE(gs.gamePaused);
        EXPECT_FALSE(gs.gameOver);
        EXPECT_FALSE(gs.showStars);
        EXPECT_EQ("UnitSelector", e->activeSceneName());

        bool first = run == 1;
        EXPECT_EQ(first, log.contains("Database not in Persistent path"));
        EXPECT_EQ(first, log.contains("Database written"));
        EXPECT_EQ(1, log.count("Final PATH: " + data.path() + "/tempDatabase.db"));
        EXPECT_TRUE(log.contains(" >>>>>>>>>> Mensaje de base de datos: \nTable created: Usuario activo."
                                 "\nTable created: PrizesByUser."));
        // The packaged copy carries the scores table the app never creates itself.
        eng::Database db(data.path() + "/tempDatabase.db");
        EXPECT_NO_THROW(db.query("SELECT * FROM Marcadores;"));
    }
}

TEST(Startup, GatesSurviveAScreenChange) {
    TempDir data;
    auto e = makeEngine(data.path());
    GameState::Instance().gamePaused = true;
    e->openSceneNow("JuegosSelectorScene");
    e->frame();
    EXPECT_TRUE(GameState::Instance().gamePaused);
    // Lowers the flag again, since the singleton would carry the pause into later tests.
    GameState::Instance().gamePaused = false;
}
