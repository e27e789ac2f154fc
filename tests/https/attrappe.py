#!/usr/bin/python3
"""HTTPS double of the campaign backend and the identity service, on 127.0.0.1 only.

Started by the C++ fixture (https_attrappe.h), which drives it with one JSON object per line
on standard input and reads one JSON reply line per command on standard output:

  {"befehl": "regel", "methode": "GET", "pfad": "/api/v1/user", "antwort": {...}, "mal": 1}
  {"befehl": "anfragen"}       -> {"anfragen": [{eingang, methode, pfad, abfrage, sni,
                                                  kopfzeilen, koerper_hex}, ...]}
  {"befehl": "verbindungen"}   -> {"tls": completed TLS handshakes since the last reset}
  {"befehl": "zuruecksetzen"}  -> rules, recordings and the count cleared
  end of input                 -> the double stops

The first line it writes names the ports and the CA files. A test CA, a second CA nobody
trusts and the server certificates are made with the openssl command at every start.
Bodies travel as hex, so they may hold any bytes.
"""

import gzip
import http
import http.server
import json
import os
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time


class Zustand:
    """Rules, recordings and the TLS count, shared by all ports' handler threads."""

    def __init__(self):
        self.sperre = threading.Lock()
        self.regeln = []  # newest first
        self.anfragen = []
        self.tls = 0
        self.freigabe = threading.Event()  # wakes handlers that never answer
        self.schritte = {}  # date -> steps, for plans with "schrittspeicher"

    def regel(self, befehl):
        with self.sperre:
            self.regeln.insert(0, {"methode": befehl.get("methode", ""),
                                   "pfad": befehl["pfad"],
                                   "antwort": befehl.get("antwort", {}),
                                   "mal": befehl.get("mal")})

    def antwort_fuer(self, methode, pfad):
        with self.sperre:
            for regel in self.regeln:
                if regel["methode"] not in ("", methode) or regel["pfad"] not in ("*", pfad):
                    continue
                if regel["mal"] is not None:
                    if regel["mal"] <= 0:
                        continue
                    regel["mal"] -= 1
                return regel["antwort"]
        return {"status": 404, "koerper_hex": b'{"error":"keine Regel"}'.hex()}

    def schritte_fuehren(self, methode, koerper):
        """A POST stores its days at once, the last count sent winning; other methods read."""
        with self.sperre:
            if methode == "POST":
                for tag in json.loads(koerper)["health"]:
                    self.schritte[tag["date"]] = tag["steps"]
                return b"{}"
            return json.dumps([{"date": datum, "steps": schritte}
                               for datum, schritte in sorted(self.schritte.items())]).encode()

    def aufzeichnen(self, eintrag):
        with self.sperre:
            self.anfragen.append(eintrag)

    def tls_gezaehlt(self):
        with self.sperre:
            self.tls += 1

    def zuruecksetzen(self):
        with self.sperre:
            self.regeln.clear()
            self.anfragen.clear()
            self.tls = 0
            self.schritte.clear()
            self.freigabe.set()
            self.freigabe = threading.Event()


ZUSTAND = Zustand()


