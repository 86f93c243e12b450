#include "shell/Catalogue.h"

#include "games/pairs/frmAces.h"
#include "games/sequence/frmBlack.h"
#include "games/sequence/frmEasyGolf.h"
#include "games/sequence/frmGolf.h"
#include "games/stock/frmDouble.h"
#include "games/stock/frmQuadrille.h"
#include "games/stock/frmRobert.h"
#include "games/stock/frmTreasure.h"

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
        {"Auld Lang Syne", "frmAuld", nullptr},
        {"Black Hole", "frmBlack", &Make<frmBlack>},
        {"Block Ten", "frmBlockTen", nullptr},
        {"Carpet", "frmCarpet", nullptr},
        {"Double Auld Lang Syne", "frmAuld2", nullptr},
        {"Double or Quits", "frmDouble", &Make<frmDouble>},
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
        {"Quadrille", "frmQuadrille", &Make<frmQuadrille>},
        {"Robert", "frmRobert", &Make<frmRobert>},
        {"Suits", "frmSuits", nullptr},
        {"Thirteens", "frmThirteen", nullptr},
        {"Treasure Trove", "frmTreasure", &Make<frmTreasure>},
        {"Triangle", "frmTriangle", nullptr},
        {"Twenty One", "frmTwenty", nullptr},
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
