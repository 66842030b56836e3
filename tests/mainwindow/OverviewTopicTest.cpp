// The Overview item (F1) opens the help topic of the chart kind shown; every
// kind that is not a forecast technique has its page in each language.
#include "foundation/SourceTree.h"
#include "mainwindow/ChartMenuCommands.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(OverviewTopic, EachKindHasItsTopic)
{
    const struct {
        char kind;
        const char* topic;
    } cases[] = {
        {'N', "AboutChart-N"}, {'C', "AboutChart-C"},     {'Y', "AboutChart-Y"},     {'B', "AboutChart-BU"},
        {'U', "AboutChart-BU"}, {'S', "AboutChart-S"},    {'H', "AboutChart-H"},     {'A', "SolArcDirections"},
        {'G', "ProgressedChart"}, {'J', "RegressedChart"}, {'P', "SecProgressions"}, {'T', "Transits"},
        {'W', "ConvProgressions"}, {'X', "SymbDirections"}, {'Z', "Profections"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OverviewTopicOfKind(QLatin1Char(c.kind)), QString::fromLatin1(c.topic)) << c.kind;
}

TEST(OverviewTopic, EveryChartKindButTheTechniquesHasItsPageInEachLanguage)
{
    for (const char kind : {'C', 'N', 'E', 'I', 'H', 'D', 'S', 'L', 'R', 'Y', 'B', 'U'}) {
        for (const char* language : {"English", "Russian", "Ukrainian"}) {
            const QString page = (SourceTreeDataFolder() + QStringLiteral("/Languages/")) + language + "/Help/"
                                 + OverviewTopicOfKind(QLatin1Char(kind)) + ".htm";
            EXPECT_TRUE(QFile::exists(page)) << page.toStdString();
        }
    }
}

} // namespace
