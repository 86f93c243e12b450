/*
 * Writes a deal as key=value lines under a heading and reads such a text back strictly. The writer
 * puts out the full set of keys even when a list is empty, because the reader refuses a text that
 * lacks a key, repeats one or adds one. Reading works from the outside in: heading, lines into a
 * map, version, set of keys, then each value and its range. The first failure ends it with a
 * reason, and a half-filled deal is never returned. The pieces cut on the way are views into the
 * caller's text, not copies.
 */
#include "KeptDeal.h"

#include <charconv>
#include <map>

namespace corvalen {

// The text, a line each after the heading:
//     Version=1
//     Game=11                       catalogue index
//     Number=1234567
//     Order=17 3 52 ...             ShuffleDeck(1..52) or (1..104)
//     Played=c5 c12 c3+c40 m2       a move a word, its actions joined by +:
//     Redo=c7                       c click, d double click, m game command
//     Score=3
//     Counted=1                     1 when the exit counted the deal
//     CountedScore=3                the score it counted
namespace {

// More than a deal can take in any game: a text with more was not made here.
constexpr std::size_t kMostActions = 100000;

void AddNumber(std::string& out, long long n) { out += std::to_string(n); }

// Separators go only between items, so no moves at all give an empty text, which ReadMoves takes
// back as no moves. Each move needs at least one action: an empty one among others would leave an
// empty word, and ReadMoves refuses that.
void AddMoves(std::string& out, const std::vector<std::vector<Action>>& moves) {
    for (std::size_t m = 0; m < moves.size(); ++m) {
        if (m > 0) out += ' ';
        for (std::size_t k = 0; k < moves[m].size(); ++k) {
            if (k > 0) out += '+';
            const Action a = moves[m][k];
            out += a.kind == Action::Kind::Click ? 'c' : a.kind == Action::Kind::DblClick ? 'd' : 'm';
            AddNumber(out, a.target);
        }
    }
}

// A whole decimal in lo..hi, nothing else: no blank, no plus sign.
template <typename T>
bool Whole(std::string_view text, long long lo, long long hi, T& value) {
    long long v = 0;
    if (text.empty() || text.front() == '+') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number is parsed wide and checked against lo..hi before the cast, so one too large for T
    // is refused rather than wrapped. The end test catches trailing characters, as in "12x". On
    // failure value keeps what it had.
    if (error != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    value = static_cast<T>(v);
    return true;
}

// Splits at each separator and keeps empty pieces: "a  b" cut at blanks gives "a", "" and "b", and
// an empty text gives one empty word. Callers rely on this to notice doubled or stray separators.
std::vector<std::string_view> Words(std::string_view text, char separator) {
    std::vector<std::string_view> words;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        words.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return words;
        from = at + 1;
    }
}

// Adds to `actions` rather than starting from zero, so one limit covers the played and the redo
// moves together. After a false return `moves` may be partly filled and should be dropped.
bool ReadMoves(std::string_view text, std::vector<std::vector<Action>>& moves, std::size_t& actions) {
    // Without this an empty list would come out of Words as one empty word and be refused.
    if (text.empty()) return true;
    for (const std::string_view word : Words(text, ' ')) {
        std::vector<Action>& move = moves.emplace_back();
        for (const std::string_view token : Words(word, '+')) {
            // The shortest token is a letter and one digit, such as "c5".
            if (token.size() < 2 || ++actions > kMostActions) return false;
            Action a;
            switch (token.front()) {
                case 'c': a.kind = Action::Kind::Click; break;
                case 'd': a.kind = Action::Kind::DblClick; break;
                case 'm': a.kind = Action::Kind::Command; break;
                default: return false;
            }
            if (!Whole(token.substr(1), 0, 32767, a.target)) return false;
            move.push_back(a);
        }
    }
    return true;
}

}  // namespace

std::string KeptDealText(const KeptDeal& deal) {
    std::string out(kKeptDealHeading);
    out += "\nVersion=";
    AddNumber(out, kKeptDealVersion);
    out += "\nGame=";
    AddNumber(out, deal.game);
    out += "\nNumber=";
    AddNumber(out, deal.number);
    out += "\nOrder=";
    for (std::size_t i = 0; i < deal.order.size(); ++i) {
        if (i > 0) out += ' ';
        AddNumber(out, deal.order[i]);
    }
    out += "\nPlayed=";
    AddMoves(out, deal.moves.played);
    out += "\nRedo=";
    AddMoves(out, deal.moves.redo);
    out += "\nScore=";
    AddNumber(out, deal.score);
    out += "\nCounted=";
    out += deal.counted ? '1' : '0';
    out += "\nCountedScore=";
    AddNumber(out, deal.countedScore);
    out += '\n';
    return out;
}

std::optional<KeptDeal> ReadKeptDeal(std::string_view text, std::string& fault) {
    const auto fail = [&fault](std::string why) -> std::optional<KeptDeal> {
        fault = std::move(why);
        return std::nullopt;
    };
    // A carriage return at a line's end and empty lines at the text's end are forgiven. An empty
    // line further up is not: it has no '=' and fails below.
    std::vector<std::string_view> lines = Words(text, '\n');
    for (std::string_view& line : lines)
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.empty() || lines.front() != kKeptDealHeading) return fail("not a kept deal");

