#pragma once
// A tour through the main pages on its own, saving a picture of each: the demo on a
// machine without a display (gassenhupf --rundgang ORDNER).

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QQuickView;

class Rundgang : public QObject {
    Q_OBJECT

public:
    Rundgang(QQuickView* view, const QString& ordner, QObject* parent = nullptr);

    /// The folder named after --rundgang, or an empty text when the option is absent.
    static QString ordnerAus(const QStringList& argumente);

private:
    void schritt();
    void tippen(const QString& name);
    void aufnehmen(const QString& name);

    QQuickView* view;
    QString ordner;
    int nummer = 0;
    QTimer takt;
};
