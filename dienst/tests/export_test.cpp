#include "als_fremder.h"
#include "befehle.h"
#include "heimverzeichnis.h"
#include "kontext.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace ghp;

namespace {

struct Fall {
    const char* name;
    const char* tagebuch;      ///< schritte.json, or nullptr for none
    const char* einstellungen; ///< einstellungen.json, or nullptr for none
    const char* csv;
    int tage;
};

// Names the row in test listings.
void PrintTo(const Fall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Exportieren : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("GHP_ATTRAPPE");
        kontext.verzeichnisse = {home.konfiguration(), home.cache(), home.daten(), dokumente()};
    }
    std::string dokumente() const { return home.pfad() + "/Documents"; }
    std::string datei() const { return dokumente() + "/gassenhupf-schritte.csv"; }
    Ergebnis<Json> exportieren() { return befehl_ausfuehren(kontext, "export", Json::object(), 0); }

    Heimverzeichnis home;
    Dienstkontext kontext;
};

class Export : public Exportieren, public ::testing::WithParamInterface<Fall> {};

const Fall faelle[] = {
    {"OhneTagebuch", nullptr, nullptr, "datum,schritte,meter\n", 0},
    {"LeeresTagebuch", R"({"version":2,"tage":{}})", nullptr, "datum,schritte,meter\n", 0},
    {"EinTag", R"({"version":2,"quelle":"hardware","tage":{"2026-03-01":2450}})", nullptr,
     "datum,schritte,meter\n2026-03-01,2450,1715.0\n", 1},
    {"TageDurcheinander", R"({"tage":{"2026-03-02":10,"2025-12-31":3,"2026-01-05":1}})", nullptr,
     "datum,schritte,meter\n2025-12-31,3,2.1\n2026-01-05,1,0.7\n2026-03-02,10,7.0\n", 3},
    {"ZahlenAlsTextUndObjekte",
     R"({"tage":{"2026-03-01":" 812 ","2026-03-02":{"schritte":"7"},"2026-03-03":{"schritte":812.5},)"
     R"("2026-03-04":0,"kein Datum":5,"2026-03-05":-3,"2026-03-06":"zwölf"}})",
     nullptr,
     "datum,schritte,meter\n2026-03-01,812,568.4\n2026-03-02,7,4.9\n2026-03-03,813,569.1\n", 3},
    {"SchrittlaengeWieBeimHochladen", R"({"tage":{"2026-03-01":1,"2026-03-02":1000001}})",
     R"({"schrittlaenge":0.75})",
     "datum,schritte,meter\n2026-03-01,1,0.8\n2026-03-02,1000001,750000.8\n", 2},
    {"SchrittlaengeAusserhalbGilt07", R"({"tage":{"2026-03-01":3}})", R"({"schrittlaenge":2.0})",
     "datum,schritte,meter\n2026-03-01,3,2.1\n", 1},
    {"SchrittlaengeGanzzahl", R"({"tage":{"2026-03-01":3}})", R"({"schrittlaenge":1})",
     "datum,schritte,meter\n2026-03-01,3,3.0\n", 1},
};

} // namespace

