/*
 * Checks where the settings file lies, that files written through QSettings can be read and
 * updated, and that a save blocked by a lock is made later. The reading and locking tests work on
 * files in temporary folders, so the user's own settings stay untouched. Results are checked in
 * the file itself or through a newly made store, not only through the store that saved them.
 */
#include "test_settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "Catalogue.h"
#include "FileStore.h"
#include "SettingsPath.h"
#include "StoreRetry.h"

using corvalen::FileStore;

namespace {

// Sets an environment variable for the life of the object.
struct ScopedEnvironment {
    // The pointer is kept, not the text, so the name must outlive the object; the callers pass
    // literals.
    const char* name;
    QByteArray saved;
    bool wasSet;
    // A null value removes the variable. The old state is read in the initialisers, before the
    // body changes anything; wasSet is kept apart because qgetenv alone cannot tell an unset
    // variable from an empty one.
    ScopedEnvironment(const char* n, const QByteArray* value) : name(n), saved(qgetenv(n)), wasSet(qEnvironmentVariableIsSet(n)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment() {
        if (wasSet)
            qputenv(name, saved);
        else
            qunsetenv(name);
    }
};

// Decodes the path by the file system's encoding, the reverse of the encodeName calls below.
QString Path(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

void TestSettings::fileIsWhereThePreviousVersionKeptIt() {
    // The previous version's store, by the names main() sets.
    const QString previous = QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvalen"),
                                       QStringLiteral("Corvalen"))
                                 .fileName();
    QCOMPARE(Path(corvalen::UserSettingsPath()), previous);

    QTemporaryDir dir;
    const QByteArray config = QFile::encodeName(dir.path());
    {
        // The inner scope puts the variable back before the next case removes it.
        ScopedEnvironment xdg("XDG_CONFIG_HOME", &config);
        QCOMPARE(Path(corvalen::UserSettingsPath()), dir.path() + QStringLiteral("/Corvalen/Corvalen.ini"));
    }
    const QByteArray home = QFile::encodeName(dir.path());
    // XDG_CONFIG_HOME goes before HOME, so it must be absent for the fallback to .config to be
    // reached.
    ScopedEnvironment unset("XDG_CONFIG_HOME", nullptr);
    ScopedEnvironment homeDir("HOME", &home);
    QCOMPARE(Path(corvalen::UserSettingsPath()), dir.path() + QStringLiteral("/.config/Corvalen/Corvalen.ini"));
}

// Every game's statistics as the previous version wrote them with QSettings
// (names with blanks spelt %20) read back, and give way to the plain names.
void TestSettings::filesOfThePreviousVersionAreRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Corvalen.ini"));
    {
        // The scope matters: QSettings writes its pending values when destroyed, and the file is
        // read right after.
        QSettings old(path, QSettings::IniFormat);
        old.setValue(QStringLiteral("Defaults/Deck"), QStringLiteral("4"));
        old.setValue(QStringLiteral("Defaults/Game"), QStringLiteral("11"));
        int n = 0;
        for (const corvalen::CatalogueEntry& game : corvalen::Catalogue()) {
            const QString section = QString::fromUtf8(game.name.data(), game.name.size());
            // Each game gets its own numbers, 100 and 0 for the first, 101 and 1 for the second,
            // so a value read from the wrong section shows.
            old.setValue(section + QStringLiteral("/Total Games"), QString::number(100 + n));
            old.setValue(section + QStringLiteral("/High Score"), QString::number(n++));
        }
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    // Makes sure the file really holds the escaped spelling; without it the reads below would
    // prove nothing about old names.
    QVERIFY(text.contains("[Double%20Auld%20Lang%20Syne]"));
    QVERIFY(text.contains("Total%20Games=100"));

    const std::string native = QFile::encodeName(path).toStdString();
    {
        FileStore store(native);
        QCOMPARE(QString::fromStdString(store.Read("Defaults", "Deck", "")), QStringLiteral("4"));
        int n = 0;
        for (const corvalen::CatalogueEntry& game : corvalen::Catalogue()) {
            QCOMPARE(QString::fromStdString(store.Read(game.name, "Total Games", "")), QString::number(100 + n));
            QCOMPARE(QString::fromStdString(store.Read(game.name, "High Score", "")), QString::number(n++));
        }
        store.Save("Pyramid 2", {{"Total Games", "7"}, {"High Score", "9"}});
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // The escaped section must go, or the game would have two sections with different totals.
    QVERIFY(!saved.contains("[Pyramid%202]"));
    QVERIFY(saved.contains("[Pyramid 2]\nTotal Games=7\nHigh Score=9\n"));
    // Every other line as it was.
    auto others = [](const QByteArray& t) {
        QList<QByteArray> kept;
        bool pyramid2 = false;
        for (const QByteArray& line : t.split('\n')) {
            // A header switches the flag and it holds until the next header, so the section's own
            // header, entries and trailing blank line are all left out, under either spelling.
            // Lines before the first header are kept.
            if (line.startsWith('[')) pyramid2 = line == "[Pyramid%202]" || line == "[Pyramid 2]";
            if (!pyramid2) kept << line;
        }
        return kept;
    };
    QCOMPARE(others(saved), others(text));
}

// While another copy holds the lock the save waits; once it lets go, the
// event loop makes the save without a further one.
void TestSettings::aSaveThatFoundTheFileLockedIsMadeFromTheEventLoop() {
    QTemporaryDir dir;
    const std::string path = QFile::encodeName(dir.filePath(QStringLiteral("Corvalen.ini"))).toStdString();
    // Another open file of the lock: as good as another process for flock.
    const int other = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    QVERIFY(other >= 0);
    // The lock is taken before the store exists, so its first attempt to save is bound to fail.
    QCOMPARE(::flock(other, LOCK_EX), 0);
    QObject context;
    FileStore store(path);
    corvalen::RetryFromEventLoop(store, context);
    store.Save("Golf", {{"Total Games", "3"}});
    QVERIFY(store.Waiting());
    // qWait runs the event loop, which gives the retries their chance while the lock is still
    // held.
    QTest::qWait(100);  // retried meanwhile, in vain
    QVERIFY(store.Waiting());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Corvalen.ini"))));
    ::close(other);
    // Closing the only descriptor released the lock; this keeps the event loop running until a
    // retry succeeds, for two seconds at most.
    QTRY_VERIFY_WITH_TIMEOUT(!store.Waiting(), 2000);
    // A new store has to take the value from the file.
    QCOMPARE(QString::fromStdString(FileStore(path).Read("Golf", "Total Games", "")), QStringLiteral("3"));
}
