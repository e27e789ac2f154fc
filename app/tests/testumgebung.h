#pragma once
// Shared by the test suites: a step journal in a home directory, and the real step
// daemon running on it.

#include <QDate>
#include <QMap>
#include <QProcess>
#include <QString>

/// Writes the journal file of the step daemon below heim, with these days.
bool tagebuchSchreiben(const QString& heim, const QMap<QDate, int>& tage);

/// Starts ghp-schritte with heim as its home, on the session bus of the test; its
/// sensor client looks on the system bus, so that is the private bus as well.
bool schrittdaemonStarten(QProcess& daemon, const QString& programm, const QString& heim);
