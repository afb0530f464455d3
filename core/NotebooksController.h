#pragma once
#include "Card.h"
#include "Notebook.h"

#include <memory>
#include <string>
#include <vector>

using NotebookList = std::vector<std::shared_ptr<Notebook>>;

// The notebook catalogue over the data folder's notebook tree; static use only. The list lives for
// the whole run.
class NotebooksController {
public:
    static constexpr int kNumCuadernos = 9;
    static constexpr int kNumFichasPorCuaderno = 8;

    // Empty until readNotebooks has run (notebookListRead tells "never read" from "read, none found").
    static NotebookList notebookList;
    static bool notebookListRead;

    // Rebuilds notebookList from getPathToCuadernos(); a notebook file that cannot be read is left
    // out with a log line naming it and the reason.
    static const NotebookList& readNotebooks();
    // First notebook with this exact code; nullptr (and a log line) when none or never read.
    static std::shared_ptr<Notebook> getNotebookByID(const std::string& id);

    // Card readers: the file-system reader over the notebook's folder, and the URL reader of the
    // eight fixed ids F01..F08. A card file that cannot be read is left out with a log line naming it
    // and the reason; a missing notebook folder gives an empty list and a log line.
    static CardList notebooksInWorkbooks(const Notebook& workbook);
    static CardList notebooksInWorkbooksAndroid(const Notebook& workbook);
    // The file-system reader a card at a time, for a list too long to hold whole: the folders of the
    // cards that can be read, in list order (the others logged as above), and one card of a folder
    // (nullptr, logged, when it cannot be read).
    static std::vector<std::string> readableCardFolders(const Notebook& workbook);
    static std::shared_ptr<Card> readCard(const Notebook& workbook, const std::string& folder);

    // The header reader on an already parsed card property list (both readers end here).
    // `urlReader` selects the URL reader's key set; `cardDir` is where the card's files lie.
    static void readCardHeader(Card& card, const eng::plist::Dict& root, const std::string& cardDir,
                               bool urlReader);
};
