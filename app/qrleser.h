#pragma once
// Reads the first QR code of a picture on a worker thread, one picture at a time; its
// camera filter reads codes from the live view.

#include "qrkamera.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class QrLeser : public QObject {
    Q_OBJECT
    /// The video filter for the camera page's VideoOutput.
    Q_PROPERTY(QrKamera* kamera READ kamera CONSTANT)

public:
    explicit QrLeser(QObject* parent = nullptr);

    /// Starts reading the image file (a path or a "file://" URL) and deletes the file
    /// afterwards. With behalten the file is only read: for pictures the user picked.
    /// False, and the file handled likewise at once, when a picture is still being read.
    Q_INVOKABLE bool lesen(const QString& datei, bool behalten = false);

    /// The task body: the code's text, trimmed; empty when there is none.
    static QString arbeiten(const QString& pfad, bool behalten);

    /// Where the picture picker opens: the folder remembered from the last pick when it
    /// still exists, else the Pictures folder, else home.
    Q_INVOKABLE QUrl bildordner(const QString& gemerkt) const;

    /// Whether the folder holds a file matching one of the name filters, read at once: the
    /// picker's folder model reads in the background and is empty until it is done.
    Q_INVOKABLE bool hatDateien(const QUrl& ordner, const QStringList& filter) const;

    QrKamera* kamera() { return &kamera_; }

signals:
    void fertig(const QString& text);

private slots:
    void fertigGeworden();

private:
    QFutureWatcher<QString> beobachter;
    QrKamera kamera_;
};
