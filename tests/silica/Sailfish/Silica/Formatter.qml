import QtQuick 2.6

// The formats Format.formatDate and Format.formatDuration take (the names phone apps use).
QtObject {
    enum Art {
        Timepoint,
        TimepointRelative,
        TimepointRelativeCurrentDay,
        TimepointRelativeCurrentDayDetailed,
        TimepointSectionRelative,
        TimeElapsed,
        TimeValue,
        TimeValueTwentyFourHours,
        TimeValueTwelveHours,
        DateFull,
        DateFullWithoutYear,
        DateLong,
        DateMedium,
        DateMediumWithoutYear,
        DateShort,
        WeekdayNameStandalone,
        MonthNameStandalone,
        DurationShort,
        DurationLong,
        DurationElapsed,
        DurationElapsedShort
    }
}
