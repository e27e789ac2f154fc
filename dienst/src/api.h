#pragma once
// The campaign backend's REST operations as the service uses them.

#include "ergebnis.h"
#include "json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ghp {

struct Dienstkontext;

/// An authenticated call: bearer token, one forced renewal and repeat after a 401.
Ergebnis<Json> api_aufruf(Dienstkontext& kontext, const std::string& methode,
                          const std::string& pfad, const std::optional<Json>& koerper = {});

/// The German message for a backend reply outside 200–299, of kind http with its status,
/// or abgemeldet for a 401 that does not name a voucher problem.
Fehler api_fehlertext(std::uint16_t status, const std::string& koerper);

/// The profile object from the app's values, the current user object and the e-mail.
Json profil_daten(const Json& argument, const Json& aktuell, const std::string& email);

std::string intervall_wert(const Json& argument);
std::string gruppierung_wert(const Json& argument);

/// Asks the backend to send a password reset e-mail; needs no sign-in.
Ergebnis<Json> passwort_zuruecksetzen(Dienstkontext& kontext, const std::string& email);

} // namespace ghp