    std::map<std::string_view, std::string_view> values;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t eq = lines[i].find('=');
        if (eq == std::string_view::npos) return fail("line " + std::to_string(i + 1) + " is not key=value");
        if (!values.emplace(lines[i].substr(0, eq), lines[i].substr(eq + 1)).second)
            return fail("line " + std::to_string(i + 1) + " repeats its key");
    }
    const auto value = [&values](std::string_view key) -> std::optional<std::string_view> {
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
    // The version is settled before the other keys, so a text of another version is reported as
    // such and not as one with a key missing.
    int version = 0;
    const auto v = value("Version");
    if (!v || !Whole(*v, 0, 1000000, version)) return fail("no version");
    if (version != kKeptDealVersion)
        return fail("version " + std::to_string(version) + ", this program reads " + std::to_string(kKeptDealVersion));
    static constexpr std::string_view kKeys[] = {"Version", "Game", "Number", "Order", "Played", "Redo",
                                                 "Score", "Counted", "CountedScore"};
    for (const std::string_view key : kKeys)
        if (!value(key)) return fail("no " + std::string(key));
    // All the known keys have been found by now and the map holds no duplicates, so a different
    // count can only mean an extra key. From here on value() can be dereferenced without a test.
    if (values.size() != std::size(kKeys)) return fail("a key this version does not know");

    KeptDeal deal;
    if (!Whole(*value("Game"), 0, 32767, deal.game)) return fail("the game is not an index");
    if (!Whole(*value("Number"), kLowestDealNumber, kHighestDealNumber, deal.number))
        return fail("the number is not a deal number");
    const std::vector<std::string_view> order = Words(*value("Order"), ' ');
    if (order.size() != 52 && order.size() != 104) return fail("the order has " + std::to_string(order.size()) + " cards");
    // Cards count from 1, so there is one slot more than cards and slot 0 stays unused. With 52
    // words, each in 1..52 and none seen twice, the order must hold every card exactly once; the
    // same goes for 104.
    std::vector<bool> seen(order.size() + 1, false);
    for (const std::string_view word : order) {
        CardNumber card = 0;
        if (!Whole(word, 1, static_cast<long long>(order.size()), card)) return fail("the order holds no card \"" + std::string(word.substr(0, 8)) + "\"");
        if (seen[static_cast<std::size_t>(card)]) return fail("the order holds card " + std::to_string(card) + " twice");
        seen[static_cast<std::size_t>(card)] = true;
        deal.order.push_back(card);
    }
    // Shared by both calls below, so Played and Redo draw on one allowance.
    std::size_t actions = 0;
    if (!ReadMoves(*value("Played"), deal.moves.played, actions) || !ReadMoves(*value("Redo"), deal.moves.redo, actions))
        return fail("a move is not a list of actions");
    if (!Whole(*value("Score"), -32768, 32767, deal.score)) return fail("the score is not a score");
    if (!Whole(*value("Counted"), 0, 1, deal.counted)) return fail("Counted is neither 0 nor 1");
    if (!Whole(*value("CountedScore"), -32768, 32767, deal.countedScore)) return fail("the counted score is not a score");
    return deal;
}

}  // namespace corvalen
