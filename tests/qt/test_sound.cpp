#include "test_sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <memory>

#include "SoundPlayer.h"

#ifndef CORVALEN_ASSETS_DIR
#error "CORVALEN_ASSETS_DIR must name the assets folder"
#endif

using corvalen::SoundPlayer;

namespace {

const QString kWinSound = QStringLiteral(CORVALEN_ASSETS_DIR "/SPACE.WAV");

// Claims an audio output, so that a file's own faults are what stops it.
bool AlwaysOutput() { return true; }

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

int EffectCount(const SoundPlayer& player) {
    return static_cast<int>(player.findChildren<QSoundEffect*>().size());
}

// A copy of the win sound under a name no other test has loaded, so the
// sample is not already in Qt's cache.
QString FreshCopy(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".WAV"));
    if (!QFile::copy(kWinSound, path)) return {};
    return path;
}

}  // namespace

void TestSound::filesThatCannotPlayAreIgnored_data() {
    QTest::addColumn<QString>("name");  // in a scratch folder; empty: the empty path
    QTest::addColumn<QByteArray>("content");  // written there unless null
    QTest::newRow("missing") << QStringLiteral("SPACE.WAV") << QByteArray();
    QTest::newRow("empty path") << QString() << QByteArray();
    QTest::newRow("folder") << QStringLiteral("sub.wav") << QByteArray();
    QTest::newRow("empty file") << QStringLiteral("empty.wav") << QByteArray("");
    QTest::newRow("text") << QStringLiteral("notes.wav") << QByteArray("not a sound at all\n");
    QTest::newRow("RIFF of another kind") << QStringLiteral("movie.wav") << QByteArray("RIFF\x04\0\0\0AVI ", 12);
    QTest::newRow("header cut short") << QStringLiteral("short.wav") << QByteArray("RIFF\x04\0\0\0WA", 10);
}

void TestSound::filesThatCannotPlayAreIgnored() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.wav")));
    QString path;
    if (!name.isEmpty()) {
        path = dir.filePath(name);
        if (!content.isNull()) WriteFile(path, content);
    }
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    SoundPlayer player(&AlwaysOutput);
    for (int i = 0; i < 3; ++i) player.Play(path.toStdString());
    QCoreApplication::processEvents();
    QVERIFY(!player.Effect());
    QCOMPARE(EffectCount(player), 0);
}

void TestSound::winSoundReturnsAtOnceWithOneEffect() {
    QTemporaryDir dir;
    const QString first = FreshCopy(dir);
    const QString second = FreshCopy(dir);
    QVERIFY(!first.isEmpty() && !second.isEmpty());

    SoundPlayer player(&AlwaysOutput);
    QElapsedTimer clock;
    clock.start();
    player.Play(first.toStdString());  // includes creating the effect and loading Qt Multimedia
    const qint64 firstCall = clock.elapsed();
    qInfo("first Play of the win sound returned after %lld ms", static_cast<long long>(firstCall));
    QVERIFY2(firstCall < 1000, "Play must not wait for the sound");

    QSoundEffect* effect = player.Effect();
    QVERIFY(effect);
    QCOMPARE(effect->source(), QUrl::fromLocalFile(first));
    // A win while the chime is still loading or sounding reuses the same effect.
    clock.restart();
    for (int i = 0; i < 20; ++i) player.Play(first.toStdString());
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(player.Effect(), effect);
    QCOMPARE(EffectCount(player), 1);

    // Once loading has run its course (played, or failed for want of a device)
    // further wins still keep a single effect.
    QTRY_VERIFY(player.Effect()->status() != QSoundEffect::Loading);
    for (int i = 0; i < 5; ++i) {
        player.Play(first.toStdString());
        QCoreApplication::processEvents();
    }
    QCOMPARE(EffectCount(player), 1);
    QCOMPARE(player.Effect()->source(), QUrl::fromLocalFile(first));

    player.Play(second.toStdString());
    QCOMPARE(EffectCount(player), 1);
    QCOMPARE(player.Effect()->source(), QUrl::fromLocalFile(second));
}

void TestSound::relativeNameIsTakenFromTheProgramFolder() {
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".WAV");
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    QVERIFY(QFile::copy(kWinSound, beside));
    const auto removeCopy = qScopeGuard([&beside] { QFile::remove(beside); });

    SoundPlayer player(&AlwaysOutput);
    player.Play(name.toStdString());
    QVERIFY(player.Effect());
    QCOMPARE(player.Effect()->source(), QUrl::fromLocalFile(beside));
}

void TestSound::noAudioOutputPlaysNothing() {
    SoundPlayer silent([] { return false; });
    silent.Play(kWinSound.toStdString());
    QVERIFY(!silent.Effect());

    // The default check asks Qt Multimedia; on a machine without a sound
    // server it must not print the server's complaint either.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    SoundPlayer player;
    QElapsedTimer clock;
    clock.start();
    player.Play(kWinSound.toStdString());
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(player.Effect() != nullptr, !QMediaDevices::defaultAudioOutput().isNull());
}

void TestSound::playerMayGoWhileTheSoundLoads() {
    QTemporaryDir dir;
    const QString path = FreshCopy(dir);
    QVERIFY(!path.isEmpty());
    auto player = std::make_unique<SoundPlayer>(&AlwaysOutput);
    player->Play(path.toStdString());
    QVERIFY(player->Effect());
    player.reset();
    // The background load finishing must find nothing dangling.
    QTest::qWait(200);
}
