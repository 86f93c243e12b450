/*
 * Expands the one list of games into a table that ties each display name to its window class and
 * to a function that builds that window. MakeGame looks an entry up by index and calls its
 * function, so callers name no window class. The table and kCatalogueNames come from the same
 * list, so an index means the same game in both.
 */
#include "Catalogue.h"

// Every game's window; the catalogue's line of a game not included here does not compile.
#include "foundation/frmAuld.h"
#include "foundation/frmAuld2.h"
#include "foundation/frmCarpet.h"
#include "foundation/frmTwenty.h"
#include "pairs/frmAces.h"
#include "pairs/frmBlockTen.h"
#include "pairs/frmDoublets.h"
#include "pairs/frmFive.h"
#include "pairs/frmFourteen.h"
#include "pairs/frmMonte.h"
#include "pairs/frmNestor.h"
#include "pairs/frmPairs.h"
#include "pairs/frmSuits.h"
#include "pairs/frmThirteen.h"
#include "pairs/frmVertical.h"
#include "pyramid/frmPyramid.h"
#include "pyramid/frmPyramid2.h"
#include "pyramid/frmTriangle.h"
#include "sequence/frmBlack.h"
#include "sequence/frmEasyGolf.h"
#include "sequence/frmGolf.h"
#include "stock/frmDouble.h"
#include "stock/frmQuadrille.h"
#include "stock/frmRobert.h"
#include "stock/frmTreasure.h"

namespace corvalen {

namespace {

template <typename G>
std::unique_ptr<Game> Make(DealContext& context) {
    return std::make_unique<G>(context);
}

}  // namespace

const std::array<CatalogueEntry, kCatalogueNames.size()>& Catalogue() {
// #window turns the class name into text, while &Make<window> points at the builder made for that
// class.
#define CORVALEN_CATALOGUE_ENTRY(name, window) CatalogueEntry{name, #window, &Make<window>},
    static constexpr std::array<CatalogueEntry, kCatalogueNames.size()> entries{
        CORVALEN_CATALOGUE(CORVALEN_CATALOGUE_ENTRY)};
#undef CORVALEN_CATALOGUE_ENTRY
    return entries;
}

std::unique_ptr<Game> MakeGame(int index, DealContext& context) {
    // The sign is tested before the cast below, which would turn -1, CatalogueIndex's answer for
    // an unknown name, into a huge index.
    if (index < 0 || index >= static_cast<int>(Catalogue().size())) return nullptr;
    return Catalogue()[static_cast<std::size_t>(index)].make(context);
}

}  // namespace corvalen
