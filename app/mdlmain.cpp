#include "mdlmain.h"

#include "commoncontrols.h"
#include "fimexterno.h"
#include "frmmain.h"
#include "mirelto_version.h"
#include "programa.h"
#include "traducao.h"

#include <QApplication>
#include <QIcon>
#include <QSessionManager>

namespace mdlMain {

void Main(std::optional<qint32> corInicial)
{
    QCoreApplication::setOrganizationName(Programa::Empresa);
    QCoreApplication::setApplicationName(Programa::Titulo);
    QCoreApplication::setApplicationVersion(QStringLiteral(MIRELTO_VERSION));
    // The display name stays unset: on X11 Qt would append it to every window
    // title. Message boxes fall back to the application name all the same.
    QGuiApplication::setDesktopFileName(QStringLiteral("mirelto"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mirelto/mirelto.png")));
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
