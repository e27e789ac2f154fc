// Parses the app's JavaScript as ECMAScript 5, the language of the phones' Qt 5.6: every
// .js file and every piece of JavaScript in the QML files (ghp-qml-js finds them with Qt's
// own QML parser). Anything newer (let, const, arrow functions, template strings,
// classes, spread, default parameters, ...) fails with its place, and so do calls of the
// library that the phones' engine does not have yet (ES2015 and later methods, Qt.callLater)
// and the QML of newer Qt that ghp-qml-js reports.
// Usage: node es5_pruefen.js GHP_QML_JS QML_FOLDER   (acorn found through NODE_PATH)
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

// Methods of strings and arrays from ES2015 on, called on anything: the engine has none
// of them, and neither our objects nor Qt's have methods of these names (fill is left out:
// Canvas has one).
const NEUE_METHODEN = new Set(["startsWith", "endsWith", "includes", "padStart", "padEnd",
    "repeat", "codePointAt", "find", "findIndex", "copyWithin", "flat", "flatMap",
    "trimStart", "trimEnd"]);
// Functions of the global objects from ES2015 on, and Qt's own from Qt 5.8 on.
const NEUE_FUNKTIONEN = new Set(["Object.assign", "Object.entries", "Object.values",
    "Object.is", "Array.from", "Array.of", "Number.isInteger", "Number.isNaN",
    "Number.isFinite", "Math.trunc", "Math.sign", "String.fromCodePoint", "Qt.callLater",
    "Qt.exit"]);
const NEUE_TYPEN = new Set(["Map", "Set", "WeakMap", "WeakSet", "Symbol", "Promise", "Proxy",
    "Reflect"]);

function neueAufrufe(baum) {
    const funde = [];
    const melden = (knoten, text) => funde.push({knoten, text: `${text} gibt es nicht`});
    walk.full(baum, (knoten) => {
        const ziel = knoten.callee;
        if (knoten.type === "MemberExpression" && knoten.object.type === "Identifier" &&
            NEUE_TYPEN.has(knoten.object.name)) {
            melden(knoten, knoten.object.name);
        } else if (knoten.type === "NewExpression" && ziel.type === "Identifier" &&
                   NEUE_TYPEN.has(ziel.name)) {
            melden(knoten, ziel.name);
        } else if (knoten.type === "CallExpression" && ziel.type === "MemberExpression" &&
                   !ziel.computed) {
            const ganz = ziel.object.type === "Identifier" ? ziel.object.name + "." : "";
            if (NEUE_FUNKTIONEN.has(ganz + ziel.property.name))
                melden(knoten, ganz + ziel.property.name + "()");
            else if (NEUE_METHODEN.has(ziel.property.name))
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

function fehler(stueck) {
    if (stueck.neu) return [`${stueck.datei}:${stueck.zeile}:${stueck.spalte}: ` +
                            `kein QML von Qt 5.6: ${stueck.neu}`];
    const zeilen = stueck.code.split("\n");
    try {
        const baum = acorn.parse(stueck.code, {ecmaVersion: 5, allowReturnOutsideFunction: true,
                                               locations: true});
        return neueAufrufe(baum).map((f) => `${ort(stueck, f.knoten.loc.start)}: ` +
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
    const [werkzeug, ordner] = process.argv.slice(2);
    const qml = dateien(ordner, ".qml");
    const ausgabe = childProcess.execFileSync(werkzeug, qml,
                                              {encoding: "utf8", maxBuffer: 1 << 26});
    const stuecke = JSON.parse(ausgabe).concat(dateien(ordner, ".js").map(jsDatei));
    const funde = stuecke.flatMap(fehler);
    funde.forEach((f) => console.log(f));
    console.log(`${stuecke.length} Stücke JavaScript aus ${qml.length} QML-Dateien geprüft, ` +
                `${funde.length} Stellen nicht für Qt 5.6`);
    process.exitCode = funde.length ? 1 : 0;
}

main();
