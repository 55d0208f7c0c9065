// The example in docs/commondialog.md as another project writes it, plus a
// timer that cancels the colour chooser as a user would, so that it runs
// unattended.

#include <mirelto/commondialog.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [] {
        if (auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            shown->reject();
    });
    user.start(50);

    CommonDialog dialog;

    qint32 colour = 0x0080FF; // orange: red in the low byte
    if (dialog.VBChooseColor(colour))
        std::printf("cor: %d\n", colour);
    else
        std::printf("cancelado: ExtendedError %d\n", dialog.ExtendedError());

    QString file = QStringLiteral("/home/ana/notas.txt");
    const QString title = dialog.VBGetFileTitle(file);
    std::printf("título: %s\n", qPrintable(title));

    const bool asExpected = colour == -1 && dialog.APIReturn() == 0 && title == u"notas.txt";
    return asExpected ? 0 : 1;
}
