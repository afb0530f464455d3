#pragma once
#include "viewer/CardRules.h"
#include "viewer/GeneralControllerScript.h"

#include <set>
#include <string>

// The differences card: two pictures and the spots where they differ; a tap on a spot finds it and its
// twin in the other picture.
class DifferencesScript : public GeneralControllerScript, public CardRules {
    ENG_COMPONENT(DifferencesScript)
public:
    void start() override;
    void update() override;
    void showElements() override;
    void showExitoSplash() override;

    void onReleaseDifference(TouchableScript& t) override;
    eng::Step selectedIsCorrect(std::string touchableIdentifier);
    int calculateStars();

private:
    // The ids of the page's touchables paired with `id` by its objectives, `id` included.
    std::set<std::string> twinsOf(const std::string& id) const;
    std::set<std::string> found_; // ids of the current page's spots found, twins included
};
