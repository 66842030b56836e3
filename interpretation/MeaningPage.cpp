/*
 * Collects the window's text as typed lines in memory and later writes them into a QTextDocument
 * in one pass. The Add methods only append to Lines_, so the order of the calls is the order on
 * screen, and both the plain text and the rendering read that list without changing it. The scale
 * index enters only at rendering, so one page can be drawn again at another size.
 */
#include "interpretation/MeaningPage.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// The line height of the window's text, in percent of the font's.
constexpr int MeaningLineHeightPercent = 115;

QTextCharFormat LineFormat(const MeaningLine& line, const QTextDocument& document, int scaleIndex)
{
    QTextCharFormat format;
    format.setFont(document.defaultFont());
    switch (line.LineKind) {
    case MeaningLine::Kind::Gap:
        // The division is a whole-number one and comes before the scale index: size 5 gives 2
        // points at index 0 and 5 points at index 3. The lower bound keeps a negative index from
        // giving a size of zero or less.
        format.setFontPointSize(std::max(1, line.Size / 2 + scaleIndex));
        break;
    case MeaningLine::Kind::Line:
        format.setFontFamilies({QStringLiteral("Verdana")});
        if (line.Colour.isValid())
            format.setForeground(line.Colour);
        break;
    case MeaningLine::Kind::Paragraph:
        break;
    }
    return format;
}

} // namespace

void MeaningPage::AddMeaningGap(int size)
{
    Lines_.push_back({MeaningLine::Kind::Gap, QStringLiteral(" "), size, {}});
}

void MeaningPage::AddMeaningLine(const QString& text, int gap)
{
    if (gap > 0)
        AddMeaningGap(gap);
    Lines_.push_back({MeaningLine::Kind::Line, text, 0, {}});
}

void MeaningPage::AddColouredMeaningLine(const QString& text, const QColor& colour, int gap)
{
    if (gap > 0)
        AddMeaningGap(gap);
    Lines_.push_back({MeaningLine::Kind::Line, text.isEmpty() ? QStringLiteral(" ") : text, 0, colour});
}

void MeaningPage::AddSeparator()
{
    AddMeaningLine(MeaningSeparator, 0);
}

void MeaningPage::AddParagraph(const QString& text)
{
    Lines_.push_back({MeaningLine::Kind::Paragraph, text, 0, {}});
}

QString MeaningPage::PlainText() const
{
    QStringList lines;
    for (const MeaningLine& line : Lines_)
        lines << (line.LineKind == MeaningLine::Kind::Gap ? QString() : line.Text);
    return lines.join(QLatin1Char('\n'));
}

void RenderMeaningPage(const MeaningPage& page, QTextDocument& document, int scaleIndex)
{
    document.clear();
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setLineHeight(MeaningLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    bool first = true;
    for (const MeaningLine& line : page.Lines()) {
        // A cleared document still holds one empty block, which the first line takes over;
        // inserting a block here too would leave a blank line on top.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        cursor.insertText(line.Text, LineFormat(line, document, scaleIndex));
    }
}
