#include "dienstprozess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Uhr = std::chrono::steady_clock;

std::vector<std::string> umgebung_bauen(const std::string& home,
                                        const std::map<std::string, std::string>& extra) {
    std::map<std::string, std::string> alle;
    for (char** e = environ; *e; ++e) {
        std::string eintrag = *e;
        auto gleich = eintrag.find('=');
        alle[eintrag.substr(0, gleich)] = eintrag.substr(gleich + 1);
    }
    alle.erase("GHP_ATTRAPPE");
    alle["HOME"] = home;
    for (const auto& [name, wert] : extra)
        alle[name] = wert;
    std::vector<std::string> liste;
    for (const auto& [name, wert] : alle)
        liste.push_back(name + "=" + wert);
    return liste;
}

std::vector<char*> zeiger(std::vector<std::string>& texte) {
    std::vector<char*> liste;
    for (auto& t : texte)
        liste.push_back(t.data());
    liste.push_back(nullptr);
    return liste;
}

int restzeit(Uhr::time_point ende) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(ende - Uhr::now()).count();
    return ms < 0 ? 0 : static_cast<int>(ms);
}

} // namespace

Dienstprozess::Dienstprozess(const std::string& home, std::vector<std::string> argumente,
                             std::map<std::string, std::string> umgebung) {
    const char* programm = std::getenv("GHP_DIENST_PROGRAMM");
    if (!programm) throw std::runtime_error("GHP_DIENST_PROGRAMM ist nicht gesetzt");
    fehlerdatei_ = home + "/.dienst-stderr";
    int ein[2], aus[2];
    if (::pipe2(ein, O_CLOEXEC) != 0 || ::pipe2(aus, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, ein[0], 0);
    posix_spawn_file_actions_adddup2(&aktionen, aus[1], 1);
    posix_spawn_file_actions_addopen(&aktionen, 2, fehlerdatei_.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<std::string> argv_texte{programm};
    argv_texte.insert(argv_texte.end(), argumente.begin(), argumente.end());
    std::vector<std::string> env_texte = umgebung_bauen(home, umgebung);
    auto argv = zeiger(argv_texte);
    auto envp = zeiger(env_texte);
    int fehler = posix_spawn(&pid_, programm, &aktionen, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(ein[0]);
    ::close(aus[1]);
    if (fehler != 0) throw std::runtime_error("posix_spawn");
    eingabe_ = ein[1];
    ausgabe_ = aus[0];
    std::signal(SIGPIPE, SIG_IGN);
}

Dienstprozess::~Dienstprozess() {
    schliessen();
    if (pid_ > 0 && warten(std::chrono::seconds(2)) == -1) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (ausgabe_ >= 0) ::close(ausgabe_);
}

void Dienstprozess::senden(const std::string& bytes) {
    std::size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        ssize_t n = ::write(eingabe_, bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        geschrieben += static_cast<std::size_t>(n);
    }
}

void Dienstprozess::anfrage(const std::string& id, const std::string& befehl,
                            const std::string& argument) {
    senden(id + "\t" + befehl + "\t" + argument + "\n");
}

void Dienstprozess::schliessen() {
    if (eingabe_ >= 0) ::close(eingabe_);
    eingabe_ = -1;
}

std::optional<std::string> Dienstprozess::zeile(std::chrono::milliseconds frist) {
    auto ende = Uhr::now() + frist;
    for (;;) {
        auto lf = puffer_.find('\n');
        if (lf != std::string::npos) {
            std::string zeile = puffer_.substr(0, lf);
            puffer_.erase(0, lf + 1);
            return zeile;
        }
        pollfd p{ausgabe_, POLLIN, 0};
        if (::poll(&p, 1, restzeit(ende)) <= 0) return std::nullopt;
        char block[65536];
        ssize_t n = ::read(ausgabe_, block, sizeof block);
        if (n <= 0) return std::nullopt;
        puffer_.append(block, static_cast<std::size_t>(n));
    }
}

std::optional<Antwortzeile> Dienstprozess::antwort(std::chrono::milliseconds frist) {
    auto z = zeile(frist);
    if (!z) return std::nullopt;
    return antwort_zerlegen(*z);
}

Antwortzeile Dienstprozess::rufen(const std::string& befehl, const std::string& argument) {
    std::string id = std::to_string(++naechste_id_);
    anfrage(id, befehl, argument);
    auto a = antwort(std::chrono::seconds(60));
    if (!a || a->id != id) throw std::runtime_error("keine Antwort auf " + befehl);
    return *a;
}

int Dienstprozess::warten(std::chrono::milliseconds frist) {
    auto ende = Uhr::now() + frist;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (Uhr::now() >= ende) return -1;
        ::usleep(10000);
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Dienstprozess::fehlerausgabe() const {
    std::ifstream datei(fehlerdatei_, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

std::optional<Antwortzeile> antwort_zerlegen(const std::string& zeile) {
    auto erster = zeile.find('\t');
    auto zweiter = erster == std::string::npos ? erster : zeile.find('\t', erster + 1);
    if (zweiter == std::string::npos) return std::nullopt;
    auto nutzlast = ghp::json_parsen(std::string_view(zeile).substr(zweiter + 1));
    if (!nutzlast) return std::nullopt;
    return Antwortzeile{zeile.substr(0, erster),
                        zeile.substr(erster + 1, zweiter - erster - 1) == "1", *nutzlast, zeile};
}
