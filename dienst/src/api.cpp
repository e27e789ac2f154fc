#include "api.h"

#include "befehle.h"
#include "firebase.h"
#include "konfiguration.h"
#include "kontext.h"
#include "netz.h"
#include "text.h"

#include <cstdlib>
#include <unicase.h>

namespace ghp {

namespace {

constexpr std::size_t servermeldung_laenge = 200;

struct Gutscheinfehler {
    std::initializer_list<std::int64_t> nummern;
    std::initializer_list<const char*> codes;
    const char* text;
};

const Gutscheinfehler gutscheinfehler[] = {
    {{10301}, {"VOUCHER_ALREADY_REDEEMED"}, "Dieser Gutschein wurde bereits eingelöst!"},
    {{10302, 10305},
     {"VOUCHER_OUT_OF_STOCK", "VOUCHER_CODES_OUT_OF_STOCK"},
     "Dieser Gutschein ist nicht mehr vorhanden!"},
    {{10303}, {"VOUCHER_INVALID_CODE"}, "Eingegebener Pin ist ungültig!"},
    {{10304},
     {"VOUCHER_REQUIRED_STEPS"},
     "Für diesen Gutschein hast du noch nicht genug Schritte gesammelt."},
    {{10324, 10325},
     {"VOUCHER_POST_PICKUP_REQUIRED", "VOUCHER_EMAIL_PICKUP_REQUIRED"},
     "Für diesen Gutschein ist diese Option leider nicht möglich."},
};

std::optional<std::string> gutscheincode(const Json& koerper) {
    for (const char* name : {"error", "message"}) {
        const Json* wert = json_mitglied(koerper, name);
        if (wert && wert->is_string() && beginnt_mit(wert->get<std::string>(), "VOUCHER_"))
            return wert->get<std::string>();
    }
    return std::nullopt;
}

std::optional<std::string> gutscheinmeldung(const Json& koerper) {
    const Json* nummer_wert = json_mitglied(koerper, "errorCode");
    auto nummer = nummer_wert ? ganzzahl_wert(*nummer_wert) : std::nullopt;
    auto code = gutscheincode(koerper);
    for (const auto& zeile : gutscheinfehler) {
        for (std::int64_t n : zeile.nummern)
            if (nummer == n) return zeile.text;
        for (const char* c : zeile.codes)
            if (code == c) return zeile.text;
    }
    return std::nullopt;
}

std::optional<std::string> servermeldung(const Json& koerper) {
    for (const char* name : {"message", "error", "detail", "title"}) {
        const Json* wert = json_mitglied(koerper, name);
        if (!wert) continue;
        const Json* innen = wert->is_object() ? json_mitglied(*wert, "message") : nullptr;
        if (innen && innen->is_string()) return innen->get<std::string>();
        if (wert->is_string()) return wert->get<std::string>();
    }
    return std::nullopt;
}

std::string grundtext(std::uint16_t status) {
    switch (status) {
    case 401:
        return "ABGEMELDET: Der Server hat die Anmeldung nicht angenommen.";
    case 403:
        return "Das ist für dieses Konto nicht erlaubt.";
    case 404:
        return "Nicht gefunden.";
    case 429:
        return "Zu viele Anfragen – bitte kurz warten.";
    }
    if (status >= 500 && status <= 599) return "Der Server von Gassenhupf hat ein Problem.";
    return "Fehler vom Server (HTTP " + std::to_string(status) + ").";
}

bool erfolgreich(std::uint16_t status) {
    return status >= 200 && status <= 299;
}

Ergebnis<Json> auswerten(const Antwort& antwort) {
    if (!erfolgreich(antwort.status)) return api_fehlertext(antwort.status, antwort.text);
    return antwort_json(antwort.text);
}

// The app's value, unless missing or null; then the current user's member.
const Json* auswahl(const Json& argument, const char* name, const Json& aktuell,
                    const char* servername) {
    const Json* wert = json_mitglied(argument, name);
    if (wert && !wert->is_null()) return wert;
    return json_mitglied(aktuell, servername);
}

std::string klein(const std::string& text) {
    std::size_t laenge = 0;
    auto* roh = reinterpret_cast<const std::uint8_t*>(text.data());
    std::uint8_t* ergebnis = u8_tolower(roh, text.size(), nullptr, nullptr, nullptr, &laenge);
    if (!ergebnis) return text;
    std::string klein(reinterpret_cast<char*>(ergebnis), laenge);
    std::free(ergebnis);
    return klein;
}

std::optional<std::int64_t> jahreszahl(const Json& wert) {
    if (wert.is_string()) return ganzzahl_lesen(wert.get_ref<const std::string&>());
    return ganzzahl_wert(wert);
}

std::string woerter_wert(const Json& argument, const char* name,
                         std::initializer_list<std::pair<const char*, const char*>> woerter,
                         const char* vorgabe) {
    std::string text = text_argument(argument, name);
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const auto& [wort, wert] : woerter)
        if (text == wort) return wert;
    return vorgabe;
}

} // namespace

