/*
 * Checks how DBManager prepares its database file and what it then stores in it. Each test works
 * in its own temporary folder: CreateDatabase runs first, then calls that read or write
 * favourites, users and scores, with results checked through return values, log text or direct
 * queries on the same connection. Some tests plant a missing, empty or broken file before that
 * first call to see how preparation copes. The active user's id and age live in the shared
 * GameState, so tests that set them put them back at the end.
 */
#include "CoreTestSupport.h"

#include <core/DBManager.h>
#include <core/GameState.h>

#include <engine/Database.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace coretest;

namespace {
// A data folder whose database was copied from the package and prepared as start-up does.
struct DbFixture {
    // Members are built from top to bottom and destroyed in reverse: the folder exists before the
    // engine takes its path, and db is gone before the folder is deleted.
    TempDir data;
    std::unique_ptr<eng::Engine> e = makeEngine(data.path());
    DBManager db;
    DbFixture() { db.CreateDatabase(); }
};
} // namespace

TEST(DBManager, FailedCopyLeavesNoHalfFileAndStillCreatesTheTables) {
    TempDir data, noAssets;
    // The assets folder is empty, so there is no packaged database to copy and CreateDatabase has
    // to build the tables itself.
    auto e = makeEngine(data.path(), "", noAssets.path());
    eng::LogCapture log;
    DBManager db;
    db.CreateDatabase();
    EXPECT_TRUE(log.contains("Database not in Persistent path"));
    EXPECT_FALSE(log.contains("Database written"));
    EXPECT_EQ(1, log.count("Database copy failed"));
    // True means the lesson is now a favourite, which needs a working table.
    EXPECT_TRUE(db.ToggleAsFavoriteLesson(3, 3, 1, 2));
    // The whole listing is compared, so a partial copy left under another name would fail here
    // too.
    EXPECT_EQ(std::vector<std::string>{"tempDatabase.db"}, eng::Files::listFiles(data.path()));
}

TEST(DBManager, ADatabaseLeftEmptyOrWithoutTablesIsCompleted) {
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "0-byte file" : "file without the tables");
        TempDir data, noAssets;
        if (empty) {
            writeFile(data / "tempDatabase.db", "");
        } else {
            // The temporary Database is destroyed at the end of this statement, so its connection
            // is closed before CreateDatabase opens the file.
            eng::Database(data / "tempDatabase.db").execute("CREATE TABLE Other (x INTEGER);");
        }
        // Without the packaged copy too, as on a full disk: the tables are made in place.
        auto e = makeEngine(data.path(), "", empty ? kAssets : noAssets.path());
        eng::LogCapture log;
        DBManager db;
        db.CreateDatabase();
        // A 0-byte file is replaced by the packaged copy; a file that already holds a table is
        // kept and only gets the missing ones.
        EXPECT_EQ(empty, log.contains("Database written"));
        GameState::Instance().activeUserID = 1;
        EXPECT_TRUE(db.SaveRecordScore({.workbook = "C00001", .sheet = "F01", .level = 1, .stars = 2}));
        EXPECT_TRUE(db.ToggleAsFavoriteLesson(3, 3, 1, 2));
        // No user has been saved, so the result is an empty optional rather than an empty list.
        EXPECT_FALSE(db.GetActiveUserFromBD());
        GameState::Instance().activeUserID = 0;
    }
}

TEST(DBManager, AFailedSchemaStatementIsAnError) {
    TempDir data;
    // The file is not empty, so it isn't replaced, and the schema statements run against it and
    // fail.
    writeFile(data / "tempDatabase.db", std::string(4096, 'x')); // not a database
    auto e = makeEngine(data.path());
    eng::LogCapture log;
    DBManager db;
    db.CreateDatabase();
    EXPECT_TRUE(log.contains("Database table Marcadores. not created"));
    EXPECT_FALSE(log.contains("it's normal"));
}

