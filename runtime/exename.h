#pragma once

// The program's name as its runtime errors give their source.

#include <QString>

namespace Runtime {

// The executable's file name without its extension ("mirelto").
[[nodiscard]] QString exeName();

} // namespace Runtime
