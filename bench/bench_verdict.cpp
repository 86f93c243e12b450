// The verdict in a real game window (offscreen), with its worker thread, for
// one game:
//   deal-to-verdict: each of the first N deals of bench/deals/<game>.txt laid
//     as the program replays a deal; the time from the command to the verdict
//     panel's answer ("Can be won", "Cannot be won" or "Too hard to tell").
//   winnable-only: N times Deal with Options > Deal Winnable Deals Only on,
//     from seeded shuffles; the time from the command to the deal laid out, the
//     shuffles searched, and how many shuffles the search proved winnable.
//   cancel: N moves made a few milliseconds apart (the slow deal's game: on a deal whose
//     every position the search takes its whole budget over; other games:
//     their deals in turn), each cancelling the search running, if one runs;
//     the time from each cancel to the worker returning from the search.
// Usage: bench_verdict GAME [--deals N] [--finds N] [--cancels N]   (offscreen by default)
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "ExtraPanelLabel.h"
#include "ExtraPanels.h"
#include "GameWindow.h"
#include "QtServices.h"
#include "SettingsStore.h"
#include "Start.h"
#include "support/VerdictDeals.h"

namespace {

using namespace corvalen;
using Clock = std::chrono::steady_clock;

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// Runs the event loop until done() holds or 60 s pass.
template <typename Done>
void RunUntil(Done done) {
    const Clock::time_point start = Clock::now();
    while (!done() && Ms(start) < 60'000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

bool IsVerdict(const std::string& text) {
    return text == panel_text::kCanBeWon || text == panel_text::kCannotBeWon || text == panel_text::kTooHardToTell;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 2) {
        std::fputs("usage: bench_verdict GAME [--deals N] [--finds N]\n", stderr);
        return 2;
    }
    const std::string name = argv[1];
    int deals = 200, finds = 0, cancels = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--deals") == 0) deals = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--finds") == 0) finds = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--cancels") == 0) cancels = std::atoi(argv[i + 1]);
    }
    const int index = CatalogueIndex(name);
    if (index < 0) return 2;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    MemoryStore store;
    store.Write(store::kDefaults, store::kGame, NumberText(index));
    QtServices services(store);
    SeededRandom random(4242 + static_cast<std::uint32_t>(index));
    Start start(services, random);
    services.SetStart(&start);
    if (!start.Main()) return 1;
    Adviser& advice = start.Advice();
    RunUntil([&] { return IsVerdict(advice.PanelText()); });

    if (deals > 0) {
        std::ifstream in(std::string(CORVALEN_DEALS_DIR) + "/" + name + ".txt");
        std::vector<double> ms;
        int decided = 0;
        for (std::string line; static_cast<int>(ms.size()) < deals && std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream cards(line);
            int n = 1;
            for (int c; cards >> c && n <= 104; ++n) {
                start.deal.DealtDeck[static_cast<std::size_t>(n)] = static_cast<CardNumber>(c);
                start.ShuffleDeck[static_cast<std::size_t>(n)] = static_cast<CardNumber>(c);
            }
            const Clock::time_point t0 = Clock::now();
            start.RunCommand(Command::GameRedeal);
            RunUntil([&] { return IsVerdict(advice.PanelText()) || advice.PanelText() == panel_text::kNoMovesLeft; });
            ms.push_back(Ms(t0));
            // Given up on, or no answer within the 60 s the loop waits: not decided.
            const std::string& said = advice.PanelText();
            decided += (IsVerdict(said) && said != panel_text::kTooHardToTell) || said == panel_text::kNoMovesLeft ? 1 : 0;
            if (ms.size() % 25 == 0 && static_cast<int>(ms.size()) < deals) {
                std::printf("%-22s   so far: %4zu deals, %4d decided, median %9.2f ms, p99 %9.2f ms\n", name.c_str(),
                            ms.size(), decided, Quantile(ms, 0.5), Quantile(ms, 0.99));
                std::fflush(stdout);
            }
        }
        std::printf("%-22s deal-to-verdict: %4zu deals, %4d decided, median %9.2f ms, p99 %9.2f ms\n", name.c_str(),
                    ms.size(), decided, Quantile(ms, 0.5), Quantile(ms, 0.99));
    }
    if (finds > 0) {
        start.RunCommand(Command::OptionsWinnableOnly);
        std::vector<double> ms;
        int found = 0, shuffles = 0;
        for (int f = 0; f < finds; ++f) {
            const Clock::time_point t0 = Clock::now();
            start.RunCommand(Command::GameDeal);
            RunUntil([&] { return !advice.Finding(); });
            ms.push_back(Ms(t0));
            shuffles += advice.ShufflesTried();
            const bool won = advice.PanelText() != panel_text::kNoWinnableFound;
            found += won ? 1 : 0;
        }
        std::printf("%-22s winnable-only: %3d deals, %3d found in time, %5d shuffles searched, %5.1f %% proved "
                    "winnable, time to the deal median %8.1f ms, p90 %8.1f ms\n",
                    name.c_str(), finds, found, shuffles, 100.0 * found / std::max(1, shuffles), Quantile(ms, 0.5),
                    Quantile(ms, 0.9));
    }
    if (cancels > 0) {
        // The slow deal's game: that deal, whose searches all run on until cancelled;
        // other games: their deals in turn, moves made a millisecond or two
        // apart, so that the searches that take longer are cancelled.
        std::vector<std::vector<int>> orders;
        if (name == testing::kSlowDealGame) {
            orders.push_back(testing::SlowDeal());
        } else {
            std::ifstream in(std::string(CORVALEN_DEALS_DIR) + "/" + name + ".txt");
            for (std::string line; std::getline(in, line);) {
                if (line.empty() || line[0] == '#') continue;
                std::istringstream cards(line);
                orders.emplace_back();
                for (int c; cards >> c;) orders.back().push_back(c);
            }
        }
        std::size_t next = 0;
        const auto lay = [&] {
            const std::vector<int>& order = orders[next++ % orders.size()];
            for (std::size_t n = 1; n <= order.size() && n <= 104; ++n) {
                start.deal.DealtDeck[n] = static_cast<CardNumber>(order[n - 1]);
                start.ShuffleDeck[n] = static_cast<CardNumber>(order[n - 1]);
            }
            start.RunCommand(Command::GameRedeal);
        };
        lay();
        // The moves can win a deal: its win dialog closes at once.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
        });
        closer.start(5);
        const SearchWorker::Record before = services.Worker().Statistics();
        ActionList legal;
        const int gap = name == testing::kSlowDealGame ? 5 : 1;
        for (int c = 0; c < cancels; ++c) {
            const Clock::time_point t0 = Clock::now();
            RunUntil([&] { return Ms(t0) >= gap + c % (name == testing::kSlowDealGame ? 20 : 3); });
            Game& game = *start.CurrentGame();
            game.LegalActions(legal);
            if (legal.Empty() || start.deal.GameWon) {
                lay();
                continue;
            }
            game.Perform(legal[static_cast<std::size_t>(c) % legal.Size()]);
        }
        const Clock::time_point t0 = Clock::now();
        start.RunCommand(Command::GameRedeal);  // the last search cancelled too
        RunUntil([&] { return !services.Worker().Busy() || Ms(t0) > 20'000; });
        const SearchWorker::Record after = services.Worker().Statistics();
        const std::vector<double> ms(after.cancelMs.begin() + static_cast<std::ptrdiff_t>(before.cancelMs.size()),
                                     after.cancelMs.end());
        std::printf("%-22s cancel: %5zu searches cancelled while running, %5llu answered, cancel to stop median "
                    "%.3f ms, p99 %.3f ms, max %.3f ms\n",
                    name.c_str(), ms.size(), static_cast<unsigned long long>(after.ran - before.ran),
                    Quantile(ms, 0.5), Quantile(ms, 0.99), ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()));
    }
    std::fflush(stdout);
    return 0;
}
