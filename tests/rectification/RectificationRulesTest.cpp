/*
 * Checks which tests each of the 23 event kinds asks for, and in what order. The expected rule
 * sets are written in a short notation that Expand unrolls into one text per call; Recorder turns
 * the calls made by ApplyRectificationRules into the same texts, so both lists can be compared
 * directly. PrimitiveRecorder works one level lower and shows the single angles behind a composite
 * call. The last test fixes the reference bodies and weights that go with the kinds.
 */
#include "rectification/RectificationRules.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Each kind's rule set as an astrologer writes it down: DS, DH and DA the
// soft, hard and all directions of a body to a cusp, D one direction, PH,
// PTS, PSO, PT and PA the progression tests, TC and TCT the crossings; the
// list after ';' holds the ruler houses, "B = 1..12" and "x ... for {..}"
// one call per value, and the star the start of the ruler-only part.
const char* const Rows[] = {
    /*  0 */ "DS(7, B = 1..12; 1, 4, 5, 7) · DS(1, 2; 7) · DS(1, 4; 7) · DS(10, 2; 7) · DS(10, 4; 7) · DS(4, 2; 7) · DS(4, 4; 7) · ★ · DS(5, B = 1..12; 7) · PH(1 → 2) · PH(1 → 4) · PH(4 → x) for {1, 2, 4, 6} · PTS(4 → 5) · PA(4, 0 → 11)",
    /*  1 */ "D(7, 0, x; 1, 4, 5, 7) for {5, 7, 8, 9, 10, 12} · DH(7, B = 1..12; 1, 4, 5, 7) · DH(1, 2; 7) · DH(1, 4; 7) · DH(10, 2; 7) · DH(10, 4; 7) · DH(4, 2; 7) · DH(4, 4; 7) · DA(1, 8; 7) · ★ · D(1, 0, x; 7) for {5, 7, 8, 9, 10, 12} · DH(1, B = 1..12; 7) · D(5, 0, x; 7) for {5, 7, 8, 9, 10, 12} · DH(5, B = 1..12; 7) · PSO(1 → 2) · PSO(1 → 4) · PSO(4 → 5) · PSO(4 → x) for {7, 8, 9, 10} · PA(4, 0 → 12) · TC(7, 0 → 2) · TC(7, 0 → 4) · TC(8, 0 → x) for {1, 2, 4, 5, 7, 9, 10, 12} · TCT(8 → 8) · TC(9, 0 → x) for {2, 4, 7, 8, 10} · TCT(9 → 9) · TC(10, 0 → x) for {2, 4, 7, 8, 9} · TC(12, 0 → 2) · TC(12, 0 → 4)",
    /*  2 */ "DS(5, B = 1..12; 5) · DS(1, 2; 1, 5) · DS(1, 4; 1, 5) · ★ · DS(10, 2; 0) · DS(10, 4; 0) · PH(1 → 2) · PH(1 → 4) · PH(4 → x) for {1, 2, 4, 6} · PTS(4 → 5) · PA(4, 0 → 11)",
    /*  3 */ "D(5, 0, x; 1, 5, 8) for {5, 7, 8, 9, 10, 12} · DH(5, B = 1..12; 1, 5, 8) · DA(8, B = 1..12; 5) · ★ · DH(1, x; 5) for {2, 4} · DH(10, x; 5) for {2, 4} · PSO(1 → 2) · PSO(1 → 4) · PA(2, 0 → x) for {5, 7, 8, 9, 10, 12} · PSO(4 → x) for {1, 2, 4, 5, 6, 7, 8, 9, 10} · PA(4, 0 → x) for {5, 7, 8, 9, 10, 12} · PT(5 → 2) · PT(5 → 4) · TC(x, 0 → 2) for {7, 8, 9, 10, 12} · TC(x, 0 → 4) for {7, 8, 9, 10, 12}",
    /*  4 */ "DH(6, B = 1..12; 1, 6) · D(6, 0, x; 1, 6) for {5, 7, 8, 9, 10, 12} · DA(1, x; 6) for {5, 7, 8, 9, 10, 12} · ★ · DA(10, x; 6) for {5, 7, 8, 9, 10, 12} · PT(1 → x) for {5, 7, 10} · PT(5 → x) for {5, 7, 10} · TC(x, 0 → 7) for {7, 8, 9, 10, 12} · TC(x, 0 → 10) for {7, 8, 9, 10, 12} · TCT(7 → 7) · TCT(10 → 10)",
    /*  5 */ "DH(8, B = 1..12; 1, 6, 8) · D(8, 0, x; 1, 6, 8) for {5, 7, 8, 9, 10, 12} · D(8, 150, x; 1, 6, 8) for {5, 7, 8, 9, 10, 12} · DA(1, 5; 8) · DA(1, 7; 8) · DA(1, 8; 8) · DA(1, 10; 8) · D(1, 0, 12; 8) · DA(6, 5; 8) · DA(6, 7; 8) · DA(6, 8; 8) · DA(6, 10; 8) · D(6, 0, 12; 8) · ★ · D(8, 0, x; 1, 6, 8) for {1, 2, 3, 4, 6, 11} · DA(10, 5; 8) · DA(10, 7; 8) · DA(10, 8; 8) · DA(10, 10; 8) · D(10, 0, 12; 8) · PT(1 → x) for {5, 7, 8, 10} · PT(5 → x) for {5, 7, 8, 10} · TC(x, 0 → 7) for {7, 8, 9, 10, 12} · TC(x, 0 → 8) for {7, 8, 9, 10, 12} · TC(x, 0 → 10) for {7, 8, 9, 10, 12} · TCT(7 → 7) · TCT(8 → 8) · TCT(10 → 10)",
    /*  6 */ "DH(8, B = 1..12; 1, 8) · D(8, 0, x; 1, 8) for {5, 7, 8, 9, 10, 12} · D(8, 150, x; 1, 8) for {5, 7, 8, 9, 10, 12} · DA(1, 5; 8) · DA(1, 7; 8) · DA(1, 8; 8) · DA(1, 10; 8) · D(1, 0, 12; 8) · ★ · D(8, 0, x; 1, 8) for {1, 2, 3, 4, 6, 11} · DA(10, 5; 8) · DA(10, 7; 8) · DA(10, 8; 8) · DA(10, 10; 8) · D(10, 0, 12; 8) · PT(1 → x) for {5, 8, 10} · PT(5 → x) for {5, 8, 10} · TC(x, 0 → 8) for {7, 8, 9, 10, 12} · TC(x, 0 → 10) for {7, 8, 9, 10, 12} · TCT(8 → 8) · TCT(10 → 10)",
    /*  7 */ "DH(12, B = 1..12; 1, 8, 12) · D(12, 0, x; 1, 8, 12) for {5, 7, 8, 9, 10, 12} · DA(1, 7; 12) · DA(1, 9; 12) · DA(1, 10; 12) · DA(10, 7; 12) · DA(10, 9; 12) · DA(10, 10; 12) · D(1, 0, 12; 12) · D(10, 0, 12; 12) · ★ · D(12, 0, x; 1, 8, 12) for {1, 2, 3, 4, 6, 11}",
    /*  8 */ "DS(9, B = 1..12; 1, 9) · DH(9, B = 1..12; 1, 9)",
    /*  9 */ "DA(4, 5; 4, 8) · DA(4, 7; 4, 8) · DA(4, 10; 4, 8) · DA(8, B = 1..12; 4, 10) · ★ · D(4, 0, 12; 4, 8, 10)",
    /* 10 */ "DA(4, 5; 4, 8, 10) · DA(4, 7; 4, 8, 10) · DA(4, 10; 4, 8, 10) · DA(8, B = 1..12; 4, 10) · ★ · DA(10, 5; 4, 8, 10) · DA(10, 7; 4, 8, 10) · DA(10, 10; 4, 8, 10) · D(4, 0, 12; 4, 8, 10)",
    /* 11 */ "DA(4, 5; 4, 8) · DA(4, 7; 4, 8) · DA(4, 10; 4, 8) · DA(8, B = 1..12; 1, 7) · ★ · D(4, 0, 12; 4, 8, 10)",
    /* 12 */ "DA(4, 5; 4, 8, 10) · DA(4, 7; 4, 8, 10) · DA(4, 10; 4, 8, 10) · DA(8, B = 1..12; 1, 7) · ★ · DA(10, 5; 4, 8, 10) · DA(10, 7; 4, 8, 10) · DA(10, 10; 4, 8, 10) · D(4, 0, 12; 4, 8, 10)",
    /* 13 */ "DA(5, 5; 5, 8) · DA(5, 7; 5, 8) · DA(5, 10; 5, 8) · DA(8, B = 1..12; 5) · ★ · D(5, 0, 12; 5, 8)",
    /* 14 */ "DA(5, 5; 5, 8) · DA(5, 7; 5, 8) · DA(5, 10; 5, 8) · DA(8, B = 1..12; 9) · ★ · D(5, 0, 12; 5, 8)",
    /* 15 */ "DA(3, 5; 3, 8) · DA(3, 7; 3, 8) · DA(3, 10; 3, 8) · D(3, 0, 12; 3, 8) · DA(8, B = 1..12; 3)",
    /* 16 */ "DA(3, 5; 3, 8) · DA(3, 7; 3, 8) · DA(3, 10; 3, 8) · D(3, 0, 12; 3, 8) · DA(8, B = 1..12; 4, 10)",
    /* 17 */ "DA(3, 5; 5, 8) · DA(3, 7; 5, 8) · DA(3, 10; 5, 8) · DA(8, B = 1..12; 5, 6, 11, 12) · ★ · D(3, 0, 12; 5, 8)",
    /* 18 */ "DA(3, 5; 5, 8) · DA(3, 7; 5, 8) · DA(3, 10; 5, 8) · DA(8, B = 1..12; 7) · ★ · D(3, 0, 12; 5, 8)",
    /* 19 */ "DA(7, 5; 5, 7, 8) · DA(7, 7; 5, 7, 8) · DA(7, 10; 5, 7, 8) · D(7, 0, 12; 5, 7, 8) · DA(8, B = 1..12; 5, 7) · ★ · DA(5, 5; 5, 7, 8) · DA(5, 7; 5, 7, 8) · DA(5, 10; 5, 7, 8) · D(5, 0, 12; 5, 7, 8)",
    /* 20 */ "DA(5, 5; 5, 7, 8) · DA(5, 7; 5, 7, 8) · DA(5, 10; 5, 7, 8) · D(5, 0, 12; 5, 7, 8) · DA(7, 5; 5, 7, 8) · DA(7, 7; 5, 7, 8) · DA(7, 10; 5, 7, 8) · D(7, 0, 12; 5, 7, 8) · DA(8, B = 1..12; 5, 7)",
    /* 21 */ "DA(11, 5; 7, 8, 11) · DA(11, 7; 7, 8, 11) · DA(11, 10; 7, 8, 11) · D(11, 0, 12; 7, 8, 11) · DA(7, 5; 7, 8, 11) · DA(7, 7; 7, 8, 11) · DA(7, 10; 7, 8, 11) · D(7, 0, 12; 7, 8, 11) · DA(8, B = 1..12; 7, 11)",
    /* 22 */ "DA(7, 5; 7, 8) · DA(7, 7; 7, 8) · DA(7, 10; 7, 8) · D(7, 0, 12; 7, 8) · DA(8, B = 1..12; 7)",
};

