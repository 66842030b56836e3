#pragma once
// Message boxes in the interface language: every user message goes through
// here. The boxes show the program title as their caption, the language's
// button captions and no icon, in a font that follows the interface scale.

#include <QString>
#include <functional>

class QCloseEvent;
class ZError;

constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;
constexpr int AnswerCancel = 2;

// The caption of every message box; "Zorvane" before a language is loaded.
QString MessageCaption();
void ShowMsg(const QString& text);
// True when Yes was chosen; closing the box counts as No. The title is not
// shown: every box is captioned with the program title.
bool AskYesNo(const QString& title, const QString& text);
// AnswerYes, AnswerNo, or AnswerCancel when Cancel was chosen or the box was
// closed.
int AskYesNoCancel(const QString& title, const QString& text);
// The close question of a window with unsaved changes: Yes runs Save, No runs
// Discard. False when the window must stay: Cancel was chosen, or Save threw
// (the event is ignored before anything is asked, so a failed save never
// closes the window).
bool AskSaveBeforeClosing(QCloseEvent* event, const std::function<void()>& save,
                          const std::function<void()>& discard = {});
// Point size of the message text at an interface scale index.
int MessageFontSize(int scaleIndex);
// Pattern with %1, %2 ... replaced by Paths, each on a line of its own, so
// that long paths never run past the edge of a message box.
QString WithPathsOnOwnLines(const QString& pattern, const QStringList& paths);
// The error's message in the interface language, with its technical detail.
QString ErrorMessageText(const ZError& error);
