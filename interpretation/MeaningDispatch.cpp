/*
 * Builds the page of the meaning window from a short text key. Build picks a handler by the key's
 * first characters; the handler cuts numbers from fixed positions of the key, writes a title and
 * the data of the chart, then loads a text file and writes the matching section. Load and Section
 * share State_: the text loaded last is the one a section is looked up in, so loading must come
 * first. Handlers without an editable text switch the editing hint off. The free functions at the
 * end serve the header menu and find the file to edit.
 */
#include "interpretation/MeaningDispatch.h"

#include "calculation/Moon.h"
#include "calculation/PlanetStrength.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/ReportCopies.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "interpretation/AspectHeader.h"
#include "interpretation/MeaningSections.h"
#include "interpretation/ReportKeys.h"

#include <algorithm>

namespace {

const QColor GreyNote(128, 128, 128);
const QColor DarkGrey(97, 97, 97);
const QColor LightGrey(153, 153, 153);
// Points 20 to 22 get a shortened data list in PointData, without motion, speed, latitude or
// rulership. A strength line is written for points 1 to 12 only.
constexpr int PartOfFortune = 20;
constexpr int AntiVertex = 22;
constexpr int LastStrengthPoint = 12;
// Recognises a synastry file in Load and a synastry menu in DefaultHeaderIndex, so it has to match
// the start of the names MutualAspectFileName gives.
const QString SynastryFilePrefix = QStringLiteral("MutualAspect-");
// The position of a letter here is its position in the header menu, so the order has to agree with
// SynastryMenuCaptions.
const QString SynastryLetters = QStringLiteral("LMFCRIB");

QString Labelled(const QString& label, const QString& value)
{
    return label + LabelGlue + value;
}

// A sign position with its minutes kept apart from the seconds by a narrow space.
QString SignPositionText(const QString& packed)
{
    return FormatSignPosition(packed).replace(QStringLiteral("' "), QStringLiteral("'") + NarrowSpace);
}

QString WithEnDash(QString text)
{
    return text.replace(QLatin1Char('-'), QChar(0x2013));
}

QString LatitudeText(double value)
{
    return FormatLatitude(value).replace(NarrowSpace, QLatin1Char(' '));
}

// Keys are plain text, so numbers cut from them are checked before they serve as indexes. Cusp,
// for example, accepts 1 to 12, and 13 ends in a range error instead of a read past a table.
int CheckedNumber(const QString& text, int low, int high)
{
    const int value = StrToIntChecked(text);
    if (value < low || value > high)
        ThrowRangeError(text);
    return value;
}

// One opening of the window: the page being written and the files read for it.
class MeaningWriter {
public:
    MeaningWriter(const QString& key, const MeaningSources& sources)
        : Key_(key)
        , Sources_(sources)
        , Chart_(sources.UseSecondChart || key.startsWith(QLatin1Char('c')) || key.startsWith(QLatin1Char('p'))
                     ? sources.Second
                     : sources.First)
        , T_(sources.Texts)
    {
        State_.MeaningKey = key;
        State_.ReportFolder = sources.ReportFolder;
    }

    MeaningDisplay Build();

private:
    void Title(const QString& title)
    {
        // The title goes out twice, as the window caption and as the first coloured line of the
        // page.
        Out_.Caption = title;
        Out_.Page.AddColouredMeaningLine(title, MeaningTitleColour, 0);
    }
    void Line(const QString& text, int gap) { Out_.Page.AddMeaningLine(text, gap); }
    bool Load(const QString& fileName);
    void Section(const QString& key);
    // Loads FileName and writes the section under Key, as one step, so that
    // each section is laid out by the rules of its own file.
    void LoadAndWrite(const QString& fileName, const QString& key)
    {
        if (Load(fileName))
            Section(QLatin1Char('[') + key + QLatin1Char(']'));
    }
    QChar PairTypeChar() const;
    QString CriticalRemark(double longitude) const;

    void PlanetaryDay();
    void PlanetaryHour();
    void Cusp();
    void Point();
    void PointData(int n);
    void LunarDay();
    void MoonPhase();
    void MoonSign();
    void VoidMoon();
    void RetroPlanet();
    void Star();
    void Aspect();
    void IngressAspect();
    void HouseOverlay();
    void ForecastEvent();

