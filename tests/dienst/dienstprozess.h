#pragma once
// The real ghp-dienst (GHP_DIENST_PROGRAMM) as a child process with its own home directory.

#include "json.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct Antwortzeile {
    std::string id;
    bool ok = false;
    ghp::Json nutzlast;
    std::string roh; ///< the whole line without its line feed
};

class Dienstprozess {
public:
    /// Starts the service with HOME set to home; GHP_ATTRAPPE is removed from its
    /// environment unless umgebung sets it.
    Dienstprozess(const std::string& home, std::vector<std::string> argumente = {},
                  std::map<std::string, std::string> umgebung = {});
    ~Dienstprozess();
    Dienstprozess(const Dienstprozess&) = delete;
    Dienstprozess& operator=(const Dienstprozess&) = delete;

    /// Writes bytes to the service's standard input as they are.
    void senden(const std::string& bytes);
    /// Sends one request line: id, tab, command, tab, argument, line feed.
    void anfrage(const std::string& id, const std::string& befehl,
                 const std::string& argument = "{}");
    /// Closes standard input (end of input for the service).
    void schliessen();

    /// The next line of standard output, or absent when none comes within the time.
    std::optional<std::string> zeile(std::chrono::milliseconds frist = std::chrono::seconds(20));
    /// The next reply line, parsed; absent on time-out.
    std::optional<Antwortzeile> antwort(std::chrono::milliseconds frist = std::chrono::seconds(20));
    /// Sends one request and waits for its reply (no other request may be pending).
    Antwortzeile rufen(const std::string& befehl, const std::string& argument = "{}");

    /// Waits for the end of the process; its exit status, or -1 when it did not end in time.
    int warten(std::chrono::milliseconds frist = std::chrono::seconds(60));
    /// Everything the service wrote to standard error so far.
    std::string fehlerausgabe() const;
    /// The process id while it runs (for signals and /proc), -1 after warten().
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int eingabe_ = -1;
    int ausgabe_ = -1;
    std::string fehlerdatei_;
    std::string puffer_;
    int naechste_id_ = 0;
};

/// Splits a reply line into its three fields and parses the payload.
std::optional<Antwortzeile> antwort_zerlegen(const std::string& zeile);
