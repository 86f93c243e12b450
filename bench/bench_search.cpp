// The deal search: per built game, 100 shuffled deals within the search's
// default budget (decided, winnable, median and 99th-percentile time); for the
// games with an outside solver's verdicts, every deal of its file with the
// solver's own time beside ours.
// Usage: bench_search [ORACLE-DIR] [--deals N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Game.h"
#include "HeadlessServices.h"
#include "Start.h"

namespace {

using namespace corvalen;

// Collects one time in milliseconds per deal. At sorts the list in place, so the order in which
// the deals ran is lost after the first quantile is asked for.
struct Times {
    std::vector<double> ms;
    double Median() { return At(0.5); }
    double At(double q) {
        if (ms.empty()) return 0;
        std::sort(ms.begin(), ms.end());
        // Rounds to the nearest index, with no interpolation: of 100 samples the median is index
        // 50 (49.5 + 0.5) and the 0.99 quantile index 98 (98.01 rounded), the second slowest.
        const std::size_t i = static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1) + 0.5);
        return ms[std::min(i, ms.size() - 1)];
    }
};

// One game opened without a window. services and random must stay declared above start, which is
// built from them. The fixed seed gives each new Table the same random sequence, so runs can be
// compared.
struct Table {
    HeadlessServices services;
    SeededRandom random{2026};
    Start start{services, random};
    Game* game = nullptr;

    explicit Table(int index) {
        start.GameIndex = static_cast<std::int16_t>(index);
        start.OpenGameWindow();
        game = start.CurrentGame();
    }
    // Times the search alone, on the position now laid out; the caller deals first, outside the
    // clock. The time goes back through ms.
    SearchResult Search(double& ms) {
        const auto begin = std::chrono::steady_clock::now();
        const SearchResult r = game->Search(SearchLimits{});
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        return r;
    }
};

void RandomDeals(int deals) {
    std::printf("%-22s %8s %8s %9s %10s %10s %12s\n", "game", "deals", "decided", "winnable", "median ms",
                "p99 ms", "deals/s");
    for (int index = 0; index < static_cast<int>(Catalogue().size()); ++index) {
        // A fresh Table restarts the seed, so a game's deals don't depend on the games measured
        // before it.
        Table t(index);
        Times times;
        int decided = 0, winnable = 0;
        double total = 0;
        for (int d = 0; d < deals; ++d) {
            t.start.RunCommand(Command::GameDeal);  // a new shuffle from the seeded source
            double ms = 0;
            const SearchResult r = t.Search(ms);
            times.ms.push_back(ms);
            total += ms;
            decided += r.verdict != Verdict::Undecided ? 1 : 0;
            winnable += r.verdict == Verdict::Winnable ? 1 : 0;
        }
        std::printf("%-22s %8d %8d %9d %10.2f %10.2f %12.1f\n",
                    std::string(Catalogue()[static_cast<std::size_t>(index)].name).c_str(), deals, decided, winnable,
                    times.Median(), times.At(0.99), 1000.0 * deals / total);
    }
}

// Each line holds the solver's verdict, its time in milliseconds and then the cards in deck order.
// A file that can't be opened is passed over without a message.
void OracleFile(const std::string& dir, const char* file, int index) {
    std::ifstream in(dir + "/" + file);
    if (!in) return;
    Table t(index);
    Times ours, theirs;
    int agree = 0, deals = 0;
    double total = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string verdict;
        double solverMs = 0;
        fields >> verdict >> solverMs;
        // Deck slots count from 1, so the first card goes to slot 1 and numbers after the 52nd are
        // ignored.
        int n = 1;
        for (int card; fields >> card && n <= 52; ++n) {
            t.start.deal.DealtDeck[static_cast<std::size_t>(n)] = static_cast<CardNumber>(card);
            t.start.ShuffleDeck[static_cast<std::size_t>(n)] = static_cast<CardNumber>(card);
        }
        // Lays out the deck just written; GameDeal would shuffle a new one.
        t.start.RunCommand(Command::GameRedeal);
        double ms = 0;
        const SearchResult r = t.Search(ms);
        ++deals;
        // An undecided search never agrees: against a verdict other than "winnable" both sides of
        // the comparison are false and so equal, and the last test rejects it.
        agree += (r.verdict == Verdict::Winnable) == (verdict == "winnable") && r.verdict != Verdict::Undecided;
        ours.ms.push_back(ms);
        theirs.ms.push_back(solverMs);
        total += ms;
    }
    std::printf("%-14s %5d deals, %3d agree | ours: median %8.2f ms, p99 %8.2f ms, %6.1f deals/s | "
                "outside solver: median %8.2f ms, p99 %8.2f ms\n",
                file, deals, agree, ours.Median(), ours.At(0.99), 1000.0 * deals / total, theirs.Median(),
                theirs.At(0.99));
}

}  // namespace

int main(int argc, char** argv) {
    std::string oracles;
    int deals = 100;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--deals") == 0 && i + 1 < argc)
            deals = std::atoi(argv[++i]);
        else
            oracles = argv[i];
    }
    RandomDeals(deals);
    if (!oracles.empty()) {
        std::printf("\n");
        // The numbers are catalogue indexes and must follow the catalogue's order, or a file's
        // deals are searched under another game's rules.
        OracleFile(oracles, "golf.tsv", 11);
        OracleFile(oracles, "easy-golf.tsv", 8);
        OracleFile(oracles, "black-hole.tsv", 2);
    }
    return 0;
}
