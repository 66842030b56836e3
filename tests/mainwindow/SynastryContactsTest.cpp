// The double chart's side columns: each partner's sensitive points that the
// other partner's Sun reaches, checked against the points rebuilt from
// swetest's planets and houses for both births.
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/ChartPage.h"
#include "mainwindow/ChartPageView.h"
#include "SwetestLines.h"
#include "UserFolder.h"

#include <QLabel>
#include <QMap>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Birth {
    const char* Date;  // swetest's -b
    const char* Time;  // universal time, swetest's -ut
    QString Record;
};

// Kyiv, 50N27 30E31, Placidus houses.
const Birth Woman{"1.1.1980", "11:00:00",
                  QStringLiteral("19800101110000G19800101110000") + PadRightTo(QStringLiteral("Page person"), 24) +
                      QStringLiteral("F50N27030E31ua01Kyiv")};
const Birth Man{"15.1.1995", "4:30:00",
                QStringLiteral("19950115043000G19950115043000") + PadRightTo(QStringLiteral("Partner"), 24) +
                    QStringLiteral("M50N27030E31ua01Kyiv")};

// A birth's sensitive points rebuilt from swetest: for each cusp and
// planet code ("0102"), the Plus and Minus point in arc-seconds.
struct ReferencePoints {
    double Sun = 0;
    QMap<QString, std::pair<double, double>> Pairs;
};

ReferencePoints Reference(const Birth& birth)
{
    const QStringList lines =
        Swetest({QStringLiteral("-b") + QLatin1String(birth.Date), QStringLiteral("-ut") + QLatin1String(birth.Time),
                 QStringLiteral("-p0123456789t"), QStringLiteral("-fl"), QStringLiteral("-house30.516667,50.45,P"),
                 QStringLiteral("-eswe"), QStringLiteral("-edir/usr/share/libswe/ephe"), QStringLiteral("-head"),
                 QStringLiteral("-g,")});
    ReferencePoints points;
    if (lines.size() < 11 + 12) {
        ADD_FAILURE() << "swetest gave " << lines.size() << " lines";
        return points;
    }
    std::vector<double> planets(13, 0.0);
    for (int p = 1; p <= 11; ++p)
        planets[p] = Numbers(lines[p - 1]).at(0) * 3600;
    planets[12] = std::fmod(planets[11] + 648000, 1296000.0);
    points.Sun = planets[1];
    for (int c = 1; c <= 12; ++c) {
        const double cusp = Numbers(lines[11 + c - 1]).at(0) * 3600;
        for (int p = 1; p <= 12; ++p) {
            const double arc = planets[p] - cusp;
            points.Pairs[IntToStrZero(c, 2) + IntToStrZero(p, 2)] = {points.Sun + arc, points.Sun - arc};
        }
    }
    return points;
}

double Distance(double a, double b) { return std::fabs(std::remainder(a - b, 1296000.0)); }

double Nearer(const std::pair<double, double>& pair, double sun)
{
    return std::min(Distance(pair.first, sun), Distance(pair.second, sun));
}

// Positions differ from swetest's by the light-time correction the settings
// may add (under half a minute of arc): entries this close to the 5-degree
// edge are left out of the count.
constexpr double Tolerance = 60;
constexpr double Reach = 5 * 3600;

