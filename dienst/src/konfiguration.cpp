/*
 * Looks each setting up in the environment anew on every call, with no caching, and falls back to
 * a default. Addresses and the key can be overridden in every build, times and the root file only
 * in development builds.
 */
#include "konfiguration.h"

#include <cstdlib>
#include <string>

namespace ghp {

namespace {

std::string wert(const char* variable, const char* vorgabe) {
    const char* gesetzt = std::getenv(variable);
    // An empty variable counts as unset; the returned string is a copy, independent of later
    // changes to the environment.
    return (gesetzt && *gesetzt) ? gesetzt : vorgabe;
}

// A time in the unit of the default from the environment, in development builds only.
template <class Dauer>
Dauer zeit_aus_umgebung([[maybe_unused]] const char* variable, Dauer vorgabe) {
#if GHP_ENTWICKLUNG
    const char* gesetzt = std::getenv(variable);
    // "500" gives 500 ms for leerlaufzeit but 500 µs for wachzeit; text without a leading number
    // gives 0.
    if (gesetzt && *gesetzt) return Dauer(std::atol(gesetzt));
#endif
    return vorgabe;
}

} // namespace

std::string api_basis() {
    return wert("GHP_API_BASIS", GHP_VORGABE_API_BASIS);
}
std::string konto_basis() {
    return wert("GHP_KONTO_BASIS", GHP_VORGABE_KONTO_BASIS);
}
std::string token_adresse() {
    return wert("GHP_TOKEN_ADRESSE", GHP_VORGABE_TOKEN_ADRESSE);
}
std::string web_schluessel() {
    return wert("GHP_WEB_SCHLUESSEL", GHP_VORGABE_WEB_SCHLUESSEL);
}

std::optional<std::string> wurzeldatei() {
#if GHP_ENTWICKLUNG
    const char* gesetzt = std::getenv("GHP_WURZELN");
    if (gesetzt && *gesetzt) return std::string(gesetzt);
#endif
    return std::nullopt;
}

std::chrono::milliseconds leerlaufzeit() {
    return zeit_aus_umgebung("GHP_LEERLAUF_MS", std::chrono::milliseconds(60000));
}

std::chrono::microseconds wachzeit() {
    return zeit_aus_umgebung("GHP_WACHZEIT_US", std::chrono::microseconds(200));
}

std::chrono::milliseconds ausklingzeit() {
    return zeit_aus_umgebung("GHP_AUSKLINGEN_MS", std::chrono::milliseconds(45000));
}

} // namespace ghp
