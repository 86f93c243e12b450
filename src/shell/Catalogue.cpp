#include "shell/Catalogue.h"

#include "games/foundation/frmAuld.h"
#include "games/foundation/frmAuld2.h"
#include "games/foundation/frmCarpet.h"
#include "games/foundation/frmTwenty.h"
#include "games/pairs/frmAces.h"
#include "games/sequence/frmBlack.h"
#include "games/sequence/frmEasyGolf.h"
#include "games/sequence/frmGolf.h"

namespace corvalen {

namespace {

template <typename G>
std::unique_ptr<Game> Make(Start& start) {
    return std::make_unique<G>(start);
}

}  // namespace

const std::array<CatalogueEntry, 25>& Catalogue() {
    static const std::array<CatalogueEntry, 25> entries{{
        {"Aces Square", "frmAces", &Make<frmAces>},
        {"Auld Lang Syne", "frmAuld", &Make<frmAuld>},
        {"Black Hole", "frmBlack", &Make<frmBlack>},
        {"Block Ten", "frmBlockTen", nullptr},
        {"Carpet", "frmCarpet", &Make<frmCarpet>},
        {"Double Auld Lang Syne", "frmAuld2", &Make<frmAuld2>},
        {"Double or Quits", "frmDouble", nullptr},
        {"Doublets", "frmDoublets", nullptr},
        {"Easy Golf", "frmEasyGolf", &Make<frmEasyGolf>},
        {"Five Piles", "frmFive", nullptr},
        {"Fourteen Out", "frmFourteen", nullptr},
        {"Golf", "frmGolf", &Make<frmGolf>},
        {"Monte Carlo", "frmMonte", nullptr},
        {"Nestor", "frmNestor", nullptr},
        {"Pairs", "frmPairs", nullptr},
        {"Pyramid", "frmPyramid", nullptr},
        {"Pyramid 2", "frmPyramid2", nullptr},
        {"Quadrille", "frmQuadrille", nullptr},
        {"Robert", "frmRobert", nullptr},
        {"Suits", "frmSuits", nullptr},
        {"Thirteens", "frmThirteen", nullptr},
        {"Treasure Trove", "frmTreasure", nullptr},
        {"Triangle", "frmTriangle", nullptr},
        {"Twenty One", "frmTwenty", &Make<frmTwenty>},
        {"Vertical", "frmVertical", nullptr},
    }};
    return entries;
}

bool GameBuilt(int index) {
    return index >= 0 && index < static_cast<int>(Catalogue().size()) &&
           Catalogue()[static_cast<std::size_t>(index)].make != nullptr;
}

std::unique_ptr<Game> MakeGame(int index, Start& start) {
    return GameBuilt(index) ? Catalogue()[static_cast<std::size_t>(index)].make(start) : nullptr;
}

}  // namespace corvalen
