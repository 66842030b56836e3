/*
 * Turns list lines into house entries, counts houses from one another, and reads from a chart
 * which significator rules a house and which stand in it. The parsed entries feed PersonHouse,
 * which moves from the house reached so far to the next. The significator functions share the
 * table HorarySignificatorPoints, whose entry 0 they skip. Nothing is kept between calls.
 */
#include "horary/HoraryQuestion.h"

#include "foundation/utils/Angles.h"
#include "horary/HoraryJudgement.h"

#include <algorithm>

std::optional<TopicEntry> ParseTopicLine(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')) || line.size() < 5)
        return std::nullopt;
    // The fields count from the line as written, as the file's authors lay them out.
    const int start = static_cast<int>(line.indexOf(QLatin1Char('[')));
    bool ok = false;
    const int house = line.mid(start + 1, 2).toInt(&ok);
    if (!ok || house < 1 || house > 12)
        return std::nullopt;
    TopicEntry entry;
    entry.House = house;
    // In "[07]@Text" the digits stand at offsets 1 and 2 from the bracket, the free character at
    // 3, the "@" at 4, and the text starts at 5.
    entry.Absolute = line.mid(start + 4, 1) == QStringLiteral("@");
    entry.Text = line.mid(start + 5).trimmed();
    return entry;
}

std::vector<TopicEntry> TopicEntries(const QStringList& lines)
{
    std::vector<TopicEntry> entries;
    for (const QString& line : lines)
        if (const auto entry = ParseTopicLine(line))
            entries.push_back(*entry);
    return entries;
}

int DerivativeHouse(int house, int n) { return WrapTwelve(house + n - 1); }

int PersonHouse(int current, const TopicEntry& person)
{
    return person.Absolute ? person.House : DerivativeHouse(current, person.House);
}

std::optional<int> SignificatorItemOfHouse(const ChartState& chart, const SignTable& rulers, int house)
{
    if (house < 1 || house > 12)
        return std::nullopt;
    // A cusp at 95.5° gives sign 3. The remainder keeps the index within the twelve signs should
    // the division ever yield 12.
    const int sign = static_cast<int>(Norm360(chart.HouseCusps.at(house)) / 30.0) % 12;
    const int ruler = rulers.at(sign);
    const auto found = std::find(HorarySignificatorPoints.begin() + 1, HorarySignificatorPoints.end(), ruler);
    if (found == HorarySignificatorPoints.end())
        return std::nullopt;
    // Items count from 0 while the table's points start at entry 1, so entry 1 is item 0.
    return static_cast<int>(found - HorarySignificatorPoints.begin()) - 1;
}

QString PointsInHouseText(const ChartState& chart, const QString& pointFlags, const QStringList& pointNames,
                          int house)
{
    QString text;
    for (int p = 1; p <= 24; ++p) {
        if (p > pointFlags.size() || pointFlags.at(p - 1) != QLatin1Char('1'))
            continue;
        if (std::find(HorarySignificatorPoints.begin() + 1, HorarySignificatorPoints.end(), p) ==
            HorarySignificatorPoints.end())
            continue;
        // Houses are indexed by the point number itself, the flags by the number less one.
        if (p < static_cast<int>(chart.BodyHouses.size()) && chart.BodyHouses[p] == house)
            text += QChar(0x202F) + pointNames.value(p) + QLatin1Char(' ');
    }
    return text;
}
