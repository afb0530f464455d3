// A card of the demo played end to end through the scenario runner. The drag rules belong to the
// activities; a recording rule stands in for them here.
#include "../viewer/ViewerTestUtil.h"

#include <app/App.h>
#include <app/ScenarioRunner.h>
#include <engine/Files.h>
#include <engine/Log.h>

#include <gtest/gtest.h>

#include <sstream>

TEST(ViewerEndToEnd, DragCardPlaysToItsSplashAndLeaves) {
    eng::Log::setEcho(false);
    Options options;
    options.headless = true;
    options.script = std::string(PUPITRE_TEST_DIR) + "/fixtures/viewer_card.txt";
    App app(options);
    ScenarioRunner runner(app);
    auto text = eng::Files::readText(options.script);
    ASSERT_TRUE(text);
    std::istringstream in(*text);
    int number = 0;
    eng::Ref<vt::RecorderRules> rules;
    bool attached = false;
    long rightDrops = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        auto failure = runner.runLine(line);
        ASSERT_FALSE(failure) << "line " << number << ": " << line << ": " << *failure;
        if (auto* host = app.engine().find("SeleccionArrastreController"); host && !attached) {
            rules = host->addComponent<vt::RecorderRules>();
            attached = true;
        }
        // The rule goes with its screen; count while it is there.
        if (rules) rightDrops = std::count(rules->calls.begin(), rules->calls.end(), "drop:right:in");
    }
    EXPECT_TRUE(attached);
    EXPECT_EQ(rightDrops, 6);
}
