#include "test_scale.h"

#include "QtStartFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include "Catalogue.h"
#include "GameWindow.h"
#include "TableView.h"

#include <vector>

using namespace corvalen;

namespace {

// The reference pictures of the tables: tests/data/tables/README.md says how
// they were made. With CORVALEN_WRITE_TABLES set to a folder, the test writes
// its pictures there instead of comparing them.
QString ReferenceDir() { return QStringLiteral(CORVALEN_TABLES_DIR); }

// The file name of a game's picture: its display name without blanks.
QString FileOf(int game) {
    return QString::fromUtf8(std::string(Catalogue()[static_cast<std::size_t>(game)].name)).remove(QLatin1Char(' ')) +
           QStringLiteral(".png");
}

// The first legal action performed, so that a pick's grey face or a move
// shows beside the deal.
void PlayOneAction(Game& game) {
    ActionList legal;
    game.LegalActions(legal);
    if (legal.Size() > 0) game.Perform(legal[0]);
}

// The deal of each game's reference picture (tests/data/tables/deals.txt).
std::vector<std::vector<int>> ReferenceDeals() {
    std::vector<std::vector<int>> deals;
    QFile file(QDir(ReferenceDir()).filePath(QStringLiteral("deals.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return deals;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        std::vector<int> order;
        for (const QString& card : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) order.push_back(card.toInt());
        deals.push_back(order);
    }
    return deals;
}

}  // namespace

TestScale::TestScale() = default;
TestScale::~TestScale() = default;

void TestScale::init() { fixture_ = std::make_unique<QtStartFixture>(22); }
void TestScale::cleanup() { fixture_.reset(); }

void TestScale::defaultSizeMatchesTheReferences() {
    const QString writeTo = qEnvironmentVariable("CORVALEN_WRITE_TABLES");
    const std::vector<std::vector<int>> deals = ReferenceDeals();
    QCOMPARE(deals.size(), Catalogue().size());
    for (int game = 0; game < static_cast<int>(Catalogue().size()); ++game) {
        fixture_ = std::make_unique<QtStartFixture>(22);
        GameWindow* w = fixture_->Open(game, deals[static_cast<std::size_t>(game)]);
        QVERIFY(w);
        PlayOneAction(*w->GetGame());
        QTest::qWait(1);
        const QImage shown = w->Table()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (!writeTo.isEmpty()) {
            QVERIFY(shown.save(QDir(writeTo).filePath(FileOf(game))));
            continue;
        }
        const QImage reference = QImage(QDir(ReferenceDir()).filePath(FileOf(game))).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!reference.isNull(), qPrintable(FileOf(game) + QStringLiteral(" is missing")));
        QCOMPARE(shown.size(), reference.size());
        if (shown != reference) {
            int differ = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) differ += shown.pixel(x, y) != reference.pixel(x, y);
            const QString failed = QDir::temp().filePath(FileOf(game));
            shown.save(failed);
            QFAIL(qPrintable(QStringLiteral("%1: %2 pixels differ (the table as drawn: %3)")
                                 .arg(FileOf(game)).arg(differ).arg(failed)));
        }
    }
}
