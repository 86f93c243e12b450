#include "shell/Catalogue.h"

#include "games/foundation/frmAuld.h"
#include "games/foundation/frmAuld2.h"
#include "games/foundation/frmCarpet.h"
#include "games/foundation/frmTwenty.h"
#include "games/pairs/frmAces.h"
#include "games/pairs/frmDoublets.h"
#include "games/pairs/frmFourteen.h"
#include "games/pairs/frmNestor.h"
#include "games/pairs/frmVertical.h"
#include "games/pairs/frmBlockTen.h"
#include "games/pairs/frmMonte.h"
#include "games/pairs/frmPairs.h"
#include "games/pairs/frmThirteen.h"
#include "games/pyramid/frmPyramid.h"
#include "games/pyramid/frmPyramid2.h"
#include "games/pyramid/frmTriangle.h"
#include "games/pairs/frmFive.h"
#include "games/pairs/frmSuits.h"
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
std::unique_ptr<Game> Make(DealContext& context) {
    return std::make_unique<G>(context);
}

}  // namespace

const std::array<CatalogueEntry, 25>& Catalogue() {
    static const std::array<CatalogueEntry, 25> entries{{
        {"Aces Square", "frmAces", &Make<frmAces>},
        {"Auld Lang Syne", "frmAuld", &Make<frmAuld>},
        {"Black Hole", "frmBlack", &Make<frmBlack>},
        {"Block Ten", "frmBlockTen", &Make<frmBlockTen>},
        {"Carpet", "frmCarpet", &Make<frmCarpet>},
        {"Double Auld Lang Syne", "frmAuld2", &Make<frmAuld2>},
        {"Double or Quits", "frmDouble", &Make<frmDouble>},
        {"Doublets", "frmDoublets", &Make<frmDoublets>},
        {"Easy Golf", "frmEasyGolf", &Make<frmEasyGolf>},
        {"Five Piles", "frmFive", &Make<frmFive>},
        {"Fourteen Out", "frmFourteen", &Make<frmFourteen>},
        {"Golf", "frmGolf", &Make<frmGolf>},
        {"Monte Carlo", "frmMonte", &Make<frmMonte>},
        {"Nestor", "frmNestor", &Make<frmNestor>},
        {"Pairs", "frmPairs", &Make<frmPairs>},
        {"Pyramid", "frmPyramid", &Make<frmPyramid>},
        {"Pyramid 2", "frmPyramid2", &Make<frmPyramid2>},
        {"Quadrille", "frmQuadrille", &Make<frmQuadrille>},
        {"Robert", "frmRobert", &Make<frmRobert>},
        {"Suits", "frmSuits", &Make<frmSuits>},
        {"Thirteens", "frmThirteen", &Make<frmThirteen>},
        {"Treasure Trove", "frmTreasure", &Make<frmTreasure>},
        {"Triangle", "frmTriangle", &Make<frmTriangle>},
        {"Twenty One", "frmTwenty", &Make<frmTwenty>},
        {"Vertical", "frmVertical", &Make<frmVertical>},
    }};
    return entries;
}

std::unique_ptr<Game> MakeGame(int index, DealContext& context) {
    if (index < 0 || index >= static_cast<int>(Catalogue().size())) return nullptr;
    return Catalogue()[static_cast<std::size_t>(index)].make(context);
}

}  // namespace corvalen
