#pragma once
// The platform's one-line input box. Tests replace it with a hook so that
// nothing modal opens during a test run.

#include <QString>
#include <functional>
#include <optional>

struct InputRequest {
    QString caption;
    QString prompt;
    QString value;
};

// The text entered, or nothing when the user cancels.
std::optional<QString> RunInputDialog(const InputRequest& request);

using InputDialogHook = std::function<std::optional<QString>(const InputRequest&)>;
// An empty hook restores the real dialog.
void SetInputDialogHook(InputDialogHook hook);
