#pragma once

// Property assignment by name on any QObject, for callers that hand the
// dialogs an object of their own to receive the chosen settings.

#include <QVariant>

class QObject;

namespace dlgapi {

// Writes `value` into the property `name` that `object`'s class declares
// (Q_PROPERTY), converted to the property's type. False, with nothing
// changed, for a null object, a property the class does not declare (no
// dynamic property is made up), a read-only one, or a value that cannot be
// converted or that the setter refuses.
bool setPropertyByName(QObject *object, const char *name, const QVariant &value);

} // namespace dlgapi
