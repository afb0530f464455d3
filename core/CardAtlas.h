#pragma once
#include <string>

// A card's sprite atlas: an image and a line-based data text under the content folder's
// "Resources". Loaded with UtilitiesViewers::getAtlasFromPersistentPathFichas.

// The atlas name of a card: notebook code + "/" + card folder + "/atlas".
inline std::string cardAtlasName(const std::string& notebookCode, const std::string& cardFolder) {
    return notebookCode + "/" + cardFolder + "/atlas";
}
// The atlas of a notebook tile: notebook code + "/" + notebook folder location + "/atlas".
inline std::string notebookTileAtlasName(const std::string& notebookCode, const std::string& folderLocation) {
    return notebookCode + "/" + folderLocation + "/atlas";
}
// The notebook's own atlas: notebook code + "/atlas".
inline std::string notebookAtlasName(const std::string& notebookCode) {
    return notebookCode + "/atlas";
}
