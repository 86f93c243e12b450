// The program as main.cpp builds it, for the stress scripts: the same
// services, store and windows, with one addition. After every shuffle the
// deal laid out is written to standard output as a line
// "deal GAME-INDEX CARD1 .. CARDn", so a script can search it and play its
// winning line by real clicks.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "Cards.h"
#include "FileStore.h"
#include "Game.h"
#include "QtServices.h"
#include "SettingsPath.h"
#include "Start.h"

namespace {

using namespace corvalen;

// The clock's random source; each new deal number asks for the deal to be
// printed once the event that dealt it has been handled.
class DealLog final : public RandomSource {
public:
    void Reseed() override { clock_.Reseed(); }
    DealNumber NextDealNumber() override {
        if (!pending_ && start_) {
            pending_ = true;
            QTimer::singleShot(0, [this] { Print(); });
        }
        return clock_.NextDealNumber();
    }
    void SetStart(const Start* start) { start_ = start; }

private:
    void Print() {
        pending_ = false;
        const Game* game = start_->CurrentGame();
        if (!game) return;
        const int cards = game->PacksUsed() == Packs::Two ? 104 : 52;
        std::printf("deal %d", start_->GameIndex);
        for (int i = 1; i <= cards; ++i) std::printf(" %d", start_->deal.DealtDeck[static_cast<std::size_t>(i)]);
        std::printf("\n");
        std::fflush(stdout);
    }

    ClockRandom clock_;
    const Start* start_ = nullptr;
    bool pending_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral(CORVALEN_APP_ID));

    FileStore store(UserSettingsPath());
    QtServices services(store);
    DealLog random;
    Start start(services, random);
    random.SetStart(&start);
    services.SetStart(&start);
    if (!start.Main()) return 0;
    return app.exec();
}
