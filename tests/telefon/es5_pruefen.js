// Parses the app's JavaScript as ECMAScript 5, the language of the phones' Qt 5.6: every
// .js file and every piece of JavaScript in the QML files (ghp-qml-js finds them with Qt's
// own QML parser). Anything newer (let, const, arrow functions, template strings,
// classes, spread, default parameters, ...) fails with its place, and so does the QML of
// newer Qt that ghp-qml-js reports. The library is checked by an allow-list (es5_qt56.js):
// a member of a global object of ECMAScript 5.1 or of Qt 5.6's QML (Math.log10, Qt.callLater)
// or of one of their prototypes (Array.prototype.fill) that is not on it fails, and so do the
// global objects of later editions (Map, Promise); the values of Qt's enums (Qt.AlignLeft)
// are those of Qt's qnamespace.h but the newer ones in qt_neuer.txt. Methods called on any
// object pass unless they are one of the later editions' string and array methods, which
// neither our objects nor Qt's have.
// Usage: node es5_pruefen.js GHP_QML_JS QML_FOLDER QNAMESPACE_H   (acorn through NODE_PATH)
"use strict";
const acorn = require("acorn");
const walk = require("acorn-walk");
const childProcess = require("child_process");
const fs = require("fs");
const path = require("path");

function dateien(ordner, endung) {
    return fs.readdirSync(ordner, {withFileTypes: true}).flatMap((e) => {
        const pfad = path.join(ordner, e.name);
        if (e.isDirectory()) return dateien(pfad, endung);
        return e.name.endsWith(endung) ? [pfad] : [];
    });
}

// The QML engine's own directives in .js files (.pragma, .import) are no JavaScript; they
// become empty lines, so line numbers stay.
function jsDatei(pfad) {
    const code = fs.readFileSync(pfad, "utf8").replace(/^[ \t]*\.(pragma|import)\b.*$/gm, "");
    return {datei: pfad, zeile: 1, spalte: 1, code};
}

const {GLOBALE, PROTOTYPEN, NEUERE_GLOBALE} = require("./es5_qt56.js");

// Methods of strings and arrays from ES2015 on, called on anything: the engine has none
// of them, and neither our objects nor Qt's have methods of these names (fill is left out:
// Canvas has one).
const NEUE_METHODEN = new Set(["startsWith", "endsWith", "includes", "padStart", "padEnd",
    "repeat", "codePointAt", "find", "findIndex", "copyWithin", "flat", "flatMap",
    "trimStart", "trimEnd"]);

// The values of the enums of Qt's namespace, which QML has as members of Qt, without the
// ones newer than Qt 5.6 (qt_neuer.txt).
function qtWerte(kopf) {
    const code = fs.readFileSync(kopf, "utf8").replace(/\/\/.*$|\/\*[\s\S]*?\*\/|^\s*#.*$/gm, "");
    const werte = new Set();
    for (const enumTreffer of code.matchAll(/\benum\s+\w+\s*(?::\s*\w+\s*)?\{([^}]*)\}/g))
        for (const eintrag of enumTreffer[1].split(","))
            if (/^\s*[A-Za-z_]\w*/.test(eintrag)) werte.add(eintrag.trim().split(/[\s=]/)[0]);
    const tabelle = fs.readFileSync(path.join(__dirname, "qt_neuer.txt"), "utf8");
    for (const [, name] of tabelle.matchAll(/^Qt::(\w+)\s+-\s/gm)) werte.delete(name);
    return werte;
}

// The built-in an expression makes for certain: [1, 2], new Array(7), Array(7) and "text".
function gebaut(ausdruck) {
    if (ausdruck.type === "ArrayExpression") return "Array";
    if (ausdruck.type === "Literal" && typeof ausdruck.value === "string") return "String";
    const array = (ausdruck.type === "NewExpression" || ausdruck.type === "CallExpression") &&
        ausdruck.callee.type === "Identifier" && ausdruck.callee.name === "Array";
    return array ? "Array" : null;
}

