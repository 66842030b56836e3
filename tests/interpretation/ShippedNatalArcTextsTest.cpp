// The shipped natal-arc texts: every event the arc engine can list finds a
// section through the key fallbacks, in each language, and every body line
// carries a prefix the meaning window can sort by house and by sex.
#include "calculation/EqArcs.h"
#include "foundation/SourceTree.h"
#include "interpretation/ReportTexts.h"
#include "support/ShippedLanguages.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QChar Bullet(0x2022);

ReportText ShippedNatalArcTexts(const QString& language)
{
    const QString path = ShippedLanguagesFolder + language + "/Report/EqArcs.txt";
    std::optional<ReportText> text = ReadReportText(path, LegacyCodePageOf(language));
    EXPECT_TRUE(text) << path.toStdString();
    return text.value_or(ReportText());
}

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

struct ArcEvent {
    int Cusp;
    int Code; // the aspect folded into 0-180, as the event line writes it
    int Planet;
};

// Every cusp, folded aspect and planet the engine can put in one event line:
// the nodes come by conjunction only.
QList<ArcEvent> EveryArcEvent()
{
    QList<ArcEvent> events;
    for (int cusp = 1; cusp <= 12; ++cusp) {
        for (int planet = 1; planet <= 12; ++planet) {
            QSet<int> codes;
            const int lastStep = planet >= 11 ? 0 : 22;
            for (int step = 0; step <= lastStep; ++step) {
                if (IsNatalArcStep(step))
                    codes.insert(step * 15 <= 180 ? step * 15 : 360 - step * 15);
            }
            for (const int code : codes)
                events.append({cusp, code, planet});
        }
    }
    return events;
}

// The meaning window's key for an event: the aspect grouped, then the planet's
// own section, its hard or soft group and the general one, then the sections
// of the harmonious codes; the last key tried stands when none is there.
QString NatalArcTextKey(const ReportText& text, const ArcEvent& event)
{
    const int grouped = event.Code == 45 || event.Code == 135 || event.Code == 180 ? 90
        : event.Code == 30 || event.Code == 120                                   ? 60
                                                                                  : event.Code;
    const QString group = QSet<int>{5, 7, 8, 10, 12}.contains(event.Planet) ? "99" : "96";
    const auto keysFor = [&](const QString& code) {
        const QString head = TwoDigits(event.Cusp) + '.' + code + '.';
        return QStringList{head + TwoDigits(event.Planet), head + group, head + "00"};
    };
    QStringList tried = keysFor(QStringLiteral("%1").arg(grouped, 3, 10, QLatin1Char('0')));
    if (QSet<int>{0, 30, 60, 120, 150}.contains(event.Code))
        tried << keysFor("062") << keysFor("001");
    for (const QString& key : tried) {
        if (text.HasSection(key))
            return key;
    }
    return tried.last();
}

TEST(ShippedNatalArcTexts, EveryEventTheEngineCanListFindsASection)
{
    const QList<ArcEvent> events = EveryArcEvent();
    ASSERT_EQ(events.size(), 12 * (10 * 9 + 2));
    for (const QString& language : ShippedLanguages) {
        const ReportText text = ShippedNatalArcTexts(language);
        for (const ArcEvent& event : events) {
            const QString key = NatalArcTextKey(text, event);
            const std::optional<ReportSection> section = text.Section(key);
            ASSERT_TRUE(section) << language.toStdString() << " cusp " << event.Cusp << " aspect " << event.Code
                                 << " planet " << event.Planet;
            EXPECT_FALSE(section->Body.isEmpty()) << language.toStdString() << ' ' << key.toStdString();
        }
    }
}

