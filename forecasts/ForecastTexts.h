#pragma once
// The lines of the language section "Forecast" that every forecast window
// reads, by their fixed line numbers.

#include <QString>
#include <QStringList>

enum ForecastTextLine {
    SelectNameLine = 1,
    NewDateLine = 2,
    NewTableLine = 3,
    MonthlyLine = 4,
    LongtermLine = 5,
    AspectOrbsLine = 6,
    PreviousMonthLine = 11, // then the current and the next month's hints
    NatalChartLine = 17,
    FirstTitleLine = 18, // the fourteen forecast titles
    HighlightMenuLine = 7,
    TransitSetLine = 32,
    KindNamesLine = 40,
    ManSuffixLine = 68,
    WomanSuffixLine = 69,
    CancelHighlightLine = 70,
    HighlightPreferencesLine = 71,
    DefaultLoadedLine = 72,
    ExternalLoadedLine = 73,
    RetrogradeLine = 74,
    GreenwichTimesLine = 112,
    ScrollToTopLine = 115,
    // The planetary-hours page.
    HourColumnLine = 116,
    DayHoursLine = 117,
    NightHoursLine = 118,
    HourStartsLine = 119,
    NoHoursLine = 120,
};

// The lines of a section of the current language; none when it is missing.
QStringList ReadLanguageSection(const QString& section);
// Line Number (from 1) without its trailing blanks; "" past the end.
QString SectionLine(const QStringList& lines, int number);
// The 28 names of the highlight kinds, in the order of the Highlight menu.
QStringList HighlightKindNames(const QStringList& forecastLines);
