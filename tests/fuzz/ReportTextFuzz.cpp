// An interpretation text as the meaning window and the report read it (every encoding the reader
// takes, the repair of a shipped file included), then looked up under every kind of key.
#include "FuzzSupport.h"

#include "foundation/Folders.h"
#include "interpretation/InterpretationReport.h"
#include "interpretation/ReportKeys.h"
#include "interpretation/ReportTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PrepareEnglishTexts();
    // This one file is read twice in a run: directly as a text here, and through a report source
    // at the end.
    const QString path = ReportFolder + QStringLiteral("PlanetaryDays.txt");
    PlaceFuzzFile(path, bytes);
    RunReader([&path] {
        const std::optional<ReportText> text = ReadReportText(path, LegacyCodePage::Windows1251);
        // An input the reader gives no text for ends here, before the report source is tried.
        if (!text)
            return;
        // The last two keys, an empty one and a lone bracket, name no section in the usual form;
        // the lookups must get through them as well.
        for (const QString& key : {PlanetSignKey(1, 5), PlanetHouseKey(2, 12), PlanetMotionKey(3, QLatin1Char('R')),
                                   HouseSignKey(10, 1), HouseRulerKey(1, 7), HouseCoRulerKey(4, 4), LunarDayKey(30),
                                   MoonSignKey(12), RetroPlanetKey(9), LunarDayGeneralKey, VoidMoonKey,
                                   PlanetaryDayKey, PlanetaryHourKey, QString(), QStringLiteral("]")}) {
            text->HasSection(key);
            text->Section(key, SectionEnd::AtBlankLine);
            text->Section(key, SectionEnd::AtNextHeader);
        }
        // 501 and 777 exceed a full circle, so the key builders also meet codes that are no angle.
        for (const int code : {0, 60, 90, 120, 180, 501, 777}) {
            text->AliasCode(AspectCodeText(code));
            FindAspectSection(*text, NatalAspectKeys(1, code, 10));
            FindAspectSection(*text, SynastryAspectKeys(2, code, 5, QLatin1Char('M'), QLatin1Char('F')));
            ChooseNatalArcKey(*text, 7, code, 4);
        }
        // Every line goes to the arc parser, whether or not it was written as an arc line.
        for (const QString& line : text->Lines())
            ParseNatalArcLine(line);
        ReportSource source;
        source.Append(ReportFolder, QStringLiteral("PlanetaryDays.txt"), LegacyCodePage::Windows1251);
        // Two of these are closed keys; the others open a bracket and leave it open.
        for (const char* prefix : {"[01.05]", "[", "[01.090.02]", "[#-", "[@-"})
            source.KeyLine(QLatin1String(prefix));
        source.AliasCode(QStringLiteral("090"));
    });
    return 0;
}