// The fallback order on a small text: the planet's own section, its hard or
// soft group, the general one, and for a harmonious code the 062 and 001
// sections; a code that is not harmonious never reaches those.
TEST(NatalArcTextKey, FallsBackFromThePlanetToItsGroupTheGeneralAndTheHarmoniousSections)
{
    const ReportText text(QStringList{
        "[03.090.07] Saturn", "• text", "",
        "[03.090.99] Hard planets", "• text", "",
        "[03.090.00] Any planet", "• text", "",
        "[05.062.96] Soft planets, harmonious", "• text", "",
        "[05.001.00] Any planet, not tense", "• text", "",
    });
    const struct {
        ArcEvent Event;
        const char* Key;
    } cases[] = {
        {{3, 180, 7}, "03.090.07"},  // its own, the opposition grouped with the square
        {{3, 45, 8}, "03.090.99"},   // Uranus: the hard group
        {{3, 135, 4}, "03.090.00"},  // Venus: soft, no soft group here
        {{5, 120, 6}, "05.062.96"},  // a trine finds the harmonious soft group
        {{5, 30, 10}, "05.001.00"},  // a hard planet's semi-sextile, no 062 for it
        {{5, 150, 5}, "05.001.00"},  // a hard planet's quincunx too
        {{5, 90, 1}, "05.090.00"},   // a square stops at its own chain, found or not
    };
    for (const auto& c : cases)
        EXPECT_EQ(NatalArcTextKey(text, c.Event), QString::fromLatin1(c.Key))
            << c.Event.Cusp << ' ' << c.Event.Code << ' ' << c.Event.Planet;
}

TEST(ShippedNatalArcTexts, EachLanguageHoldsTheSameSections)
{
    static const QRegularExpression header(QStringLiteral("^\\[(\\d\\d\\.\\d\\d\\d\\.\\d\\d)\\] "));
    const auto keysOf = [](const ReportText& text) {
        QStringList keys;
        for (const QString& line : text.Lines()) {
            const QRegularExpressionMatch match = header.match(line);
            if (match.hasMatch())
                keys << match.captured(1);
        }
        return keys;
    };
    const QStringList english = keysOf(ShippedNatalArcTexts("English"));
    ASSERT_FALSE(english.isEmpty());
    for (const QString& language : ShippedLanguages)
        EXPECT_EQ(keysOf(ShippedNatalArcTexts(language)), english) << language.toStdString();
}

// The part before the bullet names houses 1-12 between blanks and at most one
// of the markers " f " and " m "; the text starts two characters after it.
TEST(ShippedNatalArcTexts, EveryBodyLineHasAHousePrefixAndAText)
{
    static const QRegularExpression prefixForm(QStringLiteral("^((1[0-2]|[1-9]|f|m) )*$"));
    for (const QString& language : ShippedLanguages) {
        const ReportText text = ShippedNatalArcTexts(language);
        for (const QString& line : text.Lines()) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('[')))
                continue;
            const std::string where = language.toStdString() + ": " + line.left(40).toStdString();
            const qsizetype bullet = line.indexOf(Bullet);
            ASSERT_GE(bullet, 0) << where;
            const QString prefix = line.left(bullet);
            EXPECT_TRUE(prefixForm.match(prefix).hasMatch()) << where;
            const QString padded = ' ' + prefix;
            EXPECT_FALSE(padded.contains(" f ") && padded.contains(" m ")) << where;
            EXPECT_EQ(line.mid(bullet + 1, 1), " ") << where;
            EXPECT_GE(line.size() - bullet - 2, 40) << where;
        }
    }
}

// The first body line of a section is the general reading of the event.
TEST(ShippedNatalArcTexts, EverySectionOpensWithAGeneralReading)
{
    static const QRegularExpression header(QStringLiteral("^\\[(\\d\\d\\.\\d\\d\\d\\.\\d\\d)\\] "));
    for (const QString& language : ShippedLanguages) {
        const ReportText text = ShippedNatalArcTexts(language);
        for (const QString& line : text.Lines()) {
            const QRegularExpressionMatch match = header.match(line);
            if (!match.hasMatch())
                continue;
            const std::optional<ReportSection> section = text.Section(match.captured(1));
            ASSERT_TRUE(section && !section->Body.isEmpty()) << language.toStdString() << ' ' << line.toStdString();
            const QString& first = section->Body.first();
            EXPECT_TRUE(first.startsWith(Bullet)) << language.toStdString() << ' ' << line.toStdString();
            EXPECT_GE(first.size(), 150) << language.toStdString() << ' ' << line.toStdString();
        }
    }
}

} // namespace
