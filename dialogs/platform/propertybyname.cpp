#include "propertybyname.h"

#include <QMetaProperty>
#include <QObject>

namespace dlgapi {

bool setPropertyByName(QObject *object, const char *name, const QVariant &value)
{
    if (!object || !name)
        return false;
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0)
        return false;
    const QMetaProperty property = meta->property(index);
    if (!property.isWritable())
        return false;
    // QMetaProperty::write would turn a value that does not convert into a
    // default-constructed one (0 copies, say); refuse it instead.
    QVariant converted = value;
    const QMetaType target = property.metaType();
    if (target != QMetaType::fromType<QVariant>() && converted.metaType() != target
        && !converted.convert(target))
        return false;
    return property.write(object, std::move(converted));
}

} // namespace dlgapi
