#pragma once
#include <core/GameState.h>
#include <core/Register.h>
#include <games/Register.h>

#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Setup.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gamestest {

inline const std::string kAssets = PUPITRE_SOURCE_DIR "/assets";
inline const std::string kContent = PUPITRE_BUILD_DIR "/demo/content";

// A headless engine with the core's and the games' components and the packaged assets.
inline std::unique_ptr<eng::Engine> makeEngine(const std::string& contentDir = kContent) {
    eng::Log::setEcho(false);
    auto e = eng::createEngine(
        {.headless = true, .assetsDir = kAssets, .contentDir = contentDir, .dataDir = ::testing::TempDir()});
    e->drawEnabled = false;
    registerCoreComponents(*e);
    registerGamesComponents(*e);
    GameState::Instance().gamePaused = false;
    GameState::Instance().gameOver = false;
    return e;
}

// The first component of type T in the open screens, or a test failure.
template <class T> T* component(eng::Engine& e) {
    auto all = e.findComponents<T>(true);
    EXPECT_FALSE(all.empty());
    return all.empty() ? nullptr : all.front();
}

} // namespace gamestest
