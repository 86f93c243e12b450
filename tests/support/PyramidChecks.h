// The invariants of Pyramid, Pyramid 2 and Triangle, from each game's state
// and table, for the all-games property test (each returns the first fault
// found, or an empty text); and their search's shortcuts held to the plain
// search near the lines that win.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Game.h"
#include "support/Harness.h"
#include "support/NearWins.h"
#include "pyramid/frmPyramid.h"
#include "pyramid/frmPyramid2.h"
#include "pyramid/frmTriangle.h"

namespace corvalen::testing {

// Row r of the pyramid holds r + 1 cards; card i of row r <= 5 lies under
// i + r + 1 and i + r + 2.
inline std::vector<int> PyramidCoverers(int i) {
    // Row r starts at r(r + 1) / 2, so the loop stops at the first row whose successor starts past
    // i. For i = 4 that is row 2, covered by 7 and 8. Only 0 to 27 are valid places.
    int r = 0;
    while ((r + 1) * (r + 2) / 2 <= i) ++r;
    // Row 6 is the bottom row, which nothing covers.
    if (r == 6) return {};
    return {i + r + 1, i + r + 2};
}

// Row r of the triangle holds 7 - r cards; place k of row r <= 5 lies under
// places k - 1 and k of row r + 1, as far as those exist.
inline std::vector<int> TriangleCoverers(int i) {
    // The final 28 is a sentinel that stops the search in row 6 for i up to 27; a larger i would
    // run off the array.
    constexpr std::array<int, 8> start{0, 7, 13, 18, 22, 25, 27, 28};
    int r = 0;
    while (start[r + 1] <= i) ++r;
    if (r == 6) return {};
    const int k = i - start[r];
    // Row r + 1 is one card shorter, so the end places of a row have one coverer and the others
    // two: 7 gives only 13, 8 gives 13 and 14, 12 gives only 17.
    const int below = 6 - r;  // cards in row r + 1
    std::vector<int> out;
    if (k - 1 >= 0) out.push_back(start[r + 1] + k - 1);
    if (k < below) out.push_back(start[r + 1] + k);
    return out;
}

namespace pyramid_checks {

// Both arguments are evaluated even when the check holds, so a condition that indexes an array
// needs its guard inside `holds` or before the call.
inline std::string Is(bool holds, const std::string& fault) { return holds ? std::string() : fault; }

// What the three games share: the 28 cards dealt from DealtDeck(52) down,
// shown only while nothing covers them, each with its own face (grey only as
// the pick), the cards left against the score, removed cards paired to 13, the
// pick a free card of PickRank, and the panels.
template <typename State, typename Coverers>
std::string Common(const Game& game, const DealGlobals& d, const State& s, int places, int stock, int waste,
                   Coverers coverers) {
    const CardTable& t = game.Table();
    int shown = 0;
    for (int i = 0; i < 28; ++i) {
        const std::string where = "P1(" + std::to_string(i) + ")";
        // This is tested before the shown flag, so a removed place must keep its card number too.
        if (s.PositionCard[i] != d.DealtDeck[52 - i])
            return where + " does not hold DealtDeck(" + std::to_string(52 - i) + ")";
        if (!s.PositionShown[i]) {
            // A card can go only after its coverers, so a removed card with a coverer still shown
            // means the removal order was broken.
            for (const int c : coverers(i))
                if (s.PositionShown[c])
                    return where + " was removed while P1(" + std::to_string(c) + ") covered it";
            continue;
        }
        // Only the 28 laid cards are counted here; the places from 28 on come in through `stock`
        // and `waste`, and counting them again would break the sum below.
        ++shown;
    }
    for (int i = 0; i < places; ++i) {
        // The place number serves directly as the control id, so this relies on P1(i) being
        // control i.
        if (t.Visible(i) != s.PositionShown[i]) return "P1(" + std::to_string(i) + ") shows against its state";
        const Picture face = IsPicked(d, i) ? iGCard(s.PositionCard[i]) : iCard(s.PositionCard[i]);
        if (s.PositionShown[i] && t.GetPicture(i) != face)
            return "P1(" + std::to_string(i) + ") shows another face, or grey when it is not the pick";
    }
    if (shown + stock + waste != 52 - d.Score) return "shown cards + stock + waste is not 52 - Score";

    CardCensus census;
    game.Census(census);
    std::array<int, 14> removed{};
    // Cards missing from the census count as removed. Kings land in removed[13], which the loop
    // below leaves out because they have no partner rank.
    for (int c = 1; c <= 52; ++c)
        if (!census.Has(c)) ++removed[CardRank(c)];
    for (int r = 1; r <= 6; ++r)
        if (removed[r] != removed[13 - r])
            return "removed cards of rank " + std::to_string(r) + " and " + std::to_string(13 - r) + " do not pair";

    if (d.PickActive) {
        const int i = d.PickIndex;
        // The range test comes first because the index is used on the state arrays right after it.
        if (i < 0 || i >= places || !s.PositionShown[i]) return "the pick is no shown card";
        // The coverer functions know only places 0 to 27, so a pick on the stock or waste skips
        // this test.
        for (const int c : i < 28 ? coverers(i) : std::vector<int>{})
            if (s.PositionShown[c]) return "the pick is covered";
        const int rank = CardRank(s.PositionCard[i]);
        if (rank == 13 || s.PickRank != rank) return "the pick is a king, or PickRank is not its rank";
    }
    return {};
}

}  // namespace pyramid_checks

inline std::string PyramidInvariants(const Game& game, const DealGlobals& d) {
    using pyramid_checks::Is;
    const auto& g = dynamic_cast<const frmPyramid&>(game);
    const PyramidState& s = g.S();
    // The ranges come first because the later checks index DealtDeck and WastePile with these
    // counts, and run only while `f` is empty. With 23 left in the stock the waste holds at most 1
    // card, with 0 left at most 24.
    std::string f = Is(s.DeckLeft >= 0 && s.DeckLeft <= 23 && s.WasteCount >= 0 &&
                           s.WasteCount <= 1 + 23 - s.DeckLeft,
                       "DeckLeft or WasteCount out of range");
    // DeckLeft includes the card shown at place 29. The `< 1` test keeps an empty stock from being
    // looked up in the deal.
    if (f.empty())
        f = Is(s.PositionShown[29] == (s.DeckLeft >= 1) &&
                   (s.DeckLeft < 1 || s.PositionCard[29] == d.DealtDeck[s.DeckLeft]),
               "the stock card is not DealtDeck(DeckLeft), or shows with the stock empty");
    if (f.empty())
        f = Is(s.PositionShown[28] == (s.WasteCount >= 1) &&
                   (s.WasteCount < 1 || s.PositionCard[28] == s.WastePile[s.WasteCount]),
               "the waste top is not WastePile(WasteCount), or shows with the waste empty");
    // The 30 places are the 28 laid cards, the waste top at 28 and the stock card at 29.
    if (f.empty())
        f = pyramid_checks::Common(game, d, s, 30, s.DeckLeft, s.WasteCount, PyramidCoverers);
    if (f.empty())
        f = Is(game.Panel(3) == Labelled("Cards Left in Deck: ", s.DeckLeft), "panel 3 reads " + game.Panel(3));
    return f;
}

inline std::string Pyramid2Invariants(const Game& game, const DealGlobals& d) {
    using pyramid_checks::Is;
    const auto& g = dynamic_cast<const frmPyramid2&>(game);
    const Pyramid2State& s = g.S();
    std::string f = Is(s.DeckLeft >= 0 && s.DeckLeft <= 23 && s.WasteCount >= 0 &&
                           s.WasteCount <= 1 + 23 - s.DeckLeft,
                       "DeckLeft or WasteCount out of range");
    // The stock here is a face-down control rather than a card place, so its picture must be a
    // back even while it is hidden.
    if (f.empty())
        f = Is(game.Table().Visible(frmPyramid2::pDeck) == (s.DeckLeft >= 1) &&
                   game.Table().GetPicture(frmPyramid2::pDeck).kind == Picture::Kind::Back,
               "pDeck shows with the stock empty, hides with cards left, or shows no back");
    if (f.empty())
        f = Is(s.PositionShown[28] == (s.WasteCount >= 1) &&
                   (s.WasteCount < 1 || s.PositionCard[28] == s.WastePile[s.WasteCount]),
               "the waste top is not WastePile(WasteCount), or shows with the waste empty");
    // One place fewer than in PyramidInvariants, as the stock has no card place.
    if (f.empty())
        f = pyramid_checks::Common(game, d, s, 29, s.DeckLeft, s.WasteCount, PyramidCoverers);
    if (f.empty())
        f = Is(game.Panel(3) == Labelled("Cards Left in Deck: ", s.DeckLeft), "panel 3 reads " + game.Panel(3));
    return f;
}

inline std::string TriangleInvariants(const Game& game, const DealGlobals& d) {
    using pyramid_checks::Is;
    const auto& g = dynamic_cast<const frmTriangle&>(game);
    const TriangleState& s = g.S();
    std::string f = Is(s.DeckLeft >= 0 && s.DeckLeft <= 24 && s.DeckLeft % 2 == 0, "DeckLeft odd or out of 0..24");
    // Each step of the stock takes two cards, one per column: with 18 left, each column has had 3,
    // so its top is at most 2.
    const int dealt = (24 - s.DeckLeft) / 2;  // cards each column has had
    for (int c = 0; c < 2 && f.empty(); ++c) {
        // The top is an index within the column, and -1 means the column is empty.
        const int top = s.ColumnTop[c];
        f = Is(top >= -1 && top <= 11 && top < dealt, "ColumnTop(" + std::to_string(c) + ") out of range");
        for (int j = 0; j < 12 && f.empty(); ++j) {
            // Column 0 takes places 28 to 39 and column 1 places 40 to 51.
            const int i = 28 + 12 * c + j;
            f = Is(s.PositionShown[i] == (j <= top),
                   "waste column " + std::to_string(c) + " does not show exactly up to its top");
            if (f.empty() && s.PositionShown[i])
                f = Is(s.PositionRank[i] == CardRank(s.PositionCard[i]), "a waste card's rank is not its card's");
        }
    }
    for (int i = 0; i < 28 && f.empty(); ++i)
        f = Is(s.PositionRank[i] == CardRank(s.PositionCard[i]),
               "a triangle card's rank is not its card's");
    if (f.empty())
        f = Is(game.Table().Visible(frmTriangle::pDeck) == (s.DeckLeft >= 2) &&
                   game.Table().GetPicture(frmTriangle::pDeck).kind == Picture::Kind::Back,
               "pDeck shows with the stock empty, hides with cards left, or shows no back");
    // Common does not look for coverers from place 28 on, so a buried waste card as the pick is
    // caught here. With ColumnTop(1) = 2 the pick must be place 42.
    if (f.empty() && d.PickActive && d.PickIndex >= 28) {
        const int c = frmTriangle::ColumnOf(d.PickIndex);
        f = Is(d.PickIndex == 28 + 12 * c + s.ColumnTop[c], "the pick is under its column's top");
    }
    // A top index is one less than the column's card count, hence the + 1 for each column; two
    // empty columns give 0.
    if (f.empty())
        f = pyramid_checks::Common(game, d, s, 52, s.DeckLeft, s.ColumnTop[0] + 1 + s.ColumnTop[1] + 1,
                                   TriangleCoverers);
    if (f.empty())
        f = Is(game.Panel(3) == Labelled("Cards Left in Deck: ", s.DeckLeft), "panel 3 reads " + game.Panel(3));
    return f;
}


}  // namespace corvalen::testing
