// stress_plan: for each line "GAME-INDEX CARD1 .. CARDn" read from standard
// input (as corvalen-stress prints them), searches the deal and prints one line:
//   winnable CLIENT-HEIGHT POINT..
// where each POINT is "x,y" (a click on a card), "d:x,y" (a double click) or
// "b:x,y" (a click on a command button) in the client area's pixels, on the part of the control that shows at that moment
// of the winning line; or "not-winnable" / "undecided", or "unplayable" when
// the line needs a command that has no button.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Game.h"
#include "HeadlessServices.h"
#include "Start.h"
#include "Twips.h"

namespace {

using namespace corvalen;

// A point of the control where it lies on top, looked for from its centre
// first (away from the edges a neighbour may cover), then from its corner.
bool PointOn(const Game& game, int control, int& x, int& y) {
    const CardTable& t = game.Table();
    const PixelRect r = t[control].Pixels();
    for (const bool centre : {true, false}) {
        const int x0 = centre ? r.x + r.width / 2 : r.x;
        const int y0 = centre ? r.y + r.height / 2 : r.y;
        for (int py = y0; py < r.y + r.height; ++py)
            for (int px = x0; px < r.x + r.width; ++px)
                if (t.HitTest(px, py) == control) {
                    x = px;
                    y = py;
                    return true;
                }
    }
    return false;
}

bool ButtonOf(const Game& game, int id, int& x, int& y) {
    for (const GameCommand& c : game.GameCommands())
        if (c.id == id && !c.buttonCaption.empty()) {
            x = TwipsToPixels(c.left + c.width / 2);
            y = TwipsToPixels(c.top + c.height / 2);
            return true;
        }
    return false;
}

}  // namespace

int main() {
    HeadlessServices services;
    SeededRandom random(1);
    Start start(services, random);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        int index = -1;
        if (!(in >> index) || index < 0 || index >= Start::GameCount) {
            std::printf("bad-line\n");
            std::fflush(stdout);
            continue;
        }
        std::vector<int> deal;
        for (int n; in >> n;) deal.push_back(n);
        if (!start.CurrentGame() || start.GameIndex != index) {
            start.GameIndex = static_cast<std::int16_t>(index);
            start.OpenGameWindow();
        }
        Game& game = *start.CurrentGame();
        for (std::size_t i = 0; i < deal.size() && i + 1 < start.deal.DealtDeck.size(); ++i) {
            start.deal.DealtDeck[i + 1] = static_cast<CardNumber>(deal[i]);
            start.ShuffleDeck[i + 1] = static_cast<CardNumber>(deal[i]);
        }
        start.RunCommand(Command::GameRedeal);
        SearchLimits limits;
        limits.maxNodes = 2'000'000;
        const SearchResult r = game.Search(limits);
        if (r.verdict != Verdict::Winnable) {
            std::printf("%s\n", r.verdict == Verdict::NotWinnable ? "not-winnable" : "undecided");
            std::fflush(stdout);
            continue;
        }
        std::string points;
        bool playable = true;
        for (const Action a : r.line) {
            int x = 0, y = 0;
            const bool found = a.kind == Action::Kind::Command ? ButtonOf(game, a.target, x, y)
                                                                : PointOn(game, a.target, x, y);
            if (!found) {
                playable = false;
                break;
            }
            points += ' ';
            if (a.kind == Action::Kind::DblClick) points += "d:";
            if (a.kind == Action::Kind::Command) points += "b:";
            points += std::to_string(x) + "," + std::to_string(y);
            game.Perform(a);
        }
        if (playable && start.deal.GameWon)
            std::printf("winnable %d%s\n", TwipsToPixels(game.ClientHeight()), points.c_str());
        else
            std::printf("unplayable\n");
        std::fflush(stdout);
    }
    return 0;
}