// The calls of a written-down rule set, in the stub's notation.
QStringList Expand(const QString& row)
{
    // Holds one text per call in the order written, because the comparison later is sensitive to
    // order and to repeated calls.
    QStringList calls;
    // The three groups are the call's name, everything between its parentheses, and the optional
    // list for x. In "D(7, 0, x; 1, 4) for {5, 7}" they are "D", "7, 0, x; 1, 4" and "5, 7".
    static const QRegularExpression step(QStringLiteral(R"(^(\w+)\((.*)\)(?: for \{(.*)\})?$)"));
    // The separator includes its spaces, so a row needs a space on both sides of each dot, also
    // around the star.
    for (const QString& token : row.split(QStringLiteral(" · "))) {
        // The star stands for SetRulerOnly(true), which Recorder writes with the same words.
        if (token == QStringLiteral("★")) {
            calls << QStringLiteral("ruler only");
            continue;
        }
        const QRegularExpressionMatch m = step.match(token);
        // The function returns a value, so a fatal assertion cannot be used here. A token that
        // does not match leaves the captures empty and yields a text that equals no recorded call,
        // so the comparison fails as well.
        EXPECT_TRUE(m.hasMatch()) << token.toStdString();
        const QStringList parts = m.captured(2).split(QLatin1Char(';'));
        QString args = parts[0];
        // The arrow only helps the reader; as a comma it makes "4, 0 → 11" the three arguments 4,
        // 0 and 11.
        args.replace(QStringLiteral("→"), QStringLiteral(","));
        // Spaces are dropped because Recorder joins the houses with bare commas: "1, 4, 5, 7" has
        // to become "1,4,5,7".
        const QString houses = parts.size() > 1 ? parts[1].simplified().remove(QLatin1Char(' ')) : QString();
        // Holds the possible values of each argument in its position; a fixed argument has a list
        // of one.
        QList<QStringList> values;
        for (const QString& arg : args.split(QLatin1Char(','))) {
            const QString a = arg.trimmed();
            if (a == QStringLiteral("B = 1..12")) {
                QStringList all;
                for (int b = 1; b <= 12; ++b)
                    all << QString::number(b);
                values << all;
            } else if (a == QStringLiteral("x")) {
                // The values keep the order they have in the braces, which is also the order in
                // which the calls are expected.
                values << m.captured(3).remove(QLatin1Char(' ')).split(QLatin1Char(','));
            } else {
                values << QStringList{a};
            }
        }
        // One argument varies at most; expand it in order.
        int varying = -1;
        // Finds the argument with more than one value. If a token had two, only the last would run
        // through its values and the other would stay at its first, so such a rule must be written
        // as separate tokens.
        for (int i = 0; i < values.size(); ++i)
            if (values[i].size() > 1)
                varying = i;
        // PTS(4 → 5) has no varying argument and gives one call, while DS(5, B = 1..12; 7) gives
        // twelve, from DS(5,1;7) to DS(5,12;7).
        const int count = varying < 0 ? 1 : values[varying].size();
        for (int n = 0; n < count; ++n) {
            QStringList one;
            for (int i = 0; i < values.size(); ++i)
                one << (i == varying ? values[i][n] : values[i][0]);
            // Point calls have no semicolon in the row and get none here. A direction keeps its
            // semicolon even with an empty house list, because Recorder::Direction writes one
            // every time.
            calls << m.captured(1) + QLatin1Char('(') + one.join(QLatin1Char(','))
                         + (houses.isEmpty() && parts.size() == 1 ? QString() : QLatin1Char(';') + houses)
                         + QLatin1Char(')');
        }
    }
    return calls;
}

