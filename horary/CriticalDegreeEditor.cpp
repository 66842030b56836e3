/*
 * Packs and unpacks the codes, edits the list in place and formats a code for display. Both
 * editing functions return where the code ended up, so the caller can select that row.
 */
#include "horary/CriticalDegreeEditor.h"

#include "calculation/HorarySettings.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"

QString CriticalDegreeCodeOf(int sign, int degree, int minute, int second)
{
    return IntToStrZero(sign, 2) + IntToStrZero(degree, 2) + IntToStrZero(minute, 2) + IntToStrZero(second, 2);
}

std::optional<CriticalDegreeParts> CriticalDegreePartsOf(const QString& code)
{
    // Checked first because toInt turns bad text into 0 without a sign.
    if (!IsCriticalDegreeCode(code))
        return std::nullopt;
    return CriticalDegreeParts{code.mid(0, 2).toInt(), code.mid(2, 2).toInt(), code.mid(4, 2).toInt(),
                               code.mid(6, 2).toInt()};
}

int AddCriticalDegree(QStringList& list, const QString& code)
{
    if (!list.contains(code)) {
        list << code;
        // Zero-padded fields of equal width make text order zodiac order: 02050000 comes before
        // 10000000.
        list.sort();
    }
    return static_cast<int>(list.indexOf(code));
}

std::optional<int> ReplaceCriticalDegree(QStringList& list, int index, const QString& code)
{
    if (index < 0 || index >= list.size())
        return std::nullopt;
    const qsizetype existing = list.indexOf(code);
    // An entry replaced by its own code also ends here, with its index unchanged.
    if (existing >= 0)
        return static_cast<int>(existing);
    list[index] = code;
    list.sort();
    return static_cast<int>(list.indexOf(code));
}

QString CriticalDegreeText(const QString& code)
{
    const std::optional<CriticalDegreeParts> parts = CriticalDegreePartsOf(code);
    // Text that is not a code is shown as it stands.
    if (!parts)
        return code;
    return IntToStrZero(parts->Degree, 2) + QLatin1Char(' ') + SignNames.value(parts->Sign) + QLatin1Char(' ') +
           IntToStrZero(parts->Minute, 2) + QLatin1Char('\'') + IntToStrZero(parts->Second, 2) + QLatin1Char('"');
}
