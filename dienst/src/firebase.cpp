#include "firebase.h"

#include "einstellungen.h"
#include "konfiguration.h"
#include "kontext.h"
#include "netz.h"
#include "protokoll.h"
#include "text.h"
#include "zeit.h"

#include <array>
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
        std::string text = "Die Anmeldung ist abgelaufen (" + code + ").";
        protokollieren("api: " + text);
        anmeldung_speichern(kontext, std::nullopt);
        return Fehler{"ABGEMELDET: " + text + " Bitte neu anmelden.", Fehlerart::abgemeldet,
                      antwort->status};
    }
    std::string id_token = text_oder(koerper, "id_token", "");
    if (id_token.empty()) return Fehler{"Token-Erneuerung lieferte kein Token."};
    Anmeldung neu = alt;
    neu.idToken = id_token;
    neu.refreshToken = text_oder(koerper, "refresh_token", alt.refreshToken);
    neu.uid = text_oder(koerper, "user_id", alt.uid);
    neu.ablauf = ablauf_ab(jetzt(), json_mitglied(koerper, "expires_in"));
    anmeldung_speichern(kontext, neu);
    return id_token;
}

} // namespace

std::optional<Anmeldung> Anmeldeplatz::kopie() const {
    std::lock_guard<std::mutex> sperre(Anmeldungssperre);
    return anmeldung_;
}

void Anmeldeplatz::ersetzen(std::optional<Anmeldung> neu) {
    std::lock_guard<std::mutex> sperre(Anmeldungssperre);
    anmeldung_ = std::move(neu);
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

void anmeldung_speichern(Dienstkontext& kontext, std::optional<Anmeldung> anmeldung) {
    std::string datei = anmeldedatei(kontext.verzeichnisse.konfiguration);
    if (anmeldung) {
        Json inhalt = {{"ablauf", anmeldung->ablauf},
                       {"email", anmeldung->email},
                       {"idToken", anmeldung->idToken},
                       {"refreshToken", anmeldung->refreshToken},
                       {"uid", anmeldung->uid}};
        if (auto geschrieben = atomar_schreiben(datei, json_text(inhalt), 0600); !geschrieben)
            protokollieren("firebase: Anmeldung nicht gespeichert: " + geschrieben.fehler());
    } else {
        ::unlink(datei.c_str());
    }
    kontext.anmeldung.ersetzen(std::move(anmeldung));
}

void anmeldung_wechseln(Dienstkontext& kontext, std::optional<Anmeldung> anmeldung) {
    std::lock_guard<std::mutex> sperre(kontext.anmeldung.Erneuerungssperre);
    anmeldung_speichern(kontext, std::move(anmeldung));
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
    std::lock_guard<std::mutex> sperre(kontext.anmeldung.Erneuerungssperre);
    auto anmeldung = kontext.anmeldung.kopie();
    if (!anmeldung) return nicht_angemeldet();
    if (!erzwingen && !anmeldung->idToken.empty() &&
        jetzt() + erneuerung_vorlauf < anmeldung->ablauf)
        return anmeldung->idToken;
    return erneuern(kontext, *anmeldung);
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
