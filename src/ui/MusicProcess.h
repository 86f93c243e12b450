// The music command strings on helper processes (corvalen-music), one for
// each alias open: "open" starts one, "close" ends it, and the status query is
// answered at once from the mode the helper last reported. The GUI thread
// never waits for a helper: it starts, loads, reports and ends in the
// background, and one still there a second after "close" is killed. A new
// helper for an alias starts once the one closed before it has gone, so two
// never play at once.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QProcess;

namespace corvalen {

class MusicProcess final : public QObject {
public:
    // helper: the helper's path. soundfont: the soundfont setting, read at
    // each open (empty for the standard places).
    MusicProcess(QString helper, std::function<std::string()> soundfont);
    // Ends every helper, waiting at most about a second for each.
    ~MusicProcess() override;
    MusicProcess(const MusicProcess&) = delete;
    MusicProcess& operator=(const MusicProcess&) = delete;

    // Runs one command string and returns at once; the reply, empty on error:
    // for the status query, "not ready" until the helper has loaded the song,
    // then "playing" or "stopped", and nothing once the song could not be
    // loaded or the helper is gone.
    std::string Command(const std::string& command);

private:
    struct Song;

    void Start(Song& song);
    void Send(Song& song, const std::string& command);
    void ReadReports(Song& song);
    // A closed song's helper: told to quit (its input ends), then killed if it stays.
    void End(std::unique_ptr<Song> song);
    void Gone(QProcess* process);

    QString helper_;
    std::function<std::string()> soundfont_;
    std::map<std::string, std::unique_ptr<Song>, std::less<>> songs_;  // by alias
    std::vector<std::unique_ptr<Song>> ending_;
};

}  // namespace corvalen
