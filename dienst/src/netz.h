#pragma once
// HTTP transport: one shared agent over libcurl and OpenSSL with a built-in root set.

#include "ergebnis.h"
#include "json.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ghp {

/// A body already encoded as application/x-www-form-urlencoded.
struct Formular {
    std::string text;
};

/// No body, a JSON value (sent compactly), or form text.
using Anfragekoerper = std::variant<std::monostate, Json, Formular>;

struct Antwort {
    std::uint16_t status = 0;
    /// Decoded body, at most 16 MiB, invalid UTF-8 replaced by U+FFFD.
    std::string text;
};

/// The shared HTTP agent: safe for concurrent use by all request threads.
class Agent;

/// Time limits of every request.
struct Zeitgrenzen {
    /// For each TCP connection attempt (each address), from the moment its socket is made:
    /// name resolution and the TLS handshake count towards gesamt only.
    std::chrono::milliseconds verbinden{20000};
    /// From the start of a request until its body has been read, redirects included.
    std::chrono::milliseconds gesamt{45000};
};

/// Builds the agent once per process. Its first connection reads the root certificates and
/// logs how many it loaded: the built-in set, or the certificates of GHP_WURZELN when that
/// is set. Ends the process when OpenSSL cannot be set up.
std::shared_ptr<Agent> agent_einrichten();
/// The same with other time limits (tests).
std::shared_ptr<Agent> agent_einrichten(const Zeitgrenzen& grenzen);

/// One request; an error is the German transport message (Fehlerart keine_verbindung,
/// zeitueberschreitung, netzwerk or abgebrochen).
Ergebnis<Antwort> anfrage(Agent& agent, const std::string& methode, const std::string& url,
                          const std::optional<std::string>& token, const Anfragekoerper& koerper,
                          bool leise);

struct Bildantwort {
    std::uint16_t status = 0;
    /// The decoded body as raw bytes, at most 16 MiB.
    std::string inhalt;
    /// Content-Type as sent up to its first ";" (also empty), "text/plain" when the header
    /// is missing.
    std::string inhaltstyp;
};

/// A plain GET for a picture: no Accept or Authorization header of the service's own.
/// Logs "netz: GET <adresse> -> <status> <inhaltstyp> (<n> B)" for every response.
/// An error is fehlertext() of a transport failure (not logged) or, for a body cut off
/// while reading, "Download abgebrochen: " and the description (Fehlerart abgebrochen).
Ergebnis<Bildantwort> bild_anfrage(Agent& agent, const std::string& url);

/// The German message for a transport failure, by libcurl's result code; libcurl's
/// description only follows "Netzwerkfehler: ".
Fehler fehlertext(CURLcode code, std::string_view beschreibung);

/// The URL as it may appear in the log: without query and without "https://".
std::string log_adresse(std::string_view url);

} // namespace ghp
