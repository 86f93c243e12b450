// corvalen-solve GAME [--line] [--stats] [--nodes N] [--time-limit MS]:
// searches deals read from standard input, one a line (DealtDeck(1) ..
// DealtDeck(52), or 104 numbers for a game of two packs, blank-separated), and
// prints for each its verdict, the positions searched and the milliseconds
// taken; with --stats also the search's CPU milliseconds and its peak memory
// in KiB; with --line, last, the winning clicks. Blank lines and lines
// starting with # are skipped.
// corvalen-solve GAME --deal-number N [M]: the deal orders the program deals
// for the numbers N..M (N alone without M), one a line, as the search reads them.
// corvalen-solve --list-games: the catalogue's display names in index order, one a line.
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <utility>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Catalogue.h"
#include "Game.h"
#include "HeadlessServices.h"
#include "Start.h"

namespace {

using namespace corvalen;

// Highest index FindGame takes; the usage text and the unknown-game message print it as the end of
// the range 0 to kLastIndex.
constexpr int kLastIndex = static_cast<int>(kCatalogueNames.size()) - 1;

// A catalogue name is tried first, then an index, so a name made only of digits would win over the
// index it spells. Returns -1 when neither fits.
int FindGame(const std::string& name) {
    if (const int index = CatalogueIndex(name); index >= 0) return index;
    // At most two digits are let through, so std::stoi can neither throw nor overflow: "07" gives
    // 7, while "007" and "-1" are refused.
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos && name.size() <= 2) {
        const int index = std::stoi(name);
        if (index <= kLastIndex) return index;
    }
    return -1;
}

