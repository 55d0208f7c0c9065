// The yardstick for the converter's batch: a bare Qt program, linked as
// mirelto is, that reads lines from standard input and writes them back.

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QWidget>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QFile in;
    QFile out;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly))
        return 1;
    char line[4096];
    for (;;) {
        const qint64 n = in.readLine(line, sizeof line);
        if (n <= 0)
            break;
        if (out.write(line, n) != n)
            return 1;
    }
    // As in bare_core: keep every library linked.
    const bool linked = QWidget::staticMetaObject.className() && QGuiApplication::staticMetaObject.className()
        && QPrintDialog::staticMetaObject.className();
    return out.flush() && linked ? 0 : 1;
}