// Records what a rule set asks, composite calls as themselves.
class Recorder : public RectificationCalls {
public:
    // Filled by the overrides in call order; the texts must match those of Expand character by
    // character.
    QStringList Calls;
    // Switching off is recorded too, which lets the tests see that the switch is reset before the
    // first rule runs.
    void SetRulerOnly(bool on) override { Calls << (on ? QStringLiteral("ruler only") : QStringLiteral("start")); }
    // The unnamed first argument, the event kind, is left out of the text because the rows do not
    // contain it. The rest follows the row's order of body, angle, point.
    void CheckPointAspect(int, int body, int angle, int point) override { Point("PA", {body, angle, point}); }
    void CheckPointCrossing(int, int body, int angle, int point) override { Point("TC", {body, angle, point}); }
    void CheckDirection(int, int house, int angle, int body, const RulerHouses& houses) override
    {
        Direction("D", {house, angle, body}, houses);
    }
    // Overriding the composites keeps them from being expanded into single angles, so a rule set
    // is compared at the level at which it is written down.
    void CheckPointTrineSextile(int, int body, int point) override { Point("PTS", {body, point}); }
    void CheckPointHarmonious(int, int body, int point) override { Point("PH", {body, point}); }
    void CheckPointSquareOpposition(int, int body, int point) override { Point("PSO", {body, point}); }
    void CheckPointTense(int, int body, int point) override { Point("PT", {body, point}); }
    void CheckPointCrossingTense(int, int body, int point) override { Point("TCT", {body, point}); }
    // The directions name the house before the body, the other way round from the point calls,
    // which start with the body.
    void CheckDirectionsSoft(int, int house, int body, const RulerHouses& houses) override
    {
        Direction("DS", {house, body}, houses);
    }
    void CheckDirectionsHard(int, int house, int body, const RulerHouses& houses) override
    {
        Direction("DH", {house, body}, houses);
    }
    void CheckDirectionsAll(int, int house, int body, const RulerHouses& houses) override
    {
        Direction("DA", {house, body}, houses);
    }

private:
    // Uses bare commas, as Expand does; an empty list gives an empty text.
    static QString Join(const std::vector<int>& values)
    {
        QStringList texts;
        for (int v : values)
            texts << QString::number(v);
        return texts.join(QLatin1Char(','));
    }
    // Writes no semicolon, which sets point calls apart from directions in the comparison.
    void Point(const char* name, const std::vector<int>& args)
    {
        Calls << QString::fromLatin1(name) + QLatin1Char('(') + Join(args) + QLatin1Char(')');
    }
    // The semicolon is written even for an empty list, so {1, 2} with houses {7} gives DS(1,2;7)
    // and without houses DS(1,2;).
    void Direction(const char* name, const std::vector<int>& args, const RulerHouses& houses)
    {
        Calls << QString::fromLatin1(name) + QLatin1Char('(') + Join(args) + QLatin1Char(';') + Join(houses)
                     + QLatin1Char(')');
    }
};

