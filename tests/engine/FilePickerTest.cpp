/*
 * Drives the zenity file picker without a real dialog, by putting a shell script of that name
 * first on PATH. The script records its arguments and then answers or fails as each case asks. The
 * picker starts the dialog in open() and hands over the answer from a later poll(), so the tests
 * poll in a loop.
 */
#include "engine/FilePicker.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A stand-in "zenity" first on PATH: it writes its arguments to a file and answers as told.
struct FakeZenity {
    fs::path dir = fs::temp_directory_path() / ("fake-zenity-" + std::to_string(::getpid()));
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    explicit FakeZenity(const std::string& body) {
        fs::create_directories(dir);
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before anything runs it.
        std::ofstream(dir / "zenity")
            << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << (dir / "args").string() << "'\n"
            << body << "\n";
        fs::permissions(dir / "zenity", fs::perms::owner_all);
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeZenity() {
        setenv("PATH", oldPath.c_str(), 1);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The outer optional is empty when no answer came within about 5 seconds (500 polls, 10 ms apart);
// the inner one is empty when the dialog was cancelled.
std::optional<std::optional<std::string>> pickWith(eng::ZenityFilePicker& p, const eng::FilePickRequest& r) {
    std::optional<std::optional<std::string>> got;
    p.open(r, [&](std::optional<std::string> a) { got = std::move(a); });
    for (int i = 0; i < 500 && !got; ++i) {
        p.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return got;
}

TEST(FilePicker, ZenityAnswersWithoutHoldingTheLoopAndCancelGivesNothing) {
    eng::Log::setEcho(false);
    eng::FilePickRequest r{"/tmp/fotos", "Seleccione una foto", "Seleccionar", "Imágenes", {"*.png"}};
    {
        // The sleep keeps the dialog open past the first poll. The newline that echo adds must not
        // end up in the path.
        FakeZenity z("sleep 0.2; echo '/tmp/fotos/mi foto; rm -rf.png'");
        eng::ZenityFilePicker p;
        std::optional<std::optional<std::string>> early;
        p.open(r, [&](std::optional<std::string> a) { early = std::move(a); });
        p.poll(); // the dialog is still open: no answer yet, and no wait
        EXPECT_FALSE(early);
        EXPECT_TRUE(p.isOpen());
        for (int i = 0; i < 500 && !early; ++i) {
            p.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(early && *early);
        EXPECT_EQ(**early, "/tmp/fotos/mi foto; rm -rf.png"); // a path, never a command
        std::ifstream args(z.dir / "args");
        std::string line;
        std::getline(args, line);
        EXPECT_EQ(line, "--file-selection");
    }
    {
        // Zenity exits with 1 when the user cancels.
        FakeZenity z("exit 1");
        eng::ZenityFilePicker p;
        auto got = pickWith(p, r);
        ASSERT_TRUE(got);
        EXPECT_FALSE(*got);
    }
}

} // namespace
