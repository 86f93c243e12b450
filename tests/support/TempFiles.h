// A folder of its own for a test's files, and a file's whole text.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace corvalen::testing {

// Removed with everything in it at the end, also what a test made unreadable.
struct TempDir {
    std::string path;
    explicit TempDir(const std::string& prefix = "corvalen") {
        std::string name = "/tmp/" + prefix + "-XXXXXX";
        path = ::mkdtemp(name.data());
    }
    ~TempDir() {
        namespace stdfs = std::filesystem;
        std::error_code ec;
        for (const auto& entry : stdfs::recursive_directory_iterator(path, ec))
            stdfs::permissions(entry.path(), stdfs::perms::owner_all, stdfs::perm_options::add, ec);
        stdfs::permissions(path, stdfs::perms::owner_all, stdfs::perm_options::add, ec);
        stdfs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

inline std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace corvalen::testing
