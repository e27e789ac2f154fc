pragma Singleton
import QtQuick 2.6
import "serie.js" as Serie

// What all pages share: the open requests of the whole app (for the busy bar), the page
// stack with the lists and questions over it, back, the signed-in user and the settings.
// Every page shows the user and the settings from here, so what one page changes the
// others show at once.
Item {
    id: app

    // Set by gassenhupf.qml once the stack exists: the window holds the keyboard focus,
    // so that back reaches it from every page.
    property Item fenster: null
    property Item stapel: null
    property var nutzer: null
    // The settings file as the service last gave it (einstellungen, einstellungen_setzen
    // and lokal carry it); null until then.
    property var einstellungen: null
    // Someone signed in during this run, so a lost sign-in has expired.
    property bool angemeldet: false
    property int offen: 0
    readonly property bool beschaeftigt: offen > 0
    // How long a page waits for a reply before it offers to stop waiting (ms).
    property int geduld: 10000
    // Lists and questions lying over the page, the newest last.
    property var ebenen: []

    // The service holds no usable sign-in any more (Dienst tells which replies say so).
    signal abgemeldet(string meldung)
    // A voucher was redeemed; the page of that voucher shows its code from now on.
    signal gutscheinEingeloest(int gutscheinId, var einloesung)

    property var offeneIds: ({})
    property int letzteId: 0
    // The request whose reply gave the user or the settings shown: a reply to an older
    // request that comes back later changes nothing.
    property int nutzerVon: 0
    property int einstellungenVon: 0
    // The sign-out under way (its request id), 0 while none is.
    property int abmeldung: 0
    // The vouchers redeemed in this run, each with its redemption (redeemedVoucher): lists
    // loaded later show them redeemed where the backend's lists do not say so yet (the
    // demo's never do).
    property var eingeloesteGutscheine: []

    // The daily goal: one changed here and not yet at the campaign, else the campaign's
    // (offline the last one this phone learnt), without an account the user's own from the
    // settings; signed in before the campaign ever told one, the proposed goal (zielVorlaeufig);
    // 0 while unknown.
    readonly property int ausstehendesZiel: angemeldet && einstellungen && einstellungen.zielAusstehend > 0
                                            ? einstellungen.zielAusstehend : 0
    readonly property int tagesziel: ausstehendesZiel > 0 ? ausstehendesZiel
                                     : nutzer && nutzer.dailyTarget > 0 ? nutzer.dailyTarget
                                     : einstellungen && einstellungen.tagesziel > 0 ? einstellungen.tagesziel
                                     : zielVorlaeufig ? vorgeschlagenesZiel : 0
    readonly property bool zielVorlaeufig: angemeldet && einstellungen !== null && !(einstellungen.tagesziel > 0)
                                           && !(nutzer && nutzer.dailyTarget > 0)
    // The goal of each past day (the settings' zielverlauf, see serie.js), null without one.
    readonly property var zielverlauf: einstellungen && typeof einstellungen.zielverlauf === "object"
                                       ? einstellungen.zielverlauf : null
    // The account's goal that replaced the user's own in this run: {alt, neu}, else null;
    // and what the pages say of the goal that holds, empty when nothing needs saying.
    property var kontoZielStattEigenem: null
    readonly property string zielSatz: kontoZielStattEigenem !== null
        ? "Ab heute gilt das Tagesziel deines Kontos: " + Schreibweise.zahl(kontoZielStattEigenem.neu)
          + " Schritte. Für die Tage davor bleibt dein eigenes Ziel von "
          + Schreibweise.zahl(kontoZielStattEigenem.alt) + " Schritten."
        : zielVorlaeufig ? "Die Kampagne hat dein Tagesziel noch nicht geschickt. Bis dahin gilt das übliche von "
                           + Schreibweise.zahl(vorgeschlagenesZiel) + " Schritten." : ""
    // The account's goal last written to the settings, so that it is written once.
    property int kontoZielGeschrieben: 0

    // The goal a first start without an account begins with: the campaign's usual one.
    readonly property int vorgeschlagenesZiel: 8000
    // The goal proposed on this phone and not yet changed by the user (the today page
    // says so and leads to the settings).
    readonly property bool zielVorgeschlagen: einstellungen !== null && einstellungen.zielVorgeschlagen === true
                                              && tagesziel === vorgeschlagenesZiel && !angemeldet
    // The e-mail address of the sign-in the service holds, known offline too.
    property string email: ""
    property bool vorschlagGesendet: false
    // The goal the user set with the last accepted "tagesziel" of this run, 0 before: it
    // counts over the goal of later replies, which may lag behind it (the demo's always do).
    property int gewaehltesZiel: 0
    property var zielWuensche: ({})
    // When this run last saw days reach the server ("YYYY-MM-DD HH:MM:SS"), as the upload
    // state would say it; the demo's upload writes none.
    property string hochgeladenUm: ""

    // The commands whose replies are the user, and those that carry the settings.
    readonly property var nutzerBefehle: ["nutzer", "tagesziel", "profil_speichern", "profil_anlegen"]
    readonly property var einstellungsBefehle: ["einstellungen", "einstellungen_setzen", "lokal"]

    function senden(befehl, werte) {
        var id = Dienst.anfrage(befehl, JSON.stringify(werte || {}))
        offeneIds[id] = befehl
        if (befehl === "tagesziel") zielWuensche[id] = werte.ziel
        offen += 1
        letzteId = id
        return id
    }

    // The reply to this request no longer matters: it is left unread when it comes.
    function vergessen(id) {
        if (!offeneIds[id]) return
        delete offeneIds[id]
        offen -= 1
    }

    function eingang(id, ok, daten) {
        var befehl = offeneIds[id]
        if (!befehl) return
        vergessen(id)
        var ziel = zielWuensche[id]
        if (id === abmeldung) abgemeldetOderNicht(ok, daten)
        else if (ok) merken(id, befehl, daten)
        // After the user it brings, which asks for no second send while this one is open.
        if (id === zielAnfrage) zielAngekommen(ok, ziel)
    }

    function merken(id, befehl, daten) {
        if (befehl === "tagesziel") gewaehltesZiel = Number(zielWuensche[id]) || gewaehltesZiel
        delete zielWuensche[id]
        if (befehl === "synchronisieren" && (JSON.parse(daten).gesendet || []).length > 0)
            hochgeladenUm = Qt.formatDateTime(new Date(), "yyyy-MM-dd HH:mm:ss")
        if (nutzerBefehle.indexOf(befehl) >= 0 && id > nutzerVon) {
            nutzerVon = id
            var n = JSON.parse(daten)
            if (n && gewaehltesZiel > 0) n.dailyTarget = gewaehltesZiel
            nutzer = n
        } else if (einstellungsBefehle.indexOf(befehl) >= 0 && id > einstellungenVon) {
            var wert = JSON.parse(daten)
            if (befehl === "lokal") wert = wert.einstellungen
            if (!wert) return
            einstellungenVon = id
            einstellungen = wert
        }
    }

    function anmeldungVerloren(id, meldung) {
        abgemeldet(angemeldet ? "Die Anmeldung ist abgelaufen. Bitte melde dich neu an." : meldung)
    }

    // Signed out, or going on without signing in again: the app as without an account,
    // the steps first. Replies still under way do not bring the old user back.
    function ohneKonto(meldung) {
        nutzer = null
        eingeloesteGutscheine = []
        nutzerVon = letzteId
        angemeldet = false
        email = ""
        gewaehltesZiel = 0
        kontoZielGeschrieben = 0
        kontoZielStattEigenem = null
        neu("Haupt", { meldung: meldung || "" })
    }

    function einloesungMerken(gutschein, einloesung) {
        var g = JSON.parse(JSON.stringify(gutschein))
        g.redeemedVoucher = einloesung
        eingeloesteGutscheine = eingeloesteGutscheine.filter(function (x) { return x.id !== g.id }).concat([g])
        gutscheinEingeloest(g.id, einloesung)
    }

    // A voucher list of the backend (ansicht: "gutscheine" or "eingeloest") with what this
    // run redeemed: on offer, such a voucher shows its redemption; among the redeemed ones,
    // it is there even while the backend's list lacks it.
    function gutscheineErgaenzen(liste, ansicht) {
        var hier = {}
        eingeloesteGutscheine.forEach(function (g) { hier[g.id] = g })
        var ergebnis = liste.map(function (g) { return hier[g.id] && !g.redeemedVoucher ? hier[g.id] : g })
        if (ansicht !== "eingeloest") return ergebnis
        var da = {}
        liste.forEach(function (g) { da[g.id] = true })
        return eingeloesteGutscheine.filter(function (g) { return !da[g.id] }).concat(ergebnis)
    }

    // Signing out is the app's, not a page's: it often runs when its page goes (a remorse
    // ends at once then), and its reply must still reach the app. Once at a time.
    function abmelden() {
        if (abmeldung === 0) abmeldung = senden("abmelden", {})
    }

    function abgemeldetOderNicht(ok, daten) {
        abmeldung = 0
        if (ok) ohneKonto("Du bist abgemeldet. Deine Schritte zählt das Telefon weiter.")
        else if (stapel.oben) stapel.oben.fehler = JSON.parse(daten)
    }

    // Every page change takes the keyboard focus back from a text field that is gone or
    // hidden; without it back would reach nothing any more.
    function fokusZurueck() { if (fenster) fenster.forceActiveFocus() }

    function oeffnen(seite, eigenschaften) {
        stapel.oeffnen(seite, eigenschaften)
        fokusZurueck()
    }
    function neu(seite, eigenschaften) {
        ebenen = []
        stapel.neu(seite, eigenschaften)
        fokusZurueck()
    }

    // Back closes a list or question first, then leaves the page unless it is one that
    // must not be left that way.
    function zurueck() {
        var erfolg = ebenen.length > 0
        if (erfolg) ebenen[ebenen.length - 1].schliessen()
        else erfolg = verlassen(stapel.oben)
        fokusZurueck()
        return erfolg
    }

    // A page with a step of its own for back takes it (the tabs go to the first one).
    // What was typed and not saved is never lost without asking, nor a form left without a
    // word while it is still being sent.
    function verlassen(seite) {
        if (seite.zurueckInnen && seite.zurueckInnen()) return true
        if (seite.zurueckMoeglich === false) return false
        if (seite.sendet === true) {
            // What has left cannot be taken back; the app tells later how it went.
            seite.fragen("Seite verlassen?",
                         "„" + seite.titel + "“ wird noch gesendet. "
                         + (seite.widerruf ? "Verlässt du die Seite, gilt es nicht, auch wenn es noch ankommt."
                                           : "Wie es ausgeht, sagt dir die App."),
                         "Verlassen", zurueckUndFokus, "Bleiben")
            return true
        }
        if (seite.ungespeichert !== true) return stapel.zurueck()
        seite.fragen("Änderungen verwerfen?", "Was du hier eingegeben hast, ist noch nicht gespeichert.",
                     "Verwerfen", zurueckUndFokus, "Weiter bearbeiten", true)
        return true
    }

    function zurueckUndFokus() {
        stapel.zurueck()
        fokusZurueck()
    }

    // The sign-in page lay over the pages where the sign-in was lost: back to them, and
    // they load afresh. An invitation to sign in under it (an area opened as a page of its
    // own, on the phone) gives way to its area. One step on the stack, since the top of a
    // moving stack is still the page that leaves.
    function weiterNachAnmeldung() {
        var unten = stapel.darunter(stapel.oben)
        if (unten && unten.objectName === "ohneKonto" && unten.bereich !== "")
            stapel.ersetzen(unten, bereichSeite(unten.bereich), { zurueckMoeglich: true })
        else
            stapel.zurueckZu(unten)
        fokusZurueck()
    }

    // A list or question goes over the whole window until it calls ebeneSchliessen.
    function ebeneOeffnen(ebene) {
        ebene.parent = fenster
        ebenen = ebenen.concat([ebene])
        fokusZurueck()
    }
    function ebeneSchliessen(ebene) {
        ebenen = ebenen.filter(function (e) { return e !== ebene })
        fokusZurueck()
    }

    // The page of one of the five areas: those that load from the campaign give way to an
    // invitation to sign in while nobody is; the steps are counted without an account.
    function bereichSeite(name) { return angemeldet || name === "Heute" ? name : "OhneKonto" }
    // An area opened as a page of its own (on the phone, from the first page) is left by
    // back like any other page.
    function bereichOeffnen(name) {
        var seite = bereichSeite(name)
        var eigenschaften = { zurueckMoeglich: true }
        if (seite !== name) eigenschaften.bereich = name
        oeffnen(seite, eigenschaften)
    }

    // Whether the phone counts no steps: the step daemon's status says so, or counting is
    // switched off in the settings.
    function zaehltNicht(stand) {
        return (!!stand && stand.quelle === "aus") || (einstellungen !== null && einstellungen.zaehlen === false)
    }

    function nutzerLaden() { senden("nutzer", {}) }

    function heute() { return Schreibweise.isoDatum(new Date()) }

    // The settings of a new goal from today on: the days before keep theirs.
    function zielAenderung(ziel) {
        var alt = einstellungen && einstellungen.tagesziel > 0 ? einstellungen.tagesziel : 0
        return { tagesziel: ziel, zielVorgeschlagen: false,
                 zielverlauf: Serie.verlaufMit(zielverlauf, heute(), alt, ziel) }
    }

    // The step daemon posts its notice for a reached goal from the settings file, so the
    // campaign's goal goes there whenever the app learns it (sign-in, nutzer, tagesziel).
    // It replaces a goal the user set on the phone alone from today on (the page says so);
    // a goal changed here and not yet sent goes to the campaign instead.
    function kontoZielUebernehmen() {
        var ziel = nutzer ? Number(nutzer.dailyTarget) : 0
        if (!(ziel > 0) || einstellungen === null) return
        if (ausstehendesZiel > 0) return zielNachsenden()
        if (einstellungen.tagesziel === ziel || kontoZielGeschrieben === ziel) return
        var alt = einstellungen.tagesziel > 0 ? einstellungen.tagesziel : 0
        if (alt > 0 && einstellungen.zielVomKonto !== true && einstellungen.zielVorgeschlagen !== true)
            kontoZielStattEigenem = { alt: alt, neu: ziel }
        var werte = zielAenderung(ziel)
        werte.zielVomKonto = true
        kontoZielGeschrieben = ziel
        senden("einstellungen_setzen", werte)
    }
    onNutzerChanged: kontoZielUebernehmen()

    // Signed in, a goal changed on this phone (eigenesZielWerte, then zielNachsenden) is kept
    // at once and goes to the campaign as soon as it answers: until then it is zielAusstehend
    // in the settings, and sent again on every answer about the user and every minute.
    property int zielAnfrage: 0
    function eigenesZielWerte(ziel) {
        var werte = zielAenderung(ziel)
        if (!angemeldet) return werte
        werte.zielAusstehend = ziel
        werte.zielVomKonto = true
        return werte
    }
    function zielNachsenden() {
        if (zielAnfrage === 0 && ausstehendesZiel > 0) zielAnfrage = senden("tagesziel", { ziel: ausstehendesZiel })
    }
    function zielAngekommen(ok, ziel) {
        zielAnfrage = 0
        if (ok && ausstehendesZiel === Number(ziel)) senden("einstellungen_setzen", { zielAusstehend: 0 })
        else if (ok) zielNachsenden()
    }
    Timer {
        interval: 60000
        repeat: true
        running: app.angemeldet && app.ausstehendesZiel > 0
        onTriggered: app.zielNachsenden()
    }

    // A step counter starts with a goal: without an account and without a goal of the
    // user's own, the campaign's usual one, once per phone (the key stays when the user
    // changes it); a campaign goal replaces it as any other.
    function zielVorschlagen() {
        if (angemeldet || vorschlagGesendet || einstellungen === null || einstellungen.tagesziel > 0
                || einstellungen.zielVorgeschlagen !== undefined) return
        vorschlagGesendet = true
        senden("einstellungen_setzen", { tagesziel: vorgeschlagenesZiel, zielVorgeschlagen: true })
    }
    onEinstellungenChanged: {
        zielVorschlagen()
        kontoZielUebernehmen()
    }

    Component.onCompleted: {
        Dienst.antwort.connect(eingang)
        Dienst.anmeldungVerloren.connect(anmeldungVerloren)
    }
}
