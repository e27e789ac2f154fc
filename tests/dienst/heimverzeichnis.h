#pragma once
// A fresh home directory for one test, removed afterwards.

#include <string>

class Heimverzeichnis {
public:
    Heimverzeichnis();
    ~Heimverzeichnis();
    Heimverzeichnis(const Heimverzeichnis&) = delete;
    Heimverzeichnis& operator=(const Heimverzeichnis&) = delete;

    const std::string& pfad() const { return pfad_; }
    std::string konfiguration() const { return pfad_ + "/.config/gassenhupf"; }
    std::string cache() const { return pfad_ + "/.cache/gassenhupf"; }
    std::string daten() const { return pfad_ + "/.local/share/gassenhupf"; }

    /// Writes a file below the home directory, creating its folders.
    void schreiben(const std::string& relativ, const std::string& inhalt) const;
    /// The content of a file below the home directory; empty when missing.
    std::string lesen(const std::string& relativ) const;
    bool gibt_es(const std::string& relativ) const;

private:
    std::string pfad_;
};
