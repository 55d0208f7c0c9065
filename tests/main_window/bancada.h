#pragma once

// What the main window's tests share: a settings store of their own, the
// recorders for message box, clipboard and dialog layer, a capture that
// answers when told, and a window that is loaded, shown and active, as the
// user meets it.

#include "amostracor.h"
#include "caixaopcao.h"
#include "caixatexto.h"
#include "captura.h"
#include "chaves.h"
#include "configuracao.h"
#include "fabricadecaptura.h"
#include "esperaassentar.h"
#include "fakedialogplatform.h"
#include "fakeruntime.h"
#include "frmmain.h"
#include "ownconfigfolder.h"
#include "programa.h"
#include "windowhandle.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace Config {

inline const QString &Aplicativo = Programa::Empresa;
inline const QString &Secao = Programa::Titulo;

inline QString pasta()
{
    const QSettings settings(Aplicativo, Secao);
    return QFileInfo(settings.fileName()).absolutePath();
}

// Empties the store, also after a test that made it unwritable.
inline void limpa()
{
    if (QFileInfo(pasta()).isFile())
        QFile::remove(pasta());
    QSettings settings(Aplicativo, Secao);
    settings.clear();
    settings.sync();
}

inline void grava(const QString &key, const QString &value)
{
    QSettings settings(Aplicativo, Secao);
    settings.setValue(key, value);
    settings.sync();
}

inline void apaga(const QString &key)
{
    QSettings settings(Aplicativo, Secao);
    settings.remove(key);
    settings.sync();
}

inline std::optional<QString> le(const QString &key)
{
    const QSettings settings(Aplicativo, Secao);
    const QVariant value = settings.value(key);
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Makes the store unwritable, also for root: its folder's place holds a file.
inline bool bloqueia()
{
    limpa();
    QDir(pasta()).removeRecursively();
    QFile file(pasta());
    return file.open(QIODevice::WriteOnly) && file.write("not a folder\n") > 0;
}

} // namespace Config

// The capture as a test drives it (instalaFabricaDeCaptura): it
// answers when told, and counts its runs.
class CapturaDeTeste final : public Captura
{
public:
    using Captura::Captura;
    void inicia() override
    {
        m_ativo = true;
        ++corridas;
    }
    bool ativo() const override { return m_ativo; }
    void mostra(const QColor &cor) { Q_EMIT previa(cor); }
    void escolhe(const QColor &cor)
    {
        m_ativo = false;
        Q_EMIT escolhida(cor);
    }
    void cancela() override
    {
        if (!std::exchange(m_ativo, false))
            return;
        Q_EMIT cancelada();
    }
    void recusa()
    {
        m_ativo = false;
        Q_EMIT recusada();
    }
    int corridas = 0;

private:
    bool m_ativo = false;
};

class Bancada
{
public:
    MessageBoxRecorder messages;
    ClipboardRecorder clipboard;
    std::unique_ptr<FakeDialogPlatform::Installation> instalacao = FakeDialogPlatform::install();
    FakeDialogPlatform *dialogs = &**instalacao;
    // The one owner of the settings, as start-up makes it.
    Configuracao configuracao;
    std::unique_ptr<frmMain> form = std::make_unique<frmMain>(configuracao);

    // The colour settles on the next turn of the event loop: tests wait for
    // frmMain::corAssentada, never for the time to pass.
    Bancada() { esperaDeAssentar(0); }

    // How long the colour must stay still before it settles. A long wait
    // leaves the settling to what ends it early: a slider's release, the
    // window's deactivation, closing.
    void esperaDeAssentar(int ms) const { form->findChild<EsperaAssentar *>()->setEspera(ms); }
    static constexpr int UmaHora = 3600 * 1000;

    // Shows the window (which loads it) and makes it the active window.
    [[nodiscard]] bool abre()
    {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    template <typename T = QWidget>
    T *controle(const QString &name) const
    {
        return form->findChild<T *>(name);
    }
    CaixaTexto *caixa(const QString &name) const { return controle<CaixaTexto>(name); }
    QAbstractSlider *slider(int i) const { return controle<QAbstractSlider>(QStringLiteral("sldRGB(%1)").arg(i)); }
    CaixaTexto *rgb(int i) const { return caixa(QStringLiteral("txtRGB(%1)").arg(i)); }
    CaixaOpcao *opcao(const QString &name) const { return controle<CaixaOpcao>(name); }

    AmostraCor *picCor() const { return controle<AmostraCor>(QStringLiteral("picCor")); }

    // The swatch's menu, made when first opened.
    QMenu *menuDaAmostra() const { return controle<QMenu>(QStringLiteral("menuAmostra")); }

    // Opens the swatch's menu as a right click on the swatch does: the
    // platform turns the click into this event. nullptr when no menu shows.
    QMenu *abreMenu() const
    {
        const QPoint centre = picCor()->rect().center();
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, centre, picCor()->mapToGlobal(centre));
        QCoreApplication::sendEvent(picCor(), &rightClick);
        QMenu *menu = menuDaAmostra();
        return menu && menu->isVisible() ? menu : nullptr;
    }

    // A menu's item by its text; nullptr when it has none.
    static QAction *item(const QMenu *menu, const QString &text)
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // Whether the controls' handlers act (the window's guard is open): a
    // step of the blue slider makes exactly one update. It changes the colour.
    [[nodiscard]] bool respondeAoUsuario() const
    {
        QSignalSpy updates(form.get(), &frmMain::coresAtualizadas);
        QAbstractSlider *blue = slider(2);
        blue->triggerAction(blue->value() < 255 ? QAbstractSlider::SliderSingleStepAdd
                                                : QAbstractSlider::SliderSingleStepSub);
        return updates.size() == 1;
    }

    // What every notation shows, for one comparison with its failure text.
    QString notacoes() const
    {
        QStringList parts = { caixa(QStringLiteral("txtCor"))->text(), caixa(QStringLiteral("txtHex"))->text() };
        for (int i = 0; i < 3; ++i)
            parts << QStringLiteral("%1/%2").arg(rgb(i)->text()).arg(slider(i)->value());
        return parts.join(u' ');
    }
};

// Gives each test program a settings store of its own, set before
// QApplication so that QSettings never sees another.
#define MIRELTO_FORM_TEST_MAIN(TestClass)                                           \
    int main(int argc, char **argv)                                                 \
    {                                                                               \
        useOwnConfigFolder();                                                       \
        QApplication app(argc, argv);                                               \
        TestClass test;                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                  \
        return QTest::qExec(&test, argc, argv);                                     \
    }
