#pragma once

#include <QString>

// The user's counting and upload choices, as far as the daemon needs them.
class Einstellungen {
public:
    // Takes the values from the settings file's text. The network service owns the
    // file; the daemon only searches it for each key, and a key whose value is missing or
    // of another type keeps its default.
    static Einstellungen ausText(const QString& text);

    // Compares the four values that steer counting and uploading; the goal and its notice
    // change neither.
    bool operator==(const Einstellungen& andere) const;
    bool operator!=(const Einstellungen& andere) const { return !(*this == andere); }

    bool zaehlen = true;
    bool beschleunigung = false;
    int empfindlichkeit = 3;
    bool hochladen = false;
    int tagesziel = 0; // daily goal in steps; 0 when none is set
    bool zielMelden = true;
};
