#include "konfiguration.h"

#include <cstdlib>
#include <string>

namespace ghp {

namespace {

std::string wert(const char* variable, const char* vorgabe) {
    const char* gesetzt = std::getenv(variable);
    return (gesetzt && *gesetzt) ? gesetzt : vorgabe;
}

// A time in milliseconds from the environment, in development builds only.
std::chrono::milliseconds millisekunden([[maybe_unused]] const char* variable,
                                        std::chrono::milliseconds vorgabe) {
#if GHP_ENTWICKLUNG
    const char* gesetzt = std::getenv(variable);
    if (gesetzt && *gesetzt) return std::chrono::milliseconds(std::atol(gesetzt));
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
    return millisekunden("GHP_LEERLAUF_MS", std::chrono::seconds(60));
}

std::chrono::milliseconds ausklingzeit() {
    return millisekunden("GHP_AUSKLINGEN_MS", std::chrono::seconds(45));
}

} // namespace ghp
