#include "fakeruntime.h"

#include <QMimeData>

namespace {

class RecordingPresenter final : public Runtime::MessageBoxPresenter
{
public:
    explicit RecordingPresenter(MessageBoxRecorder *owner) : m_owner(owner) {}
    int show(const QString &prompt, int style, const QString &title) override
    {
        const ShownMessage shown{ prompt, style, title };
        m_owner->messages.append(shown);
        if (m_owner->whileShown)
            m_owner->whileShown(shown);
        return Runtime::vbOK;
    }

private:
    MessageBoxRecorder *m_owner;
};

class RecordingClipboard final : public Runtime::ClipboardBackend
{
public:
    explicit RecordingClipboard(ClipboardRecorder *owner) : m_owner(owner) {}
    bool setText(const QString &text) override
    {
        if (m_owner->failSet)
            return false;
        m_owner->operations.append(QStringLiteral("set:") + text);
        m_owner->text = text;
        return true;
    }
    QString text() override { return m_owner->text; }
    const QMimeData *data() override
    {
        // What the recorder's text says now, as another program's copy.
        m_data.clear();
        if (!m_owner->text.isEmpty())
            m_data.setText(m_owner->text);
        return &m_data;
    }

private:
    ClipboardRecorder *m_owner;
    QMimeData m_data;
};

} // namespace

MessageBoxRecorder::MessageBoxRecorder()
    : m_previous(Runtime::setMessageBoxPresenter(std::make_unique<RecordingPresenter>(this)))
{
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    Runtime::setMessageBoxPresenter(std::move(m_previous));
}

ClipboardRecorder::ClipboardRecorder()
    : m_previous(Runtime::setClipboardBackend(std::make_unique<RecordingClipboard>(this)))
{
}

ClipboardRecorder::~ClipboardRecorder()
{
    Runtime::setClipboardBackend(std::move(m_previous));
}
