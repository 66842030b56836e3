/*
 * Supplies the texts of the preferences window and translates between a kind's mark line and the
 * item numbers of its boxes. The language sections are read into one struct, from which the set
 * and kind captions are then composed in line order. Marks go from line to boxes by MarkItemOfLine
 * and back by LineWithMarkItems; both count columns the same way and must change together.
 */
#include "forecasts/HighlightPreferences.h"

#include "calculation/ForecastHighlight.h"
#include "calculation/ForecastSearch.h"
#include "forecasts/ForecastTexts.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"

#include <algorithm>

namespace {

constexpr int FirstMarkColumn = 4;
constexpr int FirstHouseFactor = 16;
constexpr int TransitSetCount = 2;
// The date dialog's captions of its factors 2-6 in "DateTime".
constexpr int TechniqueCaptionLine = 6;
constexpr int TechniqueSetCount = 5;
// Kinds 13-24 are the items of the menu's submenu, under the name of item 11.
constexpr int SubmenuItem = 11;
constexpr int FirstSubmenuKind = 13;
constexpr int LastSubmenuKind = 24;
constexpr int FirstSubmenuName = 16;
// PointNames indexes: the cusps from 26, Fortune, Vertex, anti-Vertex from 20.
constexpr int CuspNamesFrom = 26;
constexpr int FortuneName = 20;

// The menu index each kind line stands for.
int MenuIndexOfKind(int kind)
{
    // Menu items 0 and 1 each cover two lines, one per sex: kinds 0 and 1 give item 0, kinds 2 and
    // 3 give item 1.
    if (kind < 4)
        return kind / 2;
    // Kinds 4 to 12 are items 2 to 10; item 11 just heads the submenu, so no kind maps to it.
    if (kind <= 12)
        return kind - 2;
    if (kind <= LastSubmenuKind)
        return kind - FirstSubmenuKind + FirstSubmenuName;
    // The last kinds return to the main menu after the submenu heading: 25 gives item 12 and 28
    // gives item 15.
    return kind - 13;
}

} // namespace

HighlightPreferenceTexts LoadHighlightPreferenceTexts()
{
    const QStringList forecast = ReadLanguageSection(QStringLiteral("Forecast"));
    const QStringList dateTime = ReadLanguageSection(QStringLiteral("DateTime"));
    HighlightPreferenceTexts t;
    t.TransitToOwnPlace = SectionLine(forecast, TransitSetLine);
    t.TransitToOthers = SectionLine(forecast, TransitSetLine + 1);
    for (int i = 0; i < TechniqueSetCount; ++i)
        t.TechniqueCaptions << SectionLine(dateTime, TechniqueCaptionLine + i);
    t.KindNames = HighlightKindNames(forecast);
    t.ManSuffix = SectionLine(forecast, ManSuffixLine);
    t.WomanSuffix = SectionLine(forecast, WomanSuffixLine);
    t.DefaultLoaded = SectionLine(forecast, DefaultLoadedLine);
    t.ExternalLoaded = SectionLine(forecast, ExternalLoadedLine);
    return t;
}

QStringList HighlightSetCaptions(const HighlightPreferenceTexts& Texts)
{
    return QStringList{Texts.TransitToOwnPlace, Texts.TransitToOthers} + Texts.TechniqueCaptions;
}

QStringList HighlightKindCaptions(const HighlightPreferenceTexts& Texts)
{
    const QString separator = QStringLiteral("\u202F · \u202F");
    QStringList captions;
    for (int kind = 0; kind < HighlightLinesPerSet; ++kind) {
        const int item = MenuIndexOfKind(kind);
        QString caption = Texts.KindNames.value(item);
        // Kind 1 becomes name 0 with the woman's suffix; kind 13 becomes name 11, the separator
        // and name 16.
        if (kind < 4)
            caption += kind % 2 == 0 ? Texts.ManSuffix : Texts.WomanSuffix;
        else if (kind >= FirstSubmenuKind && kind <= LastSubmenuKind)
            caption = Texts.KindNames.value(SubmenuItem) + separator + caption;
        captions << caption;
    }
    return captions;
}

QString HighlightFactorLabel(int Set, int Factor)
{
    if (Factor >= 1 && Factor < FirstHouseFactor)
        return MainList91.value(ForecastSlotPoints.at(Factor - 1));
    if (Factor >= FirstHouseFactor && Factor < FirstDirectionOnlyFactor) {
        // Factor 16 is house 1 and factor 27 is house 12, so outside the transit sets the cusp
        // names run from index 26 to 37.
        const int house = Factor - FirstHouseFactor + 1;
        return Set < TransitSetCount ? MainList97.value(house) : PointNames.value(CuspNamesFrom + house - 1);
    }
    return PointNames.value(FortuneName + Factor - FirstDirectionOnlyFactor);
}

bool IsFactorEditable(int Set, int Factor) { return Factor < FirstDirectionOnlyFactor || Set >= TransitSetCount; }

QStringList HighlightMarkGlyphs()
{
    return {QStringLiteral(" •"), QStringLiteral("\u202F≡"), QStringLiteral("\u202F≡◦"), QStringLiteral("\u202F×"),
            QStringLiteral("\u202F×◦")};
}

int MarkItemOfLine(const QString& Line, int Factor)
{
    const QChar mark = CharAt1(Line, FirstMarkColumn - 1 + Factor);
    // A character outside '0' to '4' gives -1, which LineWithMarkItems takes as "leave this mark
    // alone".
    const int item = mark.unicode() - '0';
    return item >= 0 && item < HighlightMarkGlyphs().size() ? item : -1;
}

QString LineWithMarkItems(const QString& Line, const std::vector<int>& Items)
{
    // Padding lets a short or empty line take marks; a longer line keeps its full length.
    QString line = Line.leftJustified(HighlightLineLength, QLatin1Char('0'));
    const int count = std::min(static_cast<int>(Items.size()), HighlightFactorCount);
    for (int f = 0; f < count; ++f) {
        if (Items[f] >= 0)
            line[FirstMarkColumn - 1 + f] = QChar(u'0' + Items[f]);
    }
    return line;
}

int PreferencesKindOfHighlight(int MenuIndex, bool Woman)
{
    // A negative index, meaning no highlight, is raised to 0 and so opens on the first menu item.
    return HighlightLineOfKind(std::max(MenuIndex, 0), Woman);
}