// These words are the first field of each result line, so whatever parses the output depends on
// their spelling.
const char* VerdictText(Verdict v) {
    switch (v) {
        case Verdict::Winnable:
            return "winnable";
        case Verdict::NotWinnable:
            return "not-winnable";
        case Verdict::Undecided:
            return "undecided";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a verdict is added.
    return "undecided";
}

// One step of the winning line as main prints it: a click is the bare control name, the other
// kinds carry a prefix.
std::string ActionText(const Game& game, Action a) {
    switch (a.kind) {
        case Action::Kind::Click:
            return game.ControlName(a.target);
        case Action::Kind::DblClick:
            return "double:" + game.ControlName(a.target);
        case Action::Kind::Command:
            // The target is a command's id, looked up among the game's own commands: the button
            // caption is preferred, the menu name stands in when that is empty, and an id not
            // listed is printed as its number.
            for (const GameCommand& c : game.GameCommands())
                if (c.id == a.target) return "command:" + (c.buttonCaption.empty() ? c.menuName : c.buttonCaption);
            return "command:" + std::to_string(a.target);
    }
    return {};
}

// At most 40 characters of a word from the input, for a message, a NUL shown as \0.
std::string Quoted(const std::string& word) {
    std::string text = "\"";
    // The message is later printed through c_str() with %s, so a raw NUL would cut it short there.
    for (std::size_t i = 0; i < word.size() && i < 40; ++i) text += word[i] == '\0' ? std::string("\\0") : std::string(1, word[i]);
    if (word.size() > 40) text += "...";
    return text + "\"";
}

// A whole positive decimal that fits: no blanks, no sign, no overflow.
bool PositiveNumber(const char* text, std::uint64_t& value) {
    // The digits are checked first because strtoull itself skips leading blanks and accepts a
    // sign, turning "-1" into a huge positive number.
    if (*text == '\0' || std::string_view(text).find_first_not_of("0123456789") != std::string_view::npos) return false;
    // strtoull sets errno on overflow but never clears it, so an old error would otherwise look
    // like one of this call.
    errno = 0;
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return errno == 0 && *end == '\0' && value > 0;
}

bool DealNumberArg(const char* text, DealNumber& number) {
    std::uint64_t value = 0;
    // The range is checked on the 64-bit value, before the cast narrows it; number is left
    // untouched on failure.
    if (!PositiveNumber(text, value) || value > kHighestDealNumber) return false;
    number = static_cast<DealNumber>(value);
    return true;
}

// Tells main whether the word after --deal-number N is the optional M or something else, such as
// the game's name.
bool IsDigits(const char* text) { return *text != '\0' && std::string_view(text).find_first_not_of("0123456789") == std::string_view::npos; }

// The card numbers of one line, or a message saying what is wrong with it.
std::string ParseDeal(const std::string& line, int cards, std::vector<int>& deal) {
    // Returns an empty string on success. After a fault deal may hold the cards read so far, so
    // the caller must not use it.
    deal.clear();
    std::istringstream in(line);
    std::string word;
    // Indexed by card number, so slot 0 stays unused.
    std::vector<bool> seen(static_cast<std::size_t>(cards) + 1, false);
    while (in >> word) {
        // Three digits are enough for 104 and keep std::stoi in range; "052" is read as 52, "0052"
        // is refused.
        if (word.find_first_not_of("0123456789") != std::string::npos || word.size() > 3)
            return Quoted(word) + " is not a card number";
        const int card = std::stoi(word);
        // Must come before seen is indexed, since a number such as 999 would lie beyond its end.
        if (card < 1 || card > cards)
            return std::to_string(card) + " is not a card number (1.." + std::to_string(cards) + ")";
        if (seen[static_cast<std::size_t>(card)]) return "card " + std::to_string(card) + " appears twice";
        seen[static_cast<std::size_t>(card)] = true;
        deal.push_back(card);
    }
    // With repeats and numbers out of range already refused, the right count means each card from
    // 1 to cards is there exactly once.
    if (static_cast<int>(deal.size()) != cards)
        return "expected " + std::to_string(cards) + " card numbers, found " + std::to_string(deal.size());
    return {};
}

int Usage() {
    std::fprintf(stderr,
                 "usage: corvalen-solve GAME [--line] [--stats] [--nodes N] [--time-limit MS] < deals\n"
                 "       corvalen-solve GAME --deal-number N [M]\n"
                 "       corvalen-solve --list-games\n"
                 "  GAME: a game's name as the catalogue gives it (\"Golf\") or its index 0..%d\n"
                 "  One deal a line in, one line out: verdict, positions, milliseconds;\n"
                 "  --stats: then the search's CPU milliseconds and its peak memory in KiB;\n"
                 "  --line: last, the winning clicks;\n"
                 "  --nodes N: undecided after N positions (default 20000000);\n"
                 "  --time-limit MS: undecided after MS milliseconds of CPU time;\n"
                 "  --deal-number N [M]: the deal orders of the numbers N..M (1..4294967295), one a line.\n",
                 kLastIndex);
    // Status 2 marks a wrong command line; failed input or output and refused deals give 1.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string gameName;
    bool printLine = false, printStats = false, searchOptions = false;
    std::optional<std::pair<DealNumber, DealNumber>> numbers;
    SearchLimits limits;
    if (argc == 2 && std::string(argv[1]) == "--list-games") {
        for (const std::string_view name : kCatalogueNames) std::cout << name << '\n';
        return 0;
    }
    // An option that lacks its value fails its own test and falls through to the last branch,
    // which shows the usage.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--line") {
            printLine = searchOptions = true;
        } else if (arg == "--stats") {
            printStats = searchOptions = true;
        } else if (arg == "--nodes" && i + 1 < argc) {
            if (!PositiveNumber(argv[++i], limits.maxNodes)) return Usage();
            searchOptions = true;
        } else if (arg == "--time-limit" && i + 1 < argc) {
            std::uint64_t ms = 0;
            if (!PositiveNumber(argv[++i], ms)) return Usage();
            limits.maxCpuSeconds = static_cast<double>(ms) / 1000.0;
            searchOptions = true;
        } else if (arg == "--deal-number" && i + 1 < argc && !numbers) {
            DealNumber first = 0, last = 0;
            if (!DealNumberArg(argv[++i], first)) return Usage();
            last = first;
            // M is consumed only if it is all digits: in "--deal-number 5 Golf" the name is left
            // for the next round, but in "--deal-number 5 7" the 7 is M, so a game given by index
            // has to stand before the option.
            if (i + 1 < argc && IsDigits(argv[i + 1]) && !DealNumberArg(argv[++i], last)) return Usage();
            if (last < first) return Usage();
            numbers = {first, last};
        } else if (gameName.empty() && arg.rfind("--", 0) != 0) {
            gameName = arg;
        } else {
            return Usage();
        }
    }
    // Options that only affect a search are refused with --deal-number, which searches nothing.
    if (gameName.empty() || (numbers && searchOptions)) return Usage();
    const int index = FindGame(gameName);
    if (index < 0) {
        std::fprintf(stderr, "corvalen-solve: unknown game \"%s\"; give a game's name (\"Golf\") or index 0..%d\n",
                     gameName.c_str(), kLastIndex);
        return 2;
    }

    HeadlessServices services;
    SeededRandom random(1);
    Start start(services, random);
    // The index is set before the window is opened, and CurrentGame is dereferenced only
    // afterwards; this one Game serves all the deals below.
    start.GameIndex = static_cast<std::int16_t>(index);
    start.OpenGameWindow();
    Game& game = *start.CurrentGame();
    const int cards = game.PacksUsed() == Packs::Two ? 104 : 52;

    if (numbers) {
        std::string out;
        // The counter is 64 bits wide because the last number may be 4294967295, after which a
        // 32-bit one would wrap to 0 and the loop would not end.
        for (std::uint64_t n = numbers->first; n <= numbers->second; ++n) {
            const DeckArrays decks = game.OrderOfNumber(static_cast<DealNumber>(n));
            out.clear();
            for (int i = 1; i <= cards; ++i) {
                out += std::to_string(decks.ShuffleDeck[static_cast<std::size_t>(i)]);
                out += i == cards ? '\n' : ' ';
            }
            if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) break;
        }
        // Output is buffered, so a full disk may show only at the flush; ferror also catches a
        // short write that ended the loop early.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "corvalen-solve: cannot write the deals: %s\n", std::strerror(errno));
            return 1;
        }
        return 0;
    }

    struct stat in {};
    // A shell can redirect from a directory without complaint and only reading it fails, so it is
    // caught here with a clear message.
    if (fstat(0, &in) == 0 && S_ISDIR(in.st_mode)) {
        std::fputs("corvalen-solve: cannot read the deals: standard input is a directory\n", stderr);
        return 1;
    }
    bool bad = false;
    std::string line;
    std::vector<int> deal;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        // The first test ensures that the second finds a character to index. Skipped lines still
        // count, so the number in a message matches the input.
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        const std::string fault = ParseDeal(line, cards, deal);
        if (!fault.empty()) {
            std::fprintf(stderr, "corvalen-solve: line %d: %s\n", number, fault.c_str());
            // A faulty line does not stop the run; it only makes the final status 1.
            bad = true;
            continue;
        }
        // Laid out as the program replays a deal.
        for (int i = 0; i < cards; ++i) {
            // The parsed deal counts from 0, the program's decks from 1. Both decks are filled
            // before the redeal command runs.
            start.deal.DealtDeck[static_cast<std::size_t>(i + 1)] = static_cast<CardNumber>(deal[static_cast<std::size_t>(i)]);
            start.ShuffleDeck[static_cast<std::size_t>(i + 1)] = start.deal.DealtDeck[static_cast<std::size_t>(i + 1)];
        }
        start.RunCommand(Command::GameRedeal);
        // The clocks start after the cards are laid, so the times cover the search alone.
        const auto begin = std::chrono::steady_clock::now();
        const double cpuBegin = search::ThreadCpuSeconds();
        const SearchResult r = game.Search(limits);
        const double cpuMs = (search::ThreadCpuSeconds() - cpuBegin) * 1000.0;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        std::printf("%s\t%llu\t%.2f", VerdictText(r.verdict), static_cast<unsigned long long>(r.nodes), ms);
        // Bytes are rounded up to whole KiB: 1024 gives 1, 1025 gives 2.
        if (printStats) std::printf("\t%.2f\t%zu", cpuMs, (r.peakBytes + 1023) / 1024);
        // Other verdicts get no extra field, not even the tab.
        if (printLine && r.verdict == Verdict::Winnable) {
            std::printf("\t");
            for (std::size_t k = 0; k < r.line.size(); ++k)
                std::printf("%s%s", k ? " " : "", ActionText(game, r.line[k]).c_str());
        }
        std::printf("\n");
        // Flushed after each deal, so a reader on a pipe sees a result at once and a failed write
        // ends the run before another long search.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "corvalen-solve: cannot write the results: %s\n", std::strerror(errno));
            return 1;
        }
    }
    // getline stops the loop both at the end of input and on a read error; only the latter sets
    // bad().
    if (std::cin.bad()) {
        std::fputs("corvalen-solve: cannot read the deals\n", stderr);
        return 1;
    }
    return bad ? 1 : 0;
}