// The member a piece reads of a global object or of one of their prototypes, if it is not
// on the allow-list: "Math.log10", "Array.prototype.fill" (also for new Array(7).fill).
function unbekannt(knoten, qt) {
    if (knoten.type !== "MemberExpression" || knoten.computed) return null;
    const name = knoten.property.name, objekt = knoten.object;
    if (objekt.type === "Identifier" && Object.hasOwn(GLOBALE, objekt.name)) {
        const bekannt = GLOBALE[objekt.name].has(name) || (objekt.name === "Qt" && qt.has(name));
        return bekannt ? null : `${objekt.name}.${name}`;
    }
    const art = gebaut(objekt);
    if (art) return PROTOTYPEN[art].has(name) ? null : `${art}.prototype.${name}`;
    if (objekt.type === "MemberExpression" && !objekt.computed &&
        objekt.object.type === "Identifier" && objekt.property.name === "prototype" &&
        Object.hasOwn(PROTOTYPEN, objekt.object.name))
        return PROTOTYPEN[objekt.object.name].has(name) ? null
                                                        : `${objekt.object.name}.prototype.${name}`;
    return null;
}

// Whether an identifier only names a member or a key (o.Map, {Map: 1}) rather than a variable.
function nurName(knoten, eltern) {
    return eltern !== undefined && !eltern.computed &&
        ((eltern.type === "MemberExpression" && eltern.property === knoten) ||
         (eltern.type === "Property" && eltern.key === knoten));
}

function neueAufrufe(baum, qt) {
    const funde = [];
    const melden = (knoten, text) => funde.push({knoten, text: `${text} gibt es nicht`});
    walk.fullAncestor(baum, (knoten, _, vorfahren) => {
        const ziel = knoten.callee;
        const mitglied = unbekannt(knoten, qt);
        if (mitglied) {
            melden(knoten, mitglied);
        } else if (knoten.type === "Identifier" && NEUERE_GLOBALE.has(knoten.name) &&
                   !nurName(knoten, vorfahren[vorfahren.length - 2])) {
            melden(knoten, knoten.name);
        } else if (knoten.type === "CallExpression" && ziel.type === "MemberExpression" &&
                   !ziel.computed && NEUE_METHODEN.has(ziel.property.name)) {
            melden(knoten, `.${ziel.property.name}()`);
        }
    });
    return funde;
}

// The place of line/column loc of a piece in its file.
function ort(stueck, loc) {
    const zeile = stueck.zeile + loc.line - 1;
    const spalte = loc.line === 1 ? stueck.spalte + loc.column : loc.column + 1;
    return `${stueck.datei}:${zeile}:${spalte}`;
}

function fehler(stueck, qt) {
    if (stueck.neu) return [`${stueck.datei}:${stueck.zeile}:${stueck.spalte}: ` +
                            `kein QML von Qt 5.6: ${stueck.neu}`];
    const zeilen = stueck.code.split("\n");
    try {
        const baum = acorn.parse(stueck.code, {ecmaVersion: 5, allowReturnOutsideFunction: true,
                                               locations: true});
        return neueAufrufe(baum, qt).map((f) => `${ort(stueck, f.knoten.loc.start)}: ` +
            `nicht in der JavaScript-Bibliothek von Qt 5.6: ${f.text}\n    ` +
            zeilen[f.knoten.loc.start.line - 1].trim());
    } catch (e) {
        if (!e.loc) throw e;
        const text = e.message.replace(/ \(\d+:\d+\)$/, "");
        return [`${ort(stueck, e.loc)}: kein ECMAScript 5: ${text}\n    ` +
                zeilen[e.loc.line - 1].trim()];
    }
}

function main() {
    const [werkzeug, ordner, kopf] = process.argv.slice(2);
    const qt = qtWerte(kopf);
    const qml = dateien(ordner, ".qml");
    const ausgabe = childProcess.execFileSync(werkzeug, qml,
                                              {encoding: "utf8", maxBuffer: 1 << 26});
    const stuecke = JSON.parse(ausgabe).concat(dateien(ordner, ".js").map(jsDatei));
    const funde = stuecke.flatMap((stueck) => fehler(stueck, qt));
    funde.forEach((f) => console.log(f));
    console.log(`${stuecke.length} Stücke JavaScript aus ${qml.length} QML-Dateien geprüft, ` +
                `${funde.length} Stellen nicht für Qt 5.6`);
    process.exitCode = funde.length ? 1 : 0;
}

main();
