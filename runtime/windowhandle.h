#pragma once

// Window handles as the program passes them around: 32-bit values, as the
// dialog records' owner fields hold them. A native handle is narrowed to its
// low 32 bits, which is all a Windows handle carries even in a 64-bit
// process, and widened again by sign extension, as Windows does; so a handle
// above 0x7FFFFFFF finds its window again. X11 window ids fit in 29 bits.

#include <QWidget>

namespace Runtime {

[[nodiscard]] constexpr qint32 narrowHandle(WId id) { return qint32(quint32(id & 0xFFFFFFFFu)); }
[[nodiscard]] constexpr WId widenHandle(qint32 handle) { return WId(qintptr(handle)); }

// The handle of `widget`'s native window (created if need be).
[[nodiscard]] qint32 handleOf(QWidget *widget);

// The top-level window that `handle` names, or nullptr for 0, -1 and
// handles that name no window of this program.
[[nodiscard]] QWidget *windowOf(qint32 handle);

} // namespace Runtime