TEST(DBManager, FavouritesToggleOnAndOff) {
    DbFixture f;
    EXPECT_FALSE(f.db.GetFavoritesLessons(3, 3, 1, 4));
    EXPECT_TRUE(f.db.ToggleAsFavoriteLesson(3, 3, 1, 4));
    EXPECT_TRUE(f.db.GetFavoritesLessons(3, 3, 1, 4));
    EXPECT_FALSE(f.db.GetFavoritesLessons(3, 3, 2, 4)); // every part of the key counts
    DBManager other;                                    // a second user sees the same file
    EXPECT_TRUE(other.GetFavoritesLessons(3, 3, 1, 4));
    EXPECT_FALSE(f.db.ToggleAsFavoriteLesson(3, 3, 1, 4));
    EXPECT_FALSE(f.db.GetFavoritesLessons(3, 3, 1, 4));

    // Two equal rows both go with one toggle.
    f.db.connection().execute("INSERT INTO FavoritesLessons VALUES (3,3,1,5),(3,3,1,5);");
    // The toggle finds the lesson present, so it deletes by key and returns false. Removing just
    // one of the two rows would leave the lesson a favourite.
    EXPECT_FALSE(f.db.ToggleAsFavoriteLesson(3, 3, 1, 5));
    EXPECT_TRUE(f.db.connection().query("SELECT * FROM FavoritesLessons;").empty());
}

TEST(DBManager, CreateTwiceKeepsRowsAndLogsTheSameText) {
    DbFixture f;
    f.db.ToggleAsFavoriteLesson(3, 3, 2, 1);
    eng::LogCapture log;
    f.db.CreateDatabase();
    // The second run reports the tables as created although they already exist; the row saved
    // before it must survive.
    EXPECT_TRUE(log.contains(" >>>>>>>>>> Mensaje de base de datos: \nTable created: Usuario activo."
                             "\nTable created: PrizesByUser."));
    EXPECT_TRUE(f.db.GetFavoritesLessons(3, 3, 2, 1));
}

TEST(DBManager, ActiveUsers) {
    DbFixture f;
    EXPECT_FALSE(f.db.GetActiveUserFromBD().has_value());
    f.db.updateUser("Ana", "ana.png", 7);
    f.db.updateUser("Ana B", "ana.png", 7); // replaces the row of the same id
    // The quote and the statement after it must come back as part of the name, which would fail if
    // the name were pasted into the SQL text.
    f.db.updateUser("Luis'; DROP TABLE ActiveUser;--", "", 8);
    auto users = f.db.GetActiveUserFromBD();
    ASSERT_TRUE(users.has_value());
    ASSERT_EQ(2u, users->size());
    EXPECT_EQ("[name=Ana B]", (*users)[0].toString());
    EXPECT_EQ(7, (*users)[0].identifier);
    EXPECT_EQ("Luis'; DROP TABLE ActiveUser;--", (*users)[1].name);
    f.db.deleteUser(7);
    EXPECT_EQ(1u, f.db.GetActiveUserFromBD()->size());
}

TEST(DBManager, SaveRecordScoreKeepsTheBest) {
    DbFixture f;
    GameState::Instance().activeUserID = 2;
    // The record's userID of 99 is not the one stored: the row is looked up under usuario 2, the
    // active user.
    RecordScore rec{.userID = 99, .workbook = "C00001", .sheet = "F01", .level = 1, .stars = 2};
    struct Case {
        int stars;
        bool written;
        int stored;
    };
    // The cases build on one another in a single row: 2 stars is inserted, an equal 2 and a lower
    // 1 are refused, and 3 replaces the 2. Changing their order changes the expected results.
    for (auto [stars, written, stored] :
         {Case{2, true, 2}, Case{2, false, 2}, Case{1, false, 2}, Case{3, true, 3}}) {
        SCOPED_TRACE(stars);
        rec.stars = stars;
        EXPECT_EQ(written, f.db.SaveRecordScore(rec));
        auto rows = f.db.connection().query("SELECT * FROM Marcadores WHERE usuario=2;");
        ASSERT_EQ(1u, rows.size());
        EXPECT_EQ(stored, rows[0].getInt("puntuacion"));
    }
    GameState::Instance().activeUserID = 0;
}

TEST(DBManager, SaveActiveUserReportsFailure) {
    DbFixture f;
    // The ActiveUser table as created has no trimestre or unidad column.
    EXPECT_FALSE(f.db.SaveActiveUserBD());
    // The table is rebuilt with the columns the save needs, so the same call can now succeed.
    f.db.connection().execute("DROP TABLE ActiveUser;");
    f.db.connection().execute("CREATE TABLE ActiveUser (age INTEGER, trimestre INTEGER, unidad INTEGER);");
    GameState::Instance().activeUserAge = 4;
    EXPECT_TRUE(f.db.SaveActiveUserBD());
    EXPECT_TRUE(f.db.SaveActiveUserBD()); // second time: update
    auto rows = f.db.connection().query("SELECT * FROM ActiveUser;");
    // Two saves leave one row, so the second call updated it instead of inserting another.
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(4, rows[0].getInt("age"));
    GameState::Instance().activeUserAge = 3;
}
