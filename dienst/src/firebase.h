#pragma once
// The user's sign-in at the identity service: login file, slot, locks and token renewal.

#include "ergebnis.h"
#include "json.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace ghp {

class Agent;
struct Dienstkontext;

struct Anmeldung {
    std::int64_t ablauf = 0; ///< Unix time at which the ID token expires
    std::string email;
    std::string uid;
    std::string refreshToken;
    std::string idToken;
};

/// The same sign-in: the same account with the same refresh token, whatever its ID token.
bool dieselbe_anmeldung(const std::optional<Anmeldung>& a, const std::optional<Anmeldung>& b);

/// The process's one sign-in, or none.
class Anmeldeplatz {
public:
    std::optional<Anmeldung> kopie() const;
    /// Replaces the slot; with in_datei, the login file now holds the new value too.
    void ersetzen(std::optional<Anmeldung> neu, bool in_datei = false);
    bool vorhanden() const { return kopie().has_value(); }
    /// The login file's sign-in as this process last read or wrote it.
    std::optional<Anmeldung> dateistand() const;

    /// Serialises token renewal as a whole, and sign-in changes against it.
    std::mutex Erneuerungssperre;
    /// Renewals ended so far, and the result of the last one unless the sign-in changed
    /// since (guarded by Erneuerungssperre): threads that waited for a renewal take it.
    std::atomic<std::uint64_t> erneuerungen{0};
    std::optional<Ergebnis<std::string>> letzte_erneuerung;

private:
    mutable std::mutex Anmeldungssperre; ///< held only while the slot is copied or replaced
    std::optional<Anmeldung> anmeldung_;
    std::optional<Anmeldung> dateistand_;
};

std::optional<Anmeldung> anmeldung_laden(const std::string& konfigurationsverzeichnis);

/// Fills the slot from the login file at the start, and removes the temporary login files
/// (with their refresh tokens) that killed processes left.
void anmeldung_einlesen(Dienstkontext& kontext);

/// Writes (0600) or deletes the login file under its lock, then fills or empties the slot.
void anmeldung_speichern(Dienstkontext& kontext, std::optional<Anmeldung> anmeldung);

/// Whether the login file still holds this process's sign-in (or the same one, renewed by
/// another process). When another process has signed out or in meanwhile, the slot takes
/// the file's sign-in, and the result is the message for work begun with the old one.
Ergebnis<Nichts> anmeldung_noch_gueltig(Dienstkontext& kontext);

/// anmeldung_speichern for a sign-in or sign-out by the user: waits for a renewal in
/// progress, so that renewal cannot overwrite the change afterwards.
void anmeldung_wechseln(Dienstkontext& kontext, std::optional<Anmeldung> anmeldung);

/// Signs in ("signInWithPassword") or up ("signUp"); does not store the result.
Ergebnis<Anmeldung> konto_anmelden(Agent& agent, const std::string& operation,
                                   const std::string& email, const std::string& passwort);

/// A usable ID token, renewed when it expires within 120 s or when forced.
Ergebnis<std::string> gueltiges_token(Dienstkontext& kontext, bool erzwingen);

/// The JSON value of a response body (null when empty), or a German message.
Ergebnis<Json> antwort_json(std::string_view koerper);

std::int64_t ablauf_sekunden(const Json* wert);
/// The expiry time: jetzt plus ablauf_sekunden, held at the ends of the 64-bit range.
std::int64_t ablauf_ab(std::int64_t jetzt, const Json* wert);
/// "ABGEMELDET: Bitte zuerst anmelden.": no sign-in is stored.
Fehler nicht_angemeldet();
std::string fehlercode(const Json& koerper);
std::string anmeldefehler_text(const std::string& code, std::uint16_t status);

/// application/x-www-form-urlencoded bytes of a text.
std::string formular_kodieren(std::string_view text);

} // namespace ghp