def muster(groesse):
    zeile = b"gassenhupf " * 64
    return (zeile * (groesse // len(zeile) + 1))[:groesse]


class Bearbeiter(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def __getattr__(self, name):
        # every method (do_GET, do_POST, do_PATCH, ...) is scripted the same way
        if name.startswith("do_"):
            return self.bearbeiten
        raise AttributeError(name)

    def koerper_lesen(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            teile = []
            while True:
                laenge = int(self.rfile.readline().split(b";")[0], 16)
                if laenge == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return b"".join(teile)
                teile.append(self.rfile.read(laenge))
                self.rfile.readline()
        return self.rfile.read(int(self.headers.get("Content-Length", 0)))

    def bearbeiten(self):
        pfad, _, abfrage = self.path.partition("?")
        koerper = self.koerper_lesen()
        ZUSTAND.aufzeichnen({"eingang": self.server.name, "methode": self.command,
                             "pfad": pfad, "abfrage": abfrage,
                             "sni": getattr(self.request, "sni", None) or "",
                             "kopfzeilen": [[n, w] for n, w in self.headers.items()],
                             "koerper_hex": koerper.hex()})
        plan = ZUSTAND.antwort_fuer(self.command, pfad)
        if plan.get("schrittspeicher"):
            plan = dict(plan, koerper_hex=ZUSTAND.schritte_fuehren(self.command, koerper).hex())
        try:
            self.antworten(plan)
        except OSError:
            self.close_connection = True

    def antworten(self, plan):
        if plan.get("nie_antworten"):
            ZUSTAND.freigabe.wait(600)
            self.close_connection = True
            return
        time.sleep(plan.get("verzoegerung_ms", 0) / 1000)
        status = plan.get("status", 200)
        koerper = muster(plan["groesse"]) if plan.get("groesse") else \
            bytes.fromhex(plan.get("koerper_hex", ""))
        kopf = [(n, w) for n, w in plan.get("kopfzeilen", [])]
        namen = {n.lower() for n, _ in kopf}
        if plan.get("gzip"):
            koerper = gzip.compress(koerper)
            kopf.append(("Content-Encoding", "gzip"))
        if "content-type" not in namen and koerper:
            kopf.append(("Content-Type", "application/json"))
        if "content-length" not in namen:
            kopf.append(("Content-Length", str(len(koerper))))
        if "close" in [w.lower() for n, w in kopf if n.lower() == "connection"]:
            self.close_connection = True
        try:
            grund = http.HTTPStatus(status).phrase
        except ValueError:
            grund = "Status"
        zeilen = [f"HTTP/1.1 {status} {grund}"] + [f"{n}: {w}" for n, w in kopf]
        self.wfile.write(("\r\n".join(zeilen) + "\r\n\r\n").encode("latin-1"))
        if self.command == "HEAD":
            return
        abbruch = plan.get("abbruch_nach")
        if abbruch is None:
            self.wfile.write(koerper)
            return
        self.wfile.write(koerper[:abbruch])
        # a plain TCP shutdown: the client sees the stream end without TLS close_notify
        self.request.shutdown(socket.SHUT_RDWR)
        self.close_connection = True


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 128  # bursts of parallel connections are not turned away


    def __init__(self, name, kontext):
        self.name = name
        self.kontext = kontext
        super().__init__(("127.0.0.1", 0), Bearbeiter)

    def finish_request(self, request, client_address):
        # head and body leave in separate writes; without this, each waits for a delayed ACK
        request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        if self.kontext is None:
            super().finish_request(request, client_address)
            return
        request.settimeout(10)
        try:
            verbindung = self.kontext.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return  # the client refused us, as it should for the broken variants
        ZUSTAND.tls_gezaehlt()
        verbindung.settimeout(None)
        try:
            super().finish_request(verbindung, client_address)
        finally:
            verbindung.close()

    def handle_error(self, request, client_address):
        pass  # a client that hangs up is part of the tests


def openssl(*argumente):
    subprocess.run(["openssl", *argumente], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)


def ca_machen(ordner, name, titel):
    schluessel, zertifikat = f"{ordner}/{name}.key", f"{ordner}/{name}.pem"
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
            "-nodes", "-keyout", schluessel, "-out", zertifikat, "-days", "2", "-subj",
            f"/CN={titel}", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    return schluessel, zertifikat


def zertifikat_machen(ordner, name, ca, namen):
    schluessel, anfrage, zertifikat = (f"{ordner}/{name}{e}" for e in (".key", ".csr", ".pem"))
    erweiterungen = f"{ordner}/{name}.ext"
    with open(erweiterungen, "w") as datei:
        datei.write(f"subjectAltName={namen}\nbasicConstraints=CA:FALSE\n"
                    "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n")
    openssl("req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
            "-nodes", "-keyout", schluessel, "-out", anfrage, "-subj", f"/CN={name}")
    openssl("x509", "-req", "-in", anfrage, "-CA", ca[1], "-CAkey", ca[0], "-set_serial",
            str(int(time.time() * 1000)), "-days", "2", "-out", zertifikat,
            "-extfile", erweiterungen)
    return zertifikat, schluessel


def sni_merken(verbindung, name, _kontext):
    verbindung.sni = name


def kontext(zertifikat, nur_tls11=False):
    k = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    k.load_cert_chain(*zertifikat)
    k.sni_callback = sni_merken
    if nur_tls11:
        k.minimum_version = k.maximum_version = ssl.TLSVersion.TLSv1_1
        k.set_ciphers("DEFAULT:@SECLEVEL=0")
    return k


def server_starten(ordner):
    ca = ca_machen(ordner, "ca", "Gassenhupf Test-CA")
    fremde_ca = ca_machen(ordner, "fremde-ca", "Fremde Test-CA")
    echt = zertifikat_machen(ordner, "haupt", ca, "IP:127.0.0.1,IP:::1,DNS:localhost")
    anderer = zertifikat_machen(ordner, "anderer", ca, "DNS:anderer.example")
    fremd = zertifikat_machen(ordner, "fremd", fremde_ca, "IP:127.0.0.1,DNS:localhost")
    platzhalter = zertifikat_machen(ordner, "platzhalter", ca, "DNS:*.gassenhupf.test")
    teil = zertifikat_machen(ordner, "teilplatzhalter", ca, "DNS:ap*.gassenhupf.test")
    server = [Server("haupt", kontext(echt)), Server("falscher_name", kontext(anderer)),
              Server("fremde_ca", kontext(fremd)), Server("tls11", kontext(echt, True)),
              Server("http", None), Server("platzhalter", kontext(platzhalter)),
              Server("teilplatzhalter", kontext(teil))]
    for s in server:
        threading.Thread(target=s.serve_forever, daemon=True).start()
    return ca[1], fremde_ca[1], server


def befehl_ausfuehren(befehl):
    art = befehl.get("befehl")
    if art == "regel":
        ZUSTAND.regel(befehl)
        return {"ok": True}
    if art == "anfragen":
        with ZUSTAND.sperre:
            return {"anfragen": list(ZUSTAND.anfragen)}
    if art == "verbindungen":
        with ZUSTAND.sperre:
            return {"tls": ZUSTAND.tls}
    if art == "zuruecksetzen":
        ZUSTAND.zuruecksetzen()
        return {"ok": True}
    return {"fehler": f"unbekannter Befehl {art!r}"}


def main():
    ordner = tempfile.mkdtemp(prefix="https-attrappe-")
    try:
        ca, fremde_ca, server = server_starten(ordner)
        print(json.dumps({"ports": {s.name: s.server_address[1] for s in server},
                          "ca": ca, "fremde_ca": fremde_ca}), flush=True)
        for zeile in sys.stdin:
            if zeile.strip():
                print(json.dumps(befehl_ausfuehren(json.loads(zeile))), flush=True)
        ZUSTAND.freigabe.set()  # the handler threads are daemons and end with the process
    finally:
        shutil.rmtree(ordner, ignore_errors=True)


if __name__ == "__main__":
    main()
