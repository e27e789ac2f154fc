// Faults from outside: a full disk under every file the programs write, a backend that
// breaks off, floods or loops, 1,000 requests at once, and SIGKILL while files are written.
#include "dienstprozess.h"
#include "heimverzeichnis.h"
#include "https_attrappe.h"
#include "schrittdienst.h"
#include "zeit.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sched.h>
#include <set>
#include <sys/mount.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace ghp;
using namespace ghp::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const std::string platte_voll = "No space left on device (os error 28)";

HttpsAttrappe& attrappe() {
    static HttpsAttrappe* a = [] {
        auto* neu = new HttpsAttrappe();
        neu->umgebung_setzen();
        return neu;
    }();
    return *a;
}

/// Every temporary file below a folder: the service's ".NAME.PID.N.neu", the daemon's ".neu".
std::vector<std::string> tempdateien(const std::string& ordner, const std::string& pid = "") {
    std::vector<std::string> gefunden;
    for (const auto& e : fs::recursive_directory_iterator(ordner)) {
        std::string name = e.path().filename().string();
        bool temp = name.size() > 4 && name.compare(name.size() - 4, 4, ".neu") == 0;
        if (temp && (pid.empty() || name.find("." + pid + ".") != std::string::npos))
            gefunden.push_back(e.path().string());
    }
    return gefunden;
}

std::string meldung(const Antwortzeile& antwort) {
    return antwort.ok ? "" : antwort.nutzlast.get<std::string>();
}

// A signed-in user with uploading on, today's steps in the journal, and a backend that
// holds what is sent.
void hochladen_vorbereiten(const Heimverzeichnis& home) {
    home.schreiben(".config/gassenhupf/einstellungen.json", R"({"hochladen":true})");
    home.schreiben(".config/gassenhupf/anmeldung.json",
                   R"({"ablauf":9999999999,"idToken":"t","refreshToken":"r"})");
    home.schreiben(".local/share/gassenhupf/schritte.json",
                   R"({"tage":{")" + heute_text() + R"(":1234}})");
    home.schreiben(".local/share/gassenhupf/sync.json", R"({"letzterAbgleich":"2000-01-01"})");
    attrappe().antworten(
        "GET", "/api/v1/user/health",
        Antwortplan::json(200, R"([{"date":")" + heute_text() + R"(","steps":1234}])"));
    attrappe().antworten("GET", "/api/v1/user/health", Antwortplan::json(200, "[]"), 1);
    attrappe().antworten("POST", "/api/v1/user/health", Antwortplan::json(204, ""));
}

// --- Full disk -----------------------------------------------------------------------------

/// A 1 MiB tmpfs mounted over the home folder for one test.
class KleinePlatte {
public:
    explicit KleinePlatte(const std::string& ordner) : ordner_(ordner) {
        if (::mount("tmpfs", ordner.c_str(), "tmpfs", 0, "size=1m") != 0)
            fehler_ = std::strerror(errno);
    }
    ~KleinePlatte() {
        if (fehler_.empty()) ::umount2(ordner_.c_str(), MNT_DETACH);
    }
    const std::string& fehler() const { return fehler_; }

    /// Takes the remaining space with one file, so the next write that needs a block fails.
    void fuellen() const {
        int fd = ::open((ordner_ + "/fueller").c_str(), O_WRONLY | O_CREAT, 0600);
        std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }

private:
    std::string ordner_;
    std::string fehler_;
};

