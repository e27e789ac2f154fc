// Preloaded into ghp-dienst (LD_PRELOAD), stands in for a libcurl built against the phone's
// older OpenSSL: libcurl's own version data, but with the TLS library such a build names.
#include <curl/curl.h>
#include <dlfcn.h>

extern "C" curl_version_info_data* curl_version_info(CURLversion stand) {
    using Abfrage = curl_version_info_data* (*)(CURLversion);
    static curl_version_info_data daten;
    daten = *reinterpret_cast<Abfrage>(dlsym(RTLD_NEXT, "curl_version_info"))(stand);
    daten.ssl_version = "OpenSSL/1.1.1w";
    return &daten;
}