    // These references are not copies: the key and the sources must outlive the writer.
    // BuildMeaningDisplay meets this by using a temporary writer within one call.
    const QString& Key_;
    const MeaningSources& Sources_;
    const ChartState& Chart_;
    const MeaningTexts& T_;
    // Carried from one section to the next within a page. Ruler codes and SectionFlag set by a
    // handler stay set for the sections that follow.
    MeaningSectionState State_;
    MeaningDisplay Out_;
};

QChar MeaningWriter::PairTypeChar() const
{
    return GetPairTypeChar(QString(Sources_.First.ChartGender) + Sources_.Second.ChartGender,
                           Sources_.RelationshipItem);
}

bool MeaningWriter::Load(const QString& fileName)
{
    MeaningFileContext context;
    // Only the synastry texts offer the seven relationship files to edit.
    context.ChartKind = fileName.startsWith(SynastryFilePrefix) ? QLatin1Char('Y') : Sources_.ChartKind;
    context.DisplayOriginal = Sources_.DisplayOriginal;
    context.Legacy = Sources_.Legacy;
    context.ReportSectionCaptions = Sources_.Captions.ReportSectionCaptions;
    context.SynastryCaptions =
        SynastryMenuCaptions(RelationshipTypes, Sources_.SexLetters.value(1), Sources_.SexLetters.value(2));
    const std::optional<MeaningFileLoad> loaded = LoadMeaningFile(State_, fileName, context);
    if (!loaded) {
        // A missing file is noted and not thrown, so the rest of the page is still built and the
        // caller can name the file.
        Out_.MissingFiles << fileName;
        return false;
    }
    // Each load overwrites this, so on a page of several files it tells about the last one loaded.
    Out_.ShowingShippedText = loaded->ShowingShippedText;
    return true;
}

void MeaningWriter::Section(const QString& key)
{
    // Takes both genders from the two charts directly, not from Chart_, because a pair needs both
    // whichever chart the key points to.
    const MeaningPair pair{PairTypeChar(), Sources_.First.ChartGender, Sources_.Second.ChartGender,
                           Sources_.SexLetters};
    WriteMeaningSection(Out_.Page, key, State_, T_, pair);
}

QString MeaningWriter::CriticalRemark(double longitude) const
{
    // The remark brings its own full stops, since it is appended to a position line that has none.
    if (Sources_.ChartKind == QLatin1Char('H') && IsCriticalDegree(longitude))
        return QStringLiteral(". ") + T_.MeaningText13 + QLatin1Char('.');
    return {};
}

void MeaningWriter::PlanetaryDay()
{
    Title(Sources_.Captions.ReportSectionCaptions.value(TopicPlanetaryDays));
    LoadAndWrite(ReportFileName(TopicPlanetaryDays), PlanetaryDayKey);
}

void MeaningWriter::PlanetaryHour()
{
    // Where the Sun neither rises nor sets there are no hours to explain.
    if (Chart_.PlanetaryHourText.contains(QStringLiteral("0-"))) {
        Out_.Notice = Sources_.Captions.InterpretationText26;
        Out_.EditingHint = false;
        return;
    }
    Title(Sources_.Captions.ReportSectionCaptions.value(TopicPlanetaryHours));
    LoadAndWrite(ReportFileName(TopicPlanetaryHours), PlanetaryHourKey);
}

void MeaningWriter::Cusp()
{
    // The number starts at the second character: "C7" gives 7. Houses 1, 4, 7 and 10 have names of
    // their own; the others fill the number and the ordinal suffix into a title pattern.
    const int n = CheckedNumber(CopyFrom1(Key_, 2), 1, 12);
    const double cusp = CheckedAt(Chart_.HouseCusps, n);
    if (n == 1 || n == 4 || n == 7 || n == 10)
        Title(CuspNames.value(n));
    else
        Title(QString(T_.MeaningText11).replace(QStringLiteral("[$$]"), QString::number(n))
                  .replace(QLatin1Char('@'), OrdinalSuffixes.value(n)));
    const QString position = SignPositionText(FormatLongitude({false, true, true}, cusp));
    Line(Labelled(T_.MeaningText12, position) + CriticalRemark(cusp), 5);
    Out_.Page.AddMeaningGap(5);

    // Signs are counted from 1 in section keys, while the ruler tables start at 0, hence the +1
    // here and the -1 below. For sign 4 the ruler is Rulers[3].
    const int sign = SignIndexOf(cusp) + 1;
    const int ruler = Sources_.Rulers[sign - 1];
    const int coRuler = Sources_.CoRulers[sign - 1];
    Line(Labelled(T_.MeaningText30, BodyNames.value(ruler)), 0);
    // A co-ruler of 0 means the sign has none, and both this line and the co-ruler's section
    // further down are left out.
    if (coRuler > 0)
        Line(Labelled(T_.MeaningText31, BodyNames.value(coRuler)), 5);

    // The house texts are written for a natal chart only. For other kinds the page ends with the
    // data, so there is no file to edit.
    if (Sources_.ChartKind != QLatin1Char('N')) {
        Out_.EditingHint = false;
        return;
    }
    State_.RulerCode = ruler;
    State_.CoRulerCode = coRuler;
    const auto houseOf = [this](int point) {
        // Finds the ruler's house from its longitude, using the same chart's cusps and the cusp
        // orb.
        return GetHouse(Chart_.HouseCusps, Sources_.HouseCuspOrb, CheckedAt(Chart_.BodyLongitudes, point));
    };
    LoadAndWrite(ReportFileName(TopicHouseSign), HouseSignKey(n, sign));
    LoadAndWrite(ReportFileName(TopicHouseRuler), HouseRulerKey(n, houseOf(ruler)));
    if (coRuler > 0) {
        // Raised only now, after the sign and ruler sections are written, so that it affects the
        // co-ruler's section alone. Moving it up would change how the earlier two are written.
        State_.SectionFlag = true;
        LoadAndWrite(ReportFileName(TopicHouseCoRuler), HouseCoRulerKey(n, houseOf(coRuler)));
    }
}

void MeaningWriter::PointData(int n)
{
    const double longitude = CheckedAt(Chart_.PointLongitudes, n);
    const QString packed = FormatLongitude({true, true, true}, longitude);
    Line(Labelled(T_.MeaningText12, SignPositionText(packed)) + CriticalRemark(longitude), 4);
    QString antiscion;
    GetAntiscion(packed, antiscion);
    Line(Labelled(T_.MeaningPanelText, SignPositionText(antiscion)), 4);

    const QString house = Labelled(T_.MeaningText27, QString::number(CheckedAt(Chart_.BodyHouses, n)));
    const QString positionsKind = T_.MeaningLines72.value(Sources_.PositionsState);
    // These points leave here with position, antiscion and house. Only point 20 also gets the grey
    // note on the kind of positions.
    if (n >= PartOfFortune && n <= AntiVertex) {
        Line(house, 4);
        if (n == PartOfFortune)
            Out_.Page.AddColouredMeaningLine(positionsKind, GreyNote, 4);
        return;
    }
    QString motion;
    GetMotionName(CharAt1(Chart_.MotionLetters, n), motion);
    Line(Labelled(T_.MeaningText15, motion), 4);
    const QString perDay = QStringLiteral("° ") + T_.MeaningText23;
    // The text is cut to seven characters so that it stays short; the hyphen of a negative speed
    // is then shown as an en dash.
    const QString speed = FormatSignedFixed(1, 7, CheckedAt(Chart_.LongitudeSpeeds, n)).left(7);
    Line(Labelled(T_.MeaningText20, WithEnDash(speed) + perDay), 4);
    Line(Labelled(T_.AverageMotionPrompt, WithEnDash(Sources_.AverageMotions.value(n)) + perDay), 4);
    Line(Labelled(T_.MeaningText24, LatitudeText(CheckedAt(Chart_.BodyLatitudes, n))), 4);
    // This array is read from 0, unlike the latitudes, speeds and declinations, which are read at
    // n itself. Point 1 therefore takes entry 0.
    QString ra = FormatLongitude({true, false, true}, CheckedAt(Chart_.RightAscensions, n - 1));
    ra.replace(QStringLiteral("°"), QStringLiteral("°") + NarrowSpace)
        .replace(QStringLiteral("'"), QStringLiteral("'") + NarrowSpace);
    Line(Labelled(T_.MeaningText25, ra), 4);
    Line(Labelled(T_.MeaningText26, LatitudeText(CheckedAt(Chart_.Declinations, n))), 4);
    Line(house, 4);
    QString ruled;
    GetRuledHouses(n, Chart_.HouseCusps, Sources_.Rulers, ruled);
    Line(Labelled(T_.MeaningText28, ruled), 4);
    GetRuledHouses(n, Chart_.HouseCusps, Sources_.CoRulers, ruled);
    // A lone en dash stands for no houses. It is shown for the main rulership above, but the
    // co-rulership line is dropped, as most points would only show a dash.
    if (ruled != QStringLiteral("–"))
        Line(Labelled(T_.MeaningText29, ruled), 4);
    if (n <= LastStrengthPoint)
        Line(Labelled(T_.MeaningText32,
                      QString(CheckedAt(Chart_.PlanetStrengthTexts, n)).replace(QLatin1Char('['), QStringLiteral(" ["))),
             4);
    Out_.Page.AddColouredMeaningLine(positionsKind, GreyNote, 4);
}

void MeaningWriter::Point()
{
    const int n = CheckedNumber(CopyFrom1(Key_, 2), 1, BodyCount);
    Title(BodyNames.value(n));
    // A point the ephemeris could not compute has no position to explain.
    if (CheckedAt(Chart_.PointLongitudes, n) < 0) {
        Out_.EditingHint = false;
        return;
    }
    PointData(n);

    const int sign = SignIndexOf(CheckedAt(Chart_.BodyLongitudes, n)) + 1;
    const int house = CheckedAt(Chart_.BodyHouses, n);
    if (Sources_.ChartKind == QLatin1Char('N')) {
        LoadAndWrite(ReportFileName(TopicPlanetSign), PlanetSignKey(n, sign));
        LoadAndWrite(ReportFileName(TopicPlanetHouse), PlanetHouseKey(n, house));
        // Set after the sign and house sections, so that only the motion section is written with
        // the flag.
        State_.SectionFlag = true;
        LoadAndWrite(ReportFileName(TopicPlanetMotion), PlanetMotionKey(n, CharAt1(Chart_.MotionLetters, n)));
    } else if (Sources_.ChartKind == QLatin1Char('R')) {
        // Relocation keeps the moment and changes the place, so a planet's sign and motion stay as
        // they were and only the house text is worth repeating.
        LoadAndWrite(RelocReportFileName(TopicPlanetHouse), PlanetHouseKey(n, house));
    } else {
        Out_.EditingHint = false;
    }
}

void MeaningWriter::LunarDay()
{
    const int n = CheckedNumber(CopyFrom1(Key_, 3), 1, 30);
    Title(QString::number(n) + MainList131.value(n) + QLatin1Char(' ') + MainText135);
    // The birthday text needs both a natal chart and an "LD" key; an "LF" key gets the current-day
    // text even on a natal chart. "LD15" is day 15.
    const bool birthday = Sources_.ChartKind == QLatin1Char('N') && Key_.startsWith(QStringLiteral("LD"));
    const QString file = ReportFileName(birthday ? TopicLunarBirthday : TopicLunarCurrentDay);
    // Loads once and writes two sections from the same file: the day's own, then the general one.
    // LoadAndWrite would read the file a second time.
    if (Load(file)) {
        Section(QLatin1Char('[') + LunarDayKey(n) + QLatin1Char(']'));
        Section(QLatin1Char('[') + LunarDayGeneralKey + QLatin1Char(']'));
    }
    if (Key_.startsWith(QStringLiteral("LF")))
        Line(MainText133, 0);
}

void MeaningWriter::MoonPhase()
{
    const QString code = CopyFrom1(Key_, 3);
    QString title;
    // The natal Moon panel upper-cases the phase letter to pick the birth
    // texts; the phase is named by its letter either way.
    GetMoonPhaseText(code.left(1).toLower() + code.mid(1), title);
    Title(title);
    // The section key keeps the letter's case, which separates birth texts from current ones.
    // Lower-casing it here as for the title would always pick the same set.
    LoadAndWrite(ReportFileName(TopicMoonPhase), CharAt1(Key_, 3));
}

void MeaningWriter::MoonSign()
{
    const int sign = CheckedNumber(Copy1(Key_, 3, 2), 1, 12);
    Title(BodyNames.value(2) + QLatin1Char(' ') + MainList95.value(sign));
    LoadAndWrite(ReportFileName(TopicMoonSign), MoonSignKey(sign));
}

void MeaningWriter::VoidMoon()
{
    Title(VoidOfCourseText);
    LoadAndWrite(ReportFileName(TopicVocMoon), VoidMoonKey);
}

void MeaningWriter::RetroPlanet()
{
    const int point = CheckedNumber(Copy1(Key_, 3, 2), 1, BodyCount);
    Title(Sources_.Captions.ReportSectionCaptions.value(TopicRetroPlanets));
    LoadAndWrite(ReportFileName(TopicRetroPlanets), RetroPlanetKey(point));
}

void MeaningWriter::Star()
{
    const QString name = CopyFrom1(Key_, 8);
    Title(name);
    // The key holds "Star", a nature character, two digits and the name. "StarV24Spica" has nature
    // V, fifth in the list and so item 4 of MeaningLines42, then items 2 and 4 of MeaningList49,
    // and the section [Spica]. A second digit of 0 leaves out the joining word and the second
    // item.
    const int nature = Pos1(CharAt1(Key_, 5), QStringLiteral("1234VCN"));
    const int first = CheckedNumber(Copy1(Key_, 6, 1), 0, 9);
    const int second = CheckedNumber(Copy1(Key_, 7, 1), 0, 9);
    QString text = T_.MeaningLines42.value(nature - 1) + QLatin1Char(' ') + T_.MeaningList49.value(first);
    if (second >= 1)
        text += QLatin1Char(' ') + T_.MeaningText50 + QLatin1Char(' ') + T_.MeaningList49.value(second);
    Line(text + QLatin1Char('.'), 5);
    LoadAndWrite(ReportFileName(TopicStar), name);
}

void MeaningWriter::Aspect()
{
    // The kind is read from the key and not from the sources. In "AN0212005a 360" it is N,
    // followed by point 02, code 120, point 05, the letter a, and from character 12 the orb of 360
    // arc seconds, which is 6 minutes.
    const QChar kind = CharAt1(Key_, 2);
    const AspectHeaderChart headerChart{kind, Sources_.First.ChartGender, Sources_.Second.ChartGender, 0};
    Title(GetAspectHeader(Copy1(Key_, 3, 7), headerChart, T_));
    const int point1 = StrToIntChecked(Copy1(Key_, 3, 2));
    const int code = StrToIntChecked(Copy1(Key_, 5, 3));
    const int point2 = StrToIntChecked(Copy1(Key_, 8, 2));
    // Codes 500 to 700 are shown without the orb and the line chosen by the letter, so their keys
    // need not hold either. For other codes the letter's place in "asAS" selects the line.
    if (code < 500 || code >= 701) {
        Line(Labelled(T_.MeaningText55, FormatArcSec(StrToIntChecked(Trim(CopyFrom1(Key_, 12))))), 5);
        Line(T_.MeaningList71.value(Pos1(CharAt1(Key_, 10), QStringLiteral("asAS"))), 5);
    }
    QString file;
    AspectSectionKeys keys;
    if (kind == QLatin1Char('N') || kind == QLatin1Char('R')) {
        file = kind == QLatin1Char('N') ? ReportFileName(TopicAspect) : RelocReportFileName(TopicAspect);
        keys = NatalAspectKeys(point1, code, point2);
    } else if (kind == QLatin1Char('Y')) {
        file = MutualAspectFileName(PairTypeChar());
        keys = SynastryAspectKeys(point1, code, point2, Sources_.First.ChartGender, Sources_.Second.ChartGender);
    } else {
        Out_.EditingHint = false;
        return;
    }
    // Load is called apart from Section because the choice of key depends on what the loaded text
    // contains.
    if (!Load(file))
        return;
    // The first key when the file has its section, otherwise the alias group's.
    const ReportText text(State_.MeaningSectionText);
    // The alias is looked up only when the exact section is absent, so a text written for this
    // very pair wins over one shared by a group of aspects.
    const QString key =
        text.HasSection(keys.FirstKey()) ? keys.FirstKey() : keys.FallbackKey(text.AliasCode(keys.Code));
    Section(QLatin1Char('[') + key + QLatin1Char(']'));
}

void MeaningWriter::IngressAspect()
{
    Out_.EditingHint = false;
    const AspectHeaderChart headerChart{Sources_.ChartKind, Sources_.First.ChartGender, Sources_.Second.ChartGender, 0};
    Title(GetAspectHeader(Copy1(Key_, 2, 7), headerChart, T_));
    // Character 1 is the 'i', characters 2 to 8 are the aspect, and the rest from character 9 is
    // shown as it stands.
    Line(Labelled(T_.MeaningLines58.value(4), CopyFrom1(Key_, 9)), 5);
}

void MeaningWriter::HouseOverlay()
{
    Out_.EditingHint = false;
    // Characters 4 and 5 are the house, with "00" for none, and 6 and 7 the point. The distance in
    // arc seconds stands after the first '$'.
    const QString house = Copy1(Key_, 4, 2);
    const int point = CheckedNumber(Copy1(Key_, 6, 2), 0, 99);
    if (house == QStringLiteral("00"))
        Title(T_.MeaningText86);
    else if (CharAt1(Key_, 1) == QLatin1Char('Q'))
        // A forecast's sensitive point is the person's own, no partner's.
        Title(T_.MeaningText86 + LabelGlue + T_.MeaningList49.value(point) + QStringLiteral(" · ") +
              MainList98.value(CheckedNumber(house, 1, 12)));
    else
        Title(QString(T_.MeaningText83)
                  .replace(QStringLiteral("PPPP"), T_.MeaningList49.value(point))
                  .replace(QStringLiteral("HHHH"), T_.MeaningList85.value(CheckedNumber(house, 1, 12))));
    const int distance = StrToIntChecked(Trim(Key_.section(QLatin1Char('$'), 1, 1)));
    // A negative distance is not a measure but a signal to show two fixed lines in its place.
    if (distance < 0) {
        Line(T_.MeaningText89, 5);
        Line(T_.MeaningText90, 5);
    } else {
        Line(Labelled(T_.MeaningText87, FormatArcSec(distance)), 6);
    }
    Out_.Page.AddSeparator();
    if (CharAt1(Key_, 1) == QLatin1Char('Q')) {
        // Build sends a 'Q' key here only when a forecast is present, which is why the pointer is
        // used without a test.
        WriteForecastIngress(Key_, *Sources_.Forecast, T_, Out_.Page);
        return;
    }

    Out_.Page.AddColouredMeaningLine(T_.MeaningText88, MeaningTitleColour, 8);
    // Starts at 1 because item 0 is the automatic choice, not a relationship. Type i has its mark
    // at character 16 + i, where a dot means the weaker status 2.
    for (int i = 1; i < RelationshipTypes.size(); ++i) {
        int status = CharAt1(Key_, 16 + i) == QLatin1Char('.') ? 2 : 1;
        // A third character of '3' or above lowers a full match to a weaker one.
        if (status == 1 && CharAt1(Key_, 3) >= QLatin1Char('3'))
            status = 2;
        // These exclusions come last and override the marks. House 05 leaves only type 1 in play,
        // and houses 10 to 12, recognised by the leading '1', only type 3; the remaining types
        // turn light grey.
        if (i != 1 && CharAt1(Key_, 5) == QLatin1Char('5'))
            status = 3;
        else if (i != 3 && CharAt1(Key_, 4) == QLatin1Char('1'))
            status = 3;
        const QString& item = RelationshipTypes[i];
        if (status == 1)
            Out_.Page.AddMeaningLine(QStringLiteral(" • ") + item, 6);
        else if (status == 2)
            Out_.Page.AddColouredMeaningLine(QString(NarrowSpace) + QStringLiteral("~ ") + item, DarkGrey, 6);
        else
            Out_.Page.AddColouredMeaningLine(QStringLiteral(" ‒ ") + item, LightGrey, 6);
    }
}

void MeaningWriter::ForecastEvent()
{
    Out_.EditingHint = false;
    // An event key may arrive without forecast data; the page then stays empty.
    if (Sources_.Forecast == nullptr)
        return;
    WriteForecastEvent(Key_, *Sources_.Forecast, T_, Sources_.ReportFolder, Sources_.Legacy, Out_.Page, Out_.Caption);
}

MeaningDisplay MeaningWriter::Build()
{
    // The order of the tests matters. Keys starting with C, P or A in either case are taken before
    // the forecast keys are tried, so a new key kind must not begin with these letters. A 'Q' key
    // without a forecast falls through to the later tests.
    const QChar first = CharAt1(Key_, 1);
    if (Key_ == QStringLiteral("-PlanetaryDays"))
        PlanetaryDay();
    else if (Key_ == QStringLiteral("-PlanetaryHours"))
        PlanetaryHour();
    else if (first.toUpper() == QLatin1Char('C'))
        Cusp();
    else if (first.toUpper() == QLatin1Char('P'))
        Point();
    else if (Key_.startsWith(QStringLiteral("LD")) || Key_.startsWith(QStringLiteral("LF")))
        LunarDay();
    else if (Key_.startsWith(QStringLiteral("MP")))
        MoonPhase();
    else if (Key_.startsWith(QStringLiteral("MS")))
        MoonSign();
    else if (Key_.startsWith(QStringLiteral("VM")))
        VoidMoon();
    else if (Key_.startsWith(QStringLiteral("RP")))
        RetroPlanet();
    else if (Key_.startsWith(QStringLiteral("Star")))
        Star();
    else if (first.toUpper() == QLatin1Char('A'))
        Aspect();
    else if (first == QLatin1Char('i'))
        IngressAspect();
    else if (first == QLatin1Char('q') || (first == QLatin1Char('Q') && Sources_.Forecast != nullptr))
        HouseOverlay();
    else if (IsForecastEventKey(Key_))
        ForecastEvent();
    else
        Out_.EditingHint = false; // unknown keys
    Out_.HeaderMenuList = State_.HeaderMenuList;
    // An empty menu means there is no file to choose, so the hint is withdrawn even where the
    // handler left it on.
    if (Out_.HeaderMenuList.isEmpty())
        Out_.EditingHint = false;
    return Out_;
}

} // namespace

