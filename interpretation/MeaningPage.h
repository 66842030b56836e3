#pragma once
// What the meaning window shows, as a list of lines built by appending, and
// its rendering into a rich-text document. The writers of the window build a
// MeaningPage; only the window turns it into formatted text, so the layout
// rules are tested on plain values.

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class QTextDocument;

struct MeaningLine {
    enum class Kind {
        Gap,       // an empty line of Size div 2 + the scale index points
        Line,      // a written line in the text font, in Colour when it is valid
        Paragraph, // a paragraph of the interpretation texts, in the document's own font
    };
    Kind LineKind = Kind::Line;
    QString Text;
    int Size = 0;  // gaps only
    QColor Colour; // invalid: the document's colour
    friend bool operator==(const MeaningLine&, const MeaningLine&) = default;
};

// Titles of the window and of every section.
inline const QColor MeaningTitleColour = QColor(153, 0, 119);
// The line between two sections.
inline const QString MeaningSeparator = QString(39, QLatin1Char('_'));

class MeaningPage {
public:
    void AddMeaningGap(int size);
    // A gap first when Gap > 0.
    void AddMeaningLine(const QString& text, int gap);
    // An empty Text is written as one space, so that the colour has a line to sit on.
    void AddColouredMeaningLine(const QString& text, const QColor& colour, int gap);
    void AddSeparator();
    void AddParagraph(const QString& text);
    bool IsEmpty() const { return Lines_.empty(); }
    const std::vector<MeaningLine>& Lines() const { return Lines_; }
    // The text as the user copies it: one line per entry, gaps as empty lines.
    QString PlainText() const;

private:
    std::vector<MeaningLine> Lines_;
};

// Writes Page into Document: written lines in the text font, paragraphs in
// the document's default font, every line at 1.15 times its height.
void RenderMeaningPage(const MeaningPage& page, QTextDocument& document, int scaleIndex);
