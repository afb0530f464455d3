#pragma once
#include "LanguageTextDict.h"

#include <memory>
#include <string>
#include <vector>

// The header record of one card of a notebook. Lists of cards are shared: GameState.currentCard and
// the card tiles point to records of a catalogue list, and the card loaders write the grid fields
// into the very record held in GameState.currentCard.
class Card {
public:
    std::string folderName;              // card id, e.g. "C00001F05"
    std::string folderLocation;          // notebook folder + "/" + card folder
    std::string imageLocation;           // "Miniatura"
    std::string imageBackgroundLocation; // "Fondo" as a location
    std::string image;                   // "Miniatura"
    std::string imageBackground;         // "Fondo", file name in the card's atlas
    LanguageTextDict title;              // "Titulo"
    LanguageTextDict description;        // "Enunciado"
    float score = 0;
    std::string type; // "Tipo"; empty until read
    LanguageTextDict narration;
    std::string backgroundSound;
    bool available = false;
    std::string labelAlign;
    std::string labelFontName;
    int labelFontSize = 0;
    std::string labelPosition;
    int numPages = 1;
    bool alPulsarSobreObjetivoGoNext = false;
    bool allObjetivosVisibles = false;
    float createPlaceholderDraggableElements = 0; // "txtPlaceholder"
    bool disapearDraggableElement = false;
    bool draggablesConsumibles = false;
    bool draggablesCarousel = false;
    bool containerConsumibles = false; // "containersConsumibles"
    bool errorEnabled = false;
    bool hideLabel = false;
    bool returnDraggable = false;
    bool seleccionObjetivos = false;
    bool hasOrder = false; // "hasOrderSolution"
    bool draggableRandom = false;
    bool free = false;              // "fichaLibre"
    bool markAllObjectives = false; // "markAllSolutions"
    bool touchablesRandom = false;
    bool solutionBySound = false;
    bool keepCheck = false;
    bool crosswords = false; // "crossword"
    bool muestraTexto = false;
    int numColumnas = 0;
    int numFilas = 0;
    int numCells = 0;
    int numCouples = 0;
    int numWords = 0;
    int increment = 0;
    int cellSize = 0;
    bool sonImagenes = false;
    int paddingX = 0;
    int paddingY = 0;
    int rowSize = 0;
};

using CardList = std::vector<std::shared_ptr<Card>>;
