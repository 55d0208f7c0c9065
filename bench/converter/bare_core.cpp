// The yardstick for one conversion: a bare QCoreApplication program, linked
// against the same Qt libraries as mirelto (Widgets, Gui, PrintSupport,
// Core), that starts and ends.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QWidget>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // One symbol of each library, so that a linker that drops unused
    // libraries (--as-needed) keeps them all, as mirelto needs them all.
    const bool linked = QWidget::staticMetaObject.className() && QGuiApplication::staticMetaObject.className()
        && QPrintDialog::staticMetaObject.className();
    return linked ? 0 : 1;
}
