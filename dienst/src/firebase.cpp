#include "firebase.h"

#include "einstellungen.h"
#include "konfiguration.h"
#include "kontext.h"
#include "netz.h"
#include "protokoll.h"
#include "text.h"
#include "zeit.h"

#include <array>
#include <cerrno>
#include <limits>
#include <unistd.h>

namespace ghp {

namespace {

constexpr std::int64_t erneuerung_vorlauf = 120;

std::string anmeldedatei(const std::string& verzeichnis) {
    return pfad(verzeichnis, "anmeldung.json");
}

std::string text_oder(const Json& objekt, const char* name, const std::string& sonst) {
    auto it = objekt.is_object() ? objekt.find(name) : objekt.end();
    return (it != objekt.end() && it->is_string()) ? it->get<std::string>() : sonst;
}

Json antwort_oder_null(const std::string& koerper) {
    auto wert = antwort_json(koerper);
    return wert ? wert.wert() : Json();
}

Fehler anmeldefehler(const std::string& code, std::uint16_t status) {
    return {anmeldefehler_text(code, status), Fehlerart::http, status};
}

bool sitzung_vorbei(const std::string& code) {
    static const std::array<const char*, 6> codes = {"TOKEN_EXPIRED",      "USER_NOT_FOUND",
                                                     "USER_DISABLED",      "INVALID_REFRESH_TOKEN",
                                                     "INVALID_GRANT_TYPE", "MISSING_REFRESH_TOKEN"};
    for (const char* c : codes)
        if (code == c) return true;
    return false;
}

std::string sperrdatei(const std::string& verzeichnis) {
    return pfad(verzeichnis, ".anmeldung.sperre");
}

// Writes or deletes the login file; true when the file now holds the new value.
bool datei_schreiben(const std::string& datei, const std::optional<Anmeldung>& anmeldung) {
    tempreste_entfernen(datei);
    if (!anmeldung) return ::unlink(datei.c_str()) == 0 || errno == ENOENT;
    Json inhalt = {{"ablauf", anmeldung->ablauf},
                   {"email", anmeldung->email},
                   {"idToken", anmeldung->idToken},
                   {"refreshToken", anmeldung->refreshToken},
                   {"uid", anmeldung->uid}};
    auto geschrieben = atomar_schreiben(datei, json_text(inhalt), 0600);
    if (!geschrieben)
        protokollieren("firebase: Anmeldung nicht gespeichert: " + geschrieben.fehler());
    return geschrieben.ok();
}

// Each process holds a copy of the sign-in (the app's service and a background upload). The
// login file tells whether another one has signed out or in since this process last saw it;
// a change that only renewed the same sign-in leaves this process's copy good.
Ergebnis<Nichts> pruefen(Dienstkontext& kontext, const std::optional<Anmeldung>& eigene) {
    auto in_datei = anmeldung_laden(kontext.verzeichnisse.konfiguration);
    if (dieselbe_anmeldung(in_datei, kontext.anmeldung.dateistand()) ||
        dieselbe_anmeldung(in_datei, eigene))
        return Nichts{};
    protokollieren("firebase: Anmeldung inzwischen in einem anderen Prozess geändert");
    kontext.anmeldung.ersetzen(in_datei, true);
    if (!in_datei) return nicht_angemeldet();
    return Fehler{"Die Anmeldung wurde inzwischen gewechselt – bitte noch einmal versuchen."};
}

// Stores the result of renewing alt, under the login file's lock and only while the file
// still holds that sign-in; otherwise the result is dropped.
Ergebnis<Nichts> fortschreiben(Dienstkontext& kontext, const Anmeldung& alt,
                               std::optional<Anmeldung> neu) {
    Dateisperre sperre(sperrdatei(kontext.verzeichnisse.konfiguration));
    if (auto gilt = pruefen(kontext, alt); !gilt) return gilt;
    bool gespeichert = datei_schreiben(anmeldedatei(kontext.verzeichnisse.konfiguration), neu);
    kontext.anmeldung.ersetzen(std::move(neu), gespeichert);
    return Nichts{};
}

// The end of a sign-in that the identity service refuses for good.
Ergebnis<std::string> abmelden(Dienstkontext& kontext, const Anmeldung& alt,
                               const std::string& code, std::uint16_t status) {
    if (auto gilt = fortschreiben(kontext, alt, std::nullopt); !gilt) return gilt.als_fehler();
    bool gesperrt = code == "USER_DISABLED";
    std::string text = gesperrt ? anmeldefehler_text(code, status)
                                : "Die Anmeldung ist abgelaufen (" + code + ").";
    protokollieren("api: " + text);
    return Fehler{"ABGEMELDET: " + text + (gesperrt ? "" : " Bitte neu anmelden."),
                  Fehlerart::abgemeldet, status};
}

Ergebnis<std::string> erneuern(Dienstkontext& kontext, const Anmeldung& alt) {
    std::string url = token_adresse() + "?key=" + web_schluessel();
    Formular formular{"grant_type=refresh_token&refresh_token=" +
                      formular_kodieren(alt.refreshToken)};
    auto antwort = anfrage(*kontext.agent, "POST", url, std::nullopt, formular, true);
    if (!antwort) return antwort.als_fehler();
    Json koerper = antwort_oder_null(antwort->text);
    if (antwort->status != 200) {
        std::string code = fehlercode(koerper);
        if (!sitzung_vorbei(code)) return anmeldefehler(code, antwort->status);
        return abmelden(kontext, alt, code, antwort->status);
    }
    std::string id_token = text_oder(koerper, "id_token", "");
    if (id_token.empty()) return Fehler{"Token-Erneuerung lieferte kein Token."};
    Anmeldung neu = alt;
    neu.idToken = id_token;
    neu.refreshToken = text_oder(koerper, "refresh_token", alt.refreshToken);
    neu.uid = text_oder(koerper, "user_id", alt.uid);
    neu.ablauf = ablauf_ab(jetzt(), json_mitglied(koerper, "expires_in"));
    if (auto gilt = fortschreiben(kontext, alt, neu); !gilt) return gilt.als_fehler();
    return id_token;
}

} // namespace

std::optional<Anmeldung> Anmeldeplatz::kopie() const {
    std::lock_guard<std::mutex> sperre(Anmeldungssperre);
    return anmeldung_;
}

void Anmeldeplatz::ersetzen(std::optional<Anmeldung> neu, bool in_datei) {
    std::lock_guard<std::mutex> sperre(Anmeldungssperre);
    if (in_datei) dateistand_ = neu;
    anmeldung_ = std::move(neu);
}

std::optional<Anmeldung> Anmeldeplatz::dateistand() const {
    std::lock_guard<std::mutex> sperre(Anmeldungssperre);
    return dateistand_;
}

bool dieselbe_anmeldung(const std::optional<Anmeldung>& a, const std::optional<Anmeldung>& b) {
    if (!a || !b) return !a && !b;
    return a->refreshToken == b->refreshToken && a->email == b->email;
}

std::optional<Anmeldung> anmeldung_laden(const std::string& konfigurationsverzeichnis) {
    auto datei = json_lesen(anmeldedatei(konfigurationsverzeichnis));
    if (!datei) return std::nullopt;
    std::string refresh = text_oder(*datei, "refreshToken", "");
    if (refresh.empty()) return std::nullopt;
    Anmeldung anmeldung;
    anmeldung.refreshToken = refresh;
    anmeldung.email = text_oder(*datei, "email", "");
    anmeldung.uid = text_oder(*datei, "uid", "");
    anmeldung.idToken = text_oder(*datei, "idToken", "");
    const Json* ablauf = json_mitglied(*datei, "ablauf");
    anmeldung.ablauf = ablauf ? ganzzahl_wert(*ablauf).value_or(0) : 0;
    return anmeldung;
}

void anmeldung_einlesen(Dienstkontext& kontext) {
    const std::string& verzeichnis = kontext.verzeichnisse.konfiguration;
    tempreste_entfernen(anmeldedatei(verzeichnis));
    kontext.anmeldung.ersetzen(anmeldung_laden(verzeichnis), true);
}

void anmeldung_speichern(Dienstkontext& kontext, std::optional<Anmeldung> anmeldung) {
    Dateisperre sperre(sperrdatei(kontext.verzeichnisse.konfiguration));
    bool gespeichert =
        datei_schreiben(anmeldedatei(kontext.verzeichnisse.konfiguration), anmeldung);
    kontext.anmeldung.ersetzen(std::move(anmeldung), gespeichert);
}

void anmeldung_wechseln(Dienstkontext& kontext, std::optional<Anmeldung> anmeldung) {
    std::lock_guard<std::mutex> sperre(kontext.anmeldung.Erneuerungssperre);
    kontext.anmeldung.letzte_erneuerung.reset(); // it was for the sign-in that ends here
    anmeldung_speichern(kontext, std::move(anmeldung));
}

Ergebnis<Nichts> anmeldung_noch_gueltig(Dienstkontext& kontext) {
    std::lock_guard<std::mutex> sperre(kontext.anmeldung.Erneuerungssperre);
    return pruefen(kontext, kontext.anmeldung.kopie());
}

Ergebnis<Anmeldung> konto_anmelden(Agent& agent, const std::string& operation,
                                   const std::string& email, const std::string& passwort) {
    std::string url = konto_basis() + operation + "?key=" + web_schluessel();
    Json koerper = {{"email", email}, {"password", passwort}, {"returnSecureToken", true}};
    auto antwort = anfrage(agent, "POST", url, std::nullopt, koerper, true);
    if (!antwort) return antwort.als_fehler();
    Json daten = antwort_oder_null(antwort->text);
    if (antwort->status != 200) return anmeldefehler(fehlercode(daten), antwort->status);
    Anmeldung anmeldung;
    anmeldung.idToken = text_oder(daten, "idToken", "");
    anmeldung.refreshToken = text_oder(daten, "refreshToken", "");
    if (anmeldung.idToken.empty() || anmeldung.refreshToken.empty())
        return Fehler{"Anmeldung fehlgeschlagen: Firebase lieferte kein Token."};
    anmeldung.email = text_oder(daten, "email", email);
    anmeldung.uid = text_oder(daten, "localId", "");
    anmeldung.ablauf = ablauf_ab(jetzt(), json_mitglied(daten, "expiresIn"));
    return anmeldung;
}

Ergebnis<std::string> gueltiges_token(Dienstkontext& kontext, bool erzwingen) {
    Anmeldeplatz& platz = kontext.anmeldung;
    std::uint64_t vorher = platz.erneuerungen.load();
    std::lock_guard<std::mutex> sperre(platz.Erneuerungssperre);
    // A renewal ran while this thread waited: its result, a failure too, is this thread's,
    // so that a hanging identity service costs each request one time limit, not one each.
    if (platz.erneuerungen.load() != vorher && platz.letzte_erneuerung)
        return *platz.letzte_erneuerung;
    auto anmeldung = platz.kopie();
    if (!anmeldung) return nicht_angemeldet();
    if (!erzwingen && !anmeldung->idToken.empty() &&
        jetzt() + erneuerung_vorlauf < anmeldung->ablauf)
        return anmeldung->idToken;
    platz.letzte_erneuerung = erneuern(kontext, *anmeldung);
    ++platz.erneuerungen;
    return *platz.letzte_erneuerung;
}

Ergebnis<Json> antwort_json(std::string_view koerper) {
    if (trimmen(koerper).empty()) return Json();
    if (auto wert = json_parsen(koerper)) return *wert;
    return Fehler{"Unerwartete Antwort vom Server (" + json_parsefehler(koerper) +
                  "): " + std::string(anfang(koerper, 120))};
}

std::int64_t ablauf_sekunden(const Json* wert) {
    constexpr std::int64_t vorgabe = 3600;
    if (!wert) return vorgabe;
    if (wert->is_string())
        return ganzzahl_lesen(wert->get_ref<const std::string&>()).value_or(vorgabe);
    return ganzzahl_wert(*wert).value_or(vorgabe);
}

std::int64_t ablauf_ab(std::int64_t jetzt, const Json* wert) {
    std::int64_t sekunden = ablauf_sekunden(wert);
    std::int64_t ablauf = 0;
    if (!__builtin_add_overflow(jetzt, sekunden, &ablauf)) return ablauf;
    return sekunden > 0 ? std::numeric_limits<std::int64_t>::max()
                        : std::numeric_limits<std::int64_t>::min();
}

Fehler nicht_angemeldet() {
    return {"ABGEMELDET: Bitte zuerst anmelden.", Fehlerart::abgemeldet};
}

std::string fehlercode(const Json& koerper) {
    const Json* fehler = json_mitglied(koerper, "error");
    std::string nachricht = fehler ? text_oder(*fehler, "message", "") : "";
    return std::string(trimmen(std::string_view(nachricht).substr(0, nachricht.find(" : "))));
}

std::string anmeldefehler_text(const std::string& code, std::uint16_t status) {
    struct Zeile {
        std::initializer_list<const char*> codes;
        const char* text;
    };
    static const Zeile tabelle[] = {
        {{"INVALID_LOGIN_CREDENTIALS", "INVALID_PASSWORD", "EMAIL_NOT_FOUND"},
         "E-Mail oder Passwort stimmt nicht."},
        {{"USER_DISABLED"}, "Dieses Konto ist gesperrt."},
        {{"TOO_MANY_ATTEMPTS_TRY_LATER"}, "Zu viele Versuche – bitte später noch einmal."},
        {{"EMAIL_EXISTS"}, "Für diese E-Mail-Adresse gibt es schon ein Konto."},
        {{"WEAK_PASSWORD"}, "Das Passwort ist zu schwach (mindestens 6 Zeichen)."},
        {{"INVALID_EMAIL"}, "Die E-Mail-Adresse ist ungültig."},
        {{"MISSING_EMAIL"}, "Bitte die E-Mail-Adresse eingeben."},
        {{"MISSING_PASSWORD"}, "Bitte ein Passwort eingeben."},
        {{"OPERATION_NOT_ALLOWED", "PASSWORD_LOGIN_DISABLED"},
         "Die Anmeldung mit E-Mail und Passwort ist nicht freigeschaltet."},
    };
    for (const Zeile& zeile : tabelle)
        for (const char* c : zeile.codes)
            if (code == c) return zeile.text;
    if (code.empty()) return "Anmeldung fehlgeschlagen (HTTP " + std::to_string(status) + ").";
    return "Anmeldung fehlgeschlagen (" + code + ").";
}

std::string formular_kodieren(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string kodiert;
    for (unsigned char c : text) {
        if (ascii_alnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            kodiert += static_cast<char>(c);
        } else if (c == ' ') {
            kodiert += '+';
        } else {
            kodiert += '%';
            kodiert += hex[c >> 4];
            kodiert += hex[c & 0xF];
        }
    }
    return kodiert;
}

} // namespace ghp
