// What the phones' JavaScript has: the built-ins of ECMAScript 5.1 and the global objects
// that Qt 5.6's QML engine adds, each with its members. Everything else on these objects is
// newer (or misspelt) and fails in es5_pruefen.js.
// Sources: ECMA-262 5.1 Edition (June 2011), clause 15 (the standard built-in objects) and
// Annex B.2 (escape, unescape, String.prototype.substr, Date.prototype.getYear, setYear,
// toGMTString); Qt 5.6's documentation: "JavaScript Host Environment"
// (qtqml-javascript-hostenvironment.html), "Qt QML Type" (qml-qtqml-qt.html), "Debugging QML
// Applications" (qtquick-debugging.html, the console API), "String", "Date" and "Number QML
// Type" (qml-qtqml-string.html, qml-qtqml-date.html, qml-qtqml-number.html, Qt's additions to
// them) and "XMLHttpRequest" in the host environment page.
"use strict";

const woerter = (text) => new Set(text.split(/\s+/).filter(Boolean));

// The members of each global object (ES5 15.2.3 ... 15.12, Qt's additions after "|").
const GLOBALE = {
    Object: woerter(`prototype length getPrototypeOf getOwnPropertyDescriptor
        getOwnPropertyNames create defineProperty defineProperties seal freeze
        preventExtensions isSealed isFrozen isExtensible keys`),
    Function: woerter("prototype length"),
    Array: woerter("prototype length isArray"),
    String: woerter("prototype length fromCharCode"),
    Boolean: woerter("prototype length"),
    Number: woerter(`prototype length MAX_VALUE MIN_VALUE NaN NEGATIVE_INFINITY
        POSITIVE_INFINITY  fromLocaleString`),
    Math: woerter(`E LN10 LN2 LOG2E LOG10E PI SQRT1_2 SQRT2 abs acos asin atan atan2 ceil cos
        exp floor log max min pow random round sin sqrt tan`),
    Date: woerter(`prototype length parse UTC now  fromLocaleString fromLocaleDateString
        fromLocaleTimeString timeZoneUpdated`),
    RegExp: woerter("prototype length"),
    Error: woerter("prototype length"),
    EvalError: woerter("prototype length"),
    RangeError: woerter("prototype length"),
    ReferenceError: woerter("prototype length"),
    SyntaxError: woerter("prototype length"),
    TypeError: woerter("prototype length"),
    URIError: woerter("prototype length"),
    JSON: woerter("parse stringify"),
    // Qt 5.6's Qt object; the values of Qt's enums come from qnamespace.h (es5_pruefen.js).
    Qt: woerter(`application inputMethod platform styleHints atob binding btoa colorEqual
        createComponent createQmlObject darker font fontFamilies formatDate formatDateTime
        formatTime hsla hsva include isQtObject lighter locale md5 matrix4x4
        openUrlExternally point qsTr qsTrId qsTranslate qsTrNoOp qsTrIdNoOp qsTranslateNoOp
        quaternion quit rect resolvedUrl rgba
        size tint vector2d vector3d vector4d`),
    console: woerter(`log debug info warn error assert count profile profileEnd time timeEnd
        trace exception`),
    XMLHttpRequest: woerter("prototype length UNSENT OPENED HEADERS_RECEIVED LOADING DONE"),
};

const OBJEKT = "constructor toString toLocaleString valueOf hasOwnProperty isPrototypeOf " +
    "propertyIsEnumerable ";
const FEHLER = OBJEKT + "name message";
// The members of each prototype (ES5 15.x.4 and Annex B.2, Qt's additions after "|"),
// Object.prototype's included.
const PROTOTYPEN = {
    Object: woerter(OBJEKT),
    Function: woerter(OBJEKT + "length apply call bind"),
    Array: woerter(OBJEKT + `length concat join pop push reverse shift slice sort splice
        unshift indexOf lastIndexOf every some forEach map filter reduce reduceRight`),
    String: woerter(OBJEKT + `length charAt charCodeAt concat indexOf lastIndexOf
        localeCompare match replace search slice split substring toLowerCase
        toLocaleLowerCase toUpperCase toLocaleUpperCase trim substr  arg`),
    Boolean: woerter(OBJEKT),
    Number: woerter(OBJEKT + "toFixed toExponential toPrecision  toLocaleCurrencyString"),
    Date: woerter(OBJEKT + `toDateString toTimeString toLocaleDateString toLocaleTimeString
        getTime getFullYear getUTCFullYear getMonth getUTCMonth getDate getUTCDate getDay
        getUTCDay getHours getUTCHours getMinutes getUTCMinutes getSeconds getUTCSeconds
        getMilliseconds getUTCMilliseconds getTimezoneOffset setTime setMilliseconds
        setUTCMilliseconds setSeconds setUTCSeconds setMinutes setUTCMinutes setHours
        setUTCHours setDate setUTCDate setMonth setUTCMonth setFullYear setUTCFullYear
        toUTCString toISOString toJSON getYear setYear toGMTString`),
    RegExp: woerter(OBJEKT + "exec test source global ignoreCase multiline lastIndex"),
    Error: woerter(FEHLER),
    EvalError: woerter(FEHLER),
    RangeError: woerter(FEHLER),
    ReferenceError: woerter(FEHLER),
    SyntaxError: woerter(FEHLER),
    TypeError: woerter(FEHLER),
    URIError: woerter(FEHLER),
    XMLHttpRequest: woerter(OBJEKT + `readyState status statusText responseText responseXML
        response responseType onreadystatechange open setRequestHeader send abort
        getResponseHeader getAllResponseHeaders`),
};

// Global names of the later editions (ES2015 to ES2022: 18.3 "Constructor Properties of the
// Global Object" and 18.4 "Other Properties" of each), which the phones do not have.
// (ArrayBuffer, DataView and the typed arrays are left out: Qt's engine had them before.)
const NEUERE_GLOBALE = woerter(`Map Set WeakMap WeakSet Symbol Promise Proxy Reflect
    SharedArrayBuffer BigInt BigInt64Array BigUint64Array Atomics globalThis WeakRef
    FinalizationRegistry AggregateError Intl`);

module.exports = {GLOBALE, PROTOTYPEN, NEUERE_GLOBALE};
