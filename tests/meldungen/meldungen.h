#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

// The session's notification service as far as a notice needs it: Notify, written as one
// line on standard output per call, so that tests and the demo see every notice, and
// GetCapabilities, which a test calls to know that every earlier answer has been sent.
class Meldungen : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public slots:
    Q_SCRIPTABLE uint Notify(const QString& programm, uint ersetzt, const QString& symbol,
                             const QString& titel, const QString& text, const QStringList& aktionen,
                             const QVariantMap& hinweise, int dauer);
    Q_SCRIPTABLE QStringList GetCapabilities() { return {QStringLiteral("body")}; }

private:
    uint zaehler = 0;
};
