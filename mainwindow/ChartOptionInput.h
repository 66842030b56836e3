#pragma once
// What the user types for a point's average daily motion and for a finding
// weight, read without the dialogs, and the question-and-answer loops that
// ask until a value is accepted or the user cancels.

#include <QString>
#include <functional>
#include <optional>

enum class EntryVerdict {
    Accept,        // Value holds what is stored
    Empty,         // nothing typed
    OfferDefault,  // "*": Value holds the point's default, offered for editing
    AllDefaults,   // "**": every point back to its default, after a confirmation
    SignRequired,  // a motion must begin with + or -
    BadNumber,     // not a number of the field's form
    TooLong,       // a motion that does not fit the 7-character field
};

struct EntryReading {
    EntryVerdict Verdict = EntryVerdict::Empty;
    QString Value;
};

// Blanks anywhere are dropped. A motion is stored as 7 characters: sign,
// digits and one point, filled with zeros ("+1" is "+1.0000"); one that needs
// more characters is refused rather than cut.
EntryReading ReadAverageMotionEntry(const QString& typed, const QString& defaultValue);
// A weight is one digit 0-9; of a longer entry the first digit counts.
EntryReading ReadFindingWeightEntry(const QString& typed, QChar defaultDigit);

// The dialogs the loops talk through; tests script them.
struct EntryDialogs {
    // The entry, or nothing when the user cancels.
    std::function<std::optional<QString>(const QString& title, const QString& prompt, const QString& value)> Ask;
    std::function<bool(const QString& title, const QString& question)> Confirm;
    std::function<void(const QString& text)> Tell;
};

struct EntryTexts {
    QString Title;
    QString Prompt;
    QString AskAllDefaults;
};

struct EntryChoice {
    bool AllDefaults = false;
    QString Value;
};

// Nothing when the user cancels or keeps the current value.
std::optional<EntryChoice> AskAverageMotion(const EntryDialogs& dialogs, const EntryTexts& texts,
                                            const QString& current, const QString& factoryDefault);
std::optional<EntryChoice> AskFindingWeight(const EntryDialogs& dialogs, const EntryTexts& texts, QChar current,
                                            QChar factoryDefault);

// The five weights (characters 1-5 of the finding text) with weight N
// (1-5) set to Digit, or with all five taken from the factory text.
QString WithFindingWeight(QString findingPoints, int n, QChar digit);
QString WithFactoryFindingWeights(QString findingPoints, const QString& factoryFindingPoints);
// The built-in weights "*" offers when asked for one weight.
inline const QString BuiltInFindingWeights = QStringLiteral("44321");
