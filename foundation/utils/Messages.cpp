#include "foundation/utils/Messages.h"

#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "platform/MessageDialog.h"

#include <QCloseEvent>
#include <algorithm>

namespace {

// The language's captions of Yes, No and Cancel.
QStringList QuestionButtons(int count)
{
    QStringList captions;
    for (int i = 0; i < count; ++i)
        captions << DialogButtonCaptions.value(i);
    return captions;
}

int RunQuestion(const QString& text, int buttonCount)
{
    return RunMessageDialog({MessageCaption(), text, QuestionButtons(buttonCount), 0, MessageFontSize(ScaleIndex)});
}

} // namespace

QString MessageCaption()
{
    return ProgramTitle.isEmpty() ? QStringLiteral("Zorvane") : ProgramTitle;
}

bool AskSaveBeforeClosing(QCloseEvent* event, const std::function<void()>& save, const std::function<void()>& discard)
{
    event->ignore();
    const int answer = AskYesNoCancel(ProgramTitle, AskSaveChanges);
    if (answer == AnswerCancel)
        return false;
    if (answer == AnswerYes)
        save();
    else if (discard)
        discard();
    return true;
}

int MessageFontSize(int scaleIndex)
{
    return scaleIndex <= 2 ? 10 + std::max(scaleIndex, 0) : 12;
}

void ShowMsg(const QString& text)
{
    RunMessageDialog({MessageCaption(), text, {QStringLiteral("OK")}, 0, MessageFontSize(ScaleIndex)});
}

bool AskYesNo(const QString& /*title*/, const QString& text)
{
    return RunQuestion(text, 2) == 0;
}

int AskYesNoCancel(const QString& /*title*/, const QString& text)
{
    switch (RunQuestion(text, 3)) {
    case 0:
        return AnswerYes;
    case 1:
        return AnswerNo;
    default:
        return AnswerCancel;
    }
}

QString WithPathsOnOwnLines(const QString& pattern, const QStringList& paths)
{
    QString text = pattern;
    for (const QString& path : paths)
        text = text.arg(QLatin1Char('\n') + path + QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = Trim(line);
    return Trim(lines.join(QLatin1Char('\n')));
}

QString ErrorMessageText(const ZError& error)
{
    if (error.kind() == ZError::Kind::DamagedFactory)
        return WithPathsOnOwnLines(ErrorText(ErrorTextFactoryDamaged), {error.detail()});
    const QString headline = ErrorTexts.value(static_cast<int>(error.kind()));
    return headline.isEmpty() ? error.detail() : headline + QStringLiteral("\n\n") + error.detail();
}
