#pragma once
// The section keys of the interpretation texts: the text between the
// brackets of a section header. Numbers are zero-padded decimal; signs and
// houses count from 1 (Aries, the first house); points are point codes.

#include "interpretation/ReportTexts.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A point as the point topics (sign, house, motion) write it: the south node
// shares the north node's sections.
QString PointTopicCode(int point);

QString PlanetSignKey(int point, int sign);            // "NN.SS"
QString PlanetHouseKey(int point, int house);          // "NN.H.HH"
QString PlanetMotionKey(int point, QChar motionLetter); // "M.NN"
QString HouseSignKey(int house, int sign);             // "HH.SS"
QString HouseRulerKey(int house, int rulerHouse);      // "R.HH.XX"
QString HouseCoRulerKey(int house, int coRulerHouse);  // "C.HH.XX"
QString LunarDayKey(int day);                          // "NN"
QString MoonSignKey(int sign);                         // "SS"
QString RetroPlanetKey(int point);                     // "PP"

// The general text of the lunar-day files and the one-section files.
inline const QString LunarDayGeneralKey = QStringLiteral("?");
inline const QString VoidMoonKey = QStringLiteral("v");
inline const QString PlanetaryDayKey = QStringLiteral("DR");
inline const QString PlanetaryHourKey = QStringLiteral("PH");

// The code of an aspect in a key: three digits, or a name for the parallels
// and the mutual receptions (777 PAR, 888 CPR, 501 MRR, 502 MRE, 503 MRD, 504 MRF).
QString AspectCodeText(int aspectCode);
// True for the code of an aspect the texts can name: one of the aspect angles
// written with three digits, or PAR, CPR, MRR, MRE, MRD, MRF.
bool IsAspectKeyCode(const QString& code);

// The two keys an aspect is looked up under: the first, and the fallback
// built from the same points with the aspect's alias code.
struct AspectSectionKeys {
    QString Left;
    QString Right;
    QString FirstCode; // the code of the first key
    QString Code;      // the aspect's own code, whose alias gives the fallback

    QString FirstKey() const;
    QString FallbackKey(const QString& aliasCode) const;
};

// A chart's own aspect: the smaller point first.
AspectSectionKeys NatalAspectKeys(int point1, int aspectCode, int point2);
// An aspect between Point1 of the first chart and Point2 of the second: the
// man's point first for a man and a woman; any other pair is tried first under
// "00.999.00", so that its fallback is the general section 00.AAA'.00.
AspectSectionKeys SynastryAspectKeys(int point1, int aspectCode, int point2, QChar gender1, QChar gender2);

// The section of an aspect: under the first key when the file has that
// header, otherwise under the fallback key.
std::optional<ReportSection> FindAspectSection(const ReportText& text, const AspectSectionKeys& keys);

// The natal-arc event texts: the keys tried for an arc of house cusp House
// making aspect AspectCode to natal point Point, in order.
QStringList NatalArcKeyChain(int house, int aspectCode, int point);
// The first key of the chain the file has a header for; the last key of the
// chain when it has none of them.
QString ChooseNatalArcKey(const ReportText& text, int house, int aspectCode, int point);

// A body line of the natal-arc texts: "1 7 10 f • text" names the houses the
// line is about and, with " f " or " m ", the sex it applies to; a line
// without the bullet applies to everyone and names no house.
struct NatalArcLine {
    QList<int> Houses;
    QChar Sex;    // 'F' women only, 'M' men only, null for both
    QString Text; // what follows the bullet and its space
    bool AppliesTo(QChar chartSex) const;
};
NatalArcLine ParseNatalArcLine(const QString& line);
