// Writes the win chime to the WAV file named on the command line.
// Usage: make_wav OUTPUT.WAV
#include <cstdio>
#include <fstream>

#include "WavChime.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.WAV\n", argc > 0 ? argv[0] : "make_wav");
        return 2;
    }
    const auto bytes = corvalen::chime::MakeChimeWav();
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
