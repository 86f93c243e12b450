// Writes the fixed deals the search benchmark runs: for each game, DIR/<game>.txt
// with COUNT deal orders as the program itself deals them (its shuffle, and a
// game's refusal of some shuffles), one a line, DealtDeck(1..52) or (1..104).
// Made once and kept as orders, so that a change of the random source leaves
// them valid. Usage: make_deals DIR [COUNT]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Catalogue.h"
#include "Game.h"
#include "HeadlessServices.h"
#include "Start.h"

int main(int argc, char** argv) {
    using namespace corvalen;
    if (argc < 2) {
        std::fputs("usage: make_deals DIR [COUNT]\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
    for (std::size_t index = 0; index < kCatalogueNames.size(); ++index) {
        HeadlessServices services;
        SeededRandom random(20270102u + static_cast<std::uint32_t>(index));
        Start start(services, random);
        start.GameIndex = static_cast<std::int16_t>(index);
        start.OpenGameWindow();
        Game& game = *start.CurrentGame();
        const int cards = game.PacksUsed() == Packs::Two ? 104 : 52;
        const std::string path = dir + "/" + std::string(kCatalogueNames[index]) + ".txt";
        std::FILE* out = std::fopen(path.c_str(), "w");
        if (!out) {
            std::perror(path.c_str());
            return 1;
        }
        std::fprintf(out, "# %s: %d deals as the program deals them, DealtDeck(1..%d) a line\n",
                     std::string(kCatalogueNames[index]).c_str(), count, cards);
        for (int d = 0; d < count; ++d) {
            start.RunCommand(Command::GameDeal);
            // The order as shuffled: some games rearrange DealtDeck as they deal.
            for (int i = 1; i <= cards; ++i)
                std::fprintf(out, "%d%c", start.ShuffleDeck[static_cast<std::size_t>(i)], i == cards ? '\n' : ' ');
        }
        std::fclose(out);
    }
    return 0;
}
