#include "mdlmain.h"

#include "commoncontrols.h"
#include "fimexterno.h"
#include "frmmain.h"
#include "mirelto_version.h"
#include "programa.h"
#include "traducao.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QSessionManager>

namespace mdlMain {

namespace {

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

void Main(std::optional<qint32> corInicial)
{
    QCoreApplication::setOrganizationName(Programa::Empresa);
    QCoreApplication::setApplicationName(Programa::Titulo);
    QCoreApplication::setApplicationVersion(QStringLiteral(MIRELTO_VERSION));
    // The display name stays unset: on X11 Qt would append it to every window
    // title. Message boxes fall back to the application name all the same.
    QGuiApplication::setDesktopFileName(QStringLiteral(MIRELTO_APP_ID));
    QApplication::setWindowIcon(windowIcon());
    Runtime::instalaTraducoesDoQt();

    INITCOMMONCONTROLSEX request;
    request.dwSize = sizeof(INITCOMMONCONTROLSEX);
    request.dwICC = ICC_USEREX_CLASSES;
    (void)InitCommonControlsEx(&request);

    auto *form = new frmMain;
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Logging out, a shutdown or kill must not lose the colour: the window
    // closes as it does for the user, and the program ends with status 0.
    aoPedidoDeFim(form, [form] { form->Encerra(); });
    // The session manager's request to save comes before the session ends,
    // and also for a mere checkpoint or a logout the user then cancels: the
    // settings are stored and the window stays.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, form,
                     [form](QSessionManager &) { form->GuardaParaASessao(); });
    if (corInicial)
        form->setCorInicial(*corInicial);
    form->show();
}

} // namespace mdlMain
