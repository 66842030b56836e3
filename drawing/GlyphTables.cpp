/*
 * Turns point, sign and aspect codes into bitmap paths and holds the short label tables for cusps
 * and angles; the path builders only join strings, so the folder must already end with its
 * separator.
 */
#include "drawing/GlyphTables.h"

#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"

// Only 26 names are given, so entries 26 to 37 are null strings, which PointGlyphFile rejects.
const std::array<QString, 38> PointGlyphNames = {
    QStringLiteral("plu"), QStringLiteral("sun"), QStringLiteral("moo"), QStringLiteral("mer"),
    QStringLiteral("ven"), QStringLiteral("mar"), QStringLiteral("jup"), QStringLiteral("sat"),
    QStringLiteral("ura"), QStringLiteral("nep"), QStringLiteral("plu"), QStringLiteral("nno"),
    QStringLiteral("sno"), QStringLiteral("chi"), QStringLiteral("cer"), QStringLiteral("pal"),
    QStringLiteral("jun"), QStringLiteral("ves"), QStringLiteral("tli"), QStringLiteral("mli"),
    QStringLiteral("frt"), QStringLiteral("vtx"), QStringLiteral("avx"), QStringLiteral("pro"),
    QStringLiteral("sel"), QStringLiteral("mno")};

const std::array<QString, 7> CuspRowLabels = {QStringLiteral("As"), QStringLiteral("IC"),
                                              QStringLiteral("Ds"), QStringLiteral("MC"),
                                              QStringLiteral("Vx"), QStringLiteral("Ax"),
                                              QString()};

const std::array<QString, 4> AngleBitmapNames = {QStringLiteral("Asc"), QStringLiteral("IC"),
                                                 QStringLiteral("Dsc"), QStringLiteral("MC")};

QString PointGlyphFile(const QString& folder, int code)
{
    // The range tests come first so that the table is read only with a valid index; code 0 fails
    // although entry 0 holds a name.
    if (code < 1 || code >= static_cast<int>(PointGlyphNames.size()) || PointGlyphNames[code].isEmpty())
        ThrowRangeError(QStringLiteral("point glyph %1").arg(code));
    return folder + PointGlyphNames[code] + QStringLiteral(".bmp");
}

QString SignGlyphFile(const QString& signFolder, int sign)
{
    return signFolder + QString::number(sign) + QStringLiteral(".bmp");
}

QString AspectGlyphFile(const QString& folder, int aspectCode)
{
    // Padding keeps the names three digits wide: 60 gives 060.bmp, while a sign number stays
    // unpadded.
    return folder + IntToStrZero(aspectCode, 3) + QStringLiteral(".bmp");
}