/// Everything the daemon writes to standard error while it lives.
class Fehlerausgabe {
public:
    Fehlerausgabe() : datei_(fs::temp_directory_path() / "ghp-fehlerausgabe.txt") {
        std::fflush(stderr);
        alt_ = ::dup(2);
        int fd = ::open(datei_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~Fehlerausgabe() { zurueck(); }
    std::string text() {
        zurueck();
        std::ifstream datei(datei_);
        return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
    }

private:
    void zurueck() {
        if (alt_ < 0) return;
        ::dup2(alt_, 2);
        ::close(alt_);
        alt_ = -1;
    }
    std::string datei_;
    int alt_ = -1;
};

struct Plattenfall {
    std::string name;
    /// The file that must stay as it was, relative to the home folder; empty: none.
    std::string datei;
    /// Before the disk fills: the old state.
    std::function<void(const Heimverzeichnis&)> vorbereiten;
    /// On the full disk: the write, returning the message it gave.
    std::function<std::string(const Heimverzeichnis&)> ausloesen;
    std::string meldung;
};

void PrintTo(const Plattenfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class VollePlatte : public ::testing::TestWithParam<Plattenfall> {};

TEST_P(VollePlatte, AlteDateiBleibtUndDieMeldungNenntDenGrund) {
    const Plattenfall& fall = GetParam();
    Heimverzeichnis home;
    KleinePlatte platte(home.pfad());
    if (!platte.fehler().empty()) GTEST_SKIP() << "kein tmpfs einhängbar: " << platte.fehler();
    attrappe().zuruecksetzen();
    fall.vorbereiten(home);
    std::string vorher = fall.datei.empty() ? "" : home.lesen(fall.datei);
    platte.fuellen();

    EXPECT_EQ(fall.ausloesen(home), fall.meldung);
    if (!fall.datei.empty()) {
        EXPECT_EQ(home.lesen(fall.datei), vorher);
    }
    EXPECT_EQ(tempdateien(home.pfad()), std::vector<std::string>{});
}

std::string einstellungen_setzen(const Heimverzeichnis& home, const std::string& argument) {
    Dienstprozess dienst(home.pfad());
    return meldung(dienst.rufen("einstellungen_setzen", argument));
}

INSTANTIATE_TEST_SUITE_P(
    Fehler, VollePlatte,
    ::testing::Values(
        Plattenfall{"Einstellungen", ".config/gassenhupf/einstellungen.json",
                    [](const Heimverzeichnis& home) {
                        EXPECT_EQ(einstellungen_setzen(home, R"({"zaehlen":false})"), "");
                    },
                    [](const Heimverzeichnis& home) {
                        return einstellungen_setzen(home, R"({"gross":")" +
                                                              std::string(20000, 'x') + R"("})");
                    },
                    "Einstellungen nicht gespeichert: " + platte_voll},
        Plattenfall{"Bild", "",
                    [](const Heimverzeichnis& home) {
                        fs::create_directories(home.cache() + "/bilder");
                        Antwortplan png =
                            Antwortplan::json(200, "\x89PNG" + std::string(20000, 'p'));
                        attrappe().antworten("GET", "/bild.png", png);
                    },
                    [](const Heimverzeichnis& home) {
                        Dienstprozess dienst(home.pfad());
                        auto antwort = dienst.rufen(
                            "bild", json_text(Json{{"url", attrappe().basis() + "/bild.png"}}));
                        EXPECT_TRUE(fs::is_empty(home.cache() + "/bilder"));
                        return meldung(antwort);
                    },
                    "Bild nicht gespeichert: " + platte_voll},
        // A failed write of the upload state is ignored by design: the run itself succeeds.
        Plattenfall{"Hochladestand", ".local/share/gassenhupf/sync.json", hochladen_vorbereiten,
                    [](const Heimverzeichnis& home) {
                        Dienstprozess lauf(home.pfad(), {"sync"});
                        EXPECT_EQ(lauf.warten(), 0) << lauf.fehlerausgabe();
                        EXPECT_EQ(attrappe().anfragen().size(), 3u);
                        return std::string();
                    },
                    ""},
        Plattenfall{"Tagebuch", ".local/share/gassenhupf/schritte.json",
                    [](const Heimverzeichnis& home) {
                        home.schreiben(".local/share/gassenhupf/schritte.json",
                                       R"({"version":2,"tage":{}})");
                    },
                    [](const Heimverzeichnis& home) {
                        ::setenv("HOME", home.pfad().c_str(), 1);
                        int argc = 1;
                        char name[] = "fehler_test";
                        char* argv[] = {name, nullptr};
                        QCoreApplication app(argc, argv);
                        Fehlerausgabe ausgabe;
                        Schrittdienst dienst{Schrittdienst::Vorgaben()};
                        dienst.schritte(500);
                        dienst.Aktualisieren();
                        return ausgabe.text();
                    },
                    "ghp-schritte: schritte.json nicht geschrieben\n"}),
    [](const auto& info) { return info.param.name; });

// --- Backend faults through the service -----------------------------------------------------

struct Backendfall {
    std::string name;
    Antwortplan plan;
    /// The beginning of the message.
    std::string meldung;
};

void PrintTo(const Backendfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Backendausfall : public ::testing::TestWithParam<Backendfall> {};

Antwortplan abgebrochen() {
    Antwortplan plan = Antwortplan::json(200, std::string(100000, ' ') + "{}");
    plan.abbruch_nach = 5000;
    return plan;
}

Antwortplan riesig() {
    Antwortplan plan = Antwortplan::json(200, "");
    plan.groesse = 20u << 20;
    return plan;
}

// The slow answer is covered by Backend.LangsameAnfragenWerdenSpaeterBeantwortet.
TEST_P(Backendausfall, WirdMeldungUndDerDienstArbeitetWeiter) {
    const Backendfall& fall = GetParam();
    Heimverzeichnis home;
    home.schreiben(".config/gassenhupf/anmeldung.json",
                   R"({"ablauf":9999999999,"idToken":"t","refreshToken":"r"})");
    attrappe().zuruecksetzen();
    attrappe().antworten("GET", "/api/v1/user", fall.plan);
    Dienstprozess dienst(home.pfad());
    std::string text = meldung(dienst.rufen("nutzer"));
    EXPECT_EQ(text.rfind(fall.meldung, 0), 0u) << text.substr(0, 200);
    EXPECT_TRUE(dienst.rufen("status").ok);
    dienst.schliessen();
    EXPECT_EQ(dienst.warten(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fehler, Backendausfall,
    ::testing::Values(Backendfall{"Abbruch_mitten_im_Koerper", abgebrochen(),
                                  "Antwort abgebrochen: "},
                      Backendfall{"Zwanzig_MiB", riesig(), "Unerwartete Antwort vom Server ("},
                      Backendfall{"Umleitungsschleife", Antwortplan::umleitung("/api/v1/user"),
                                  "Netzwerkfehler: Maximum (5) redirects followed"}),
    [](const auto& info) { return info.param.name; });

// --- A flood of requests ---------------------------------------------------------------------

TEST(Flut, TausendAnfragenZugleichBekommenJeEineAntwort) {
    constexpr int anzahl = 1000;
    const char* befehle[] = {"status", "einstellungen", "lokal", "nutzer"};
    Heimverzeichnis home;
    home.schreiben(".config/gassenhupf/anmeldung.json",
                   R"({"ablauf":9999999999,"idToken":"t","refreshToken":"r"})");
    attrappe().zuruecksetzen();
    attrappe().antworten("GET", "/api/v1/user", Antwortplan::json(200, R"({"username":"g"})"));
    Dienstprozess dienst(home.pfad());
    std::string zeilen;
    for (int i = 0; i < anzahl; ++i)
        zeilen += std::to_string(i) + "\t" + befehle[i % 4] + "\t{}\n";
    dienst.senden(zeilen);
    dienst.schliessen();
    std::set<std::string> ids;
    while (auto antwort = dienst.antwort(60s)) {
        EXPECT_TRUE(antwort->ok) << antwort->roh;
        EXPECT_TRUE(ids.insert(antwort->id).second) << "doppelt: " << antwort->id;
    }
    EXPECT_EQ(dienst.warten(), 0);
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(anzahl));
    EXPECT_EQ(attrappe().anfragen().size(), static_cast<std::size_t>(anzahl / 4));
}

// The soft limit of the address space for the processes this test starts from now on; the
// old one returns at the end of the scope.
class Adressraum {
public:
    explicit Adressraum(rlim_t bytes) {
        ::getrlimit(RLIMIT_AS, &alt_);
        rlimit neu = alt_;
        neu.rlim_cur = bytes;
        ::setrlimit(RLIMIT_AS, &neu);
    }
    ~Adressraum() { ::setrlimit(RLIMIT_AS, &alt_); }

private:
    rlimit alt_{};
};

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define GHP_MIT_SANITIZER 1
#endif
#endif
#ifndef GHP_MIT_SANITIZER
#define GHP_MIT_SANITIZER 0
#endif

/// Sends that many settings writes at once, ends the input and collects the replies.
std::vector<Antwortzeile> einstellungen_flut(Dienstprozess& dienst, int anzahl) {
    std::string zeilen;
    for (int i = 0; i < anzahl; ++i)
        zeilen += std::to_string(i) + "\teinstellungen_setzen\t{\"k\":" + std::to_string(i) + "}\n";
    dienst.senden(zeilen);
    dienst.schliessen();
    std::vector<Antwortzeile> antworten;
    while (auto antwort = dienst.antwort(60s))
        antworten.push_back(*antwort);
    return antworten;
}

/// The ids of the replies, each once.
std::set<std::string> ids(const std::vector<Antwortzeile>& antworten) {
    std::set<std::string> menge;
    for (const auto& antwort : antworten)
        menge.insert(antwort.id);
    return menge;
}

/// Runs starten on a thread of its own in a mount namespace of its own, where
/// /sys/devices/system/cpu/online names that many cores: the processes it starts see that
/// count (glibc's malloc sizes its arena limit by the count there). Empty, or the reason why
/// no such namespace could be made.
std::string mit_kernen(int kerne, const Heimverzeichnis& home,
                       const std::function<void()>& starten) {
    std::string online = home.pfad() + "/online";
    std::ofstream(online) << "0-" << kerne - 1 << "\n";
    std::string fehler;
    std::thread([&] {
        // Private first, so the mount below does not spread back to the namespace we left.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(online.c_str(), "/sys/devices/system/cpu/online", nullptr, MS_BIND, nullptr) !=
                0)
            fehler = std::strerror(errno);
        else
            starten();
    }).join();
    return fehler;
}

class Kernzahl : public ::testing::TestWithParam<int> {};

// Settings writes queue at the settings lock while each holds a thread of its own: many
// hundreds at once. A 32-bit phone process has 3 GiB of address space; a 32-bit build has
// that limit of its own, a 64-bit one gets it (not under the sanitizers, whose shadow
// memory needs far more and whose malloc has no arenas). With one malloc arena for each
// thread up to eight per core, 64 MiB each, the address space grew with the core count;
// each case sets the count the service sees, the phones' eight and a large machine's 64.
TEST_P(Kernzahl, TausendEinstellungenImAdressraumEinesTelefons) {
    constexpr int anzahl = 1000;
    Heimverzeichnis home;
    std::optional<Dienstprozess> dienst;
    std::string fehler = mit_kernen(GetParam(), home, [&] {
        std::optional<Adressraum> grenze;
        if (sizeof(void*) == 8 && !GHP_MIT_SANITIZER) grenze.emplace(rlim_t(3) << 30);
        dienst.emplace(home.pfad());
    });
    if (!fehler.empty()) GTEST_SKIP() << "kein eigener Mount-Namensraum: " << fehler;
    auto antworten = einstellungen_flut(*dienst, anzahl);
    for (const auto& antwort : antworten)
        EXPECT_TRUE(antwort.ok) << antwort.roh;
    EXPECT_EQ(dienst->warten(), 0) << dienst->fehlerausgabe().substr(0, 2000);
    EXPECT_EQ(ids(antworten).size(), static_cast<std::size_t>(anzahl));
}

INSTANTIATE_TEST_SUITE_P(Flut, Kernzahl, ::testing::Values(2, 8, 64),
                         [](const auto& info) { return std::to_string(info.param) + "_Kerne"; });

/// The address space a process uses now, in bytes (VmSize).
rlim_t adressraum_von(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.rfind("VmSize:", 0) == 0) return std::stoull(zeile.substr(7)) * 1024;
    return 0;
}

/// Whether the process runs under an emulator: the kernel's binfmt_misc starts qemu-user
/// for a foreign program, and the process's program is then the emulator. (qemu answers for
/// /proc/self/exe itself, so this asks for another process.)
bool emuliert(pid_t pid) {
    std::error_code fehler;
    auto programm = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", fehler);
    return programm.filename().string().rfind("qemu-", 0) == 0;
}

struct Engpass {
    std::string name;
    /// The address space the service gets beyond what it uses.
    rlim_t spielraum;
    int anzahl;
};

void PrintTo(const Engpass& fall, std::ostream* aus) {
    *aus << fall.name;
}

class KnapperAdressraum : public ::testing::TestWithParam<Engpass> {};

// When no thread or no memory can be had, that request is refused and every other one
// answered; the service goes on. Here the running service's address space is cut to what it
// uses plus about three request threads' stacks, or plus some tens of MiB, where allocations
// of the threads that do start fail too.
TEST_P(KnapperAdressraum, EineAbsageUndDieAnderenAntworten) {
    if (GHP_MIT_SANITIZER) GTEST_SKIP() << "the sanitizers need address space of their own";
    const Engpass& fall = GetParam();
    Heimverzeichnis home;
    Dienstprozess dienst(home.pfad());
    // The emulator's own threads and code cache would hit the limit, not the service's.
    if (emuliert(dienst.pid())) GTEST_SKIP() << "qemu needs address space of its own";
    ASSERT_TRUE(dienst.rufen("status").ok);
    rlimit grenze{adressraum_von(dienst.pid()) + fall.spielraum, RLIM_INFINITY};
    ASSERT_EQ(::prlimit(dienst.pid(), RLIMIT_AS, &grenze, nullptr), 0) << std::strerror(errno);
    auto antworten = einstellungen_flut(dienst, fall.anzahl);
    int abgesagt = 0;
    for (const auto& antwort : antworten) {
        if (antwort.ok) continue;
        ++abgesagt;
        EXPECT_TRUE(antwort.nutzlast == "Zu viele Anfragen zugleich – bitte kurz warten." ||
                    antwort.nutzlast == "Zu wenig Speicher für diese Anfrage – bitte kurz warten.")
            << antwort.roh;
    }
    EXPECT_EQ(dienst.warten(), 0);
    EXPECT_EQ(ids(antworten).size(), static_cast<std::size_t>(fall.anzahl));
    EXPECT_GT(abgesagt, 0);
    EXPECT_LT(abgesagt, fall.anzahl);
    EXPECT_NE(dienst.fehlerausgabe().find("ghp-dienst: kein Thread für einstellungen_setzen: "),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Flut, KnapperAdressraum,
                         ::testing::Values(Engpass{"Drei_Stapel", rlim_t(3) << 19, 200},
                                           Engpass{"64_MiB", rlim_t(64) << 20, 1000},
                                           Engpass{"192_MiB", rlim_t(192) << 20, 1000}),
                         [](const auto& info) { return info.param.name; });

// A request whose work finds no memory is refused; the service answers the next one and ends
// as it should. The running service's address space is cut to what it uses plus 12 MiB; the
// argument, a thousand arrays of 1,300 empty objects, is 3.7 MiB of text and over 100 MiB
// once parsed (more than the limit and the 64 MiB an arena holds in reserve together). The
// arrays are small because the JSON library's destructor allocates room for all elements.
TEST(Flut, OhneSpeicherEineAbsageUndDerDienstArbeitetWeiter) {
    if (GHP_MIT_SANITIZER) GTEST_SKIP() << "the sanitizers need address space of their own";
    Heimverzeichnis home;
    Dienstprozess dienst(home.pfad());
    if (emuliert(dienst.pid())) GTEST_SKIP() << "qemu needs address space of its own";
    ASSERT_TRUE(dienst.rufen("status").ok);
    rlimit grenze{adressraum_von(dienst.pid()) + (rlim_t(12) << 20), RLIM_INFINITY};
    ASSERT_EQ(::prlimit(dienst.pid(), RLIMIT_AS, &grenze, nullptr), 0) << std::strerror(errno);
    std::string gruppe = "[{}";
    for (int i = 1; i < 1300; ++i)
        gruppe += ",{}";
    gruppe += "]";
    std::string argument = "{\"z\":[" + gruppe;
    for (int i = 1; i < 1000; ++i)
        argument += "," + gruppe;
    Antwortzeile antwort = dienst.rufen("status", argument + "]}");
    EXPECT_FALSE(antwort.ok);
    EXPECT_EQ(antwort.nutzlast, "Zu wenig Speicher für diese Anfrage – bitte kurz warten.");
    EXPECT_TRUE(dienst.rufen("status").ok);
    dienst.schliessen();
    EXPECT_EQ(dienst.warten(), 0);
    EXPECT_NE(dienst.fehlerausgabe().find("ghp-dienst: kein Speicher für status\n"),
              std::string::npos);
}

// --- SIGKILL while writing -------------------------------------------------------------------

/// After each kill: every JSON file the service writes is absent or one whole JSON value.
void ganz_oder_fehlend(const Heimverzeichnis& home, int runde) {
    for (const char* datei :
         {".config/gassenhupf/einstellungen.json", ".config/gassenhupf/anmeldung.json",
          ".local/share/gassenhupf/sync.json"}) {
        if (!home.gibt_es(datei)) continue;
        EXPECT_TRUE(json_parsen(home.lesen(datei))) << datei << " nach Runde " << runde;
    }
}

/// Runs one service to its end; it must leave no temporary file of its own.
void ohne_reste(const Heimverzeichnis& home, Dienstprozess& lauf) {
    std::string pid = std::to_string(lauf.pid());
    lauf.schliessen();
    EXPECT_EQ(lauf.warten(), 0) << lauf.fehlerausgabe();
    EXPECT_EQ(tempdateien(home.pfad(), pid), std::vector<std::string>{});
}

void abschiessen(Dienstprozess& dienst, std::mt19937& zufall, int hoechstens_ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(zufall() % hoechstens_ms));
    ::kill(dienst.pid(), SIGKILL);
    dienst.warten();
}

TEST(Abschuss, HundertMalWaehrendEinstellungenSetzen) {
    Heimverzeichnis home;
    std::mt19937 zufall(8);
    for (int runde = 0; runde < 100; ++runde) {
        Dienstprozess dienst(home.pfad());
        for (int i = 0; i < 20; ++i)
            dienst.anfrage(std::to_string(i), "einstellungen_setzen",
                           R"({"runde":)" + std::to_string(runde) + R"(,"text":")" +
                               std::string(4000 + i, 'x') + R"("})");
        abschiessen(dienst, zufall, 40);
        ganz_oder_fehlend(home, runde);
    }
    Dienstprozess letzter(home.pfad());
    EXPECT_TRUE(letzter.rufen("einstellungen_setzen", R"({"runde":100})").ok);
    ohne_reste(home, letzter);
    EXPECT_EQ(json_parsen(home.lesen(".config/gassenhupf/einstellungen.json"))->value("runde", 0),
              100);
}

TEST(Abschuss, HundertMalWaehrendDesHochladens) {
    Heimverzeichnis home;
    attrappe().zuruecksetzen();
    hochladen_vorbereiten(home);
    std::mt19937 zufall(9);
    for (int runde = 0; runde < 100; ++runde) {
        Dienstprozess lauf(home.pfad(), {"sync"});
        abschiessen(lauf, zufall, 150);
        ganz_oder_fehlend(home, runde);
    }
    Dienstprozess letzter(home.pfad(), {"sync"});
    ohne_reste(home, letzter);
    EXPECT_TRUE(json_parsen(home.lesen(".local/share/gassenhupf/sync.json")));
}

} // namespace