void ExpectContacts(const QStringList& entries, const ReferencePoints& own, double otherSun)
{
    QStringList heads;
    for (const QString& entry : entries) {
        const QString head = Copy1(entry, 2, 4);
        const double point = StrToIntChecked(Copy1(entry, 6, 8));
        const int distance = StrToIntChecked(entry.mid(entry.indexOf(QLatin1Char('$')) + 1));
        EXPECT_LT(distance, Reach) << entry.toStdString();
        EXPECT_EQ(Copy1(entry, 1, 1).toInt(), distance / 3600) << entry.toStdString();
        EXPECT_NEAR(Distance(point, otherSun), distance, Tolerance) << entry.toStdString();
        if (head == QStringLiteral("0000")) {
            EXPECT_NEAR(Distance(point, own.Sun), 0, Tolerance);
        } else {
            ASSERT_TRUE(own.Pairs.contains(head)) << entry.toStdString();
            const auto& pair = own.Pairs[head];
            EXPECT_NEAR(std::min(Distance(point, pair.first), Distance(point, pair.second)), 0, Tolerance)
                << entry.toStdString();
            EXPECT_NEAR(distance, Nearer(pair, otherSun), Tolerance) << "the nearer point " << entry.toStdString();
        }
        heads << head;
    }
    for (auto it = own.Pairs.begin(); it != own.Pairs.end(); ++it) {
        const double d = Nearer(it.value(), otherSun);
        if (d < Reach - Tolerance) {
            EXPECT_EQ(heads.count(it.key()), 1) << it.key().toStdString();
        } else if (d > Reach + Tolerance) {
            EXPECT_EQ(heads.count(it.key()), 0) << it.key().toStdString();
        }
    }
    EXPECT_EQ(heads.contains(QStringLiteral("0000")), Distance(own.Sun, otherSun) < Reach);
}

// The side columns draw the Sun line and the points of cusps 5, 7 and 11.
int DrawnContacts(const QStringList& entries)
{
    int count = 0;
    for (const QString& entry : entries)
        count += QStringList{QStringLiteral("00"), QStringLiteral("05"), QStringLiteral("07"), QStringLiteral("11")}
                     .contains(Copy1(entry, 2, 2));
    return count;
}

class SynastryContactsTest : public UserFolderTest {};

TEST_F(SynastryContactsTest, EachPartnersPointsNearTheOthersSunFillTheSideColumns)
{
    auto form = Start();
    form->ApplyUserDataString(Woman.Record);
    form->ApplyDataStr2(Man.Record, QLatin1Char('Y'));
    const ReferencePoints woman = Reference(Woman);
    const ReferencePoints man = Reference(Man);
    ASSERT_FALSE(EventList1.isEmpty());
    ASSERT_FALSE(EventList2.isEmpty());
    ExpectContacts(EventList1, woman, man.Sun);
    ExpectContacts(EventList2, man, woman.Sun);
    EXPECT_EQ(form->ShownPage.Image4Hits3.size(), DrawnContacts(EventList1) + DrawnContacts(EventList2));
    Stop(form);
}

TEST_F(SynastryContactsTest, ANewPartnerReplacesTheLists)
{
    auto form = Start();
    form->ApplyUserDataString(Woman.Record);
    form->ApplyDataStr2(Man.Record, QLatin1Char('Y'));
    const QStringList first = EventList1;
    form->ApplyDataStr2(Woman.Record, QLatin1Char('Y'));
    // The woman with herself: her Sun line at no distance, each pair's
    // nearer point as often as the pair comes within reach.
    ASSERT_FALSE(EventList1.isEmpty());
    EXPECT_TRUE(EventList1.first().startsWith(QStringLiteral("00000"))) << EventList1.first().toStdString();
    EXPECT_TRUE(EventList1.first().endsWith(QStringLiteral("$0")));
    EXPECT_EQ(EventList1, EventList2);
    EXPECT_NE(EventList1, first);
    Stop(form);
}

// The synastry window in each language, for a person to look at when
// ZORVANE_SHOT_DIR names a folder.
TEST_F(SynastryContactsTest, TheSideColumnsRenderInEachLanguage)
{
    const QString shots = qEnvironmentVariable("ZORVANE_SHOT_DIR");
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        UseLanguage(language);
        auto form = Start();
        form->showNormal();
        form->resize(1300, 900);
        form->ApplyUserDataString(Woman.Record);
        form->ApplyDataStr2(Man.Record, QLatin1Char('Y'));
        QTest::qWait(50);
        EXPECT_FALSE(form->ShownPage.Image4Hits3.isEmpty()) << language.toStdString();
        if (!shots.isEmpty()) {
            form->grab().save(shots + QStringLiteral("/synastry-contacts-") + language + QStringLiteral(".png"));
            form->PageView->Image(4)->pixmap().save(shots + QStringLiteral("/synastry-grid-") + language +
                                                   QStringLiteral(".png"));
        }
        Stop(form);
    }
}

} // namespace
