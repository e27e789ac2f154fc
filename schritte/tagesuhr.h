#pragma once

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>

// The day the journal counts on. The wall clock can be wrong: at 1970 after a boot until
// network time comes, or set far ahead for a moment. A clock behind every recent day of
// the journal, or one that jumped by more than a day since it was last believed, is not
// believed: the day then follows the last believed time with the time since boot, or is
// the journal's newest day. A jumped clock that keeps time for an hour and fits the
// journal is believed from then on (a real correction).
class Tagesuhr {
public:
    QDate heute(const QMap<QString, int>& tage);

private:
    bool passt(const QDate& datum, const QMap<QString, int>& tage) const;
    void glauben(const QDateTime& zeit, qint64 boot);

    QDateTime geglaubt; // wall clock when it was last believed
    qint64 geglaubtBoot = 0;
    QDateTime sprung; // a jumped clock on trial, and when its trial began
    qint64 sprungBoot = 0;
};
