#pragma once
// Shared by the interface suites: the app's QML on the real native objects in a window
// of its own, and the ways a test looks at it and taps it like a user.

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class Dienst;
class QrLeser;
class Schrittzaehler;

/// Collects every warning of the process from now on, except our own log lines and the
/// platform's chatter: for an interface test each one is a fault.
void warnungenSammeln();
/// From now on an overwritten binding of a property of one of these QML types (the
/// object's type itself, not a type derived from it) counts as a warning too: Qt's
/// category qt.qml.binding.removal, switched on here.
void bindungenPruefen(const QStringList& typen);
QStringList& gesammelteWarnungen();
/// A test failure listing the collected warnings, if there are any.
void keineWarnungen();

/// The visible items below item, item first, in tree order.
QList<QQuickItem*> sichtbareIn(QQuickItem* item);

/// What is wrong with the figures (Kennzahl) among items: a number or label cut, wider than
/// its box or painted in a height other than its box's (a label pushed away from its
/// number), two boxes side by side without a gap, or fewer than two figures to look at;
/// empty when nothing is.
QString kennzahlenPruefen(const QList<QQuickItem*>& items);

/// For a case that runs at a set instant. In the test's own run: runs this case (its
/// function and data row) once more in a process of its own, in the instant's zone, where
/// the clock of that process and of every process it starts goes on from the instant
/// (libfaketime, offset from the real clock so that they share one running clock); reports
/// that run's failures and returns true: the case is done here. In that process it returns
/// false, and the case goes on there.
bool zumAugenblick(const QDateTime& augenblick);

/// Instants where the history's periods span two months or years, as the rows of a case's
/// data in a column "augenblick" (QDateTime): days 1 and 13 of a month, a Sunday, the year's last
/// half hour, and a day whose last 14 days lie in one month.
void augenblickeMitMonatswechsel();

/// A period of the history page: its name in the choice, its place there, and the page's
/// state with the demo's history for it (as Oberflaeche::verlaufStand gives it).
struct Zeitraum {
    QString text;
    int stelle;
    QString stand;
};

/// Every period after every other, from the first one shown (the days): each of the twelve
/// changes once.
QList<Zeitraum> zeitraumfolge();

/// The first visible item of that object name below item, item included, or null.
QQuickItem* findenIn(QQuickItem* item, const QString& name);

/// The window size of the run: GHP_FENSTER (BREITExHOEHE), else 540×960.
QSize fenstergroesse();

class Oberflaeche {
public:
    /// Starts the service program (it inherits this process's environment) and shows
    /// qmlDatei in a window of the given size; importpfad adds a folder of QML modules.
    Oberflaeche(const QString& dienstProgramm, const QString& qmlDatei, QSize groesse,
                const QString& importpfad = QString());
    ~Oberflaeche();

    QQuickView& view() { return *fenster; }

    QList<QQuickItem*> sichtbare() const;
    /// The page on top of the stack (App.stapel.oben).
    QQuickItem* obereSeite();
    /// The history page on top as its period and the number of its bars ("WEEK 12"), or
    /// empty while it loads.
    QString verlaufStand();
    /// The first visible item of that object name, or null.
    QQuickItem* finden(const QString& name) const;
    /// Whether a visible item's text contains teil.
    bool textDa(const QString& teil) const;
    /// Waits until the page is there and no request is under way any more.
    bool warten(const QString& seite);
    bool warteAufText(const QString& teil);
    /// Scrolls the item into view if it lies in a scrolling area, then taps it.
    void tippen(QQuickItem* item, qreal anteil = 0.5);
    void tippen(const QString& name) { tippen(finden(name)); }
    /// Taps the field of that name and types the text into it, key by key.
    void schreiben(const QString& feld, const QString& text);
    /// A JavaScript expression evaluated in the root item's context.
    QVariant auswerten(const QString& ausdruck);
    /// Hands the picture to the camera filter (QrLeser.kamera) as one frame of a live view,
    /// the way the camera page's VideoOutput does.
    void kameraZeigen(const QImage& bild);
    /// Saves a picture of the window as bildschirm/<name>.png beside the test program.
    bool foto(const QString& name);

private:
    std::unique_ptr<Dienst> dienst;
    std::unique_ptr<Schrittzaehler> schritte;
    std::unique_ptr<QrLeser> qrLeser;
    std::unique_ptr<QQuickView> fenster;
};
