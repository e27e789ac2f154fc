#pragma once
// Addresses and keys of the outside services: build configuration values that
// environment variables override at run time.

#include "ghp_fakten.h"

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

} // namespace ghp
