#pragma once
// The written judgement of a horary question for two significators: what
// testifies that the matter perfects (the YES text) and what prevents or
// weakens it (the NO text). It searches the events between the significators
// for every aspect the preferences let count, looks for collection and
// translation of light and for mutual reception, and states what afflicts
// either significator (combustion, the Sun's beams, siege, a critical degree,
// a marked fixed star). The judgement is built whole before it is handed
// back, so a failure part-way leaves no half-written judgement.

#include "calculation/ChartSettings.h"
#include "calculation/ChartState.h"
#include "calculation/HorarySettings.h"
#include "horary/HoraryStarList.h"
#include "interpretation/AspectHeader.h"
#include "interpretation/MeaningTexts.h"

#include <QString>
#include <QStringList>
#include <functional>

enum class JudgementMode { Aspects, Antiscia, Parallels };

// The significators the question window offers, in its order; item i of its
// boxes stands for entry i + 1.
inline const std::vector<int> HorarySignificatorPoints = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 23, 13, 11, 12, 18, 19, 24};

// The lines of the language section "HoraryInterpretation", line n at index n - 1.
inline constexpr int HoraryInterpretationLineCount = 29;
namespace JudgementLine {
inline constexpr int Caption = 1, Aspects = 2, Antiscia = 3, Parallels = 4, Yes = 5, No = 6;
inline constexpr int SamePoint = 7, MixedMotion = 8, OrbRemark = 9, Perfects = 11;
inline constexpr int MutualReception = 13, Collection = 14, Translation = 15;
inline constexpr int RelativeStation = 16, SignIngress = 17, TurnsDirect = 18, TurnsRetrograde = 19;
inline constexpr int Frustration = 20, Prohibition = 21;
inline constexpr int Combust = 22, Sunbeams = 23, Besieged = 24, CriticalDegree = 25, FixedStar = 26;
inline constexpr int NamesLower = 27, NamesUpper = 28;
// The aspect names as the titles of a judgement say them ("in opposition"),
// in the order of the aspect names of the meaning texts.
inline constexpr int TitleAspectNames = 29;
} // namespace JudgementLine

// What of the language the judgement is written in.
struct JudgementTexts {
    QStringList Lines;      // the section's lines
    MeaningTexts Meaning;   // aspect titles, the join word, the orb label
    QStringList BodyNames;  // by point code
    QString DatePattern;    // how the moment of an event is dated
};

// What of the chart and the settings the judgement reads.
struct JudgementChart {
    const ChartState* Chart = nullptr;
    QChar Gender = QLatin1Char('M');
    SignTable Rulers{};
    SignTable Rulers2{};
    HorarySettings Horary;
    HoraryStarList Stars;   // with the user's marks
    int StarOrb1 = 0;       // arc-minutes, for stars of the first and other classes
    int StarOrb2 = 0;       // arc-minutes, for stars of classes 2, 3 and 4
};

// The event search between two significators: an aspect angle (signed; above
// 180 to the antiscion) or 777 / 888 gives the event key, empty for none.
using EventFinder = std::function<QString(PointCode, PointCode, int)>;

struct HoraryJudgement {
    QString Yes;
    QString No;
    // The motion remark stands in both texts: it is shown marked.
    bool MotionRemarkInBoth = false;
};

HoraryJudgement JudgeHorary(const JudgementChart& Input, PointCode Point1, PointCode Point2, JudgementMode Mode,
                            const JudgementTexts& Texts, const EventFinder& Find);

// The event search of the chart itself, as the judgement runs it: one search
// for the whole judgement, so its daily positions are computed once.
EventFinder ChartEventFinder(const ChartState& Chart, const SkyView& View, const QString& Flags);

// Item Code of an "@" list of the section, counted from 0; the body's own name
// when the list is too short.
QString JudgementName(const JudgementTexts& Texts, int Line, PointCode Code);
