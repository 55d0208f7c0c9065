#pragma once

// Recorders for the runtime's message box and clipboard. Each installs
// itself for its lifetime and puts the real one back afterwards.

#include "clipboard.h"
#include "messagebox.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct ShownMessage
{
    QString prompt;
    int style = 0;
    QString title;
};

class MessageBoxRecorder
{
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    QList<ShownMessage> messages;
    // Runs while a box is "shown", after it is recorded: what happens while
    // the user has not answered yet (the program being ended, say).
    std::function<void(const ShownMessage &)> whileShown;

private:
    std::unique_ptr<Runtime::MessageBoxPresenter> m_previous;
};

class ClipboardRecorder
{
public:
    ClipboardRecorder();
    ~ClipboardRecorder();
    ClipboardRecorder(const ClipboardRecorder &) = delete;
    ClipboardRecorder &operator=(const ClipboardRecorder &) = delete;

    // The clipboard as the program left it, or as a test puts another
    // program's text there.
    QString text;
    // Every write in order, as "set:<text>".
    QStringList operations;
    // While true, writes fail as if another program held the clipboard.
    bool failSet = false;

private:
    std::unique_ptr<Runtime::ClipboardBackend> m_previous;
};
