/*
 * Turns a fixed-width aspect key into a title. GetAspectHeader cuts out point, code and partner,
 * then joins the point's name, a tag for moving points, the aspect's name and the partner's form.
 * The chart kind picks the tag, the branch taken in Partner and the form that marks the two charts
 * of a pair. List items are fetched with value(), so an index outside a list shortens the title
 * instead of stopping it.
 */
#include "interpretation/AspectHeader.h"

#include "foundation/Language.h"
#include "foundation/utils/Strings.h"

#include <algorithm>

namespace {

// Code - 50 is a cusp's number, and that number + 25 its place in the point lists: 51 is cusp 1
// and item 26.
constexpr int FirstCusp = 51;
// Lists of points hold the cusps after the 25 points.
constexpr int CuspOffsetInPointLists = 25;

bool IsConjunctionLike(int code)
{
    return code == 0 || code == 777;
}

bool IsOtherAspect(int code)
{
    return (code >= 1 && code <= 180) || code == 888;
}

bool IsMutualReception(int code)
{
    return code >= 501 && code <= 699;
}

bool IsChartKindWithPartnerCases(QChar kind)
{
    const char16_t k = kind.unicode();
    return (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z') || k == 'a' || k == 'x' || k == 'z';
}

// Points 1 to 49 take a body name; from 50 on the hints are read, 51 being item 1. Point 0 gives
// index -50 and so an empty name.
QString PointName(int point)
{
    return point >= 1 && point < FirstCusp - 1 ? BodyNames.value(point) : PointHints.value(point - 50);
}

// Codes 200 to 399 borrow the name of the code 200 lower: 320 looks up 120, item 14. Codes 400 to
// 700 get no name here; for 501 to 699 GetAspectHeader adds the reception's own words.
QString AspectName(int code, const MeaningTexts& texts)
{
    if (code < 200 || code > 700)
        return texts.AspectNames.value(AspectNameIndex(code));
    if (code <= 399)
        return texts.AspectNames.value(AspectNameIndex(code - 200));
    return {};
}

// The partner of a chart's own aspect, or of an aspect between two charts.
QString ChartPartner(int code, int partner, const MeaningTexts& texts)
{
    const bool isCusp = partner >= FirstCusp;
    const int cusp = partner - 50;
    // An antiscion names whose it is; a cusp's form comes after the points.
    const QString antiscionOf = texts.MeaningList37.value(isCusp ? cusp + CuspOffsetInPointLists : partner);
    if (IsConjunctionLike(code))
        return isCusp ? MainList101.value(cusp) : texts.MeaningList35.value(partner);
    if (IsOtherAspect(code))
        return isCusp ? MainList102.value(cusp) : texts.MeaningList36.value(partner);
    if (code == 200)
        return texts.MeaningText53 + QLatin1Char(' ') + antiscionOf;
    if (code >= 201 && code <= 400)
        return texts.MeaningText54 + QLatin1Char(' ') + antiscionOf;
    if (code >= 500 && code <= 600 && !isCusp)
        return BodyNames.value(partner);
    return {};
}

// The natal partner of a transit, progression or direction.
QString MovingPartner(int code, int partner, const AspectHeaderChart& chart, const MeaningTexts& texts)
{
    const int index = partner >= FirstCusp ? partner - CuspOffsetInPointLists : partner;
    QString text;
    // A code outside both groups leaves the text empty, though a transit to a cusp still gets its
    // house system in brackets.
    if (IsConjunctionLike(code))
        text = texts.MeaningList40.value(index);
    else if (IsOtherAspect(code))
        text = texts.MeaningList41.value(index);
    if (chart.Kind == QLatin1Char('t') && partner >= FirstCusp)
        text += QStringLiteral(" (") + HouseSystemNames.value(chart.ForecastHouseSystem) + QLatin1Char(')');
    return text;
}

QString Partner(int code, int partner, const AspectHeaderChart& chart, const MeaningTexts& texts)
{
    const QChar kind = chart.Kind;
    if (kind == QLatin1Char('e')) {
        // Here the partner is a house number, not a point code, so 25 is added without a test for
        // cusps: house 4 reads item 29.
        const QStringList& forms = code == 0 ? texts.MeaningList35 : texts.MeaningList36;
        return forms.value(partner + CuspOffsetInPointLists);
    }
    if (kind == QLatin1Char('p') || kind == QLatin1Char('t') || kind == QLatin1Char('w'))
        return MovingPartner(code, partner, chart, texts);
    if (IsChartKindWithPartnerCases(kind))
        return ChartPartner(code, partner, texts);
    return {};
}

// The form that tells which chart of a double chart a point belongs to: in a
// synastry by the partners' sexes, in a return beside the natal chart by the
// chart. WhenMF and WhenFM are the forms for a man's and a woman's first chart.
const QString* PairForm(const AspectHeaderChart& chart, const QString& whenMF, const QString& whenFM,
                        const QString& otherwise, const QString& inReturn)
{
    // The result points at one of the arguments, so the texts passed in must outlive its use. Null
    // means the kind has no pair, and InPairForm then returns the name unchanged.
    const QString pair = QString(chart.Gender) + QString(chart.Gender2);
    switch (chart.Kind.unicode()) {
    case 'Y':
        return pair == QStringLiteral("MF") ? &whenMF : pair == QStringLiteral("FM") ? &whenFM : &otherwise;
    case 'B':
    case 'U': return &inReturn;
    default: return nullptr;
    }
}

QString InPairForm(const QString& name, const QString* form)
{
    return form ? ReplaceFirst(*form, QStringLiteral("PPPP"), name) : name;
}

QString FirstOfPair(const QString& name, const AspectHeaderChart& chart, const MeaningTexts& texts)
{
    const QString& inReturn = chart.Kind == QLatin1Char('B') ? texts.MeaningText80 : texts.MeaningText81;
    return InPairForm(name, PairForm(chart, texts.MeaningText76, texts.MeaningText77, texts.MeaningText78, inReturn));
}

// The MF and FM forms are swapped against FirstOfPair, because in a man-woman pair the second
// chart is the woman's.
QString SecondOfPair(const QString& name, const AspectHeaderChart& chart, const MeaningTexts& texts)
{
    return InPairForm(name,
                      PairForm(chart, texts.MeaningText77, texts.MeaningText76, texts.MeaningText79, texts.MeaningText82));
}

QString MovingPointTag(int point, QChar kind, const MeaningTexts& texts)
{
    if (kind == QLatin1Char('t'))
        return texts.MeaningList38.value(point) + QLatin1Char(' ');
    if (kind == QLatin1Char('p') || kind == QLatin1Char('w'))
        return texts.MeaningList39.value(point) + QLatin1Char(' ');
    return {};
}

} // namespace

int AspectNameIndex(int code)
{
    const auto* found = std::find(AspectAnglesByValue.begin(), AspectAnglesByValue.end(), code);
    return found == AspectAnglesByValue.end() ? -1 : int(found - AspectAnglesByValue.begin());
}

QString GetAspectHeader(const QString& aspectKey, const AspectHeaderChart& chart, const MeaningTexts& texts)
{
    // For kind 'e' the outer fields trade places: "0409006" reads point 06 from position 6 and
    // house 04 from position 1, while in other kinds "0609005" is point 06 and partner 05. The
    // code stays at position 3.
    const int shift = chart.Kind == QLatin1Char('e') ? 5 : 0;
    const int point = StrToIntChecked(Copy1(aspectKey, 1 + shift, 2));
    const int code = StrToIntChecked(Copy1(aspectKey, 3, 3));
    const int partner = StrToIntChecked(Copy1(aspectKey, 6 - shift, 2));

    QString header = FirstOfPair(PointName(point), chart, texts) + QLatin1Char(' ');
    header += MovingPointTag(point, chart.Kind, texts);
    header += AspectName(code, texts);

    const QString partnerText = SecondOfPair(Partner(code, partner, chart, texts), chart, texts);
    // Item 0 of the list is a fixed word, the item at code - 500 varies: 507 takes item 7. In the
    // other branch an empty partner leaves a trailing blank, which TrimRight removes at the end.
    if (IsMutualReception(code))
        header += texts.MeaningText50 + QLatin1Char(' ') + partnerText + QLatin1Char(' ') +
                  texts.MeaningList52.value(0) + QLatin1Char(' ') + texts.MeaningList52.value(code - 500);
    else
        header += QLatin1Char(' ') + partnerText;
    // Russian takes "со" before some words that begin with "о".
    header = ReplaceFirst(header, QStringLiteral("с о"), QStringLiteral("со"));
    return TrimRight(header);
}
