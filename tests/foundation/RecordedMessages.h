#pragma once
// Message boxes recorded instead of shown, for the life of a test fixture;
// the hook in place before (the failing one of the test program) comes back
// afterwards.

#include "platform/MessageDialog.h"

#include <vector>

class RecordedMessages {
public:
    RecordedMessages() : previous_(CurrentMessageDialogHook())
    {
        SetMessageDialogHook([this](const MessageRequest& request) {
            requests.push_back(request);
            texts << request.text;
            return answer;
        });
    }
    ~RecordedMessages() { SetMessageDialogHook(previous_); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    std::vector<MessageRequest> requests;
    QStringList texts;
    int answer = 0; // the button every box answers with

private:
    MessageDialogHook previous_;
};
