#pragma once
#include "Card.h"

#include <memory>
#include <string>

// The app state carried from screen to screen for the whole run. Made on first use of Instance();
// users read and write the fields directly.
class GameState {
public:
    static GameState& Instance();

    // Registers itself unless an instance is already registered (then logs an error and stays
    // unregistered). Only Instance() constructs one in the app.
    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    std::string moreActivities;
    std::string activeUserName;
    std::string activeUserPhoto;
    int activeUserAge = 0;
    int activeUserLesson = 0; // worksheet number; -1 when a card is not opened from a worksheet
    std::string currentSongSelected;
    std::string currentVideoSelected;
    std::string currentNotebookCode;
    std::string currentSheetCode;
    bool showHelp = false;
    bool showMedal = false;
    bool showStars = false;
    bool showingLevelSelector = false;
    std::string tokenDevice;
    std::string deviceSuffix; // "_android" on the registered instance
    CardList listCards;
    std::string language = "EN";
    // Input gates: kept across screens; GameState never resets them.
    bool gamePaused = false;
    bool gameOver = false;
    std::shared_ptr<Card> currentCard;
    int activeUserID = 0;
    int activeUserUnit = 0; // level 1 to 3, or -1
    int activeUserAuxiliarIndex = 0;
    std::string activeUserLanguaje; // "ES" from start-up on
    int activeUserTrimestre = 0;
    bool saveStars = false;

    const std::string& SERVER_URL() const { return serverUrl; }
    void setGamePaused(bool isPaused) { gamePaused = isPaused; }
    bool getGamePaused() const { return gamePaused; }
    void setGameOver(bool isOver) { gameOver = isOver; }
    bool getGameOver() const { return gameOver; }
    // Sets `language` and stores it under UtilitiesViewers::kKeyAjustesLanguage.
    void setLanguage(const std::string& value);

    static std::string obtainDeviceSuffix();

    // Tests only: forgets the registered instance so the next Instance() constructs a new one.
    static void resetForTests();

private:
    std::string serverUrl;
    static GameState* instance;
};
