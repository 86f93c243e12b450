// The program's saves made a moment later, from the event loop: the file is
// written at the retry, the values read back from the store meanwhile, and a
// save's merge made against the file as it is then.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "FileStore.h"

namespace corvalen {
namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(SaveLater, WrittenAtTheRetryReadBackBefore) {
    char name[] = "/tmp/corvalen-later-XXXXXX";
    const std::string dir = ::mkdtemp(name);
    const std::string path = dir + "/Corvalen.ini";
    std::function<void()> retry;
    std::chrono::milliseconds asked{-1};
    {
        FileStore store(path);
        store.SetRetry([&](std::chrono::milliseconds pause) {
            asked = pause;
            retry = [&store] { store.Retry(); };
        });
        store.SetSaveLater(true);
        store.Write("Golf", "Total Games", "3");
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(store.Read("Golf", "Total Games", ""), "3");
        EXPECT_GE(asked.count(), 0);
        // Another copy writes meanwhile: a later save's merge sees its value,
        // and the earlier save of this copy made before it.
        {
            std::ofstream other(path);
            other << "[Golf]\nTotal Games=10\nHigh Score=40\n";
        }
        store.Update("Golf", [](const StoredSection& stored) {
            return StoreValues{{"Total Wins", stored.Read("High Score", "0") + "+1"}};
        });
        ASSERT_TRUE(retry);
        retry();
        EXPECT_NE(FileText(path).find("Total Wins=40+1"), std::string::npos) << FileText(path);
        EXPECT_NE(FileText(path).find("Total Games=3"), std::string::npos) << FileText(path);
        // Without save-later, at once.
        store.SetSaveLater(false);
        store.Write("Golf", "High Score", "52");
        EXPECT_NE(FileText(path).find("High Score=52"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace corvalen
