#pragma once
// A result or a German error message: failures travel as values.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace ghp {

/// What went wrong, for decisions; the text is what the user reads.
enum class Fehlerart {
    sonstig,             ///< input, local files, unreadable replies and the like
    abgemeldet,          ///< no usable sign-in; the text begins with "ABGEMELDET:"
    http,                ///< the server answered with an error status
    keine_verbindung,    ///< the host name could not be resolved
    zeitueberschreitung, ///< a time limit of the transport ran out
    netzwerk,            ///< any other failure before a response
    abgebrochen,         ///< the response broke off while its body was read
};

struct Fehler {
    std::string text;
    Fehlerart art = Fehlerart::sonstig;
    /// The HTTP status of a refused request (also of a refused sign-in), else 0.
    std::uint16_t status = 0;
};

/// Stands in for "no value" where only success or failure matters.
struct Nichts {};

template <class T> class Ergebnis {
public:
    Ergebnis(T wert) : inhalt_(std::in_place_index<0>, std::move(wert)) {}
    Ergebnis(Fehler fehler) : inhalt_(std::in_place_index<1>, std::move(fehler)) {}

    bool ok() const { return inhalt_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& wert() const& { return std::get<0>(inhalt_); }
    T& wert() & { return std::get<0>(inhalt_); }
    T&& wert() && { return std::get<0>(std::move(inhalt_)); }
    const T* operator->() const { return &wert(); }
    const T& operator*() const& { return wert(); }

    const std::string& fehler() const { return std::get<1>(inhalt_).text; }
    const Fehler& als_fehler() const { return std::get<1>(inhalt_); }

private:
    std::variant<T, Fehler> inhalt_;
};

} // namespace ghp
