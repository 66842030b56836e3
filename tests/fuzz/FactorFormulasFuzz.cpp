// A rule file (portrait, predisposition, horary and election formulas) as the report and the
// horary windows read it, each rule's formula evaluated on one fixed chart and linted.
#include "FuzzSupport.h"

#include "calculation/ChartSettings.h"
#include "calculation/FactorFormulas.h"
#include "calculation/HorarySettings.h"
#include "foundation/Folders.h"
#include "interpretation/ReportTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const ChartState& chart = FuzzChart();
    static const std::array<SignTable, 4> rulers = LoadChartSettingsValue(QLatin1Char('N')).Rulers;
    static const QStringList critical = {QStringLiteral("01000000"), QStringLiteral("05150000"),
                                         QStringLiteral("12295960")};
    const FactorChart factors{chart, rulers, critical};
    const QString path = ReportFolder + QStringLiteral("FindingFormulas.txt");
    PlaceFuzzFile(path, bytes);
    RunReader([&] {
        const std::optional<ReportText> text = ReadReportText(path, LegacyCodePage::Windows1251);
        if (!text)
            return;
        for (const QString& line : text->Lines()) {
            const qsizetype gap = line.indexOf(QStringLiteral("  "));
            const QString formula = gap < 0 ? line : line.left(gap);
            IsFactors(formula, factors);
            MalformedFactorTokens(formula);
        }
    });
    return 0;
}
