#pragma once
// The planetary-hours page: the hours of a week at the user's current
// location, written into the user's HTML folder from the shipped template
// and opened in the browser.

#include "calculation/PlanetaryHours.h"
#include "forecasts/ForecastSession.h"

#include <QString>
#include <QStringList>
#include <vector>

// Everything the page shows besides the hours, in the interface language.
struct PlanetaryHoursTexts {
    int ScaleIndex = 0;
    QString Caption;
    QString Place;          // the place's name and coordinates
    QString Region;         // the time region the times are given in
    QString PreviousDay;
    QString NextDay;
    QString HourColumn;
    QString DayHours;
    QString NightHours;
    QString HourStarts;     // how to read the times and their marks
    QString NoHours;        // said when the Sun stays up or down somewhere in the week
    QString SunUp;
    QString SunDown;
    QStringList WeekdayAbbreviations; // items 1-7, Monday first
    QString DatePattern;
    QString GlyphFolder;    // address of the glyph pictures relative to the page
};

QString PlanetaryHoursTemplatePath();
QString PlanetaryHoursPagePath();

// The rows of the hours table: a head row with the days, then the day hours
// and the night hours, each under a title row.
QString PlanetaryHoursTable(const std::vector<PlanetaryHourDay>& days, const PlanetaryHoursTexts& texts);
// The template with its tokens replaced; every inserted text is HTML-escaped.
QString FillPlanetaryHoursPage(const QString& page, const std::vector<PlanetaryHourDay>& days,
                               const PlanetaryHoursTexts& texts);
// Fills the template and writes the page atomically. A missing or unreadable
// template, or a page that cannot be written, fails with the file error and
// leaves no page behind.
void WritePlanetaryHoursPage(const std::vector<PlanetaryHourDay>& days, const PlanetaryHoursTexts& texts,
                             const QString& templatePath, const QString& pagePath);

// The page of the session's week (Moment to SecondMoment, dates on the
// place's clock) at the current location, opened with the default browser.
void OpenPlanetaryHours(const ForecastSession& Session);
