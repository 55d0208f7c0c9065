#pragma once

// Printer devices for the dialog layer: device contexts, and the settings
// (DEVMODE) and names (DEVNAMES) blocks that describe a printer. What a
// caller of the dialogs does with a device context is in printerdc.h; making
// one is the layer's own business.

#include "printerdc.h"
#include "records_print.h"

#include <memory>
#include <optional>

class QPrinter;

namespace dlgapi {

// Takes `printer` over and names it with a new device context (see
// printerdc.h); 0 for a null printer.
[[nodiscard]] HandleValue createPrinterDC(std::unique_ptr<QPrinter> printer);

// The settings of `printer` as a settings record: paper size code and size,
// orientation, copies, print quality in dots per inch, collation, colour,
// duplex, device name and paper name, each flagged in dmFields.
[[nodiscard]] DEVMODE devModeFromPrinter(const QPrinter &printer);

// Puts the fields that `devMode` flags in dmFields into `printer`; a field
// whose value the printer cannot take (an unknown paper code, a printer
// that is not installed, no copies) is left as the printer had it.
void applyDevMode(const DEVMODE &devMode, QPrinter &printer);

// A new memory block holding devModeFromPrinter(printer); 0 when no memory.
[[nodiscard]] HandleValue allocDevModeBlock(const QPrinter &printer);

// The settings record in block `memory`. A block shorter than the record
// fills only its first bytes; std::nullopt for an unknown handle.
[[nodiscard]] std::optional<DEVMODE> readDevModeBlock(HandleValue memory);

// A new names block for `printer`: driver "Qt", the device name of its
// settings record, the output file or else the device name, and
// DN_DEFAULTPRN when it is the system's default printer. 0 when no memory.
[[nodiscard]] HandleValue allocDevNamesBlock(const QPrinter &printer);

} // namespace dlgapi
