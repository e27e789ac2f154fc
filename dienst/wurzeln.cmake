# The built-in root certificate set, generated from the ca-certificates package of the
# build root.
#
# Included from dienst/CMakeLists.txt, it adds the generated source to dienstkern. Run as a
# script (cmake -P), it writes that source. Only the public web roots of Mozilla's root
# program are taken, never CAs added on the machine, in either layout of the package:
# - Debian: one file per root under /usr/share/ca-certificates/mozilla (/etc/ssl/certs may
#   hold local CAs);
# - Fedora and Sailfish OS: the roots trusted for TLS servers, extracted from the package's
#   source (/usr/share/pki/ca-trust-source) into
#   /etc/pki/ca-trust/extracted/pem/tls-ca-bundle.pem. That file also takes in local
#   anchors, so it is refused while any are present.
# GHP_VERTRAUENSWURZEL is the folder both layouts are looked for in: / for the build root,
# a copy of a trust store for tests.

set(GHP_DEBIAN_ORDNER usr/share/ca-certificates/mozilla)
set(GHP_FEDORA_BUENDEL etc/pki/ca-trust/extracted/pem/tls-ca-bundle.pem)
set(GHP_FEDORA_QUELLE usr/share/pki/ca-trust-source)
set(GHP_FEDORA_ANKER etc/pki/ca-trust/source/anchors usr/share/pki/ca-trust-source/anchors)

# Sets, in the caller: wurzel_art (debian or fedora), wurzel_dateien (the files read),
# wurzel_herkunft (the folder or file for the log) and wurzel_version (of the
# ca-certificates package, "unbekannt" where no package database knows it). Stops with a
# message when neither layout is there.
function(wurzeln_finden ordner)
  string(REGEX REPLACE "/+$" "" wurzel "${ordner}")
  file(GLOB dateien ${wurzel}/${GHP_DEBIAN_ORDNER}/*.crt)
  set(version "")
  if(dateien)
    set(art debian)
    set(herkunft ${wurzel}/${GHP_DEBIAN_ORDNER})
    execute_process(COMMAND dpkg-query --admindir=${ordner}/var/lib/dpkg -W -f=\${Version}
                            ca-certificates
                    OUTPUT_VARIABLE version RESULT_VARIABLE status ERROR_QUIET)
  elseif(EXISTS ${wurzel}/${GHP_FEDORA_BUENDEL} AND IS_DIRECTORY ${wurzel}/${GHP_FEDORA_QUELLE})
    set(art fedora)
    set(dateien ${wurzel}/${GHP_FEDORA_BUENDEL})
    set(herkunft ${dateien})
    foreach(anker ${GHP_FEDORA_ANKER})
      file(GLOB lokal ${wurzel}/${anker}/*)
      if(lokal)
        message(FATAL_ERROR "Lokal hinzugefügte Zertifizierungsstellen in ${wurzel}/${anker}: "
                            "${GHP_FEDORA_BUENDEL} enthält sie mit, es wird nicht eingebaut")
      endif()
    endforeach()
    execute_process(COMMAND rpm --root ${ordner} -q --qf %{VERSION}-%{RELEASE} ca-certificates
                    OUTPUT_VARIABLE version RESULT_VARIABLE status ERROR_QUIET)
  else()
    message(FATAL_ERROR "Keine Wurzelzertifikate in ${wurzel}: weder ${GHP_DEBIAN_ORDNER} "
                        "(Debian) noch ${GHP_FEDORA_BUENDEL} mit ${GHP_FEDORA_QUELLE} "
                        "(Fedora, Sailfish OS) – Paket ca-certificates?")
  endif()
  if(NOT status EQUAL 0 OR version STREQUAL "")
    set(version "unbekannt")
  endif()
  list(SORT dateien)
  set(wurzel_art ${art} PARENT_SCOPE)
  set(wurzel_dateien ${dateien} PARENT_SCOPE)
  set(wurzel_herkunft ${herkunft} PARENT_SCOPE)
  set(wurzel_version ${version} PARENT_SCOPE)
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(GHP_VERTRAUENSWURZEL / CACHE PATH
      "Wurzel des Dateibaums mit dem Paket ca-certificates (/ oder eine Kopie für Tests)")
  wurzeln_finden(${GHP_VERTRAUENSWURZEL})
  message(STATUS "Wurzelzertifikate aus ca-certificates ${wurzel_version} (${wurzel_art}): "
                 "${wurzel_herkunft}")
  set(wurzelquelle ${CMAKE_CURRENT_BINARY_DIR}/wurzeln.cpp)
  add_custom_command(
    OUTPUT ${wurzelquelle}
    COMMAND ${CMAKE_COMMAND} -DWURZEL=${GHP_VERTRAUENSWURZEL} -DZIEL=${wurzelquelle}
            -P ${CMAKE_CURRENT_LIST_FILE}
    DEPENDS ${wurzel_dateien} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Eingebaute Wurzelzertifikate aus ca-certificates"
    VERBATIM)
  target_sources(dienstkern PRIVATE ${wurzelquelle})
  return()
endif()

# Script mode: WURZEL is the folder to look in, ZIEL the C++ source to write.
wurzeln_finden(${WURZEL})

# Each certificate with its name as a heading: Debian's file name, or the "# " line that
# precedes it in the extracted bundle.
set(zertifikate "")
set(anzahl 0)
foreach(datei ${wurzel_dateien})
  file(READ ${datei} inhalt)
  string(REGEX MATCHALL "(# [^\n]*\n)?-----BEGIN CERTIFICATE-----[^-]*-----END CERTIFICATE-----"
                        bloecke "${inhalt}")
  foreach(block ${bloecke})
    if(block MATCHES "^# ([^\n]*)\n(.*)$")
      set(name "${CMAKE_MATCH_1}")
      set(pem "${CMAKE_MATCH_2}")
    else()
      get_filename_component(name ${datei} NAME_WLE)
      string(REPLACE "_" " " name "${name}")
      set(pem "${block}")
    endif()
    string(REGEX REPLACE "." "=" unterstrich "${name}")
    string(APPEND zertifikate "\n${name}\n${unterstrich}\n${pem}\n")
    math(EXPR anzahl "${anzahl} + 1")
  endforeach()
endforeach()

set(kopf "##\n## Bundle of CA Root Certificates\n##\n")
string(APPEND kopf "## Mozilla's root program as shipped by ca-certificates ${wurzel_version}\n")
string(APPEND kopf "## (${wurzel_art}: ${wurzel_herkunft}): ${anzahl} certificates.\n##\n")

file(WRITE ${ZIEL}.neu
"// Generated by dienst/wurzeln.cmake from ca-certificates ${wurzel_version}; do not edit.
#include \"wurzeln.h\"

namespace ghp {

std::string_view eingebaute_wurzeln() {
    static const char text[] = R\"GHP(${kopf}${zertifikate})GHP\";
    return {text, sizeof text - 1};
}

} // namespace ghp
")
file(RENAME ${ZIEL}.neu ${ZIEL})
message(STATUS "Wurzelzertifikate: ca-certificates ${wurzel_version} (${wurzel_art}, "
               "${wurzel_herkunft}), ${anzahl} Zertifikate")
