// corvalen-solve GAME [--line] [--nodes N]: searches deals read from standard
// input, one a line (DealtDeck(1) .. DealtDeck(52), or 104 numbers for a game
// of two packs, blank-separated), and prints for each its verdict, the
// positions searched and the milliseconds taken; with --line also the winning
// clicks. Blank lines and lines starting with # are skipped.
// corvalen-solve --list-games: the catalogue's display names in index order, one a line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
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

constexpr int kLastIndex = static_cast<int>(kCatalogueNames.size()) - 1;

int FindGame(const std::string& name) {
    if (const int index = CatalogueIndex(name); index >= 0) return index;
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos && name.size() <= 2) {
        const int index = std::stoi(name);
        if (index <= kLastIndex) return index;
    }
    return -1;
}

const char* VerdictText(Verdict v) {
    switch (v) {
        case Verdict::Winnable:
            return "winnable";
        case Verdict::NotWinnable:
            return "not-winnable";
        case Verdict::Undecided:
            return "undecided";
    }
    return "undecided";
}

std::string ActionText(const Game& game, Action a) {
    switch (a.kind) {
        case Action::Kind::Click:
            return game.ControlName(a.target);
        case Action::Kind::DblClick:
            return "double:" + game.ControlName(a.target);
        case Action::Kind::Command:
            for (const GameCommand& c : game.GameCommands())
                if (c.id == a.target) return "command:" + (c.buttonCaption.empty() ? c.menuName : c.buttonCaption);
            return "command:" + std::to_string(a.target);
    }
    return {};
}

// The card numbers of one line, or a message saying what is wrong with it.
std::string ParseDeal(const std::string& line, int cards, std::vector<int>& deal) {
    deal.clear();
    std::istringstream in(line);
    std::string word;
    std::vector<bool> seen(static_cast<std::size_t>(cards) + 1, false);
    while (in >> word) {
        if (word.find_first_not_of("0123456789") != std::string::npos || word.size() > 3)
            return "\"" + word + "\" is not a card number";
        const int card = std::stoi(word);
        if (card < 1 || card > cards)
            return std::to_string(card) + " is not a card number (1.." + std::to_string(cards) + ")";
        if (seen[static_cast<std::size_t>(card)]) return "card " + std::to_string(card) + " appears twice";
        seen[static_cast<std::size_t>(card)] = true;
        deal.push_back(card);
    }
    if (static_cast<int>(deal.size()) != cards)
        return "expected " + std::to_string(cards) + " card numbers, found " + std::to_string(deal.size());
    return {};
}

int Usage() {
    std::fprintf(stderr,
                 "usage: corvalen-solve GAME [--line] [--nodes N] < deals\n"
                 "       corvalen-solve --list-games\n"
                 "  GAME: a game's name as the catalogue gives it (\"Golf\") or its index 0..%d\n",
                 kLastIndex);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string gameName;
    bool printLine = false;
    SearchLimits limits;
    if (argc == 2 && std::string(argv[1]) == "--list-games") {
        for (const std::string_view name : kCatalogueNames) std::cout << name << '\n';
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--line") {
            printLine = true;
        } else if (arg == "--nodes" && i + 1 < argc) {
            char* end = nullptr;
            limits.maxNodes = std::strtoull(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || limits.maxNodes == 0) return Usage();
        } else if (gameName.empty() && arg.rfind("--", 0) != 0) {
            gameName = arg;
        } else {
            return Usage();
        }
    }
    if (gameName.empty()) return Usage();
    const int index = FindGame(gameName);
    if (index < 0) {
        std::fprintf(stderr, "corvalen-solve: unknown game \"%s\"; give a game's name (\"Golf\") or index 0..%d\n",
                     gameName.c_str(), kLastIndex);
        return 2;
    }

    HeadlessServices services;
    SeededRandom random(1);
    Start start(services, random);
    start.GameIndex = static_cast<std::int16_t>(index);
    start.OpenGameWindow();
    Game& game = *start.CurrentGame();
    const int cards = game.PacksUsed() == Packs::Two ? 104 : 52;

    bool bad = false;
    std::string line;
    std::vector<int> deal;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        const std::string fault = ParseDeal(line, cards, deal);
        if (!fault.empty()) {
            std::fprintf(stderr, "corvalen-solve: line %d: %s\n", number, fault.c_str());
            bad = true;
            continue;
        }
        // Laid out as the program replays a deal.
        for (int i = 0; i < cards; ++i) {
            start.deal.DealtDeck[static_cast<std::size_t>(i + 1)] = static_cast<CardNumber>(deal[static_cast<std::size_t>(i)]);
            start.ShuffleDeck[static_cast<std::size_t>(i + 1)] = start.deal.DealtDeck[static_cast<std::size_t>(i + 1)];
        }
        start.RunCommand(Command::GameRedeal);
        const auto begin = std::chrono::steady_clock::now();
        const SearchResult r = game.Search(limits);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        std::printf("%s\t%llu\t%.2f", VerdictText(r.verdict), static_cast<unsigned long long>(r.nodes), ms);
        if (printLine && r.verdict == Verdict::Winnable) {
            std::printf("\t");
            for (std::size_t k = 0; k < r.line.size(); ++k)
                std::printf("%s%s", k ? " " : "", ActionText(game, r.line[k]).c_str());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return bad ? 1 : 0;
}
