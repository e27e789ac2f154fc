#include "heimverzeichnis.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

Heimverzeichnis::Heimverzeichnis() {
    std::string muster = (fs::temp_directory_path() / "ghp-heim-XXXXXX").string();
    if (!::mkdtemp(muster.data())) throw std::runtime_error("mkdtemp");
    pfad_ = muster;
}

Heimverzeichnis::~Heimverzeichnis() {
    std::error_code ignoriert;
    fs::permissions(pfad_, fs::perms::owner_all, fs::perm_options::add, ignoriert);
    fs::remove_all(pfad_, ignoriert);
}

void Heimverzeichnis::schreiben(const std::string& relativ, const std::string& inhalt) const {
    fs::path ziel = fs::path(pfad_) / relativ;
    fs::create_directories(ziel.parent_path());
    std::ofstream(ziel, std::ios::binary) << inhalt;
}

std::string Heimverzeichnis::lesen(const std::string& relativ) const {
    std::ifstream datei(fs::path(pfad_) / relativ, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

bool Heimverzeichnis::gibt_es(const std::string& relativ) const {
    return fs::exists(fs::path(pfad_) / relativ);
}
