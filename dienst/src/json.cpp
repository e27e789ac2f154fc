#include "json.h"

#include <cctype>

namespace ghp {

namespace {

// Collects the parser's description of the first problem.
struct Fehlersammler : nlohmann::json_sax<Json> {
    std::string beschreibung;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& fehler) override {
        beschreibung = fehler.what();
        return false;
    }
};

// Whether arrays and objects nest deeper than json_tiefe_max anywhere in the text, found
// before the parser runs: it grows its stacks for every level before any callback could
// stop it (16 MiB of "[" cost it some 200 MiB). Brackets within strings do not count.
bool zu_tief(std::string_view text) {
    int tiefe = 0;
    bool in_zeichenkette = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_zeichenkette) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_zeichenkette = false;
        } else if (c == '"') {
            in_zeichenkette = true;
        } else if (c == '[' || c == '{') {
            if (++tiefe > json_tiefe_max) return true;
        } else if ((c == ']' || c == '}') && tiefe > 0) {
            --tiefe;
        }
    }
    return false;
}

// The library writes a float in exponent form without a fraction part (1e+300); our JSON
// text always has one (1.0e+300). Strings are passed over, so an "e" there stays as it is.
std::string mit_bruchteil(std::string text) {
    bool in_zeichenkette = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (in_zeichenkette) {
            if (text[i] == '\\')
                ++i;
            else if (text[i] == '"')
                in_zeichenkette = false;
        } else if (text[i] == '"') {
            in_zeichenkette = true;
        } else if (text[i] == 'e' && i > 0 &&
                   std::isdigit(static_cast<unsigned char>(text[i - 1]))) {
            std::size_t anfang = i;
            while (anfang > 0 && std::isdigit(static_cast<unsigned char>(text[anfang - 1])))
                --anfang;
            if (anfang == 0 || text[anfang - 1] != '.') text.insert(i, ".0");
        }
    }
    return text;
}

} // namespace

std::string json_text(const Json& wert) {
    return mit_bruchteil(wert.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<Json> json_parsen(std::string_view text) {
    if (zu_tief(text)) return std::nullopt;
    Json wert = Json::parse(text.begin(), text.end(), nullptr, false);
    if (wert.is_discarded()) return std::nullopt;
    return wert;
}

std::string json_parsefehler(std::string_view text) {
    if (zu_tief(text)) return "zu tief verschachtelt";
    Fehlersammler sammler;
    Json::sax_parse(text.begin(), text.end(), &sammler);
    return sammler.beschreibung;
}

const Json* json_mitglied(const Json& objekt, const char* name) {
    if (!objekt.is_object()) return nullptr;
    auto it = objekt.find(name);
    return it == objekt.end() ? nullptr : &*it;
}

std::optional<std::int64_t> ganzzahl_wert(const Json& wert) {
    if (wert.is_number_unsigned())
        return wert.get<std::uint64_t>() <= INT64_MAX
                   ? std::optional<std::int64_t>(wert.get<std::int64_t>())
                   : std::nullopt;
    if (wert.is_number_integer()) return wert.get<std::int64_t>();
    return std::nullopt;
}

} // namespace ghp
