/*
 * Sets up what the core tests run on: a throwaway folder, small pieces of property-list text and a
 * headless engine. A test makes a TempDir first, may fill it with writeFile and the plist helpers,
 * then gives its path to makeEngine. The folder has to outlive the engine that works in it, so it
 * is declared before the engine. GameState is one shared instance, so makeEngine clears its two
 * game flags, while its other fields carry over between tests in the same process.
 */
#pragma once
#include <core/GameState.h>
#include <core/Register.h>

#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Setup.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace coretest {

inline const std::string kFixtures = PUPITRE_TEST_DIR "/fixtures";
inline const std::string kAssets = PUPITRE_SOURCE_DIR "/assets";

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        static int n = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("core-test-" + std::to_string(::getpid()) + "-" + std::to_string(++n)))
                    .string();
        // Process ids come round again, so a folder left by a run that was cut short can have this
        // very name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A property list as the content writes it: 141 characters of header, then the root dictionary.
inline std::string plistText(const std::string& body) {
    std::string head1 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    std::string head2 = "<!DOCTYPE plist SYSTEM \"plist.dtd\">";
    // head1 has 38 characters and the line break one, so head2 is padded from 35 to 102: 38 + 1 +
    // 102 = 141.
    head2.resize(141 - head1.size() - 1, ' ');
    return head1 + "\n" + head2 + "<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}
inline std::string s(const std::string& k, const std::string& v) {
    return "<key>" + k + "</key><string>" + v + "</string>\n";
}
inline std::string b(const std::string& k, bool v) {
    return "<key>" + k + "</key>" + (v ? "<true/>" : "<false/>") + "\n";
}
inline std::string i(const std::string& k, int v) {
    return "<key>" + k + "</key><integer>" + std::to_string(v) + "</integer>\n";
}
inline std::string d(const std::string& k, const std::string& body) {
    return "<key>" + k + "</key><dict>\n" + body + "</dict>\n";
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // ASSERT_TRUE returns from this function only, so after a failed write the calling test is
    // marked failed but runs on.
    ASSERT_TRUE(eng::Files::writeAtomic(path, text)) << path;
}

// A headless engine with the core's components, the packaged assets and the given folders.
inline std::unique_ptr<eng::Engine> makeEngine(const std::string& dataDir, const std::string& contentDir = "",
                                               const std::string& assetsDir = kAssets) {
    eng::Log::setEcho(false);
    auto e = eng::createEngine({.headless = true,
                                .assetsDir = assetsDir,
                                .contentDir = contentDir.empty() ? dataDir : contentDir,
                                .dataDir = dataDir});
    e->drawEnabled = false;
    registerCoreComponents(*e);
    GameState::Instance().gamePaused = false;
    GameState::Instance().gameOver = false;
    return e;
}

} // namespace coretest
