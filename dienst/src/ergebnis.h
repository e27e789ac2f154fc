#pragma once
// A result or a German error message: failures travel as values.

#include <string>
#include <utility>
#include <variant>

namespace ghp {

struct Fehler {
    std::string text;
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
    Fehler als_fehler() const { return std::get<1>(inhalt_); }

private:
    std::variant<T, Fehler> inhalt_;
};

} // namespace ghp
