#include "befehle.h"

#include "anzeige.h"
#include "api.h"
#include "attrappe.h"
#include "bilder.h"
#include "einstellungen.h"
#include "export.h"
#include "kontext.h"
#include "netz.h"
#include "protokoll.h"
#include "schritte.h"
#include "text.h"
#include "zeit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

namespace ghp {

namespace {

using Befehl = Ergebnis<Json> (*)(Dienstkontext&, const Json&);

std::string getrimmt(const Json& argument, const char* name) {
    return std::string(trimmen(text_argument(argument, name)));
}

std::int64_t begrenzt(std::int64_t wert, std::int64_t von, std::int64_t bis) {
    return wert < von ? von : wert > bis ? bis : wert;
}

std::string zahl(std::int64_t wert) {
    return std::to_string(wert);
}

Ergebnis<Json> fuer_anzeige(Ergebnis<Json> ergebnis) {
    if (ergebnis) html_ergaenzen(ergebnis.wert());
    return ergebnis;
}

Ergebnis<Json> mit_erfolg(const Ergebnis<Json>& ergebnis, Json wert) {
    if (!ergebnis) return ergebnis.als_fehler();
    return wert;
}

// --- sign-in and account ---

Ergebnis<Json> status(Dienstkontext& k, const Json&) {
    auto anmeldung = k.anmeldung.kopie();
    return Json{{"angemeldet", anmeldung.has_value()},
                {"email", anmeldung ? anmeldung->email : ""},
                {"heute", heute_text()}};
}

Ergebnis<Json> anmelden(Dienstkontext& k, const Json& a) {
    std::string email = getrimmt(a, "email");
    std::string passwort = text_argument(a, "passwort");
    if (email.empty() || passwort.empty()) return Fehler{"Bitte E-Mail und Passwort eingeben."};
    auto anmeldung = konto_anmelden(*k.agent, "signInWithPassword", email, passwort);
    if (!anmeldung) return anmeldung.als_fehler();
    anmeldung_wechseln(k, anmeldung.wert());
    protokollieren("api: angemeldet als " + anmeldung->email);
    Json ergebnis = {{"angemeldet", true}, {"email", anmeldung->email}, {"nutzer", nullptr}};
    auto nutzer = api_aufruf(k, "GET", "v1/user");
    if (nutzer) {
        ergebnis["nutzer"] = nutzer.wert();
        ergebnis["profilFehlt"] =
            nutzer->is_null() || text_argument(nutzer.wert(), "username").empty();
    } else if (nutzer.als_fehler().status == 404) {
        ergebnis["profilFehlt"] = true;
    } else {
        ergebnis["fehler"] = nutzer.fehler();
    }
    return ergebnis;
}

Ergebnis<Json> registrieren(Dienstkontext& k, const Json& a) {
    std::string email = getrimmt(a, "email");
    std::string name = getrimmt(a, "benutzername");
    if (name.empty() || text_argument(a, "bezirk").empty())
        return Fehler{"Bitte Benutzernamen und Bezirk angeben."};
    auto anmeldung = konto_anmelden(*k.agent, "signUp", email, text_argument(a, "passwort"));
    if (!anmeldung) return anmeldung.als_fehler();
    anmeldung_wechseln(k, anmeldung.wert());
    auto nutzer = api_aufruf(k, "POST", "v1/user/sync", profil_daten(a, Json(), anmeldung->email));
    if (!nutzer) return nutzer.als_fehler();
    if (auto bestaetigung = api_aufruf(k, "POST", "v1/user/verify-email"); !bestaetigung)
        protokollieren("api: verify-email: " + bestaetigung.fehler());
    return Json{{"angemeldet", true}, {"email", anmeldung->email}, {"nutzer", nutzer.wert()}};
}

Ergebnis<Json> abmelden(Dienstkontext& k, const Json&) {
    anmeldung_wechseln(k, std::nullopt);
    return Json{{"angemeldet", false}};
}

Ergebnis<Json> passwort_vergessen(Dienstkontext& k, const Json& a) {
    std::string email = getrimmt(a, "email");
    if (email.empty()) return Fehler{"Bitte die E-Mail-Adresse eingeben."};
    return mit_erfolg(passwort_zuruecksetzen(k, email), Json{{"gesendet", true}});
}

Ergebnis<Json> bestaetigung_senden(Dienstkontext& k, const Json&) {
    return mit_erfolg(api_aufruf(k, "POST", "v1/user/verify-email"), Json{{"gesendet", true}});
}

Ergebnis<Json> profil_senden(Dienstkontext& k, const Json& a, bool mit_aktuellem) {
    auto anmeldung = k.anmeldung.kopie();
    if (!anmeldung) return nicht_angemeldet();
    Json aktuell;
    if (mit_aktuellem) {
        auto nutzer = api_aufruf(k, "GET", "v1/user");
        if (!nutzer) return nutzer.als_fehler();
        aktuell = nutzer.wert();
    }
    Json profil = profil_daten(a, aktuell, anmeldung->email);
    if (trimmen(text_argument(profil, "username")).empty())
        return Fehler{"Bitte einen Benutzernamen angeben."};
    return api_aufruf(k, "POST", "v1/user/sync", profil);
}

Ergebnis<Json> profil_anlegen(Dienstkontext& k, const Json& a) {
    return profil_senden(k, a, false);
}
Ergebnis<Json> profil_speichern(Dienstkontext& k, const Json& a) {
    return profil_senden(k, a, true);
}

Ergebnis<Json> nutzer(Dienstkontext& k, const Json&) {
    return api_aufruf(k, "GET", "v1/user");
}

Ergebnis<Json> tagesziel(Dienstkontext& k, const Json& a) {
    auto ziel = ganzzahl_argument(a, "ziel");
    if (!ziel) return Fehler{"Kein Tagesziel angegeben."};
    if (*ziel < 100 || *ziel > 100000)
        return Fehler{"Das Tagesziel muss zwischen 100 und 100 000 Schritten liegen."};
    return api_aufruf(k, "POST", "v1/user/sync", Json{{"dailyTarget", *ziel}});
}

// --- steps, ranks, review, feedback ---

Ergebnis<Json> gesundheit(Dienstkontext& k, const Json& a) {
    auto [von, bis] = gesundheit_zeitraum(a);
    return api_aufruf(k, "GET",
                      "v1/user/health?from=" + formular_kodieren(von) +
                          "&until=" + formular_kodieren(bis) + "&grouping=" + gruppierung_wert(a));
}

Ergebnis<Json> rang(Dienstkontext& k, const Json& a) {
    return api_aufruf(k, "GET",
                      "v1/user/rank?interval=" + intervall_wert(a) +
                          "&withTerritory=true&withGlobal=true");
}

std::string bezirk_text(const Json& argument) {
    const Json* bezirk = json_mitglied(argument, "bezirk");
    if (!bezirk) return "";
    if (bezirk->is_string()) return bezirk->get<std::string>();
    if (bezirk->is_number()) return json_text(*bezirk);
    return "";
}

Ergebnis<Json> bestenliste(Dienstkontext& k, const Json& a) {
    std::int64_t limit = begrenzt(ganzzahl_argument(a, "limit").value_or(30), 1, 100);
    std::int64_t offset = std::max<std::int64_t>(ganzzahl_argument(a, "offset").value_or(0), 0);
    std::string pfad = "v1/rank?interval=" + intervall_wert(a) + "&limit=" + zahl(limit) +
                       "&offset=" + zahl(offset);
    std::string bezirk = bezirk_text(a);
    if (!bezirk.empty()) pfad += "&territory=" + formular_kodieren(bezirk);
    return api_aufruf(k, "GET", pfad);
}

Ergebnis<Json> rueckblick(Dienstkontext& k, const Json& a) {
    auto jahr = ganzzahl_argument(a, "jahr");
    if (!jahr) jahr = ganzzahl_lesen(heute_text().substr(0, 4)).value_or(2026);
    return api_aufruf(k, "GET", "v1/user/review?year=" + zahl(*jahr));
}

Ergebnis<Json> feedback(Dienstkontext& k, const Json& a) {
    std::int64_t sterne = begrenzt(ganzzahl_argument(a, "sterne").value_or(5), 1, 5);
    Json koerper = {{"note", text_argument(a, "text")}, {"stars", sterne}};
    return mit_erfolg(api_aufruf(k, "POST", "v1/feedback", koerper), Json{{"gesendet", true}});
}

// --- challenges and vouchers ---

Ergebnis<Json> challenges(Dienstkontext& k, const Json&) {
    return fuer_anzeige(api_aufruf(k, "GET", "v1/challenge"));
}

Ergebnis<Json> challenge(Dienstkontext& k, const Json& a) {
    auto id = ganzzahl_argument(a, "id");
    if (!id) return Fehler{"Keine Challenge angegeben."};
    return fuer_anzeige(api_aufruf(k, "GET", "v1/challenge/" + zahl(*id)));
}

Ergebnis<Json> teilnehmen(Dienstkontext& k, const Json& a) {
    auto id = ganzzahl_argument(a, "id");
    if (!id) return Fehler{"Keine Challenge angegeben."};
    const Json* ja = json_mitglied(a, "ja");
    bool teilnahme = !(ja && ja->is_boolean() && !ja->get<bool>());
    auto antwort = api_aufruf(k, "PUT", "v1/challenge/" + zahl(*id) + "/participate",
                              Json{{"participate", teilnahme}});
    return mit_erfolg(antwort, Json{{"teilgenommen", teilnahme}});
}

Ergebnis<Json> gutscheine(Dienstkontext& k, const Json&) {
    return fuer_anzeige(api_aufruf(k, "GET", "v1/voucher"));
}

Ergebnis<Json> eingeloest(Dienstkontext& k, const Json&) {
    return fuer_anzeige(api_aufruf(k, "GET", "v1/voucher/redeemed"));
}

Ergebnis<Json> gutschein(Dienstkontext& k, const Json& a) {
    auto id = ganzzahl_argument(a, "id");
    if (!id) return Fehler{"Kein Gutschein angegeben."};
    return fuer_anzeige(api_aufruf(k, "GET", "v1/voucher/" + zahl(*id)));
}

Ergebnis<Json> adresse(const Json& angabe) {
    Json kopie = angabe;
    auto plz = kopie.find("postalCode");
    if (plz == kopie.end()) return kopie;
    auto wert =
        plz->is_string() ? ganzzahl_lesen(trimmen(plz->get<std::string>())) : ganzzahl_wert(*plz);
    if (!wert) return Fehler{"Die Postleitzahl muss eine Zahl sein."};
    *plz = *wert;
    return kopie;
}

Ergebnis<Json> einloese_angabe(const Json& a) {
    if (std::string code = getrimmt(a, "code"); !code.empty()) return Json{{"code", code}};
    if (std::string email = getrimmt(a, "email"); !email.empty()) return Json{{"email", email}};
    if (auto station = ganzzahl_argument(a, "pickupStationId"))
        return Json{{"pickupStationId", *station}};
    const Json* angabe = json_mitglied(a, "address");
    if (!angabe || !angabe->is_object()) return Json::object();
    auto kopie = adresse(*angabe);
    if (!kopie) return kopie;
    return Json{{"address", kopie.wert()}};
}

Ergebnis<Json> einloesen(Dienstkontext& k, const Json& a) {
    auto id = ganzzahl_argument(a, "id");
    if (!id) return Fehler{"Kein Gutschein angegeben."};
    auto koerper = einloese_angabe(a);
    if (!koerper) return koerper;
    return fuer_anzeige(
        api_aufruf(k, "POST", "v1/voucher/" + zahl(*id) + "/redeem", koerper.wert()));
}

Ergebnis<Json> bild(Dienstkontext& k, const Json& a) {
    return bild_holen(k, text_argument(a, "url"));
}

// --- local state ---

Ergebnis<Json> einstellungen(Dienstkontext& k, const Json&) {
    return einstellungen_laden(k.verzeichnisse.konfiguration);
}

Json mitglied_oder_null(const std::optional<Json>& objekt, const char* name) {
    const Json* wert = objekt ? json_mitglied(*objekt, name) : nullptr;
    return wert ? *wert : Json();
}

Ergebnis<Json> lokal(Dienstkontext& k, const Json&) {
    const std::string& daten = k.verzeichnisse.daten;
    auto tagebuch = json_lesen(pfad(daten, "schritte.json"));
    Json sync = json_lesen(pfad(daten, "sync.json")).value_or(Json::object());
    Tagesstaende tage = tagebuch_lesen(daten);
    std::string heute = heute_text();
    auto heutige = tage.find(heute);
    Json tage_json = Json::object();
    for (const auto& [datum, schritte] : tage)
        tage_json[datum] = schritte;
    return Json{{"einstellungen", einstellungen_laden(k.verzeichnisse.konfiguration)},
                {"heute", heute},
                {"hinweis", mitglied_oder_null(tagebuch, "hinweis")},
                {"quelle", mitglied_oder_null(tagebuch, "quelle")},
                {"schritteHeute", heutige == tage.end() ? 0 : heutige->second},
                {"stand", mitglied_oder_null(tagebuch, "stand")},
                {"sync", sync},
                {"tage", tage_json}};
}

Ergebnis<Json> synchronisieren(Dienstkontext& k, const Json& a) {
    return schritte_hochladen(k, a, false);
}

Ergebnis<Json> exportieren(Dienstkontext& k, const Json&) {
    return schritte_exportieren(k.verzeichnisse);
}

const std::unordered_map<std::string, Befehl>& befehlstabelle() {
    static const std::unordered_map<std::string, Befehl> tabelle = {
        {"status", status},
        {"anmelden", anmelden},
        {"registrieren", registrieren},
        {"abmelden", abmelden},
        {"passwort_vergessen", passwort_vergessen},
        {"bestaetigung_senden", bestaetigung_senden},
        {"profil_anlegen", profil_anlegen},
        {"profil_speichern", profil_speichern},
        {"nutzer", nutzer},
        {"tagesziel", tagesziel},
        {"gesundheit", gesundheit},
        {"rang", rang},
        {"bestenliste", bestenliste},
        {"challenges", challenges},
        {"challenge", challenge},
        {"teilnehmen", teilnehmen},
        {"gutscheine", gutscheine},
        {"eingeloest", eingeloest},
        {"gutschein", gutschein},
        {"einloesen", einloesen},
        {"rueckblick", rueckblick},
        {"feedback", feedback},
        {"bild", bild},
        {"einstellungen", einstellungen},
        {"lokal", lokal},
        {"synchronisieren", synchronisieren},
        {"export", exportieren},
    };
    return tabelle;
}

} // namespace

std::pair<std::string, std::string> gesundheit_zeitraum(const Json& argument) {
    std::string bis = text_argument(argument, "bis");
    if (bis.empty()) bis = heute_text();
    std::string von = text_argument(argument, "von");
    if (von.empty()) {
        auto tag = datum_lesen(bis);
        von = tag ? datum_text(*tag - 6) : bis;
    }
    return {von, bis};
}

std::string text_argument(const Json& argument, const char* name) {
    const Json* wert = json_mitglied(argument, name);
    return wert && wert->is_string() ? wert->get<std::string>() : std::string();
}

std::optional<std::int64_t> ganzzahl_argument(const Json& argument, const char* name) {
    using Grenzen = std::numeric_limits<std::int64_t>;
    const Json* wert = json_mitglied(argument, name);
    if (!wert) return std::nullopt;
    if (wert->is_string()) return ganzzahl_lesen(trimmen(wert->get_ref<const std::string&>()));
    if (wert->is_number_unsigned()) return ganzzahl_wert(*wert).value_or(Grenzen::max());
    if (wert->is_number_integer()) return wert->get<std::int64_t>();
    if (!wert->is_number_float()) return std::nullopt;
    double zahl = std::trunc(wert->get<double>());
    if (zahl >= 9223372036854775807.0) return Grenzen::max();
    if (zahl <= -9223372036854775808.0) return Grenzen::min();
    return static_cast<std::int64_t>(zahl);
}

Ergebnis<Json> befehl_ausfuehren(Dienstkontext& kontext, const std::string& befehl,
                                 const Json& argument, std::uint64_t nummer) {
    if (std::getenv("GHP_ATTRAPPE")) {
        if (auto antwort = attrappe_antwort(befehl, argument, kontext.verzeichnisse.daten))
            return fuer_anzeige(*antwort);
    }
    // The one command whose outcome depends on the order of the requests.
    if (befehl == "einstellungen_setzen")
        return einstellungen_setzen(kontext.verzeichnisse.konfiguration, argument, nummer);
    const auto& tabelle = befehlstabelle();
    auto eintrag = tabelle.find(befehl);
    if (eintrag == tabelle.end()) return Fehler{"Unbekannter Befehl: " + befehl};
    return eintrag->second(kontext, argument);
}

} // namespace ghp