MeaningDisplay BuildMeaningDisplay(const QString& key, const MeaningSources& sources)
{
    return MeaningWriter(key, sources).Build();
}

int DefaultHeaderIndex(const QStringList& headerMenuList, QChar pairTypeChar)
{
    if (!headerMenuList.value(0).startsWith(SynastryFilePrefix))
        return 0;
    // indexOf gives -1 for a letter outside the list, which becomes the first entry; 'C' gives 3.
    return std::max(0, int(SynastryLetters.indexOf(pairTypeChar)));
}

int ClampHeaderIndex(int index, const QStringList& headerMenuList)
{
    // The inner max keeps the upper bound at 0 for an empty list. A bound of -1 would lie below
    // the lower one, which std::clamp does not allow.
    return std::clamp(index, 0, std::max(0, int(headerMenuList.size()) - 1));
}

MeaningEditTarget EditTargetOf(const QStringList& headerMenuList, int index, const QString& reportFolder)
{
    if (index < 0 || index >= headerMenuList.size())
        return {};
    // A menu entry starts with the file name without its extension, up to the first '$'.
    const QString fileName = headerMenuList[index].section(QLatin1Char('$'), 0, 0) + QStringLiteral(".txt");
    return {FindReportFile(reportFolder, fileName), ReportCustomPath(reportFolder, fileName)};
}
