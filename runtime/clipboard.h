#pragma once

// The system clipboard as the program uses it: put plain text on it, read
// the plain text or every form it holds. Writing may fail while another program
// holds the clipboard; on X11 and Wayland nothing holds it, but the result
// is still honoured by callers.

#include <QString>

#include <memory>

class QMimeData;

namespace Runtime {

class ClipboardBackend
{
public:
    virtual ~ClipboardBackend() = default;
    virtual bool setText(const QString &text) = 0;
    virtual QString text() = 0;
    virtual const QMimeData *data() = 0;
};

namespace Clipboard {
[[nodiscard]] bool SetText(const QString &text);
// The plain text on the clipboard; empty when it holds none.
[[nodiscard]] QString GetText();
// Every form the clipboard holds (a colour, text, ...); nullptr when it
// cannot be read. It stays the backend's, valid until the clipboard changes.
[[nodiscard]] const QMimeData *GetData();
} // namespace Clipboard

// Installs a backend and hands back the previous one; nullptr restores the
// system clipboard.
std::unique_ptr<ClipboardBackend> setClipboardBackend(std::unique_ptr<ClipboardBackend> backend);

} // namespace Runtime
