#include "dienst.h"

#include "befehle.h"
#include "einstellungen.h"
#include "konfiguration.h"
#include "netz.h"
#include "protokoll.h"
#include "schritte.h"
#include "text.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

namespace ghp {

namespace {

using Uhr = std::chrono::steady_clock;

constexpr auto ausklingzeit = std::chrono::seconds(45);
constexpr auto leerlaufzeit = std::chrono::seconds(60);

// The request threads. One that has answered its request waits a while for the next, so a
// request seldom pays for starting a thread. No request ever waits for a busy thread: a
// task is only handed over while more threads idle than tasks wait for them, otherwise a
// new thread starts, without limit.
class Fadenvorrat : public std::enable_shared_from_this<Fadenvorrat> {
public:
    /// Runs the task on an idle thread or a new one; std::system_error when none starts.
    void ausfuehren(std::function<void()> aufgabe) {
        std::unique_lock<std::mutex> sperre(sperre_);
        if (auftraege_.size() < wartende_) {
            auftraege_.push_back(std::move(aufgabe));
            signal_.notify_one();
            return;
        }
        sperre.unlock();
        std::thread(&Fadenvorrat::arbeiten, shared_from_this(), std::move(aufgabe)).detach();
    }

private:
    // Ends after leerlaufzeit without a task; none can be handed over to it then.
    void arbeiten(std::function<void()> aufgabe) {
        while (aufgabe) {
            aufgabe();
            aufgabe = nullptr;
            std::unique_lock<std::mutex> sperre(sperre_);
            ++wartende_;
            if (signal_.wait_for(sperre, leerlaufzeit, [this] { return !auftraege_.empty(); })) {
                aufgabe = std::move(auftraege_.front());
                auftraege_.pop_front();
            }
            --wartende_;
        }
    }

