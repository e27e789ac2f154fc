import QtQuick 2.6

// The formats Format.formatDate and Format.formatDuration take.
QtObject {
    enum Art {
        Timepoint,
        TimepointRelative,
        TimepointRelativeCurrentDay,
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
