/*
 * Turns a chart kind, the remembered flags and the language captions into plain values for the
 * section boxes, and maps sections and folders to file names. Nothing here touches a widget or
 * opens a file, and the results follow from the arguments alone. WithSectionFlag writes the same
 * flag string that SectionBoxesFor reads back, so both count boxes from 0.
 */
#include "foundation/utils/Strings.h"
#include "interpretation/InterpretationSections.h"

#include "foundation/utils/DateText.h"
#include "interpretation/ReportTexts.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int AspectBox = 6;
constexpr int StarBox = 7;

} // namespace

SectionBoxes SectionBoxesFor(QChar kind, const QString& flags, const QStringList& sectionCaptions,
                             const QString& aspectCaption, const QString& highlightCaption)
{
    SectionBoxes boxes;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        SectionBox& box = boxes[i];
        box.Caption = sectionCaptions.value(i);
        if (kind == QLatin1Char('R')) {
            box.Enabled = i == 1 || i == AspectBox;
            box.Ticked = box.Enabled;
        } else if (kind == QLatin1Char('Y')) {
            box.Enabled = i == AspectBox || i == StarBox;
            box.Ticked = box.Enabled;
            if (i == AspectBox)
                box.Caption = aspectCaption;
            if (i == StarBox)
                box.Caption = highlightCaption;
        } else {
            box.Enabled = true;
            // The size test comes first because a remembered string may be shorter than the row of
            // boxes. With "101", boxes 0 and 2 are ticked and boxes 3 to 10 stay unticked.
            box.Ticked = flags.size() > i && flags[i] == QLatin1Char('1');
        }
    }
    return boxes;
}

QString SynastryAspectCaption(const QStringList& relationshipTypes, const QString& relationText, int relationIndex,
                              QChar gender1, QChar gender2, const QString& manMark, const QString& womanMark)
{
    const QString connector = QString(NarrowSpace) + QLatin1Char('+') + NarrowSpace;
    QString caption = relationshipTypes.value(0) + QStringLiteral(": ") + NarrowSpace + relationText;
    // Only type 1, love, carries the partners' marks; other types end with the relation text.
    if (relationIndex != 1)
        return caption;
    const auto mark = [&](QChar gender) {
        return gender == QLatin1Char('M') ? manMark : gender == QLatin1Char('F') ? womanMark : QString();
    };
    // The man's mark stands first whichever chart is his, as in the menu captions. Other pairs
    // keep chart order, and a gender other than M or F leaves its mark empty.
    if (gender1 == QLatin1Char('F') && gender2 == QLatin1Char('M'))
        return caption + QLatin1Char(' ') + manMark + connector + womanMark;
    return caption + QLatin1Char(' ') + mark(gender1) + connector + mark(gender2);
}

QString WithSectionFlag(QString flags, int box, bool ticked)
{
    // Pads with '0' so that the write below has a character to replace: "11" with box 4 ticked
    // becomes "11000", then "11001".
    if (flags.size() <= box)
        flags = flags.leftJustified(box + 1, QLatin1Char('0'));
    flags[box] = ticked ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

QString SectionSourceFileName(int section, QChar kind, QChar pairLetter)
{
    const auto topic = static_cast<ReportTopic>(section);
    if (kind == QLatin1Char('R'))
        return RelocReportFileName(topic);
    // A synastry has one file per relationship letter, so the section number plays no part here.
    if (kind == QLatin1Char('Y'))
        return MutualAspectFileName(pairLetter);
    return ReportFileName(topic);
}

bool IsExchangeFolder(const QString& path, const QString& languageName)
{
    // cleanPath drops a trailing slash, which would otherwise make fileName() empty. The dot after
    // the language keeps a language from matching another whose name merely begins with it.
    const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
    return name.startsWith(QStringLiteral("Zorvane.") + languageName + QLatin1Char('.'));
}

QString ExchangeFolderName(const QString& languageName, const Timestamp& nowUtc)
{
    return QStringLiteral("Zorvane.") + languageName + QLatin1Char('.') + FormatTimestampEnglish(nowUtc);
}

QString KnownReportFileName(const QString& fileName)
{
    static const QStringList known = [] {
        QStringList names;
        for (int topic = 0; topic < ReportTopicCount; ++topic) {
            names << ReportFileName(static_cast<ReportTopic>(topic))
                  << RelocReportFileName(static_cast<ReportTopic>(topic));
        }
        for (const QChar letter : QStringLiteral("LMFCRIB"))
            names << MutualAspectFileName(letter);
        names << QStringLiteral("EqArcs.txt") << QStringLiteral("HoraryFormulas.txt")
              << QStringLiteral("FindingFormulas.txt") << QStringLiteral("ElectionalFormulas.txt")
              << QStringLiteral("ArabicParts.txt");
        return names;
    }();
    for (const QString& name : known) {
        // Returns the listed spelling and not the argument, so "eqarcs.TXT" comes back as
        // "EqArcs.txt".
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}
