#pragma once
#include "engine/Behaviour.h"

// The page dots of a card with several pages: one per page, the current one lit.
class PagesIndicatorScript : public eng::Behaviour {
    ENG_COMPONENT(PagesIndicatorScript)
public:
    static constexpr int kEnabledSpriteID = 8;
    static constexpr int kDisabledSpriteID = 9;

    eng::Ref<eng::GameObject> container;
    std::vector<eng::Ref<eng::GameObject>> listIndicators;
    int currentIndicator = 0;

    void addIndicators(int numIndicators);
    void addNewIndicator(bool enable);
    void enableNextIndicator(bool disableCurrent);
    void enablePreviousIndicator(bool disableCurrent);
    void enableIndicator(int index);
    void disableIndicator(int index);

    void load(const eng::Json& data, eng::LoadContext& ctx) override;

private:
    // The row's place before it was shifted to stay centred.
    bool anchorKnown_ = false;
    float anchorX_ = 0;
};

// A five-dot indicator.
class PaginadorScript : public eng::Behaviour {
    ENG_COMPONENT(PaginadorScript)
public:
    eng::Ref<eng::GameObject> pagin1, pagin2, pagin3, pagin4, pagin5;
    void deselect();
    void active(int number);
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
};
