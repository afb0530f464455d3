#pragma once
#include "LanguageTextDict.h"

#include <engine/Object.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

// One notebook (cuaderno) of the notebook tree in the data folder.
class Notebook {
public:
    using Version = std::array<int, 4>; // four-part version value

    std::string notebookID;              // folder name, e.g. "C00001"
    std::string folderLocation;          // root + "/" + folder name
    std::string imageLocation;           // "Miniatura"
    std::string imageBackgroundLocation; // "thumbnailBGFilename"; empty when absent
    LanguageTextDict title;              // "Titulo"; none when absent
    std::optional<Version> versionCards;
    std::optional<Version> versionNumber;
    eng::Ref<eng::GameObject> notebookPrefab;

    // The title in `language` (upper-cased); "" when there is no title or no entry for it.
    // A value that is not a string throws eng::plist::Error.
    std::string getTitleForLanguage(std::string_view language) const;
};

class NotebookVersion {
public:
    std::string identifier;
    double version = 0;
    double versionTesting = 0;
    double versionDebug = 0;
};
