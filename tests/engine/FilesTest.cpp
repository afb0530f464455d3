/*
 * Covers file access and the URL loader built on it, using throwaway folders. The file tests check
 * atomic writes, sorted listings, name checks, the read limit, the clearing of leftover
 * temporaries and the short names used for display. The URL tests check that several spellings of
 * a local address reach the same content, and that a failed request still ends as done, with an
 * error and no bytes. The assets, content and data folders are settings shared by the whole
 * process.
 */
#include "engine/Files.h"
#include "engine/Url.h"

#include <array>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <sys/stat.h>

using eng::Files;

namespace {

struct TempDir {
    std::string path;
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "pupitre-files-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

} // namespace

TEST(Files, WriteAtomicReplacesAndLeavesNoTemporary) {
    TempDir dir;
    std::string file = dir.path + "/tempDatabase.db";
    ASSERT_TRUE(Files::writeAtomic(file, std::string_view("old")));
    ASSERT_TRUE(Files::writeAtomic(file, std::vector<std::uint8_t>{'n', 'e', 'w', 0, 1}));
    // The explicit length of 5 keeps the zero byte and what follows it; built from the literal
    // alone, the string would end after "new".
    EXPECT_EQ(std::string("new\0\1", 5), Files::readText(file).value());
    EXPECT_EQ((std::vector<std::string>{"tempDatabase.db"}), Files::listFiles(dir.path));

    // A folder that does not exist: nothing is written, nothing stays.
    EXPECT_FALSE(Files::writeAtomic(dir.path + "/missing/x.txt", std::string_view("x")));
    // The target is a folder: the rename fails and the temporary goes.
    std::filesystem::create_directory(dir.path + "/sub");
    EXPECT_FALSE(Files::writeAtomic(dir.path + "/sub", std::string_view("x")));
    EXPECT_EQ((std::vector<std::string>{"tempDatabase.db"}), Files::listFiles(dir.path));
}

TEST(Files, ListsByPatternSorted) {
    TempDir dir;
    // The dot file matches the pattern by its ending but is missing from the expected list: hidden
    // names are left out.
    for (const char* f : {"b.plist", "a.plist", "c.txt", ".hidden.plist"})
        ASSERT_TRUE(Files::writeAtomic(dir.path + "/" + f, std::string_view("")));
    for (const char* d : {"C00002", "C00001", "Extra"})
        std::filesystem::create_directory(dir.path + "/" + d);
    EXPECT_EQ((std::vector<std::string>{"a.plist", "b.plist"}), Files::listFiles(dir.path, "*.plist"));
    EXPECT_EQ((std::vector<std::string>{"C00001", "C00002"}), Files::listDirs(dir.path, "C*"));
    EXPECT_TRUE(Files::listFiles(dir.path + "/none", "*").empty());
    EXPECT_FALSE(Files::readText(dir.path + "/none").has_value());
    EXPECT_FALSE(Files::readText(dir.path).has_value());
}

TEST(Files, PlainFileNames) {
    struct Case {
        std::string_view name;
        bool plain;
    };
    // Refusal covers more than separators: two dots in a row count even inside a name, as in
    // "x..png", and so does a colon, which could make the name read as a URL scheme. The name with
    // a zero byte needs its length given, or the view would stop at "a". Spaces and accented
    // letters are fine.
    const std::array<Case, 14> cases{{
        {"C00001F05.plist", true},
        {"fondo con espacio.png", true},
        {"año.ogg", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b.png", false},
        {"a\\b.png", false},
        {"../x", false},
        {"x..png", false},
        {std::string_view("a\0b", 3), false},
        {"file:x", false},
        {"http:foo", false},
        {"jar:file", false},
    }};
    for (auto [name, plain] : cases) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(plain, Files::isPlainFileName(name));
    }
}

TEST(Url, LocalFormsReadTheSameFile) {
    TempDir dir;
    std::string file = dir.path + "/mi ficha.bytes";
    ASSERT_TRUE(Files::writeAtomic(file, std::string_view("w 10")));
    std::filesystem::create_directories(dir.path + "/assets");
    ASSERT_TRUE(Files::writeAtomic(dir.path + "/assets/temp Database.db", std::string_view("w 10")));
    // The jar address in the list is served from this folder: what follows "!/assets/" is
    // unescaped and looked up here, and no /app/base.apk has to exist.
    Files::setAssetsDir(dir.path + "/assets");

    std::string escaped = dir.path + "/mi%20ficha.bytes";
    for (const std::string& url :
         std::vector<std::string>{"file://" + escaped, "file:" + escaped, "file://" + file, file, escaped,
                                  "jar:file:///app/base.apk!/assets/temp%20Database.db"}) {
        SCOPED_TRACE(url);
        // Local addresses are read within the call, so the request is done on return, with no
        // frames to run.
        auto req = eng::fetch(url);
        EXPECT_TRUE(req->done);
        EXPECT_EQ("", req->error);
        EXPECT_EQ("w 10", req->text());
        EXPECT_EQ(4u, req->bytes().size());
        EXPECT_EQ(url, req->url);
    }
    // The path starts with a slash already; dropping it keeps the address at exactly three.
    EXPECT_EQ(file, eng::urlToPath("file:///" + escaped.substr(1)).value());
}

TEST(Files, ReadsOnlyWholeRegularFilesUpToTheLimit) {
    TempDir dir;
    // Each would trap a plain read: opening a pipe with no writer blocks, /dev/zero has no end,
    // and the big file is one byte over the limit. The symbolic link shows that the check looks at
    // what the link leads to.
    const std::string fifo = dir.path + "/pipe", zero = dir.path + "/zero", big = dir.path + "/big";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    std::filesystem::create_symlink("/dev/zero", zero);
    ASSERT_TRUE(Files::writeAtomic(big, std::string_view("x")));
    std::filesystem::resize_file(big, Files::kMaxReadBytes + 1); // sparse: no disk used
    ASSERT_TRUE(Files::writeAtomic(dir.path + "/ok", std::string_view("fine")));
    for (const std::string& path : {fifo, zero, big, dir.path}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Files::readText(path)); // returns at once: no hang, no huge allocation
        EXPECT_NE("", eng::load("file://" + path)->error);
    }
    EXPECT_EQ("fine", Files::readText(dir.path + "/ok").value());
}