// Records the primitive calls a composite expands to.
class PrimitiveRecorder : public RectificationCalls {
public:
    // Overrides only the switch and the three calls with a single angle. The composites keep the
    // behaviour of RectificationCalls, and it is their expansion that ends up here.
    QStringList Calls;
    void SetRulerOnly(bool) override {}
    void CheckPointAspect(int, int body, int angle, int point) override
    {
        // P, T and D keep progressions, crossings and directions apart, and the angle is written
        // with its sign, so 60 and -60 remain different calls.
        Calls << QStringLiteral("P %1 %2 %3").arg(body).arg(angle).arg(point);
    }
    void CheckPointCrossing(int, int body, int angle, int point) override
    {
        Calls << QStringLiteral("T %1 %2 %3").arg(body).arg(angle).arg(point);
    }
    // The houses are left out, since the composites are called with an empty list here and only
    // their angles are compared.
    void CheckDirection(int, int house, int angle, int body, const RulerHouses&) override
    {
        Calls << QStringLiteral("D %1 %2 %3").arg(house).arg(angle).arg(body);
    }
};

} // namespace

TEST(RectificationRules, EachKindRunsItsRuleSetInOrderFromTheRulerOnlySwitchOff)
{
    // The upper limit must match the number of rows; a new kind needs a row, a higher limit here
    // and a weight in the last test.
    for (int kind = 0; kind < 23; ++kind) {
        Recorder recorder;
        ApplyRectificationRules(kind, recorder);
        // The rows contain characters outside ASCII, so they must be read as UTF-8 for the dots,
        // arrows and stars to be found.
        const QStringList expected = QStringList{QStringLiteral("start")} + Expand(QString::fromUtf8(Rows[kind]));
        EXPECT_EQ(recorder.Calls, expected) << "kind " << kind;
    }
}

