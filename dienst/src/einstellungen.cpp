#include "einstellungen.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ghp {

namespace {

std::atomic<unsigned long> temp_zaehler{0};
// One read-merge-write at a time within the process.
std::mutex einstellungssperre;
// Guarded by it: per settings file and member, the number of the write that set it last.
std::map<std::pair<std::string, std::string>, std::uint64_t> gesetzt_von;

constexpr std::string_view temp_ende = ".neu";

// atomar_schreiben's temporary file for a target: ".NAME.PID.N.neu" beside it.
std::string temp_name(const std::filesystem::path& ziel) {
    return "." + ziel.filename().string() + "." + std::to_string(::getpid()) + "." +
           std::to_string(temp_zaehler++) + std::string(temp_ende);
}

// Whether a file name is that of a temporary file for the target name.
bool ist_tempname(std::string_view datei, const std::string& name) {
    std::string anfang = "." + name + ".";
    if (datei.size() <= anfang.size() + temp_ende.size() ||
        datei.substr(0, anfang.size()) != anfang ||
        datei.substr(datei.size() - temp_ende.size()) != temp_ende)
        return false;
    const char* zeichen = datei.data() + anfang.size();
    const char* ende = datei.data() + datei.size() - temp_ende.size();
    unsigned long pid = 0, nummer = 0;
    auto [nach_pid, fehler] = std::from_chars(zeichen, ende, pid);
    if (fehler != std::errc() || nach_pid == ende || *nach_pid != '.') return false;
    auto [nach_nummer, fehler2] = std::from_chars(nach_pid + 1, ende, nummer);
    return fehler2 == std::errc() && nach_nummer == ende;
}

// Creates the temporary file and locks it until it is closed: the lock, not the process id in
// its name, tells tempreste_entfernen that its writer is still at work, also from another
// PID namespace. A file removed between its creation and the lock has no name any more, so
// the next name is tried. Where the file system has no locks, the file stays unlocked (and
// is then never taken for a remnant).
int temp_anlegen(const std::filesystem::path& ziel, mode_t rechte, std::string& temp) {
    for (;;) {
        temp = (ziel.parent_path() / temp_name(ziel)).string();
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, rechte);
        if (fd < 0) return fd;
        struct stat info {};
        if (::flock(fd, LOCK_EX) != 0 || (::fstat(fd, &info) == 0 && info.st_nlink > 0)) return fd;
        ::close(fd);
    }
}

// Removes a temporary file whose writer is gone: a regular file that nobody holds locked.
// The lock is kept until the name is gone, so a writer that has just created it sees that.
void verwaiste_entfernen(const std::filesystem::path& datei) {
    int fd = ::open(datei.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(datei.c_str());
    ::close(fd);
}

std::string einstellungsdatei(const std::string& verzeichnis) {
    return pfad(verzeichnis, "einstellungen.json");
}

Json vorgaben() {
    return Json{{"schrittlaenge", 0.7},
                {"zaehlen", true},
                {"beschleunigung", false},
                {"empfindlichkeit", 3u},
                {"hochladen", false}};
}

void uebernehmen(Json& ziel, const Json& quelle) {
    if (!quelle.is_object()) return;
    for (auto& [schluessel, wert] : quelle.items())
        ziel[schluessel] = wert;
}

// Request threads reach the lock in any order; a member that a later write has set already
// keeps the later value, so the file ends as if the writes had come one after the other.
void der_reihe_nach_uebernehmen(Json& ziel, const Json& aenderung, const std::string& datei,
                                std::uint64_t nummer) {
    if (!aenderung.is_object()) return;
    for (auto& [schluessel, wert] : aenderung.items()) {
        auto [eintrag, neu] = gesetzt_von.try_emplace({datei, schluessel}, nummer);
        if (!neu && eintrag->second > nummer) continue;
        eintrag->second = nummer;
        ziel[schluessel] = wert;
    }
}

Ergebnis<Nichts> verzeichnis_anlegen(const std::filesystem::path& ziel) {
    std::filesystem::path eltern = ziel.parent_path();
    if (eltern.empty()) return Nichts{};
    std::error_code fehler;
    std::filesystem::create_directories(eltern, fehler);
    if (fehler) return Fehler{systemfehler(fehler.value())};
    return Nichts{};
}

bool alles_schreiben(int fd, const std::string& bytes) {
    std::size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        geschrieben += static_cast<std::size_t>(n);
    }
    return true;
}

