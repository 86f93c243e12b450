// Playing the stock-and-waste games as a player does: the control on top at a
// pile's place, a click there on whichever control shows, and a fixture that
// opens one of their windows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Search.h"
#include "support/Harness.h"

namespace corvalen::testing {

// The topmost visible control at the centre of a control's place, or -1.
inline int TopAt(const Game& g, int id) {
    const PixelRect r = g.Table()[id].Pixels();
    return g.Table().HitTest(r.x + r.width / 2, r.y + r.height / 2);
}

// A player's click at the centre of the stock's place, on whichever control
// shows there (the pile or its placeholder). False when nothing shows there.
inline bool ClickStockPlace(Harness& h, int deck) {
    const PixelRect r = h.game().Table()[deck].Pixels();
    const int x = r.x + r.width / 2, y = r.y + r.height / 2;
    if (h.game().Table().HitTest(x, y) < 0) return false;
    h.router.Press(h.game(), x, y, false);
    h.router.Release(h.game(), x, y);
    return true;
}

// What a player sees at a pile's place: the control on top, its picture, and
// whether the pile itself is shown under it.
struct PlaceView {
    int top;
    Picture picture;
    bool pileShown;
    friend bool operator==(const PlaceView&, const PlaceView&) = default;
};
inline PlaceView ViewOf(const Game& g, int pile) {
    const int top = TopAt(g, pile);
    return {top, top < 0 ? NoPicture() : g.Table().GetPicture(top), g.Table().Visible(pile)};
}
inline void PrintTo(const PlaceView& v, std::ostream* os) {
    *os << "control " << v.top << " on top, picture " << static_cast<int>(v.picture.kind) << "/" << v.picture.index
        << (v.pileShown ? ", pile shown" : ", pile hidden");
}

// DealtDeck(1..52) as the deal globals hold it now.
inline std::vector<int> DealOrder(const Start& start) {
    return {start.deal.DealtDeck.begin() + 1, start.deal.DealtDeck.begin() + 53};
}

// The window of stock game G, open at catalogue index `index`, with what its
// stock and waste show and the player's clicks on the stock.
template <typename G, int index>
class StockTest : public ::testing::Test {
protected:
    Harness h;
    G& g = h.template Open<G>(index);
    const CardTable& t = g.Table();

    PlaceView BackShows() const { return {G::Deck, iDeck(h.start.DeckBackIndex), true}; }
    PlaceView WasteShows(int card) const { return {G::WasteDeck, iCard(card), true}; }
    PlaceView WasteEmpty() const { return {G::WastePic, EmptyPilePicture(), false}; }
    void Turn(int clicks = 1) {
        for (int k = 0; k < clicks; ++k) ASSERT_TRUE(ClickStockPlace(h, G::Deck));
    }

    // The stock's place after so many clicks in all, and the waste's top
    // DealtDeck(waste), in the games with three passes.
    struct PassRow {
        int clicks;
        int waste;
        enum { Back, Placeholder, Gone } stock;
        const char* redeals;  // panel 3
    };
    // Turns the stock through the rows. placeholder: what the stock's place
    // shows while the placeholder lies over it; panel `cardsPanel` reads
    // cardsLeft all along.
    void TurnThroughPasses(const std::vector<int>& order, const std::vector<PassRow>& rows, PlaceView placeholder,
                           int cardsPanel, const std::string& cardsLeft) {
        int clicked = 0;
        for (const PassRow& row : rows) {
            SCOPED_TRACE(std::to_string(row.clicks) + " clicks");
            Turn(row.clicks - clicked);
            clicked = row.clicks;
            const PlaceView stock = row.stock == PassRow::Back          ? BackShows()
                                    : row.stock == PassRow::Placeholder ? placeholder
                                                                        : PlaceView{-1, NoPicture(), false};
            EXPECT_EQ(ViewOf(g, G::Deck), stock);
            EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteShows(order[static_cast<std::size_t>(row.waste - 1)]));
            EXPECT_EQ(g.Panel(3), row.redeals);
            EXPECT_EQ(g.Panel(cardsPanel), cardsLeft);
        }
    }

    // The table, the panels and the deal order as dealt.
    struct AsDealt {
        std::vector<std::string> table, panels;
        std::vector<int> order;
    };
    AsDealt Dealt() const {
        AsDealt dealt{Snapshot(t), {}, DealOrder(h.start)};
        for (int n = 1; n <= g.PanelCount(); ++n) dealt.panels.push_back(g.Panel(n));
        return dealt;
    }
    // Redeal, twice, brings back the deal as it was before play changed DealtDeck.
    void ExpectRedealRestores(const AsDealt& dealt) {
        for (int redeal = 1; redeal <= 2; ++redeal) {
            SCOPED_TRACE("Redeal " + std::to_string(redeal));
            h.start.RunCommand(Command::GameRedeal);
            const AsDealt now = Dealt();
            EXPECT_EQ(now.table, dealt.table);
            EXPECT_EQ(now.panels, dealt.panels);
            EXPECT_EQ(now.order, dealt.order);
        }
    }
};

// The search with the game's shortcuts (its key, Forget, Prune, Forced,
// Promise) and without them, from a late position where both finish: they
// agree, and the line found with them wins through the game's own clicks.
// Empty when they do; else what went wrong. Sets `won` to the verdict.
template <typename State>
std::string ShortcutsAgree(const GameRules<State>& rules, const corvalen::Snapshot<State>& at, bool& won) {
    GameRules<State> plain = rules;
    plain.Forget = nullptr;
    plain.Promise = nullptr;
    plain.Prune = nullptr;
    plain.Forced = nullptr;
    plain.Key = nullptr;
    const SearchResult with = SearchDeal(rules, at, SearchLimits{2'000'000});
    const SearchResult without = SearchDeal(plain, at, SearchLimits{2'000'000});
    if (with.verdict == Verdict::Undecided) return "the search with its shortcuts gave up";
    if (without.verdict == Verdict::Undecided) return "the search without them gave up";
    won = without.verdict == Verdict::Winnable;
    if (with.verdict != without.verdict)
        return std::string("with its shortcuts the search says ") + (won ? "not winnable" : "winnable") +
               ", without them the opposite";
    if (!won) return {};
    corvalen::Snapshot<State> p = at;
    for (const Action a : with.line) {
        Position<State> pos(p);
        if (rules.Act(pos, a) != Outcome::Move) return "a click of the line is no move";
    }
    return p.deal.GameWon ? std::string() : "the line does not win";
}

}  // namespace corvalen::testing