TEST(Url, FailedRequestIsDoneWithErrorAndEmptyResults) {
    TempDir dir;
    // In turn: a missing file, a folder, a web address that cannot be reached, a jar path outside
    // assets, and no path at all.
    for (const std::string& url :
         std::vector<std::string>{"file://" + dir.path + "/absent.png", "file://" + dir.path,
                                  "http://example.invalid/x", "jar:file:///a.apk!/x", "file://"}) {
        SCOPED_TRACE(url);
        auto req = eng::fetch(url);
        EXPECT_TRUE(req->done);
        EXPECT_NE("", req->error);
        EXPECT_TRUE(req->bytes().empty());
        EXPECT_EQ("", req->text());
    }
}

TEST(Files, StaleTemporariesAreRemovedAndNothingElse) {
    TempDir dir;
    std::filesystem::create_directories(dir.path + "/C00001/C00001F01");
    const char* stale[] = {"tempDatabase.db.tmp-a1B2c3", "MyImage.png.tmp-XXXXXX",
                           "C00001/C00001F01/x.png.tmp-000000"};
    // A temporary is a non-empty name, then ".tmp-", then exactly six letters or digits. These
    // each miss by one point: no suffix, three characters, seven characters, nothing before the
    // suffix, and an underscore among the six.
    const char* kept[] = {"tempDatabase.db", "notes.tmp-abc", "x.tmp-1234567", ".tmp-abcdef",
                          "C00001/a.tmp-ab_def"};
    for (auto* n : stale)
        ASSERT_TRUE(Files::writeAtomic(dir.path + "/" + n, std::string_view("x")));
    for (auto* n : kept)
        ASSERT_TRUE(Files::writeAtomic(dir.path + "/" + n, std::string_view("x")));
    // The count of 3 includes the file two folders down, so the search goes into subfolders.
    EXPECT_EQ(3, Files::removeStaleTemporaries(dir.path));
    for (auto* n : stale)
        EXPECT_FALSE(Files::exists(dir.path + "/" + n)) << n;
    for (auto* n : kept)
        EXPECT_TRUE(Files::exists(dir.path + "/" + n)) << n;
    EXPECT_EQ(0, Files::removeStaleTemporaries(dir.path + "/missing"));
}

TEST(Files, ShownNamesAreRelativeToTheirFolder) {
    // Kept to be put back at the end, since later tests in the process share these settings. The
    // checks between are EXPECTs, which do not leave the test early.
    std::string content = Files::contentDir(), data = Files::dataDir();
    Files::setContentDir("/sa/content");
    Files::setDataDir("/home/u/data/");
    EXPECT_EQ("unidad1/fichas/01.jpg", Files::shown("/sa/content/unidad1/fichas/01.jpg"));
    EXPECT_EQ("unidad1/picto/picto_01.png", Files::shown("file:////sa/content//unidad1/picto/picto_01.png"));
    EXPECT_EQ("C00001/C00001.plist", Files::shown("/home/u/data/C00001/C00001.plist"));
    EXPECT_EQ("/elsewhere/a.png", Files::shown("/elsewhere/a.png"));
    // A shared beginning is not enough: the folder has to end at a slash, so "contentx" is not
    // taken for "content" and the path stays whole.
    EXPECT_EQ("/sa/contentx/a.png", Files::shown("/sa/contentx/a.png"));
    Files::setContentDir(content);
    Files::setDataDir(data);
}
