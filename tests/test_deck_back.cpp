// Options > Deck Back over every built game: the face-down stock of the games
// that show one takes the chosen back at once; no other table changes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Catalogue.h"
#include "support/Harness.h"

namespace corvalen {
namespace {

namespace games = testing::games;

// The stock control each game refreshes, by catalogue index; none for the others.
const std::map<int, std::string>& StockControls() {
    static const std::map<int, std::string> stocks = {
        {games::kAuldLangSyne, "pDeck"}, {games::kCarpet, "pDeck"},     {games::kDoubleAuldLangSyne, "pDeck"},
        {games::kEasyGolf, "pDeck"},     {games::kFivePiles, "pDeck"},  {games::kGolf, "pDeck"},
        {games::kPyramid2, "pDeck"},     {games::kSuits, "pDeck"},      {games::kTriangle, "pDeck"},
        {games::kDoubleOrQuits, "Deck"}, {games::kQuadrille, "Deck"},   {games::kRobert, "Deck"},
        {games::kTreasureTrove, "Deck"}, {games::kTwentyOne, "ImgDeck"},
    };
    return stocks;
}

TEST(DeckBack, OnlyTheFaceDownStockTakesTheChosenBack) {
    for (int index = 0; index < static_cast<int>(Catalogue().size()); ++index) {
        SCOPED_TRACE(std::string(Catalogue()[static_cast<std::size_t>(index)].name));
        testing::Harness h;
        Game& g = h.Open(index);
        const int chosen = h.start.DeckBackIndex == 5 ? 6 : 5;
        std::vector<std::string> expected = testing::Snapshot(g.Table());
        const auto stock = StockControls().find(index);
        if (stock != StockControls().end()) {
            int id = -1;
            for (int c = 0; c < g.Table().Count(); ++c)
                if (g.ControlName(c) == stock->second) id = c;
            ASSERT_GE(id, 0) << "no control named " << stock->second;
            ASSERT_EQ(g.Table()[id].picture, iDeck(h.start.DeckBackIndex));
            CardTable t = g.Table();  // the expected table: that one picture changed
            t.SetPicture(id, iDeck(chosen));
            expected = testing::Snapshot(t);
        }
        h.start.DeckBackIndex = static_cast<std::int16_t>(chosen);
        h.start.RunCommand(Command::OptionsDeck);
        EXPECT_EQ(testing::Snapshot(g.Table()), expected);
    }
}

}  // namespace
}  // namespace corvalen
