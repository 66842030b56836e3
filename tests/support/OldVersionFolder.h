#pragma once
// A previous-version folder with plausible values, written byte by byte in the old
// Windows-1251 files' layout (CR LF line ends): what the import tests and the import's fuzz
// target start from.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>

namespace oldfolder {

// Windows-1251 bytes of the old program's marker letters.
inline const QByteArray North("\xF1");  // с
inline const QByteArray South("\xFE");  // ю
inline const QByteArray East("\xE2");   // в
inline const QByteArray West("\xE7");   // з
inline const QByteArray Male("\xCC");   // М
inline const QByteArray Female("\xC6"); // Ж

inline QByteArray Padded(const QByteArray& text, int width) { return text.leftJustified(width, ' ', true); }

// One old chart line; columns as the old program wrote them.
inline QByteArray OldLine(const QByteArray& name, const QByteArray& universal /* "dd.mm.yyyy hh:mm:ss" */,
                          const QByteArray& latitude /* "50 27 " */, const QByteArray& ns,
                          const QByteArray& longitude /* "030 31 " */, const QByteArray& ew, const QByteArray& place,
                          const QByteArray& extension, const QByteArray& sex, const QByteArray& offset, char mode)
{
    return Padded(name, 24) + ' ' + universal + ' ' + latitude + ns + longitude + ew + Padded(place, 26) + ' ' +
           Padded(extension, 3) + sex + ' ' + offset.rightJustified(9, ' ') + mode;
}

inline QByteArray IvanLine(char mode, const QByteArray& offset = "7200")
{
    return OldLine("Ivan", "15.06.1980 11:30:00", "50 27 ", North, "030 31 ", East, "Kyiv", "001", Male, offset, mode);
}

inline QByteArray Lines(const QList<QByteArray>& lines) { return lines.join("\r\n") + "\r\n"; }

inline QByteArray Numbered(int count, const std::function<QByteArray(int)>& value)
{
    QList<QByteArray> lines;
    for (int k = 1; k <= count; ++k)
        lines << value(k);
    return Lines(lines);
}

// Every file of the folder by its name in it: two charts (Ivan twice, once in a time mode the
// import skips), the orb files of four kinds and the horary one, the location in Kyiv City and
// Ivan's event file.
inline QMap<QString, QByteArray> OldFolderFiles()
{
    QMap<QString, QByteArray> files;
    const auto put = [&files](const char* name, const QByteArray& bytes) { files[QString::fromLatin1(name)] = bytes; };
    put("DataBase.dat", Lines({IvanLine('L'), IvanLine('X'),
                               OldLine("Olena", "01.02.1990 03:04:05", "49 50 ", North, "024 01 ", East, "Lviv", "002",
                                       Female, "10800", 'L'),
                               IvanLine('L')}));
    put("Design", Numbered(16, [](int k) { return k == 14 ? QByteArray("1") : QByteArray::number(k * 1000); }));
    const auto ordinary = [](int k) -> QByteArray {
        if (k <= 380)
            return k % 7 == 0 ? "-90" : (k % 11 == 0 ? "0" : "360");
        const char* tail[] = {"1", "1", "0", "1", "1", "1", "0", "1", "0", "1", "1", "1", "1", "", "100", "90", "1"};
        return tail[k - 381];
    };
    for (const char* name : {"XR", "XA", "XD", "XS"})
        put(name, Numbered(397, ordinary));
    put("XH", Numbered(27, [](int k) -> QByteArray {
            const char* values[] = {"480", "480", "420", "420", "420", "360", "360", "300", "300", "300", "240", "180", "180", "060",
                                    "30",  "1",   "1",   "",    "",    "",    "1",   "1",   "0",   "",    "1",   "1",   "0"};
            return values[k - 1];
        }));
    put("ZR", Lines({"255", "65280", "16711680", "0", "8421504", "33023"}));
    put("FINDSET", Numbered(23, [](int k) -> QByteArray {
            const char* weights[] = {"4", "4", "3", "2", "1"};
            return k >= 19 ? weights[k - 19] : (k % 2 ? "1" : "0");
        }));
    put("Z", "19\r\n");
    put("ZH", "39\r\n");
    put("ZZ", "2\r\n");
    put("Actual", Lines({"Kyiv", "50", "27", "30", "31", "", "uaKyiv City"}));
    put("STRENGTH", Numbered(64, [](int k) -> QByteArray {
            if (k == 57 || k == 58 || k == 62)
                return "50";
            if (k == 64)
                return "1";
            return QByteArray::number(k % 21 - 10);
        }));
    put("HORSET", Numbered(35, [](int k) { return k % 3 ? QByteArray("1") : QByteArray("0"); }));
    put("Rectif/Ivan- eqd.001", Lines({"06.1995 20", "07.1996  4", "08.1997  1"}));
    return files;
}

} // namespace oldfolder