TEST(RectificationRules, AKindOutsideTheListRunsNothing)
{
    // Takes the values directly below and above the valid range 0 to 22 and one far away. The
    // switch is still reset for them, so the list holds "start" and not nothing.
    for (int kind : {-1, 23, 99}) {
        Recorder recorder;
        ApplyRectificationRules(kind, recorder);
        EXPECT_EQ(recorder.Calls, QStringList{QStringLiteral("start")}) << kind;
    }
}

TEST(RectificationRules, CompositesExpandToTheirAnglesInOrder)
{
    // Each case makes one composite call on an otherwise unused recorder, so the expected list is
    // the complete expansion.
    struct Case {
        std::function<void(RectificationCalls&)> Call;
        QStringList Expected;
    };
    // Point angles are signed, while directions count round the circle to 330. A body tested
    // against its own point also gets the 45-degree angles: 5 to 5 has 45 and -45 after the square
    // and opposition, 1 to 2 does not. In crossings those angles come first and include 135. The
    // list for all directions is the hard one followed by 0, 150 and 210.
    const Case cases[] = {
        {[](RectificationCalls& c) { c.CheckPointTrineSextile(0, 4, 5); },
         {"P 4 60 5", "P 4 -60 5", "P 4 120 5", "P 4 -120 5"}},
        {[](RectificationCalls& c) { c.CheckPointHarmonious(0, 1, 2); },
         {"P 1 60 2", "P 1 -60 2", "P 1 120 2", "P 1 -120 2", "P 1 0 2"}},
        {[](RectificationCalls& c) { c.CheckPointSquareOpposition(0, 1, 2); }, {"P 1 90 2", "P 1 -90 2", "P 1 180 2"}},
        {[](RectificationCalls& c) { c.CheckPointSquareOpposition(0, 5, 5); },
         {"P 5 90 5", "P 5 -90 5", "P 5 180 5", "P 5 45 5", "P 5 -45 5"}},
        {[](RectificationCalls& c) { c.CheckPointTense(0, 5, 7); }, {"P 5 90 7", "P 5 -90 7", "P 5 180 7", "P 5 0 7"}},
        {[](RectificationCalls& c) { c.CheckPointCrossingTense(0, 8, 8); },
         {"T 8 45 8", "T 8 -45 8", "T 8 135 8", "T 8 -135 8", "T 8 90 8", "T 8 -90 8", "T 8 180 8"}},
        {[](RectificationCalls& c) { c.CheckPointCrossingTense(0, 8, 2); }, {"T 8 90 2", "T 8 -90 2", "T 8 180 2"}},
        {[](RectificationCalls& c) { c.CheckDirectionsSoft(0, 7, 3, {}); },
         {"D 7 30 3", "D 7 60 3", "D 7 120 3", "D 7 240 3", "D 7 300 3", "D 7 330 3", "D 7 0 3", "D 7 150 3",
          "D 7 210 3"}},
        {[](RectificationCalls& c) { c.CheckDirectionsHard(0, 1, 2, {}); },
         {"D 1 45 2", "D 1 90 2", "D 1 135 2", "D 1 180 2", "D 1 225 2", "D 1 270 2", "D 1 315 2"}},
        {[](RectificationCalls& c) { c.CheckDirectionsAll(0, 8, 12, {}); },
         {"D 8 45 12", "D 8 90 12", "D 8 135 12", "D 8 180 12", "D 8 225 12", "D 8 270 12", "D 8 315 12",
          "D 8 0 12", "D 8 150 12", "D 8 210 12"}},
    };
    for (const Case& c : cases) {
        PrimitiveRecorder recorder;
        c.Call(recorder);
        EXPECT_EQ(recorder.Calls, c.Expected);
    }
}