    std::mutex sperre_;
    std::condition_variable signal_;
    std::deque<std::function<void()>> auftraege_;
    std::size_t wartende_ = 0;
};

// State shared by the main thread and every request thread.
struct Dienstzustand {
    std::shared_ptr<Dienstkontext> kontext;
    std::mutex ausgabesperre;
    std::atomic<unsigned> laufende{0};
    std::shared_ptr<Fadenvorrat> faeden = std::make_shared<Fadenvorrat>();
};

struct Anfrage {
    std::string id;
    std::string befehl;
    std::string argument;
};

std::string heimverzeichnis() {
    const char* home = std::getenv("HOME");
    if (!home || !*home || !utf8_gueltig(home)) return "/home/user";
    return home;
}

std::shared_ptr<Dienstkontext> kontext_bauen() {
    auto kontext = std::make_shared<Dienstkontext>();
    kontext->verzeichnisse = verzeichnisse_bestimmen();
    kontext->agent = agent_einrichten();
    kontext->anmeldung.ersetzen(anmeldung_laden(kontext->verzeichnisse.konfiguration));
    return kontext;
}

void antworten(Dienstzustand& zustand, const std::string& id, bool ok,
               const std::string& nutzlast) {
    std::string zeile = id + (ok ? "\t1\t" : "\t0\t") + nutzlast + "\n";
    std::lock_guard<std::mutex> sperre(zustand.ausgabesperre);
    std::fwrite(zeile.data(), 1, zeile.size(), stdout);
    std::fflush(stdout);
}

void anfrage_bearbeiten(std::shared_ptr<Dienstzustand> zustand, Anfrage anfrage) {
    Json argument = json_parsen(anfrage.argument).value_or(Json());
    auto beginn = Uhr::now();
    Ergebnis<Json> ergebnis = befehl_ausfuehren(*zustand->kontext, anfrage.befehl, argument);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - beginn).count();
    std::string dauer = " in " + std::to_string(ms) + " ms";
    if (ergebnis) {
        protokollieren("ghp-dienst: " + anfrage.befehl + " ok" + dauer);
        antworten(*zustand, anfrage.id, true, json_text(ergebnis.wert()));
    } else {
        protokollieren("ghp-dienst: " + anfrage.befehl + " FEHLER" + dauer + ": " +
                       ergebnis.fehler());
        antworten(*zustand, anfrage.id, false, json_text(ergebnis.fehler()));
    }
    zustand->laufende--;
}

// Splits at the first two tabs; the argument keeps any further tabs.
std::optional<Anfrage> zerlegen(const std::string& zeile) {
    auto erster = zeile.find('\t');
    if (erster == std::string::npos) return std::nullopt;
    auto zweiter = zeile.find('\t', erster + 1);
    if (zweiter == std::string::npos) return std::nullopt;
    return Anfrage{zeile.substr(0, erster), zeile.substr(erster + 1, zweiter - erster - 1),
                   zeile.substr(zweiter + 1)};
}

void starten(const std::shared_ptr<Dienstzustand>& zustand, Anfrage anfrage) {
    zustand->laufende++;
    try {
        zustand->faeden->ausfuehren([zustand, anfrage = std::move(anfrage)]() mutable {
            anfrage_bearbeiten(zustand, std::move(anfrage));
        });
    } catch (const std::system_error& fehler) {
        protokollieren(std::string("ghp-dienst: kein Thread für die Anfrage: ") + fehler.what());
        std::fflush(stdout);
        std::_Exit(1);
    }
}

// Waits up to 45 s for requests still running.
void ausklingen(const Dienstzustand& zustand) {
    auto ende = Uhr::now() + ausklingzeit;
    while (zustand.laufende.load() != 0 && Uhr::now() < ende)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

int interaktiv(const Verzeichnisse& verzeichnisse) {
    protokoll_oeffnen(pfad(verzeichnisse.cache, "dienst.log"));
    auto zustand = std::make_shared<Dienstzustand>();
    zustand->kontext = kontext_bauen();
    protokollieren("ghp-dienst " GHP_VERSION ": bereit");
    std::ios::sync_with_stdio(false);
    std::string zeile;
    while (std::getline(std::cin, zeile)) {
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        if (!utf8_gueltig(zeile)) break;
        if (auto anfrage = zerlegen(zeile))
            starten(zustand, std::move(*anfrage));
        else
            protokollieren("ghp-dienst: unlesbare Anfrage: " + std::string(anfang(zeile, 80)));
    }
    ausklingen(*zustand);
    std::fflush(stdout);
    // Requests still running keep their threads; leave without tearing down what they use.
    std::_Exit(0);
}

int hochladelauf(const Verzeichnisse& verzeichnisse) {
    protokoll_oeffnen(pfad(verzeichnisse.cache, "sync.log"));
    auto kontext = kontext_bauen();
    auto ergebnis = schritte_hochladen(*kontext, Json(), true);
    if (!ergebnis) {
        protokollieren("sync: " + ergebnis.fehler());
        return 1;
    }
    std::string zeile = json_text(ergebnis.wert()) + "\n";
    std::fwrite(zeile.data(), 1, zeile.size(), stdout);
    return 0;
}

} // namespace

Verzeichnisse verzeichnisse_bestimmen() {
    std::string home = heimverzeichnis();
    return {pfad(home, ".config/gassenhupf"), pfad(home, ".cache/gassenhupf"),
            pfad(home, ".local/share/gassenhupf"), pfad(home, "Documents")};
}

int dienst_main(int argc, char** argv) {
    // A reader that went away must not end the service; the write just fails.
    std::signal(SIGPIPE, SIG_IGN);
    Verzeichnisse verzeichnisse = verzeichnisse_bestimmen();
    for (const std::string& v :
         {verzeichnisse.konfiguration, verzeichnisse.cache, verzeichnisse.daten}) {
        std::error_code ignoriert;
        std::filesystem::create_directories(v, ignoriert);
    }
    if (argc > 1 && std::string(argv[1]) == "sync") return hochladelauf(verzeichnisse);
    return interaktiv(verzeichnisse);
}

} // namespace ghp
