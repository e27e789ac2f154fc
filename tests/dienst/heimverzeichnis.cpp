#include "heimverzeichnis.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Keeps the logs a test leaves, for the check that scans them after all suites.
void protokolle_sammeln(const fs::path& heim) {
    std::error_code fehler;
    fs::create_directories(GHP_PROTOKOLLSAMMLUNG, fehler);
    for (auto it = fs::recursive_directory_iterator(heim, fehler);
         it != fs::recursive_directory_iterator(); it.increment(fehler)) {
        const fs::path& datei = it->path();
        if (!it->is_regular_file(fehler) ||
            (datei.extension() != ".log" && datei.filename() != ".dienst-stderr"))
            continue;
        std::string name = heim.filename().string() + "_" + fs::relative(datei, heim).string();
        std::replace(name.begin(), name.end(), '/', '_');
        fs::copy_file(datei, fs::path(GHP_PROTOKOLLSAMMLUNG) / name,
                      fs::copy_options::overwrite_existing, fehler);
    }
}

} // namespace

Heimverzeichnis::Heimverzeichnis() {
    std::string muster = (fs::temp_directory_path() / "ghp-heim-XXXXXX").string();
    if (!::mkdtemp(muster.data())) throw std::runtime_error("mkdtemp");
    pfad_ = muster;
}

Heimverzeichnis::~Heimverzeichnis() {
    std::error_code ignoriert;
    fs::permissions(pfad_, fs::perms::owner_all, fs::perm_options::add, ignoriert);
    protokolle_sammeln(pfad_);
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
