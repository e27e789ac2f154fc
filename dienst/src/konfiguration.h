#pragma once
// Addresses and keys of the outside services: build configuration values that
// environment variables override at run time; and the development aids.

#include "ghp_fakten.h"

#include <chrono>
#include <optional>
#include <string>

namespace ghp {

/// The campaign backend's API base, ending in "/api/" (GHP_API_BASIS).
std::string api_basis();
/// The identity service's account endpoint base, ending in "/v1/accounts:" (GHP_KONTO_BASIS).
std::string konto_basis();
/// The identity service's token endpoint (GHP_TOKEN_ADRESSE).
std::string token_adresse();
/// The identity service's web API key (GHP_WEB_SCHLUESSEL).
std::string web_schluessel();
/// A PEM file whose certificates replace the built-in root set (GHP_WURZELN), if set; never
/// in a build without the development aids (GHP_ENTWICKLUNG).
std::optional<std::string> wurzeldatei();
/// How long a request thread that has answered waits for the next request before it ends:
/// 60 s, or GHP_LEERLAUF_MS milliseconds (tests; only with GHP_ENTWICKLUNG).
std::chrono::milliseconds leerlaufzeit();
/// How long a request thread and the writer stay awake after their work before they sleep:
/// 200 µs, or GHP_WACHZEIT_US microseconds (tests; only with GHP_ENTWICKLUNG).
std::chrono::microseconds wachzeit();
/// How long the service waits at the end of its input for requests still running: 45 s, or
/// GHP_AUSKLINGEN_MS milliseconds (tests; only with GHP_ENTWICKLUNG).
std::chrono::milliseconds ausklingzeit();

} // namespace ghp