Fehler api_fehlertext(std::uint16_t status, const std::string& koerper) {
    Json daten = json_parsen(koerper).value_or(Json());
    if (auto gutschein = gutscheinmeldung(daten)) return {*gutschein, Fehlerart::http, status};
    Fehler fehler{grundtext(status), status == 401 ? Fehlerart::abgemeldet : Fehlerart::http,
                  status};
    auto meldung = servermeldung(daten);
    std::string_view getrimmt = trimmen(koerper);
    // The server's words go into a reply and a log line: short, and on that one line.
    if (meldung && !meldung->empty())
        fehler.text += " (" + einzeilig(*meldung, servermeldung_laenge) + ")";
    else if (status != 401 && !getrimmt.empty())
        fehler.text += " " + einzeilig(getrimmt, 160);
    return fehler;
}

Ergebnis<Json> api_aufruf(Dienstkontext& kontext, const std::string& methode,
                          const std::string& pfad, const std::optional<Json>& koerper) {
    std::string url = api_basis() + pfad;
    Anfragekoerper inhalt = koerper ? Anfragekoerper(*koerper) : Anfragekoerper();
    auto token = gueltiges_token(kontext, false);
    if (!token) return token.als_fehler();
    auto antwort = anfrage(*kontext.agent, methode, url, token.wert(), inhalt, false);
    if (antwort && antwort->status == 401) {
        token = gueltiges_token(kontext, true);
        if (!token) return token.als_fehler();
        antwort = anfrage(*kontext.agent, methode, url, token.wert(), inhalt, false);
    }
    if (!antwort) return antwort.als_fehler();
    return auswerten(antwort.wert());
}

Ergebnis<Json> passwort_zuruecksetzen(Dienstkontext& kontext, const std::string& email) {
    auto antwort = anfrage(*kontext.agent, "POST", api_basis() + "v1/user/reset-password",
                           std::nullopt, Json{{"email", email}}, false);
    if (!antwort) return antwort.als_fehler();
    return auswerten(antwort.wert());
}

Json profil_daten(const Json& argument, const Json& aktuell, const std::string& email) {
    Json profil = Json::object();
    const Json* bisher = json_mitglied(aktuell, "email");
    bool bisher_gueltig = bisher && bisher->is_string() && !bisher->get<std::string>().empty();
    profil["email"] = bisher_gueltig ? *bisher : Json(email);
    const Json* name = auswahl(argument, "benutzername", aktuell, "username");
    profil["username"] = name ? *name : Json();
    const Json* geschlecht = auswahl(argument, "geschlecht", aktuell, "gender");
    if (geschlecht && !geschlecht->is_null())
        profil["gender"] = geschlecht->is_string() ? klein(geschlecht->get<std::string>()) : "";
    const Json* jahr = auswahl(argument, "geburtsjahr", aktuell, "yearOfBirth");
    if (auto wert = jahr ? jahreszahl(*jahr) : std::nullopt) profil["yearOfBirth"] = *wert;
    const Json* bezirk = auswahl(argument, "bezirk", aktuell, "territory");
    profil["territory"] = !bezirk               ? Json()
                          : bezirk->is_number() ? Json(json_text(*bezirk))
                                                : *bezirk;
    const Json* newsletter = auswahl(argument, "newsletter", aktuell, "newsletter");
    profil["newsletter"] = newsletter && newsletter->is_boolean() && newsletter->get<bool>();
    return profil;
}

std::string intervall_wert(const Json& argument) {
    return woerter_wert(argument, "intervall",
                        {{"DAY", "DAY"},
                         {"TAG", "DAY"},
                         {"MONTH", "MONTH"},
                         {"MONAT", "MONTH"},
                         {"YEAR", "YEAR"},
                         {"JAHR", "YEAR"}},
                        "WEEK");
}

std::string gruppierung_wert(const Json& argument) {
    return woerter_wert(argument, "gruppierung",
                        {{"WEEK", "WEEK"},
                         {"WOCHE", "WEEK"},
                         {"MONTH", "MONTH"},
                         {"MONAT", "MONTH"},
                         {"YEAR", "YEAR"},
                         {"JAHR", "YEAR"}},
                        "DAY");
}

} // namespace ghp
