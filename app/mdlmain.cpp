#include "mdlmain.h"

#include "commoncontrols.h"
#include "frmmain.h"
#include "mirelto_version.h"
#include "programa.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mdlMain {
namespace {

void loadQtTranslations()
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    auto *translator = new QTranslator(qApp);
    if (translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // English buttons are a blemish, not a reason to stop
}

// Every size of the icon that the resource holds, so that a title bar or task
// bar at twice the usual scale gets a sharp picture rather than the 32 px one
// stretched.
QIcon windowIcon()
{
    QIcon icon;
    for (const QFileInfo &file : QDir(QStringLiteral(":/mirelto/icons")).entryInfoList(QDir::Files))
        icon.addFile(file.filePath());
    return icon;
}

} // namespace

void Main()
{
    QCoreApplication::setOrganizationName(Programa::Empresa);
    QCoreApplication::setApplicationName(Programa::Titulo);
    QCoreApplication::setApplicationVersion(QStringLiteral(MIRELTO_VERSION));
    // The display name stays unset: on X11 Qt would append it to every window
    // title. Message boxes fall back to the application name all the same.
    QGuiApplication::setDesktopFileName(QStringLiteral(MIRELTO_APP_ID));
    QApplication::setWindowIcon(windowIcon());
    loadQtTranslations();

    INITCOMMONCONTROLSEX request;
    request.dwSize = sizeof(INITCOMMONCONTROLSEX);
    request.dwICC = ICC_USEREX_CLASSES;
    (void)InitCommonControlsEx(&request);

    auto *form = new frmMain;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

} // namespace mdlMain
