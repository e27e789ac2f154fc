"""Since which Qt version each C++ name exists, read from Qt's own documentation.

Debian's qtbase5-doc, qtdeclarative5-doc and qtsensors5-doc ship it as Qt help files
(.qch: SQLite, each page zlib-compressed behind a four-byte length). Qt's documentation
tool writes "This function was introduced in Qt 5.7." (class, property, enum, ...) into
the section of every name given a version, and "This value was added in Qt 5.x" into the
row of an enum value. A member without a version of its own is as old as its class, and
so is every other name documented on a class's page without a version of its own (the
function qScopeGuard on the page of QScopeGuard, 5.12).
"""
import html
import re
import sqlite3
import zlib

EINTRAG = re.compile(
    r"This (?:function|class|property|enum|typedef|method|struct|signal|alias|namespace)"
    r" was introduced(?: or modified)? in Qt (\d+)\.(\d+)")
WERT = re.compile(r"(?:value|flag)\s+(?:was|has been)\s+(?:added|introduced) in Qt (\d+)\.(\d+)"
                  r"|\((?:since|added in) Qt (\d+)\.(\d+)\)")
ABSCHNITT = re.compile(r"<!-- \$\$\$(.*?) -->(.*?)<!-- @@@", re.S)
KOPF = re.compile(r'<h3 class="fn[^"]*" id="([^"]+)">(.*?)</h3>', re.S)
ZEILE = re.compile(r"<tr><td class=\"topAlign\"><code>([\w:]+)</code></td>(.*?)</tr>", re.S)
ZUGRIFF = re.compile(r'<span class="name"><b>(\w+)</b></span>\(')


def text(schnipsel):
    return html.unescape(re.sub(r"<[^>]+>", "", schnipsel))


def version(treffer):
    zahlen = [int(z) for z in treffer.groups() if z is not None] if treffer else []
    return tuple(zahlen[:2]) if zahlen else None


def seiten(qch):
    with sqlite3.connect(f"file:{qch}?mode=ro", uri=True) as db:
        for name, titel, daten in db.execute(
                "select f.Name, f.Title, d.Data from FileNameTable f "
                "join FileDataTable d on f.FileId = d.Id"):
            # QML types have pages of their own; only C++ names matter here.
            if name.endswith(".html") and not name.startswith("qml-"):
                yield titel, zlib.decompress(daten[4:]).decode("utf-8", "replace")


def klasse_der_seite(titel):
    treffer = re.match(r"(\w+(?:::\w+)*) (?:Class|Struct|Namespace)\b", titel)
    return treffer.group(1) if treffer else None


def teilen(parameter):
    """Splits a parameter list at the commas outside brackets."""
    teile, tiefe, anfang = [], 0, 0
    for i, z in enumerate(parameter):
        if z in "<([":
            tiefe += 1
        elif z in ">)]":
            tiefe -= 1
        elif z == "," and tiefe == 0:
            teile.append(parameter[anfang:i])
            anfang = i + 1
    teile.append(parameter[anfang:])
    return [t.strip() for t in teile if t.strip()]


def unterschrift(kopf_html):
    """Name, parameter types (None for no function), how many of them have no default, and
    template parameters of a heading."""
    kopf = text(re.sub(r"<i>.*?</i>", "", kopf_html)).strip()
    vorlage = re.match(r"(?:\[[^\]]*\]\s*)*template\s*<(.*?)>\s*", kopf)
    platzhalter = set()
    if vorlage:
        platzhalter = set(re.findall(r"\b(?:typename|class)\s+(\w+)", vorlage.group(1)))
    klammer = kopf.find("(")
    if klammer < 0:
        woerter = re.findall(r"[\w:~]+", kopf)
        return (woerter[-1] if woerter else kopf), None, 0, platzhalter
    name = re.search(r"((?:[\w~]+::)*(?:operator\s*\S+|[\w~]+))$", kopf[:klammer].strip())
    parameter = teilen(kopf[klammer + 1:kopf.rfind(")")])
    typen = [re.sub(r"=.*$", "", p).strip() for p in parameter]
    pflicht = sum("=" not in p for p in parameter)
    return (name.group(1).replace(" ", "") if name else kopf), typen, pflicht, platzhalter


def abschnitte(titel, seite):
    """(name, parameter types or None, required count, placeholders, version, kind) for each
    documented name."""
    klasse = klasse_der_seite(titel)
    # The class's own version stands in its page's head, before the detailed description.
    klassen_version = version(EINTRAG.search(seite.split("-description -->", 1)[0]))
    if klasse:
        yield klasse, None, 0, set(), klassen_version, "klasse"
    for schluessel, inhalt in ABSCHNITT.findall(seite):
        if schluessel.endswith("-description"):
            continue
        v = version(EINTRAG.search(inhalt)) or klassen_version
        for anker, kopf in KOPF.findall(inhalt):
            name, typen, pflicht, platzhalter = unterschrift(kopf)
            if anker.endswith("-prop"):
                # Access functions are listed in their property's section only.
                for funktion in ZUGRIFF.findall(inhalt):
                    yield f"{klasse}::{funktion}", None, 0, set(), v, "zugriff"
                continue
            if klasse and "::" not in name and anker.endswith(("-enum", "-typedef")):
                name = f"{klasse}::{name}"
            yield name, typen, pflicht, platzhalter, v, "name"
        for wert, rest in ZEILE.findall(inhalt):
            yield wert, None, 0, set(), version(WERT.search(rest)) or v, "wert"


def erwaehnungen(seite):
    """Versions of the sections whose prose names each word (code examples left out): Qt's
    helper types without a section of their own, such as QOverload, are named in the prose
    of the function they serve."""
    for _, inhalt in ABSCHNITT.findall(seite):
        v = version(EINTRAG.search(inhalt))
        prosa = text(re.sub(r"<pre\b.*?</pre>", "", inhalt, flags=re.S))
        for wort in set(re.findall(r"\b[QqA-Z_]\w+\b", prosa)):
            yield wort, v


def lesen(qch_dateien):
    """Two tables: name -> list of [parameter types or None, required count, placeholders,
    version, kind]; word -> version of the oldest section naming it (None: one without)."""
    namen, genannt = {}, {}
    for qch in qch_dateien:
        for titel, seite in seiten(qch):
            for name, typen, pflicht, platzhalter, v, art in abschnitte(titel, seite):
                eintraege = namen.setdefault(name, [])
                # A name documented twice (overview and obsolete page, or a group and
                # its members) keeps the version that one of them gives.
                gleich = [e for e in eintraege if e[0] == typen and e[4] == art]
                if gleich:
                    gleich[0][3] = gleich[0][3] or v
                else:
                    eintraege.append([typen, pflicht, sorted(platzhalter), v, art])
            for wort, v in erwaehnungen(seite):
                alt = genannt.get(wort, v)
                genannt[wort] = None if alt is None or v is None else min(alt, v)
    return namen, genannt
