#pragma once
// The arithmetic of a horary question: the topic and person lists, the
// houses of the querent and of the quesited counted from each other, the
// significator a house offers and the points standing in it.

#include "calculation/ChartSettings.h"
#include "calculation/ChartState.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

inline const QString HoraryTopicFile = QStringLiteral("HoraryQuestion.txt");
inline const QString FindingTopicFile = QStringLiteral("FindingObject.txt");
inline const QString HoraryPersonFile = QStringLiteral("HoraryPerson.txt");

// One entry of a list: "[", two digits of a house, one free character, "@"
// when the house is one of the chart's own houses (else it is counted from
// the house reached so far), then the text.
struct TopicEntry {
    int House = 1;        // 1-12
    bool Absolute = false;
    QString Text;         // trimmed
};

// The entry of a list line; none for a line that is no entry (not beginning
// with "[" once trimmed) or whose house is no number from 1 to 12, so that
// the house shown and the house used never differ.
std::optional<TopicEntry> ParseTopicLine(const QString& line);
std::vector<TopicEntry> TopicEntries(const QStringList& lines);

// The house N houses on from House, counting House itself as the first.
int DerivativeHouse(int house, int n);
// The querent's house after choosing Person from the house reached so far.
int PersonHouse(int current, const TopicEntry& person);

// The item of the significator boxes for the ruler of House's cusp sign; none
// when the ruler is no significator the boxes offer.
std::optional<int> SignificatorItemOfHouse(const ChartState& chart, const SignTable& rulers, int house);

// The names of the significators standing in House, each behind a narrow
// space and followed by a blank; empty when none. PointFlags tells which
// points the chart shows (character p for point p).
QString PointsInHouseText(const ChartState& chart, const QString& pointFlags, const QStringList& pointNames,
                          int house);
