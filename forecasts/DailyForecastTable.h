#pragma once
// The daily forecast of one person for one moment, without the window: what
// the session gives for that moment (the long-term events of every factor
// switched on, the positions and transits of the day, the sensitive points
// the Sun passes, the Moon's day, phase, sign and course), and the picture
// drawn from it. The events are worked out once per moment; a change of the
// highlighted life area only paints them again.

#include "calculation/ForecastSearch.h"
#include "drawing/DrawingKit.h"
#include "forecasts/ForecastSession.h"

#include <QChar>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

// One section of the long-term block: its title (a forecast title line),
// its technique letter ('E' natal arcs, 'P', 'W', 'A', 'X', 'Z', 'T' slow
// transits), its events in the order drawn and the colours of its aspects.
struct DailySection {
    int Title = 0;
    QChar Letter;
    QStringList Items;
    QStringList ApplyingStyles;
    QStringList SeparatingStyles;
};

// A forecast point at the moment; not in use when the ephemeris could not
// compute it (shown as a dash).
struct DailyPosition {
    int Slot = 0;
    PointCode Code = 0;
    MovingPoint Point;
    QChar Motion;  // the motion letter, null where no motion is shown
    int House = 0; // the natal house it passes through
};

struct DailyForecastData {
    QString Record;
    TimeArray Moment;
    bool LongTermBlock = false;
    std::vector<DailySection> Sections;
    std::vector<DailyPosition> Positions;
    // The day's transits (aspect items) and the colours of the transit orbs.
    QStringList DayTransits;
    QStringList TransitApplying;
    QStringList TransitSeparating;
    // The sensitive points near the transiting Sun (ListNearLongitude lines).
    QStringList SunPoints;
    QStringList HouseLinks;
    // 30 when natal Mars (Neptune) is afflicted by the south node or Saturn,
    // else 0: the ingress weights of the meaning window are lowered by it.
    int MarsPenalty = 0;
    int NeptunePenalty = 0;
    QString LunarDay;     // GetLunarDay's text
    QString PhaseCode;    // GetMoonPhaseCode's code
    int MoonSign = 0;     // 1-12, 0 when the Moon is not known
    QString VoidStart;    // point code and angle of the Moon's last aspect in its sign, "" when not void
    QString Location;     // the place of the lunar days
};

// The natal-arc events shown for a moment: those whose month lies within 12
// months of it (a conjunction) or 6 (any other aspect), each arc once.
QStringList NatalArcsShown(const QStringList& Events, const TimeArray& Moment);
// A penalty of 30 when the planet stands within 5 degrees of the south node
// or in a hard aspect to Saturn (NatalPoints by point code), else 0.
int NatalPenalty(const std::vector<double>& NatalPoints, PointCode Planet);

// Everything the daily table shows for the session's moment, the lunar days
// and the location line for the place Location (a location string).
DailyForecastData CalcDailyForecast(const ForecastSession& Session, const QString& Location);

// The key the highlight test reads: the technique letter, 't' for a transit
// of a point to its own natal place, then the item.
QString DailyEventKey(QChar Letter, const QString& Item);
// The action of a day's transit: "ft" + item, "e55" after the items of the
// planets from Mars on.
QString DayTransitAction(const QString& Item);
// Whether the event keeps its colour under the highlighted area Kind (-1:
// every event does).
bool IsDailyEventShown(int Kind, QChar Letter, const QString& Item, const DailyForecastData& Data,
                       const QStringList& HighlightLines);
// The marks after a transit: the orb (whole degrees) and the applying or
// separating mark, or for a partile one the mark with the exact mark.
QString TransitMarks(const QString& Item, bool WithOrb);

// The texts of the picture, from the language sections "Forecast",
// "DateTime" and Main.
struct DailyTableTexts {
    QStringList Forecast; // the "Forecast" section lines
    QString FactorsTitle; // the factors panel's title of the date dialog
};
DailyTableTexts LoadDailyTableTexts();

struct DailyTablePicture {
    QImage Image;
    // FormatHotspot entries: the date title ("NewDate") and every event.
    QStringList Hotspots;
};

// Mode '0' the screen, 'P' a picture to save, 'C' and 'M' printable pages
// (with Style printable). Kind is the highlighted area, -1 for none.
DailyTablePicture DrawDailyTable(const PageStyle& Style, const DailyForecastData& Data, const DailyTableTexts& Texts,
                                 int Kind, const QStringList& HighlightLines, QChar Mode);
