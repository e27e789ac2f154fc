#pragma once
// The settings file and the file helpers every module uses for its own files.

#include "ergebnis.h"
#include "json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

namespace ghp {

/// The settings with their defaults, overwritten member by member by the file's object.
Json einstellungen_laden(const std::string& konfigurationsverzeichnis);

/// Merges the members of an object argument into the file, then returns the settings.
/// Overlapping calls never lose each other's keys, and the file ends as if the calls had
/// come in the order of their numbers (the order in which the service read the requests),
/// whatever the order in which they run: a member that a call with a higher number has set
/// already keeps that call's value.
Ergebnis<Json> einstellungen_setzen(const std::string& konfigurationsverzeichnis,
                                    const Json& aenderung, std::uint64_t nummer);

/// The whole content of a file, or absent when it cannot be opened or read.
std::optional<std::string> datei_lesen(const std::string& pfad);

/// Exactly one JSON value from a file, or absent.
std::optional<Json> json_lesen(const std::string& pfad);

/// Replaces a file atomically: readers see the old or the new content, never a part.
/// The error is the system's description, "Permission denied (os error 13)".
Ergebnis<Nichts> atomar_schreiben(const std::string& pfad, const std::string& bytes, mode_t rechte);

/// Removes the temporary files that atomar_schreiben left for this target in processes that
/// were killed while writing: those nobody holds locked (a writer holds its file locked until
/// it is done, whatever PID namespace it runs in). Never a directory or a link.
void tempreste_entfernen(const std::string& pfad);

/// An exclusive flock lock on a file, created if missing, held for the object's life. Separate
/// opens exclude each other, so it orders threads as well as processes.
class Dateisperre {
public:
    explicit Dateisperre(const std::string& datei);
    ~Dateisperre();
    Dateisperre(const Dateisperre&) = delete;
    Dateisperre& operator=(const Dateisperre&) = delete;

    /// Why the lock is not held; empty when it is.
    const std::string& grund() const { return grund_; }

private:
    int fd_;
    std::string grund_;
};

/// atomar_schreiben of the compact JSON text with permission bits 0644.
Ergebnis<Nichts> json_schreiben(const std::string& pfad, const Json& wert);

/// "Permission denied (os error 13)" for an errno value.
std::string systemfehler(int nummer);

/// Path joining: a component that is itself absolute replaces the path.
std::string pfad(const std::string& basis, const std::string& teil);

} // namespace ghp
