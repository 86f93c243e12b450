// The entry point of the media library: the win sound.
#include "MediaBackend.h"
#include "SoundPlayer.h"

namespace corvalen {
namespace {

class Media final : public MediaBackend {
public:
    void PlaySound(const std::string& path) override { sound_.Play(path); }

private:
    SoundPlayer sound_;
};

}  // namespace
}  // namespace corvalen

extern "C" __attribute__((visibility("default"))) corvalen::MediaBackend* corvalen_create_media() {
    return new corvalen::Media();
}
