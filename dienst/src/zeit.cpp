#include "zeit.h"

#include "text.h"

#include <chrono>
#include <cstdio>

namespace ghp {

namespace {

std::int64_t abrunden_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t rest(std::int64_t a, std::int64_t b) {
    return a - abrunden_div(a, b) * b;
}

struct Ortszeit {
    std::int64_t tag;
    std::int64_t sekunde;
};

Ortszeit ortszeit(std::int64_t t) {
    std::int64_t l = t + ortszeit_versatz(t);
    return {abrunden_div(l, 86400), rest(l, 86400)};
}

// A field of a date text: optional sign (as allowed), then digits only.
std::optional<std::int64_t> feld_lesen(std::string_view feld, bool minus_erlaubt) {
    bool negativ = false;
    if (!feld.empty() && (feld[0] == '+' || (minus_erlaubt && feld[0] == '-'))) {
        negativ = feld[0] == '-';
        feld.remove_prefix(1);
    }
    if (feld.empty()) return std::nullopt;
    std::int64_t wert = 0;
    for (char c : feld) {
        if (c < '0' || c > '9') return std::nullopt;
        wert = wert * 10 + (c - '0');
    }
    return negativ ? -wert : wert;
}

} // namespace

std::int64_t jetzt() {
    auto seit = std::chrono::system_clock::now().time_since_epoch();
    auto sekunden = std::chrono::duration_cast<std::chrono::seconds>(seit).count();
    return sekunden < 0 ? 0 : sekunden;
}

std::int64_t tage_aus_datum(std::int64_t y, std::int64_t m, std::int64_t d) {
    if (m <= 2) y -= 1;
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Datum datum_aus_tagen(std::int64_t z) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    std::int64_t tag = doy - (153 * mp + 2) / 5 + 1;
    std::int64_t monat = mp < 10 ? mp + 3 : mp - 9;
    std::int64_t jahr = yoe + era * 400 + (monat <= 2 ? 1 : 0);
    return {static_cast<std::int32_t>(jahr), static_cast<std::uint32_t>(monat),
            static_cast<std::uint32_t>(tag)};
}

std::int64_t letzter_sonntag(std::int64_t jahr, std::int64_t monat) {
    std::int64_t d = tage_aus_datum(jahr, monat, 31);
    std::int64_t wochentag = rest(d + 3, 7);
    return d - rest(wochentag + 1, 7);
}

std::int64_t ortszeit_versatz(std::int64_t t) {
    std::int64_t jahr = datum_aus_tagen(abrunden_div(t, 86400)).jahr;
    std::int64_t beginn = letzter_sonntag(jahr, 3) * 86400 + 3600;
    std::int64_t ende = letzter_sonntag(jahr, 10) * 86400 + 3600;
    return (beginn <= t && t < ende) ? 7200 : 3600;
}

std::string datum_text(std::int64_t tage) {
    Datum d = datum_aus_tagen(tage);
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%04d-%02u-%02u", d.jahr, d.monat, d.tag);
    return puffer;
}

std::string heute_text(std::int64_t t) {
    return datum_text(ortszeit(t).tag);
}

std::string zeitstempel_text(std::int64_t t) {
    Ortszeit o = ortszeit(t);
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, " %02d:%02d:%02d", static_cast<int>(o.sekunde / 3600),
                  static_cast<int>(o.sekunde / 60 % 60), static_cast<int>(o.sekunde % 60));
    return datum_text(o.tag) + puffer;
}

std::string heute_text() {
    return heute_text(jetzt());
}
std::string zeitstempel_text() {
    return zeitstempel_text(jetzt());
}

std::optional<std::int64_t> datum_lesen(std::string_view text) {
    text = trimmen(text);
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto jahr = feld_lesen(text.substr(0, 4), true);
    auto monat = feld_lesen(text.substr(5, 2), false);
    auto tag = feld_lesen(text.substr(8, 2), false);
    if (!jahr || !monat || !tag) return std::nullopt;
    if (*monat < 1 || *monat > 12 || *tag < 1 || *tag > 31) return std::nullopt;
    std::int64_t z = tage_aus_datum(*jahr, *monat, *tag);
    Datum zurueck = datum_aus_tagen(z);
    if (zurueck.jahr != *jahr || zurueck.monat != *monat || zurueck.tag != *tag)
        return std::nullopt;
    return z;
}

} // namespace ghp
