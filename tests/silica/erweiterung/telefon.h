#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

// What a test says about the phone around the app, as the root context property
// __silicaTelefon: verdeckt while another app, the lock screen or a dark display hides the
// home screen (and the app). The window follows it: hidden, the app is not active, and the
// cover is not shown. The phone's pictures, for the image picker, are the image files below
// the pictures folder. Apps do not use it.
class Telefon : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool verdeckt MEMBER m_verdeckt NOTIFY verdecktChanged)

public:
    using QObject::QObject;

    // The picture files, by path.
    Q_INVOKABLE QStringList bilder() const;
    // What the image picker says of one: filePath, fileName, url, mimeType, fileSize, title.
    Q_INVOKABLE QVariantMap bildeigenschaften(const QString& pfad) const;

signals:
    void verdecktChanged();

private:
    bool m_verdeckt = false;
};
