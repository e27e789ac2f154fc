#pragma once
// What every request of the service shares: directories, the HTTP agent, the sign-in.

#include "firebase.h"

#include <memory>
#include <string>

namespace ghp {

struct Verzeichnisse {
    std::string konfiguration;
    std::string cache;
    std::string daten;
    std::string dokumente = {}; ///< where the user's exports go (~/Documents)
};

struct Dienstkontext {
    Verzeichnisse verzeichnisse;
    std::shared_ptr<Agent> agent;
    Anmeldeplatz anmeldung;
};

} // namespace ghp
