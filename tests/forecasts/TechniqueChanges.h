#pragma once
// Changes to a session's technique settings, each with whether the events a
// table keeps must be computed anew after it: every input of the searches
// (natal points, point choice, orbs, the percentages and the sign rule of
// the orbs, the aberration option) does; the colours of the orb lists do not.

#include "forecasts/ForecastSession.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

struct SessionChange {
    const char* What;
    std::function<void(ForecastSession&)> Change;
    bool Recomputes;
};

inline TechniqueNatal& TechniqueOfKind(ForecastSession& session, QChar kind)
{
    return session.Snapshot.Techniques.at(SnapshotKindLetters.indexOf(kind));
}

// The first orb of the technique that allows an aspect, widened by a degree.
inline void WidenAnOrb(TechniqueSettings& settings)
{
    for (double& orb : settings.WideOrbs) {
        if (orb > 0.0) {
            orb += 1.0;
            return;
        }
    }
}

inline void PaintOrbLists(OrbSettingsValues& orbs, const QString& colour)
{
    for (QStringList* list : {&orbs.Applying, &orbs.Separating}) {
        for (QString& entry : *list)
            entry = entry.left(1) + colour + entry.mid(4);
    }
}

// How many pixels of the area are clearly red and how many clearly blue.
struct RedAndBlue {
    int Red = 0;
    int Blue = 0;
};
inline RedAndBlue InkOf(const QImage& image, const QRect& area)
{
    RedAndBlue ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ink.Red += c.red() > c.blue() + 60;
            ink.Blue += c.blue() > c.red() + 60;
        }
    }
    return ink;
}

inline void Flip(bool& option) { option = !option; }

inline std::vector<SessionChange> TechniqueChanges()
{
    const auto of = [](char kind) { return QLatin1Char(kind); };
    return {
        {"a transit orb", [of](ForecastSession& s) { WidenAnOrb(TechniqueOfKind(s, of('T')).Settings); }, true},
        {"the transits' aberration option",
         [of](ForecastSession& s) { Flip(TechniqueOfKind(s, of('T')).Settings.Aberration); }, true},
        {"a natal point of the secondary progressions",
         [of](ForecastSession& s) { TechniqueOfKind(s, of('P')).Points.Longitudes[5] += 1.0; }, true},
        {"the points the converse progressions search",
         [of](ForecastSession& s) {
             QString& flags = TechniqueOfKind(s, of('W')).Settings.PointFlags;
             flags[1] = flags[1] == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
         },
         true},
        {"the solar-arc applying percentage",
         [of](ForecastSession& s) { TechniqueOfKind(s, of('A')).Settings.Orbs.ApplyingPercent += 20; }, true},
        {"the symbolic separating percentage",
         [of](ForecastSession& s) { TechniqueOfKind(s, of('X')).Settings.Orbs.SeparatingPercent += 20; }, true},
        {"the profections' sign rule",
         [of](ForecastSession& s) { Flip(TechniqueOfKind(s, of('Z')).Settings.Orbs.ConsiderSigns); }, true},
        {"a natal declination",
         [of](ForecastSession& s) { TechniqueOfKind(s, of('N')).Points.Declinations[3] += 1.0; }, true},
        {"the colours of the transit and progression orbs",
         [of](ForecastSession& s) {
             PaintOrbLists(TechniqueOfKind(s, of('T')).Settings.Orbs, QStringLiteral("Pur"));
             PaintOrbLists(TechniqueOfKind(s, of('P')).Settings.Orbs, QStringLiteral("Bro"));
         },
         false},
    };
}
