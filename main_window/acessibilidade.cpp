/*
 * Gives assistive tools their own interfaces for two widget classes. instala() registers fabrica
 * with Qt, which calls it with a class name and an object; the swatch's interface then fetches its
 * description from the widget on request.
 */
#include "acessibilidade.h"

#include "amostracor.h"

#include <QAccessibleWidget>

namespace Acessibilidade {
namespace {

class AmostraAcessivel final : public QAccessibleWidget
{
public:
    explicit AmostraAcessivel(AmostraCor *amostra) : QAccessibleWidget(amostra, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        // Read when asked, so that keeping it current costs the colour's
        // changes nothing.
        if (t == QAccessible::Description)
            return static_cast<const AmostraCor *>(widget())->descricao();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *fabrica(const QString &classe, QObject *objeto)
{
    if (classe == QLatin1String("AmostraCor"))
        return new AmostraAcessivel(static_cast<AmostraCor *>(objeto));
    if (classe == QLatin1String("frmMain"))
        return new QAccessibleWidget(static_cast<QWidget *>(objeto), QAccessible::Window);
    // Null leaves the class to Qt's other factories and defaults.
    return nullptr;
}

} // namespace

void instala()
{
    // A local static is initialised once, so the factory is registered a single time.
    static const bool instalada = (QAccessible::installFactory(fabrica), true);
    Q_UNUSED(instalada);
}

} // namespace Acessibilidade
