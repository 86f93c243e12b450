/*
 * Builds one constant table from the CORVALEN_CATALOGUE list and creates games from it by index. A
 * game's place in that list is its index, so reordering the list changes which game a stored index
 * opens.
 */
#include "shell/Catalogue.h"

// Every game's window; the catalogue's line of a game not included here does not compile.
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

// Gives every window type a maker of one signature, which a plain function pointer can hold.
template <typename G>
std::unique_ptr<Game> Make(DealContext& context) {
    return std::make_unique<G>(context);
}

}  // namespace

const std::array<CatalogueEntry, kCatalogueNames.size()>& Catalogue() {
// For the window frmGolf this yields "frmGolf" and &Make<frmGolf>, so text and type cannot differ.
#define CORVALEN_CATALOGUE_ENTRY(name, window) CatalogueEntry{name, #window, &Make<window>},
    // An entry too many does not compile; one too few would leave a null make at the end.
    static constexpr std::array<CatalogueEntry, kCatalogueNames.size()> entries{
        CORVALEN_CATALOGUE(CORVALEN_CATALOGUE_ENTRY)};
#undef CORVALEN_CATALOGUE_ENTRY
    return entries;
}

std::unique_ptr<Game> MakeGame(int index, DealContext& context) {
    // Checked before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(Catalogue().size())) return nullptr;
    return Catalogue()[static_cast<std::size_t>(index)].make(context);
}

}  // namespace corvalen
