/*
 * Loads shared libraries by name and looks up their functions through bind, which returns whether
 * it worked and logs what it could not find.
 */
#include "engine/Library.h"
#include "engine/Log.h"

#include <cstring>

#include <gtest/gtest.h>

TEST(Library, OpensWhenAFunctionIsFirstWantedAndNamesWhatIsMissing) {
    eng::LogCapture log;
    {
        eng::Library zlib("libz.so.1", "zlib");
        const char* (*version)() = nullptr;
        ASSERT_TRUE(zlib.bind(version, "zlibVersion"));
        EXPECT_EQ('1', version()[0]);
        int (*none)() = nullptr;
        EXPECT_FALSE(zlib.bind(none, "pupitreNoSuchFunction"));
        EXPECT_EQ(nullptr, none);
        EXPECT_TRUE(log.contains("libz.so.1 has no pupitreNoSuchFunction"));
    }
    // Drops the zlib message, since the last check counts every captured line.
    log.clear();
    eng::Library missing("libpupitre-no-such-library.so.0", "the test library");
    void (*fn)() = nullptr;
    EXPECT_FALSE(missing.bind(fn, "f"));
    EXPECT_FALSE(missing.bind(fn, "g"));
    // One line for the library, however many of its functions are asked for.
    EXPECT_EQ(1, log.count("No the test library (libpupitre-no-such-library.so.0)"));
    // Two failed binds still leave one line, so neither f nor g is reported separately.
    EXPECT_EQ(1u, log.lines().size());
}
