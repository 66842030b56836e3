/*
 * Turns typed text into a verdict and a normalized value, and repeats the question through the
 * caller's dialogs until a value is accepted or the question ends. The two Read functions parse
 * without any dialog; each Ask function hands one of them to the shared loop, which acts on the
 * verdict. Nothing is remembered between calls, and storing the choice is left to the caller,
 * which can build the new weight text with the two With functions.
 */
#include "mainwindow/ChartOptionInput.h"

#include "foundation/Language.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/MainSettings.h"

namespace {

const QString DefaultMarker = QStringLiteral("*");
const QString AllDefaultsMarker = QStringLiteral("**");

QString WithoutBlanks(const QString& text)
{
    // Code units up to 0x20 go, so tabs and control characters vanish along with spaces: "+ 1 .5"
    // is read as "+1.5".
    QString result;
    for (const QChar c : text)
        if (c.unicode() > 0x20)
            result += c;
    return result;
}

bool IsSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// Sign, digits and at most one point, with a digit before the point.
bool IsSignedDecimal(const QString& v)
{
    // The size test comes first so that v[1] exists; it also refuses a bare sign. "+.5" fails
    // here, while "+1." passes because the point is removed before the digit test. The first
    // character is not looked at, so the caller must have tested the sign.
    if (v.size() < 2 || v[1] == QLatin1Char('.') || v.count(QLatin1Char('.')) > 1)
        return false;
    QString digits = v.mid(1);
    digits.remove(QLatin1Char('.'));
    return IsDigitString(digits);
}

QString MessageFor(EntryVerdict verdict)
{
    switch (verdict) {
    case EntryVerdict::Empty: return MsgEmptyValue;
    case EntryVerdict::SignRequired: return MsgSignRequired;
    case EntryVerdict::TooLong: return MsgMotionTooLong;
    default: return MsgBadNumber;
    }
}

using Reader = std::function<EntryReading(const QString& typed)>;

// Asks until an entry is accepted; "*" offers the default in a second box
// whose Cancel ends the question.
std::optional<EntryChoice> AskUntilAccepted(const EntryDialogs& dialogs, const EntryTexts& texts,
                                            const QString& current, const Reader& read)
{
    // A refused entry or a declined confirmation starts again at the first box, which shows the
    // current value and not the refused text.
    for (;;) {
        std::optional<QString> typed = dialogs.Ask(texts.Title, texts.Prompt, current);
        if (!typed)
            return std::nullopt;
        EntryReading reading = read(*typed);
        if (reading.Verdict == EntryVerdict::OfferDefault) {
            typed = dialogs.Ask(texts.Title, texts.Prompt, reading.Value);
            if (!typed)
                return std::nullopt;
            reading = read(*typed);
            // A second "*" takes the default as it stands; reading it once more brings it to the
            // stored form.
            if (reading.Verdict == EntryVerdict::OfferDefault)
                reading = read(reading.Value);
        }
        switch (reading.Verdict) {
        case EntryVerdict::Accept:
            // Compared after normalizing, so "+1" typed over "+1.0000" counts as unchanged and the
            // caller has nothing to store.
            if (reading.Value == current)
                return std::nullopt;
            return EntryChoice{false, reading.Value};
        case EntryVerdict::AllDefaults:
            if (dialogs.Confirm(texts.Title, texts.AskAllDefaults))
                return EntryChoice{true, QString()};
            break;
        default:
            dialogs.Tell(MessageFor(reading.Verdict));
            break;
        }
    }
}

} // namespace

EntryReading ReadAverageMotionEntry(const QString& typed, const QString& defaultValue)
{
    const QString v = WithoutBlanks(typed);
    if (v.isEmpty())
        return {EntryVerdict::Empty, {}};
    if (v == DefaultMarker)
        return {EntryVerdict::OfferDefault, defaultValue};
    if (v == AllDefaultsMarker)
        return {EntryVerdict::AllDefaults, {}};
    if (!IsSign(v[0]))
        return {EntryVerdict::SignRequired, {}};
    if (!IsSignedDecimal(v))
        return {EntryVerdict::BadNumber, {}};
    // The point must be there before the zeros: padded directly, "+1" would become "+100000". It
    // also counts toward the width, so "+123456" grows to 8 characters and is refused.
    const QString pointed = v.contains(QLatin1Char('.')) ? v : v + QLatin1Char('.');
    if (pointed.size() > AverageMotionWidth)
        return {EntryVerdict::TooLong, {}};
    return {EntryVerdict::Accept, pointed.leftJustified(AverageMotionWidth, QLatin1Char('0'))};
}

EntryReading ReadFindingWeightEntry(const QString& typed, QChar defaultDigit)
{
    const QString v = Trim(typed);
    if (v.isEmpty())
        return {EntryVerdict::Empty, {}};
    if (v == DefaultMarker)
        return {EntryVerdict::OfferDefault, QString(defaultDigit)};
    if (v == AllDefaultsMarker)
        return {EntryVerdict::AllDefaults, {}};
    // Tests the first character alone: "3x" gives 3, "-3" is refused.
    if (!IsDigitString(v.left(1)))
        return {EntryVerdict::BadNumber, {}};
    return {EntryVerdict::Accept, v.left(1)};
}

std::optional<EntryChoice> AskAverageMotion(const EntryDialogs& dialogs, const EntryTexts& texts,
                                            const QString& current, const QString& factoryDefault)
{
    return AskUntilAccepted(dialogs, texts, current,
                            [&](const QString& typed) { return ReadAverageMotionEntry(typed, factoryDefault); });
}

std::optional<EntryChoice> AskFindingWeight(const EntryDialogs& dialogs, const EntryTexts& texts, QChar current,
                                            QChar factoryDefault)
{
    return AskUntilAccepted(dialogs, texts, QString(current),
                            [&](const QString& typed) { return ReadFindingWeightEntry(typed, factoryDefault); });
}

QString WithFindingWeight(QString findingPoints, int n, QChar digit)
{
    // An n outside either text returns the weights unchanged. "44321" with n = 3 and digit 5
    // becomes "44521".
    if (n >= 1 && n <= BuiltInFindingWeights.size() && n <= findingPoints.size())
        findingPoints[n - 1] = digit;
    return findingPoints;
}

QString WithFactoryFindingWeights(QString findingPoints, const QString& factoryFindingPoints)
{
    // The built-in text serves here for its length alone; whatever follows the fifth character is
    // kept from the present text.
    const int count = static_cast<int>(BuiltInFindingWeights.size());
    return factoryFindingPoints.left(count) + findingPoints.mid(count);
}
