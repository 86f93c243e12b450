#include "test_settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "shell/qt/QtSettingsStore.h"
#include "support/Harness.h"

using corvalen::QtSettingsStore;

void TestSettings::writesThroughToAnIniFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Corvalen.ini"));
    QtSettingsStore store(path);
    QCOMPARE(QString::fromStdString(store.Read("Golf", "Total Games", "0")), QStringLiteral("0"));
    QVERIFY(!QFile::exists(path));  // reading never writes

    store.Write("Double Auld Lang Syne", "High Score", "104");
    store.Write("Defaults", "Song", "/home/p/My Songs/a, b.mid");
    // Another reader of the file sees the values at once.
    QSettings other(path, QSettings::IniFormat);
    QCOMPARE(other.value(QStringLiteral("Double Auld Lang Syne/High Score")).toString(), QStringLiteral("104"));
    QCOMPARE(other.value(QStringLiteral("Defaults/Song")).toString(), QStringLiteral("/home/p/My Songs/a, b.mid"));
    QCOMPARE(QString::fromStdString(store.Read("Defaults", "Song", "")),
             QStringLiteral("/home/p/My Songs/a, b.mid"));
}

void TestSettings::handEditedFileReadsWithoutHarm() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Corvalen.ini"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Defaults]\nDeck=1,5\nBackColor=\"  255 \"\nGame=\nFade=on\n"
            "garbage line without equals\n[Golf]\nTotal%20Games=3.5\n");
    f.close();
    corvalen::testing::Harness h;
    QtSettingsStore store(path);
    QCOMPARE(QString::fromStdString(store.Read("Defaults", "Deck", "13")), QStringLiteral("1,5"));
    // Through the program's own readers.
    struct FileServices : corvalen::testing::RecordingServices {
        explicit FileServices(QtSettingsStore& s) : file(s) {}
        corvalen::SettingsStore& Store() override { return file; }
        QtSettingsStore& file;
    } services(store);
    corvalen::SeededRandom random(1);
    corvalen::Start start(services, random);
    start.LoadDeck();
    start.LoadBackground();
    start.LoadGame();
    start.StatsSection = "Golf";
    start.LoadStatistics();
    QCOMPARE(int(start.DeckBackIndex), 1);
    QCOMPARE(int(start.BackColor), 255);
    QCOMPARE(int(start.GameIndex), 0);
    QCOMPARE(int(start.FadeBackground), 0);
    QCOMPARE(int(start.TotalGames), 4);
}

void TestSettings::startUpOnARealFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Corvalen.ini"));
    QtSettingsStore store(path);
    struct FileServices : corvalen::testing::RecordingServices {
        explicit FileServices(QtSettingsStore& s) : file(s) {}
        corvalen::SettingsStore& Store() override { return file; }
        QtSettingsStore& file;
    } services(store);
    corvalen::SeededRandom random(1);
    {
        corvalen::Start start(services, random);
        QVERIFY(start.Main());
        start.deal.Score = 6;
        start.RunCommand(corvalen::Command::GameDeal);
        services.answers = {true};
        start.ExitProgram();
    }
    QSettings ini(path, QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Defaults/Game")).toString(), QStringLiteral("0"));
    QCOMPARE(ini.value(QStringLiteral("Aces Square/Total Games")).toString(), QStringLiteral("2"));
    QCOMPARE(ini.value(QStringLiteral("Aces Square/Total Points")).toString(), QStringLiteral("6"));
}
