#pragma once
// Message boxes during tests: by default any message box fails the test;
// a test that expects messages records them for the length of its scope.

#include "platform/InputDialog.h"
#include "platform/MessageDialog.h"
#include "platform/Shell.h"

#include <QStringList>
#include <gtest/gtest.h>

// A test never opens a browser or a file manager either.
inline void InstallFailingShellHook()
{
    SetShellOpenHook([](const QString& target) { ADD_FAILURE() << "Unexpected shell open: " << target.toStdString(); });
}

// An input box during a test answers Cancel: nothing modal ever opens.
inline void InstallCancellingInputHook()
{
    SetInputDialogHook([](const InputRequest&) { return std::optional<QString>(); });
}

inline void InstallFailingMessageHook()
{
    SetMessageDialogHook([](const MessageRequest& request) {
        ADD_FAILURE() << "Unexpected message box: " << request.text.toStdString();
        return 0;
    });
}

// The buttons of a question, by the index the message hook answers with.
constexpr int ButtonYes = 0;
constexpr int ButtonNo = 1;
constexpr int ButtonCancel = 2;

// Records every message shown while it lives and answers with button Answer.
class RecordedMessages {
public:
    explicit RecordedMessages(int answer = 0)
    {
        SetMessageDialogHook([this, answer](const MessageRequest& request) {
            requests.push_back(request);
            return answer;
        });
    }
    ~RecordedMessages() { InstallFailingMessageHook(); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    QStringList texts() const
    {
        QStringList result;
        for (const MessageRequest& request : requests)
            result << request.text;
        return result;
    }

    std::vector<MessageRequest> requests;
};
