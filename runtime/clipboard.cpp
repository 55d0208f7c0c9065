#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Runtime {
namespace {

class QtClipboardBackend final : public ClipboardBackend
{
public:
    bool setText(const QString &text) override
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        clipboard->setText(text);
        return true;
    }

    QString text() override
    {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        return clipboard ? clipboard->text() : QString();
    }

    const QMimeData *data() override
    {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        return clipboard ? clipboard->mimeData() : nullptr;
    }
};

std::unique_ptr<ClipboardBackend> &backend()
{
    static std::unique_ptr<ClipboardBackend> current = std::make_unique<QtClipboardBackend>();
    return current;
}

} // namespace

bool Clipboard::SetText(const QString &text) { return backend()->setText(text); }
QString Clipboard::GetText() { return backend()->text(); }
const QMimeData *Clipboard::GetData() { return backend()->data(); }

std::unique_ptr<ClipboardBackend> setClipboardBackend(std::unique_ptr<ClipboardBackend> next)
{
    if (!next)
        next = std::make_unique<QtClipboardBackend>();
    backend().swap(next);
    return next;
}

} // namespace Runtime