bool synchronisieren(int fd) {
    int r;
    do
        r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

} // namespace

std::string systemfehler(int nummer) {
    char puffer[256];
    const char* text = ::strerror_r(nummer, puffer, sizeof puffer);
    return std::string(text) + " (os error " + std::to_string(nummer) + ")";
}

std::string pfad(const std::string& basis, const std::string& teil) {
    return (std::filesystem::path(basis) / teil).string();
}

std::optional<std::string> datei_lesen(const std::string& pfad) {
    int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string inhalt;
    char block[65536];
    ssize_t n;
    while ((n = ::read(fd, block, sizeof block)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        inhalt.append(block, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (n < 0) return std::nullopt;
    return inhalt;
}

std::optional<Json> json_lesen(const std::string& pfad) {
    auto inhalt = datei_lesen(pfad);
    if (!inhalt) return std::nullopt;
    return json_parsen(*inhalt);
}

Ergebnis<Nichts> atomar_schreiben(const std::string& pfad, const std::string& bytes,
                                  mode_t rechte) {
    std::filesystem::path ziel(pfad);
    if (auto angelegt = verzeichnis_anlegen(ziel); !angelegt) return angelegt;
    std::string temp;
    int fd = temp_anlegen(ziel, rechte, temp);
    if (fd < 0) return Fehler{systemfehler(errno)};
    bool ok = alles_schreiben(fd, bytes) && synchronisieren(fd) &&
              ::rename(temp.c_str(), pfad.c_str()) == 0;
    int fehler = errno;
    ::close(fd);
    if (ok) return Nichts{};
    ::unlink(temp.c_str());
    return Fehler{systemfehler(fehler)};
}

void tempreste_entfernen(const std::string& pfad) {
    std::filesystem::path ziel(pfad);
    std::error_code fehler;
    std::filesystem::directory_iterator eintrag(ziel.parent_path(), fehler), ende;
    for (; !fehler && eintrag != ende; eintrag.increment(fehler))
        if (ist_tempname(eintrag->path().filename().string(), ziel.filename().string()))
            verwaiste_entfernen(eintrag->path());
}

Dateisperre::Dateisperre(const std::string& datei)
    : fd_(::open(datei.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    int r = fd_;
    while (fd_ >= 0 && (r = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (r < 0) grund_ = systemfehler(errno);
}

Dateisperre::~Dateisperre() {
    if (fd_ >= 0) ::close(fd_);
}

Ergebnis<Nichts> json_schreiben(const std::string& pfad, const Json& wert) {
    return atomar_schreiben(pfad, json_text(wert), 0644);
}

Json einstellungen_laden(const std::string& konfigurationsverzeichnis) {
    Json einstellungen = vorgaben();
    if (auto datei = json_lesen(einstellungsdatei(konfigurationsverzeichnis)))
        uebernehmen(einstellungen, *datei);
    return einstellungen;
}

Ergebnis<Json> einstellungen_setzen(const std::string& konfigurationsverzeichnis,
                                    const Json& aenderung, std::uint64_t nummer) {
    std::string datei = einstellungsdatei(konfigurationsverzeichnis);
    std::lock_guard<std::mutex> sperre(einstellungssperre);
    Json neu = Json::object();
    if (auto alt = json_lesen(datei)) uebernehmen(neu, *alt);
    der_reihe_nach_uebernehmen(neu, aenderung, datei, nummer);
    if (auto geschrieben = json_schreiben(datei, neu); !geschrieben)
        return Fehler{"Einstellungen nicht gespeichert: " + geschrieben.fehler()};
    return einstellungen_laden(konfigurationsverzeichnis);
}

} // namespace ghp
