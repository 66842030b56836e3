#pragma once
// Checking what the user typed into a numeric box of the new-chart window
// (date, time, coordinates) as the box is left. A refused entry shows one
// message: the message box takes the focus, which makes Qt report the end of
// editing again, and that second report must not refuse the same entry twice.

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// An editable box of numbers that takes typed entries of up to MaxLength characters.
QComboBox* NewTimeBox(QWidget* parent, const QStringList& items, int maxLength);
// First..Last, each zero-padded to Width digits.
QStringList NumberItems(int first, int last, int width);

enum class BoxEntryVerdict { Accepted, Empty, NotANumber, OutOfRange };

// The verdict on Text in a box whose selected item reads SelectedItem: an
// item's own text is always accepted, anything else must be a whole number
// within Min..Max.
BoxEntryVerdict JudgeBoxEntry(const QString& text, const QString& selectedItem, int min, int max);

class BoxEntryChecker {
public:
    // Texts: the window's language section (line 20 not a number, 21 out of
    // range, 29 out of range for the year).
    explicit BoxEntryChecker(const QStringList& texts)
        : Texts(texts)
    {
    }

    // True while a refusal is on screen: the end of editing that its message
    // box causes is no new entry.
    bool refusing() const { return Refusing; }

    // Accepts the box's entry, or refuses it: a beep, the focus on the box,
    // its default item back and one message. An empty box without the focus
    // gets its default item. False when refused.
    bool Validate(QComboBox* box, int min, int defaultItem, int max);

private:
    QStringList Texts;
    bool Refusing = false;
};
