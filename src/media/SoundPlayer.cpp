#include "SoundPlayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <atomic>
#include <utility>

namespace corvalen {

namespace {

std::atomic<QtMessageHandler> g_previousHandler{nullptr};
thread_local bool t_quiet = false;

void DropOnQuietThread(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (t_quiet && type != QtFatalMsg) return;
    if (QtMessageHandler previous = g_previousHandler.load()) previous(type, context, text);
}

// While alive, Qt's messages from this thread are dropped (such as the
// sound server being out of reach); other threads' messages pass on.
class QuietScope {
public:
    QuietScope() {
        g_previousHandler.store(qInstallMessageHandler(&DropOnQuietThread));
        t_quiet = true;
    }
    ~QuietScope() {
        t_quiet = false;
        qInstallMessageHandler(g_previousHandler.load());
    }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;
};

// A readable RIFF/WAVE file; anything else would only make the decoder complain.
bool IsWaveFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.sliced(8, 4) == "WAVE";
}

bool DefaultOutputPresent() { return !QMediaDevices::defaultAudioOutput().isNull(); }

}  // namespace

SoundPlayer::SoundPlayer(std::function<bool()> hasOutput)
    : hasOutput_(hasOutput ? std::move(hasOutput) : std::function<bool()>(&DefaultOutputPresent)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const std::string& path) {
    if (path.empty() || !QCoreApplication::instance()) return;
    QString file = QString::fromStdString(path);
    if (QFileInfo(file).isRelative()) file = QDir(QCoreApplication::applicationDirPath()).filePath(file);
    if (!IsWaveFile(file)) return;

    QuietScope quiet;
    if (!hasOutput_()) return;
    // A failed load keeps its error for the same source: start afresh.
    if (effect_ && effect_->status() == QSoundEffect::Error) {
        delete effect_;
        effect_ = nullptr;
    }
    if (!effect_) effect_ = new QSoundEffect(this);
    effect_->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));  // loads in the background
    effect_->stop();
    effect_->play();  // starts as soon as the sample is loaded
}

}  // namespace corvalen
