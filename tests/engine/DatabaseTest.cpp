/*
 * Exercises the SQLite wrapper and the zip extractor against real files in throwaway folders. The
 * database tests pass values as bound parameters, read them back through a second connection and
 * check that failures arrive as exceptions. The zip tests build archives with libzip, unpack them
 * and look at what reached the disk, including for archives that have to be refused; there a
 * failure is a false result with an error text.
 */
#include "engine/Database.h"
#include "engine/Files.h"
#include "engine/Zip.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// mkdtemp fills in the X characters in place, so it needs a writable string. Declare it before a
// database that lives in the folder: locals are destroyed in reverse, so the connection goes
// before its files.
struct TempDir {
    std::string path;
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "pupitre-db-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// The sources are made with a last argument of 0, so libzip neither copies nor frees the data. It
// is read in zip_close, and entries must live until then.
void makeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(nullptr, z);
    for (const auto& [name, data] : entries) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(0, zip_close(z));
}

} // namespace

TEST(Database, BoundParametersRoundTrip) {
    TempDir dir;
    std::string path = dir.path + "/tempDatabase.db";
    {
        eng::Database db(path);
        // SQLite gives a column integer affinity when its declared type contains INT. The 2.5
        // stored in age below still stays a real, as it has no exact integer form.
        db.execute("CREATE TABLE IF NOT EXISTS ActiveUser (name TEXT, photo TEXT, identifier INTEGRER, age "
                   "INTEGRER);");
        // A quote in a value must not reach the SQL text.
        db.execute("INSERT INTO ActiveUser (name, photo, identifier) VALUES (?, ?, ?);",
                   {std::string("O'Brien\"; DROP TABLE ActiveUser;--"), nullptr, std::int64_t(7)});
        EXPECT_EQ(1, db.execute("UPDATE ActiveUser SET age=? WHERE identifier=?;", {2.5, std::int64_t(7)}));
    }
    eng::Database again(path); // a second connection sees the first one's rows
    auto rows = again.query("SELECT * FROM ActiveUser WHERE identifier=?;", {std::int64_t(7)});
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("O'Brien\"; DROP TABLE ActiveUser;--", rows[0].getText("name"));
    EXPECT_TRUE(rows[0].isNull("photo"));
    // A null reads as empty text, so only isNull tells it from a stored empty string.
    EXPECT_EQ("", rows[0].getText("photo"));
    EXPECT_EQ(7, rows[0].getInt("identifier"));
    EXPECT_DOUBLE_EQ(2.5, rows[0].getReal("age"));
    EXPECT_THROW(rows[0].getInt("missing"), eng::DbError);
    EXPECT_TRUE(again.query("SELECT * FROM ActiveUser WHERE identifier=8;").empty());
}

TEST(Database, ErrorsCarrySqliteMessage) {
    TempDir dir;
    eng::Database db(dir.path + "/t.db");
    try {
        db.query("SELECT * FROM FavoritesLessons;");
        FAIL() << "no error";
    } catch (const eng::DbError& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("no such table: FavoritesLessons"))
            << e.what();
    }
    EXPECT_THROW(db.execute("INSERT INTO nope VALUES (?);", {std::int64_t(1)}), eng::DbError);
    EXPECT_THROW(eng::Database(dir.path + "/missing/t.db"), eng::DbError);
}

TEST(Zip, ExtractsIntoTheTarget) {
    TempDir dir;
    std::string zip = dir.path + "/C00001.zip";
    // C00001F01 has no entry of its own, and the data folder does not exist yet: the extractor has
    // to create both.
    makeZip(zip, {{"C00001/", ""}, {"C00001/C00001.plist", "plist"}, {"C00001/C00001F01/a.png", "png"}});
    std::string error;
    ASSERT_TRUE(eng::Zip::extractAll(zip, dir.path + "/data", error)) << error;
    EXPECT_EQ("png", eng::Files::readText(dir.path + "/data/C00001/C00001F01/a.png").value());
    EXPECT_EQ("plist", eng::Files::readText(dir.path + "/data/C00001/C00001.plist").value());
}

TEST(Zip, RefusesEntriesLeavingTheTarget) {
    for (const char* bad :
         {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "a\\..\\evil.txt", "..", "C:evil"}) {
        SCOPED_TRACE(bad);
        TempDir dir;
        std::string zip = dir.path + "/bad.zip";
        // The good entry comes first, so an extractor that checked names only as it wrote would
        // leave ok.txt behind. The target is data/in, so "../evil.txt" would land at
        // data/evil.txt.
        makeZip(zip, {{"ok.txt", "fine"}, {bad, "evil"}});
        std::string error;
        EXPECT_FALSE(eng::Zip::extractAll(zip, dir.path + "/data/in", error));
        EXPECT_NE("", error);
        // Refused as a whole: not even the good entry is written.
        EXPECT_FALSE(eng::Files::exists(dir.path + "/data/in/ok.txt"));
        EXPECT_FALSE(eng::Files::exists(dir.path + "/data/evil.txt"));
    }
    std::string error;
    EXPECT_FALSE(eng::Zip::extractAll("/nonexistent.zip", "/tmp/x", error));
    EXPECT_NE("", error);
}

TEST(Zip, AnEntryLargerThanTheReadLimitEndsTheUnpacking) {
    TempDir dir;
    const std::string zip = dir.path + "/big.zip";
    // Zeros pack to almost nothing: the archive is small, the entry is not.
    makeZip(zip, {{"ok.txt", "ok"}, {"zeros.bin", std::string(eng::Files::kMaxReadBytes + 1, '\0')}});
    // The archive itself stays under 1 MiB, so its own size cannot be the reason for the failure.
    ASSERT_LT(std::filesystem::file_size(zip), 1u << 20);
    std::string error;
    EXPECT_FALSE(eng::Zip::extractAll(zip, dir.path + "/data", error));
    EXPECT_NE(std::string::npos, error.find("zeros.bin: entry larger than")) << error;
    EXPECT_FALSE(eng::Files::exists(dir.path + "/data/zeros.bin"));
}