TEST(RectificationRules, ReferenceBodiesAndWeightsByKind)
{
    // Progressed and Transiting are the bodies whose positions are prepared for a kind before its
    // rules run.
    struct Case {
        int Kind;
        std::vector<int> Progressed;
        std::vector<int> Transiting;
    };
    // The lists must cover each body that the kind's P and T calls start from. Kind 3 asks for
    // PSO(1), PA(2), PSO(4) and PT(5), hence 1, 2, 4 and 5. A transiting body left out stays at
    // PointNotInUse and its crossings give no hits.
    const Case cases[] = {
        {0, {1, 4}, {}},
        {1, {1, 4}, {7, 8, 9, 10, 12}},
        {2, {1, 4}, {}},
        {3, {1, 2, 4, 5}, {5, 7, 8, 9, 10, 12}},
        {4, {1, 5}, {1, 5, 7, 8, 9, 10, 12}},
        {5, {1, 5}, {5, 7, 8, 9, 10, 12}},
        {6, {1, 5}, {5, 7, 8, 9, 10, 12}},
        {7, {1, 3, 5}, {}},
        {8, {1, 3, 5}, {}},
        {9, {}, {}},
        {22, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReferenceBodiesOf(c.Kind).Progressed, c.Progressed) << c.Kind;
        EXPECT_EQ(ReferenceBodiesOf(c.Kind).Transiting, c.Transiting) << c.Kind;
        // Kinds 9 and above have rule sets made of directions alone and need no reference
        // positions.
        EXPECT_EQ(UsesReferenceBodies(c.Kind), c.Kind <= 8) << c.Kind;
    }
    // Indexed by kind. The rating tests build on these values: a 090 hit of kind 0, weight 5,
    // starts from 50, and one of kind 1, weight 3, from 30.
    const int weights[] = {5, 3, 5, 3, 3, 3, 3, 3, 3, 5, 5, 4, 4, 5, 4, 5, 3, 3, 3, 5, 4, 2, 2};
    for (int kind = 0; kind < 23; ++kind)
        EXPECT_EQ(EventKindWeight(kind), weights[kind]) << kind;
}
