#pragma once
// A scratch folder in memory for targets that read files, removed when the process ends.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

class Ordner {
public:
    Ordner() {
        std::string muster = std::filesystem::exists("/dev/shm") ? "/dev/shm/ghp-fuzz-XXXXXX"
                                                                 : "/tmp/ghp-fuzz-XXXXXX";
        pfad = ::mkdtemp(muster.data());
    }
    ~Ordner() { std::filesystem::remove_all(pfad); }
    std::string pfad;
};

inline const std::string& ordner() {
    static const Ordner ordner;
    return ordner.pfad;
}

inline void schreiben(const std::string& pfad, std::string_view inhalt) {
    std::ofstream(pfad, std::ios::binary | std::ios::trunc)
        .write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
}

} // namespace fuzz
