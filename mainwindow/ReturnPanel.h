#pragma once
// The return panel of the chart page: while a solar or lunar return is
// shown, it switches between the birth chart, the return and the two
// together, closes the return (×) and starts the same return anew for the
// birth chart (+). The main window keeps the two records; which is which
// is read from their kind letters, never from the order they are held in.

#include <QChar>
#include <QString>

// Whether the return or the birth chart shows, or the two as a bi-wheel.
enum class ReturnView { Natal = 0, Return = 1, WithNatal = 2 };

struct ReturnPair {
    QString Natal;
    QString Return;
};

// A birth chart's record: its letter (column 54) is a sex, 'M', 'F' or 'O'.
bool IsBirthRecord(const QString& record);
// The pair of the two records held, whichever order they are in.
ReturnPair ReturnPairOf(const QString& first, const QString& second);
// 'S' or 'L', the return's kind letter.
QChar ReturnLetterOf(const ReturnPair& pair);
// The kind of the return shown with its birth chart: 'B' solar, 'U' lunar.
QChar ReturnWithNatalKind(QChar returnLetter);
// The letter a restarted return goes on with: 'l' for a lunar return shown
// alone or with its birth chart, 's' otherwise.
QChar ReturnRestartLetter(QChar chartKind, const ReturnPair& pair);
// What a return adds to the window caption: the return's name and date,
// and for a return shown with its birth chart, that view's name.
QString ReturnCaption(QChar chartKind, const QString& dateText);
