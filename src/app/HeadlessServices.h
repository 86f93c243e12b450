// Services for running games without a window or a settings file: the deal
// search tool and the benchmarks. Dialogs return at once, nothing is stored,
// and no work runs in the background.
#pragma once

#include "Services.h"
#include "SettingsStore.h"

namespace corvalen {

class HeadlessServices final : public Services {
public:
    SettingsStore& Store() override { return store_; }
    std::string ProgramDirectory() override { return "."; }
    int ScreenWidthPixels() override { return 1024; }
    void MessageBox(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void ShowWinDialog(const std::string&) override {}
    void ShowDialog(Dialog) override {}
    std::optional<std::string> ChooseMusicFile(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void PlaySound(const std::string&) override {}
    std::string MusicCommand(const std::string&) override { return {}; }
    void Help(HelpCommand, int) override {}
    bool OpenUrl(const std::string&) override { return false; }
    void RunInBackground(std::function<void(const std::atomic<bool>&)>, std::function<void()>) override {}
    void CancelBackground() override {}
    void ShowGameWindow(Game&) override {}
    void CloseGameWindow(Game&) override {}
    void EndProgram() override {}

private:
    MemoryStore store_;
};

}  // namespace corvalen
