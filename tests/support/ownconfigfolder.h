#pragma once

// Points XDG_CONFIG_HOME at an empty folder of this test program's own,
// and XDG_DATA_HOME at one inside it, removed when the program ends.
// Whatever the program stores there (its settings, Qt's file dialog history
// and custom colours, the library of palettes) no other test sees,
// whether it runs beside this one, in another build tree or in another clone,
// and the user's own settings stay untouched. QSettings fixes its folders on
// first use, so call it before the QApplication exists: from the test class's
// static initMain(), which Qt Test's main runs first.
void useOwnConfigFolder();
