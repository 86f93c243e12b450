#include "MusicProcess.h"

#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "MusicCommand.h"
#include "MusicPipe.h"

namespace corvalen {
namespace {

// How long a closed helper may take to close its audio device and end.
constexpr int kEndMs = 1000;

}  // namespace

struct MusicProcess::Song {
    std::string alias;
    QProcess* process = nullptr;  // a child of the MusicProcess
    bool started = false;         // asked to start
    bool running = false;         // has started: its input takes lines
    bool gone = false;            // failed to start, or ended
    long long sent = 0;           // commands sent, those waiting included
    QByteArray waiting;           // lines until it runs
    // The status query's reply: the mode the helper reported once it had run
    // every command sent, or meanwhile what a play or stop sent makes of it.
    std::string reply = "not ready";
};

MusicProcess::MusicProcess(QString helper, std::function<std::string()> soundfont)
    : helper_(std::move(helper)), soundfont_(std::move(soundfont)) {}

MusicProcess::~MusicProcess() {
    std::vector<Song*> all;
    for (auto& [alias, song] : songs_)
        if (song->started) all.push_back(song.get());
    for (auto& song : ending_) all.push_back(song.get());
    for (Song* song : all) {
        song->process->disconnect(this);
        if (!song->gone) song->process->closeWriteChannel();
    }
    for (Song* song : all) {
        if (song->gone) continue;
        if (!song->process->waitForFinished(kEndMs)) {
            song->process->kill();
            song->process->waitForFinished(kEndMs);
        }
    }
}

std::string MusicProcess::Command(const std::string& command) {
    const auto parsed = ParseMusicCommand(command);
    if (!parsed) return {};
    const auto found = songs_.find(parsed->alias);

    if (parsed->verb == MusicVerb::Open) {
        if (found != songs_.end() || parsed->arguments.front().empty()) return {};
        auto song = std::make_unique<Song>();
        song->alias = parsed->alias;
        Song& s = *song;
        songs_.emplace(parsed->alias, std::move(song));
        Send(s, command);
        const bool previousStillThere = std::any_of(ending_.begin(), ending_.end(), [&](const auto& e) {
            return e->alias == s.alias && e->started && !e->gone;
        });
        if (!previousStillThere) Start(s);
        return {};
    }

    if (found == songs_.end()) return {};
    Song& song = *found->second;
    switch (parsed->verb) {
        case MusicVerb::Status:
            return song.reply;
        case MusicVerb::Play:
            Send(song, command);
            if (song.reply == "stopped") song.reply = "playing";
            break;
        case MusicVerb::Stop:
            Send(song, command);
            if (song.reply == "playing") song.reply = "stopped";
            break;
        case MusicVerb::Close: {
            Send(song, command);
            std::unique_ptr<Song> closed = std::move(found->second);
            songs_.erase(found);
            End(std::move(closed));
            break;
        }
        case MusicVerb::Open:
            break;
    }
    return {};
}

void MusicProcess::Start(Song& song) {
    song.started = true;
    song.process = new QProcess(this);
    QProcess& p = *song.process;
    QStringList arguments;
    if (const std::string font = soundfont_ ? soundfont_() : std::string(); !font.empty())
        arguments << QStringLiteral("--soundfont") << QString::fromStdString(font);
    p.setProgram(helper_);
    p.setArguments(arguments);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Song* s = &song;
    connect(&p, &QProcess::started, this, [s] {
        s->running = true;
        if (!s->waiting.isEmpty()) s->process->write(std::exchange(s->waiting, {}));
    });
    connect(&p, &QProcess::readyReadStandardOutput, this, [this, s] { ReadReports(*s); });
    auto gone = [this, s] {
        if (s->gone) return;
        ReadReports(*s);
        s->gone = true;
        s->running = false;
        s->reply.clear();
        Gone(s->process);
    };
    connect(&p, &QProcess::errorOccurred, this, [gone](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) gone();
    });
    connect(&p, &QProcess::finished, this, gone);
    p.start(QIODevice::ReadWrite);
}

void MusicProcess::Send(Song& song, const std::string& command) {
    ++song.sent;
    if (song.gone) return;
    const std::string line = EncodeMusicLine(command);
    if (song.running)
        song.process->write(line.data(), static_cast<qint64>(line.size()));
    else
        song.waiting.append(line.data(), static_cast<qsizetype>(line.size()));
}

void MusicProcess::ReadReports(Song& song) {
    while (song.process->canReadLine()) {
        QByteArray line = song.process->readLine();
        if (line.endsWith('\n')) line.chop(1);
        const auto report = ParseMusicReport(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
        // A mode from before the last command would undo what that command did.
        if (report && report->commands == song.sent) song.reply = report->reply;
    }
}

void MusicProcess::End(std::unique_ptr<Song> song) {
    if (!song->started || song->gone) {
        if (song->process) {
            song->process->disconnect(this);
            song->process->deleteLater();
        }
        return;
    }
    // Not yet running: its input ends before the song is even opened.
    if (!song->running) song->waiting.clear();
    QProcess* process = song->process;
    process->closeWriteChannel();
    QTimer::singleShot(kEndMs, process, [process] { process->kill(); });
    ending_.push_back(std::move(song));
}

void MusicProcess::Gone(QProcess* process) {
    const auto ended = std::find_if(ending_.begin(), ending_.end(), [process](const auto& s) { return s->process == process; });
    if (ended == ending_.end()) return;  // an open song's helper: its song has no mode now
    const std::string alias = (*ended)->alias;
    process->disconnect(this);
    process->deleteLater();
    ending_.erase(ended);
    // The song opened under this alias meanwhile may start now.
    const auto waiting = songs_.find(alias);
    if (waiting == songs_.end() || waiting->second->started) return;
    const bool another = std::any_of(ending_.begin(), ending_.end(), [&](const auto& e) {
        return e->alias == alias && e->started && !e->gone;
    });
    if (!another) Start(*waiting->second);
}

}  // namespace corvalen
