#include "mdlmain.h"

#include "commoncontrols.h"
#include "configuracao.h"
#include "fimexterno.h"
#include "frmmain.h"
#include "mirelto_version.h"
#include "programa.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QWindow>

#include <cmath>
#include <QSessionManager>

namespace mdlMain {

namespace {

constexpr int LadoDoIcone = 32;

// The icon from the sizes the resource holds (all of them, or the 32 px one
// alone), so that a title bar or task bar at twice the usual scale gets a
// sharp picture rather than the 32 px one stretched. Each is a square of
// RGBA pixels, 8 bits a channel, held uncompressed in the binary
// (scripts/render-icons).
QIcon iconeDaJanela(bool todosOsTamanhos)
{
    QIcon icon;
    for (const QFileInfo &file : QDir(QStringLiteral(":/mirelto/icons")).entryInfoList(QDir::Files)) {
        if (!todosOsTamanhos && file.completeBaseName() != QStringLiteral("mirelto-%1").arg(LadoDoIcone))
            continue;
        const QResource pixels(file.filePath());
        const auto side = int(std::lround(std::sqrt(double(pixels.size()) / 4.0)));
        if (side <= 0 || qint64(side) * side * 4 != pixels.size() || pixels.compressionAlgorithm() != QResource::NoCompression)
            continue;
        const QImage image(pixels.data(), side, side, side * 4, QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// Gives the window its other icon sizes once it is on the screen. The
// window manager reads every size before it maps a window, and the five
// besides 32 px cost about 8 per cent of the time to the screen under
// openbox, for pictures that only HiDPI title and task bars use.
class TamanhosDoIcone final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            QApplication::setWindowIcon(iconeDaJanela(true));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void Main(std::optional<qint32> corInicial)
{
    QCoreApplication::setOrganizationName(Programa::Empresa);
    QCoreApplication::setApplicationName(Programa::Titulo);
    QCoreApplication::setApplicationVersion(QStringLiteral(MIRELTO_VERSION));
    // The display name stays unset: on X11 Qt would append it to every window
    // title. Message boxes fall back to the application name all the same.
    QGuiApplication::setDesktopFileName(QStringLiteral(MIRELTO_APP_ID));
    QApplication::setWindowIcon(iconeDaJanela(false));
    Runtime::installQtTranslations();

    INITCOMMONCONTROLSEX request;
    request.dwSize = sizeof(INITCOMMONCONTROLSEX);
    request.dwICC = ICC_USEREX_CLASSES;
    (void)InitCommonControlsEx(&request);

    // The one owner of the settings, for the window and all it opens; it
    // outlives the window, which goes when it closes.
    auto *configuracao = new Configuracao(qApp);
    auto *form = new frmMain(*configuracao);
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
    if (QWindow *janela = form->windowHandle())
        janela->installEventFilter(new TamanhosDoIcone(form));
}

} // namespace mdlMain
