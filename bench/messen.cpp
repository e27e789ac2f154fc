#include "messen.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

Prozesslauf prozess_messen(const std::vector<std::string>& argumente, const std::string& eingabe,
                           const std::string& ausgabe) {
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 0, eingabe.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, 1, ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : argumente)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto anfang = std::chrono::steady_clock::now();
    pid_t pid = -1;
    int fehler = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (fehler != 0) throw std::runtime_error("kann " + argumente[0] + " nicht starten");
    int status = 0;
    rusage nutzung{};
    ::wait4(pid, &status, 0, &nutzung);
    return {seit(anfang), nutzung.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

namespace {

long status_feld(const std::string& datei, const char* feld) {
    std::ifstream status(datei);
    std::string name = std::string(feld) + ":";
    for (std::string zeile; std::getline(status, zeile);)
        if (zeile.rfind(name, 0) == 0) return std::stol(zeile.substr(name.size()));
    return -1;
}

} // namespace

long proc_status(pid_t pid, const char* feld) {
    return status_feld("/proc/" + std::to_string(pid) + "/status", feld);
}

long proc_status_threads(pid_t pid, const char* feld) {
    long summe = 0;
    std::error_code fehler;
    for (const auto& thread :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", fehler))
        summe += std::max(0L, status_feld(thread.path().string() + "/status", feld));
    return summe;
}

double median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte.empty() ? 0 : werte[werte.size() / 2];
}

double seit(std::chrono::steady_clock::time_point anfang) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
}

void zeile(const std::string& name, double wert, const std::string& ziel,
           const std::string& zusatz) {
    std::ostringstream text;
    text.precision(2);
    text << std::fixed << name << ": " << wert;
    if (!zusatz.empty() || !ziel.empty()) text << " (";
    text << zusatz;
    if (!zusatz.empty() && !ziel.empty()) text << "; ";
    if (!ziel.empty()) text << "goal " << ziel;
    if (!zusatz.empty() || !ziel.empty()) text << ")";
    std::printf("%s\n", text.str().c_str());
    std::fflush(stdout);
}

} // namespace bench
