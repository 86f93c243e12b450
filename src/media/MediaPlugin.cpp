// The entry point of the media library: the win sound and the music together.
#include "MediaBackend.h"
#include "MusicBackend.h"
#include "SoundPlayer.h"

namespace corvalen {
namespace {

class Media final : public MediaBackend {
public:
    explicit Media(std::string soundfont) : music_(std::move(soundfont)) {}
    void PlaySound(const std::string& path) override { sound_.Play(path); }
    std::string MusicCommand(const std::string& command) override { return music_.Command(command); }

private:
    SoundPlayer sound_;
    MusicBackend music_;
};

}  // namespace
}  // namespace corvalen

extern "C" __attribute__((visibility("default"))) corvalen::MediaBackend* corvalen_create_media(const char* soundfont) {
    return new corvalen::Media(soundfont ? soundfont : "");
}
