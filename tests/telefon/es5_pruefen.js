// Parses the app's JavaScript as ECMAScript 5, the language of the phones' Qt 5.6: every
// .js file and every piece of JavaScript in the QML files (ghp-qml-js finds them with Qt's
// own QML parser). Anything newer (let, const, arrow functions, template strings,
// classes, spread, default parameters, ...) fails with its place.
// Usage: node es5_pruefen.js GHP_QML_JS QML_FOLDER   (acorn found through NODE_PATH)
"use strict";
const acorn = require("acorn");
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

function fehler(stueck) {
    try {
        acorn.parse(stueck.code, {ecmaVersion: 5, allowReturnOutsideFunction: true});
        return null;
    } catch (e) {
        if (!e.loc) throw e;
        const zeile = stueck.zeile + e.loc.line - 1;
        const spalte = e.loc.line === 1 ? stueck.spalte + e.loc.column : e.loc.column + 1;
        const text = e.message.replace(/ \(\d+:\d+\)$/, "");
        return `${stueck.datei}:${zeile}:${spalte}: kein ECMAScript 5: ${text}\n    ` +
               stueck.code.split("\n")[e.loc.line - 1].trim();
    }
}

function main() {
    const [werkzeug, ordner] = process.argv.slice(2);
    const qml = dateien(ordner, ".qml");
    const ausgabe = childProcess.execFileSync(werkzeug, qml,
                                              {encoding: "utf8", maxBuffer: 1 << 26});
    const stuecke = JSON.parse(ausgabe).concat(dateien(ordner, ".js").map(jsDatei));
    const funde = stuecke.map(fehler).filter((f) => f !== null);
    funde.forEach((f) => console.log(f));
    console.log(`${stuecke.length} Stücke JavaScript aus ${qml.length} QML-Dateien geprüft, ` +
                `${funde.length} nicht ECMAScript 5`);
    process.exitCode = funde.length ? 1 : 0;
}

main();