TEST_P(Export, SchreibtJedenTagAlsZeile) {
    const Fall& fall = GetParam();
    if (fall.tagebuch) home.schreiben(".local/share/gassenhupf/schritte.json", fall.tagebuch);
    if (fall.einstellungen)
        home.schreiben(".config/gassenhupf/einstellungen.json", fall.einstellungen);
    auto antwort = exportieren();
    ASSERT_TRUE(antwort.ok()) << antwort.fehler();
    EXPECT_EQ(json_text(*antwort), json_text(Json{{"datei", datei()}, {"tage", fall.tage}}));
    EXPECT_EQ(home.lesen("Documents/gassenhupf-schritte.csv"), fall.csv);
    struct stat info {};
    ASSERT_EQ(::stat(datei().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u & ~0022u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dokumente()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Tagebuecher, Export, ::testing::ValuesIn(faelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Exportieren, SchreibgeschuetzteDokumenteLassenAlteDateiStehen) {
    home.schreiben(".local/share/gassenhupf/schritte.json", R"({"tage":{"2026-03-01":5}})");
    home.schreiben("Documents/gassenhupf-schritte.csv", "alt\n");
    ::chmod(home.pfad().c_str(), 0755);
    ::chmod(dokumente().c_str(), 0555);
    std::string fehler = als_fremder([&] {
        auto antwort = exportieren();
        return antwort.ok() ? std::string("gespeichert") : antwort.fehler();
    });
    ::chmod(dokumente().c_str(), 0755);
    EXPECT_EQ(fehler, "Export nicht gespeichert: Permission denied (os error 13)");
    EXPECT_EQ(home.lesen("Documents/gassenhupf-schritte.csv"), "alt\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dokumente()), {}), 1);
}

/// Holds a lock on a file the way a writer at work does, for the life of the object.
class Gesperrt {
public:
    explicit Gesperrt(const std::string& pfad) : fd_(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC)) {
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0) << pfad;
    }
    ~Gesperrt() { ::close(fd_); }

private:
    int fd_;
};

// Exports killed while writing leave ".NAME.PID.N.neu" files in the user's Documents; the
// next export removes those nobody holds locked any more, and nothing else: not the file of
// a writer at work, whatever process number its name has, nor a folder or a link.
TEST_F(Exportieren, RaeumtResteAbgebrochenerExporteAuf) {
    pid_t kind = ::fork();
    if (kind == 0) ::_exit(0);
    ::waitpid(kind, nullptr, 0);
    const std::string tot = std::to_string(kind), lebt = std::to_string(::getppid());
    struct Rest {
        std::string name;
        bool bleibt;
    } reste[] = {
        {".gassenhupf-schritte.csv." + tot + ".3.neu", false},
        {".gassenhupf-schritte.csv." + lebt + ".0.neu", false},
        {".gassenhupf-schritte.csv." + tot + ".4.neu", true}, // held below
        {".gassenhupf-schritte.csv." + tot + ".neu", true},
        {".gassenhupf-schritte.csv.alt.neu", true},
        {".andere.csv." + tot + ".1.neu", true},
    };
    for (const Rest& rest : reste)
        home.schreiben("Documents/" + rest.name, "x");
    Gesperrt am_werk(dokumente() + "/" + reste[2].name);
    const std::string ordner = ".gassenhupf-schritte.csv." + tot + ".5.neu";
    const std::string verweis = ".gassenhupf-schritte.csv." + tot + ".6.neu";
    std::filesystem::create_directory(dokumente() + "/" + ordner);
    std::filesystem::create_symlink(reste[0].name, dokumente() + "/" + verweis);
    auto antwort = exportieren();
    ASSERT_TRUE(antwort.ok()) << antwort.fehler();
    for (const Rest& rest : reste)
        EXPECT_EQ(home.gibt_es("Documents/" + rest.name), rest.bleibt) << rest.name;
    EXPECT_TRUE(std::filesystem::is_directory(dokumente() + "/" + ordner));
    EXPECT_TRUE(std::filesystem::is_symlink(dokumente() + "/" + verweis));
}

/// Whether someone holds a lock on the file.
bool gesperrt(const std::string& pfad) {
    int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    bool belegt = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (fd >= 0) ::close(fd);
    return belegt;
}

/// Waits up to 20 s until the file is locked (or free); whether it came to that.
bool warten_bis(const std::string& pfad, bool belegt) {
    for (int i = 0; i < 1000; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(20)))
        if (gesperrt(pfad) == belegt) return true;
    return false;
}

// A second instance in a container exports at the same time: its process number means
// nothing here (no process has it), but it holds its file, which therefore stays. Once that
// writer is gone, the next export removes it.
TEST_F(Exportieren, LaufenderExportInAnderemPidNamensraumBleibt) {
    if (std::system("unshare --pid --fork true 2>/dev/null") != 0)
        GTEST_SKIP() << "kein eigener PID-Namensraum möglich";
    // The highest process number that no process has here; the writer there gets it.
    int pid = 0;
    std::ifstream("/proc/sys/kernel/pid_max") >> pid;
    while (--pid > 300 && !(::kill(pid, 0) != 0 && errno == ESRCH)) {
    }
    std::filesystem::create_directories(dokumente());
    std::string rest = dokumente() + "/.gassenhupf-schritte.csv." + std::to_string(pid) + ".0.neu";
    // flock(1) creates the file, locks it and keeps it locked while its command runs; "true"
    // keeps the shell from becoming the writer itself (as process 1 of the namespace).
    std::string befehl = "echo " + std::to_string(pid - 1) +
                         " > /proc/sys/kernel/ns_last_pid && sh -c 'exec flock "
                         "\"$0/.gassenhupf-schritte.csv.$$.0.neu\" sleep 60' \"$0\"; true";
    pid_t schreiber = ::fork();
    if (schreiber == 0) {
        ::execlp("unshare", "unshare", "--pid", "--fork", "--kill-child", "sh", "-c",
                 befehl.c_str(), dokumente().c_str(), nullptr);
        ::_exit(127);
    }
    ASSERT_TRUE(warten_bis(rest, true)) << rest;
    auto antwort = exportieren();
    ASSERT_TRUE(antwort.ok()) << antwort.fehler();
    EXPECT_TRUE(std::filesystem::exists(rest));
    ::kill(schreiber, SIGKILL); // unshare ignores SIGTERM while it waits
    ::waitpid(schreiber, nullptr, 0);
    ASSERT_TRUE(warten_bis(rest, false));
    ASSERT_TRUE(exportieren().ok());
    EXPECT_FALSE(std::filesystem::exists(rest));
}
