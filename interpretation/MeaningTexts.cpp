/*
 * Turns the lines of a language section into the named fields of MeaningTexts. The lines carry no
 * keys, so the position alone decides the field: each read takes the next line, and the reads have
 * to stay in file order. The number in a field's name is the line it starts at, which helps when
 * checking the order: MeaningLines42 takes seven lines, 42 to 48, and MeaningList49 follows.
 * Loading also passes the motion words on to shared variables.
 */
#include "interpretation/MeaningTexts.h"

#include "calculation/Planets.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"

namespace {

// A cursor over the section that moves on one line per Text or List call. It keeps a reference, so
// the list must outlive the reader.
class LineReader {
public:
    explicit LineReader(const QStringList& lines)
        : Lines_(lines)
    {
    }
    // value() gives an empty text beyond the last line, so a short section fills the remaining
    // fields with empty texts instead of failing.
    QString Text() { return TrimRight(Lines_.value(Next_++)); }
    QStringList List() { return SplitText(QStringLiteral("@"), Text()); }
    QStringList Lines(int count)
    {
        QStringList items;
        for (int i = 0; i < count; ++i)
            items << Text();
        return items;
    }

private:
    const QStringList& Lines_;
    int Next_ = 0;
};

void ApplyMotionNames(const MeaningTexts& texts)
{
    MotionNameD = texts.MotionNames[0];
    MotionNameR = texts.MotionNames[1];
    MotionNameS = texts.MotionNames[2];
    MotionNameT = texts.MotionNames[3];
}

} // namespace

MeaningTexts ParseMeaningTexts(const QStringList& lines)
{
    LineReader in(lines);
    MeaningTexts t;
    t.EditingHint = in.Text();
    for (QString& caption : t.MenuCaptions)
        caption = in.Text();
    t.MeaningText8 = in.Text();
    t.MeaningText9 = in.Text();
    t.MeaningText9 += QStringLiteral("\r\n") + in.Text();
    t.MeaningText11 = in.Text();
    t.MeaningText12 = in.Text();
    t.MeaningText13 = in.Text();
    t.MeaningPanelText = in.Text();
    t.MeaningText15 = in.Text();
    for (QString& name : t.MotionNames)
        name = in.Text();
    t.MeaningText20 = in.Text();
    t.AverageMotionPrompt = in.Text();
    for (QString* text : {&t.MeaningText22, &t.MeaningText23, &t.MeaningText24, &t.MeaningText25,
                          &t.MeaningText26, &t.MeaningText27, &t.MeaningText28, &t.MeaningText29,
                          &t.MeaningText30, &t.MeaningText31, &t.MeaningText32})
        *text = in.Text();
    // The read still has to happen: without it every later field would get the line before its
    // own.
    in.Text(); // line 33 is not shown anywhere
    for (QStringList* list : {&t.MeaningList34, &t.MeaningList35, &t.MeaningList36, &t.MeaningList37,
                              &t.MeaningList38, &t.MeaningList39, &t.MeaningList40, &t.MeaningList41})
        *list = in.List();
    t.MeaningLines42 = in.Lines(7);
    t.MeaningList49 = in.List();
    t.MeaningText50 = in.Text();
    t.AspectNames = in.List();
    t.MeaningList52 = in.List();
    for (QString* text : {&t.MeaningText53, &t.MeaningText54, &t.MeaningText55, &t.MeaningText56,
                          &t.MeaningText57})
        *text = in.Text();
    t.MeaningLines58 = in.Lines(9);
    t.MeaningLines67 = in.Lines(4);
    t.MeaningList71 = in.List();
    t.MeaningLines72 = in.Lines(4);
    for (QString* text : {&t.MeaningText76, &t.MeaningText77, &t.MeaningText78, &t.MeaningText79,
                          &t.MeaningText80, &t.MeaningText81, &t.MeaningText82, &t.MeaningText83})
        *text = in.Text();
    in.List(); // line 84 is not shown anywhere
    t.MeaningList85 = in.List();
    for (QString* text : {&t.MeaningText86, &t.MeaningText87, &t.MeaningText88, &t.MeaningText89,
                          &t.MeaningText90})
        *text = in.Text();
    return t;
}

MeaningTexts LoadMeaningTexts()
{
    MeaningTexts texts;
    if (OpenLanguageSection(QStringLiteral("Meaning")))
        texts = ParseMeaningTexts(LanguageSectionLines);
    // This also runs when the section could not be opened; the four shared motion words are then
    // set to empty texts.
    ApplyMotionNames(texts);
    return texts;
}
