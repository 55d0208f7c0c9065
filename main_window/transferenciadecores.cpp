#include "transferenciadecores.h"

#include "amostracor.h"
#include "capturaparajanela.h"
#include "fabricadecaptura.h"
#include "sondadoportal.h"
#include "menurecentes.h"

#include "citacao.h"
#include "clipboard.h"
#include "notacoes.h"
#include "systemcolors.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>

namespace {

struct ItemDeCopia
{
    const char *texto;
    Notacoes::Notacao notacao;
};

constexpr ItemDeCopia ItensDeCopia[] = {
    { "Copiar valor decimal", Notacoes::Notacao::Decimal },
    { "Copiar hexadecimal", Notacoes::Notacao::Hex },
    { "Copiar CSS", Notacoes::Notacao::Css },
    { "Copiar componentes", Notacoes::Notacao::Rgb },
    { "Copiar literal VB", Notacoes::Notacao::Vb },
    { "Copiar literal C", Notacoes::Notacao::C },
};

// The notations after the six, each an item of "Outros formatos".
constexpr std::span<const Notacoes::Notacao> OutrosFormatos =
    std::span(Notacoes::TodasAsNotacoes).subspan(Notacoes::NotacoesPrincipais.size());

// Delphi's form of the system colours covers the runtime's own.
static_assert(Notacoes::CorDoSistema(Runtime::SystemColorMark + Runtime::SystemColorCount - 1)
              && !Notacoes::CorDoSistema(Runtime::SystemColorMark + Runtime::SystemColorCount));

} // namespace

std::span<const TransferenciaDeCores::Comando> TransferenciaDeCores::comandosDeEntrada()
{
    static constexpr Comando Comandos[] = {
        { "Colar cor", Qt::CTRL | Qt::SHIFT | Qt::Key_V, &TransferenciaDeCores::colaCor,
          &TransferenciaDeCores::podeColar },
        { "Capturar cor da tela", Qt::CTRL | Qt::SHIFT | Qt::Key_C, &TransferenciaDeCores::capturaCorDaTela,
          &TransferenciaDeCores::podeCapturar },
    };
    return Comandos;
}

std::span<const TransferenciaDeCores::Comando> TransferenciaDeCores::comandosDeAnalise()
{
    static constexpr Comando Comandos[] = {
        { "Contraste e visão…", Qt::CTRL | Qt::SHIFT | Qt::Key_K, &TransferenciaDeCores::pedeContraste, nullptr },
    };
    return Comandos;
}

std::span<const TransferenciaDeCores::Comando> TransferenciaDeCores::comandosDePaletas()
{
    static constexpr Comando Comandos[] = {
        { "Paletas…", Qt::CTRL | Qt::SHIFT | Qt::Key_P, &TransferenciaDeCores::pedePaletas, nullptr },
    };
    return Comandos;
}

TransferenciaDeCores::TransferenciaDeCores(QWidget *janela, AmostraCor *amostra, Configuracao &configuracao)
    : QObject(janela), m_janela(janela), m_amostra(amostra), m_configuracao(configuracao)
{
    // Each from anywhere in the window; Ctrl+V in a box keeps its usual meaning.
    for (const std::span<const Comando> comandos : { comandosDeAnalise(), comandosDeEntrada(), comandosDePaletas() }) {
        for (const Comando &comando : comandos) {
            auto *atalho = new QShortcut(QKeySequence(comando.atalho), janela);
            connect(atalho, &QShortcut::activated, this, comando.acao);
        }
    }
}

std::optional<qint32> TransferenciaDeCores::corDosDados(const QMimeData *dados)
{
    if (!dados)
        return std::nullopt;
    if (dados->hasColor()) {
        const QColor cor = qvariant_cast<QColor>(dados->colorData());
        if (cor.isValid() && cor.alpha() == 255)
            return Runtime::valueFromColor(cor);
        if (cor.isValid())
            return std::nullopt; // transparency: recusaDosDados says why
    }
    if (dados->hasText())
        return Notacoes::LeCor(dados->text(), Notacoes::Leitura::Geral);
    return std::nullopt;
}

QString TransferenciaDeCores::recusaDosDados(const QMimeData *dados)
{
    if (!dados)
        return {};
    QString texto;
    if (dados->hasColor() && qvariant_cast<QColor>(dados->colorData()).isValid()) {
        const QColor cor = qvariant_cast<QColor>(dados->colorData());
        if (cor.alpha() == 255)
            return {};
        // Told as CSS writes it, #RRGGBBAA, and its alpha as the reader takes it.
        texto = QStringLiteral("#%1%2").arg(cor.name().mid(1).toUpper()).arg(cor.alpha(), 2, 16, QLatin1Char('0'));
    } else if (dados->hasText()) {
        texto = dados->text();
    } else {
        return {};
    }
    const Notacoes::CorLida lida = Notacoes::LeCorOuRecusa(texto, Notacoes::Leitura::Geral);
    if (lida.recusa != Notacoes::Recusa::Transparencia)
        return {};
    return Citacao::Transparencia(Citacao::Mostravel(texto), lida.alfa);
}

void TransferenciaDeCores::criaMenu()
{
    m_menu = new QMenu(m_janela);
    m_menu->setObjectName(QStringLiteral("menuAmostra"));

    // Out: the colour in each notation.
    for (const ItemDeCopia &item : ItensDeCopia) {
        const int notacao = int(item.notacao);
        m_menu->addAction(QString::fromUtf8(item.texto), this, [this, notacao] { copia(notacao); });
    }
    // Each copies the text it shows, as it was when the menu opened.
    m_outrosFormatos = m_menu->addMenu(QStringLiteral("Outros formatos"));
    m_outrosFormatos->setObjectName(QStringLiteral("menuOutrosFormatos"));
    for (size_t i = 0; i < OutrosFormatos.size(); ++i) {
        QAction *acao = m_outrosFormatos->addAction(QString());
        connect(acao, &QAction::triggered, this, [this, acao] {
            (void)Runtime::Clipboard::SetText(acao->data().toString());
            Q_EMIT copiou();
        });
    }

    const auto item = [this](const Comando &comando) {
        QAction *acao = m_menu->addAction(QString::fromUtf8(comando.texto), this, comando.acao);
        acao->setShortcut(QKeySequence(comando.atalho)); // shown; the window's own shortcut acts
        acao->setShortcutContext(Qt::WidgetShortcut);
        return acao;
    };

    // What the colour tells.
    for (const Comando &comando : comandosDeAnalise())
        item(comando);

    // In: from the clipboard and from the screen.
    m_menu->addSeparator();
    for (const Comando &comando : comandosDeEntrada()) {
        QAction *acao = item(comando);
        m_comandos.append({ &comando, acao });
        // On Wayland the portal's answer may come while the menu is open.
        if (comando.disponivel == &TransferenciaDeCores::podeCapturar)
            connect(sondaDoPortal(), &SondaDoPortal::respondeu, acao, &QAction::setEnabled);
    }

    // Colours used before, chosen as a pick is, and kept in palette files.
    m_menu->addSeparator();
    if (m_recentes) {
        auto *recentes = new MenuRecentes(*m_recentes, m_menu);
        m_menu->addMenu(recentes);
        connect(recentes, &MenuRecentes::escolhida, this, &TransferenciaDeCores::corRecebida);
    }
    for (const Comando &comando : comandosDePaletas())
        item(comando);
    m_menu->addAction(QStringLiteral("Exportar paleta…"), this, &TransferenciaDeCores::exportacaoPedida);
    m_menu->addAction(QStringLiteral("Importar paleta…"), this, &TransferenciaDeCores::importacaoPedida);
}

void TransferenciaDeCores::abreMenu(QPoint global)
{
    if (!m_menu)
        criaMenu();
    // What the clipboard holds now, and whether the screen can be read here.
    for (const auto &[comando, acao] : std::as_const(m_comandos))
        acao->setEnabled(!comando->disponivel || (this->*comando->disponivel)());
    atualizaOutrosFormatos();
    m_menu->popup(global);
}

void TransferenciaDeCores::atualizaOutrosFormatos()
{
    const QList<QAction *> acoes = m_outrosFormatos->actions();
    for (qsizetype i = 0; i < acoes.size(); ++i) {
        const Notacoes::Notacao notacao = OutrosFormatos[size_t(i)];
        const bool temForma = Notacoes::TemForma(m_cor, notacao);
        const QString texto = temForma ? Notacoes::EscreveCor(m_cor, notacao).toString()
                                       : Notacoes::NomeDaNotacao(notacao).toString();
        acoes[i]->setText(QStringLiteral("Copiar ") + QString(texto).replace(u'&', QStringLiteral("&&")));
        acoes[i]->setData(temForma ? texto : QString());
        acoes[i]->setEnabled(temForma);
    }
}

void TransferenciaDeCores::abreMenuNaAmostra()
{
    abreMenu(m_amostra->mapToGlobal(m_amostra->rect().center()));
}

void TransferenciaDeCores::pedeMenu(QContextMenuEvent *event)
{
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse)
        abreMenu(event->globalPos());
    else
        abreMenuNaAmostra();
}

void TransferenciaDeCores::copia(int notacao)
{
    (void)Runtime::Clipboard::SetText(Notacoes::EscreveCor(m_cor, Notacoes::Notacao(notacao)).toString());
    Q_EMIT copiou();
}

void TransferenciaDeCores::colaCor()
{
    const QMimeData *const dados = Runtime::Clipboard::GetData();
    if (const std::optional<qint32> cor = corDosDados(dados))
        Q_EMIT corRecebida(*cor);
    else if (const QString recusa = recusaDosDados(dados); !recusa.isEmpty())
        Q_EMIT corRecusada(recusa);
    else
        QApplication::beep();
}

// A colour with transparency can be pasted too, to be told why it is not
// taken.
bool TransferenciaDeCores::podeColar() const
{
    const QMimeData *const dados = Runtime::Clipboard::GetData();
    return corDosDados(dados).has_value() || !recusaDosDados(dados).isEmpty();
}

void TransferenciaDeCores::capturaCorDaTela()
{
    if (!m_captura) {
        m_captura = new CapturaParaJanela(m_janela, m_configuracao);
        connect(m_captura, &CapturaParaJanela::previa, m_amostra, &AmostraCor::mostraPrevia);
        connect(m_captura, &CapturaParaJanela::previa, this, &TransferenciaDeCores::previaDaCaptura);
        connect(m_captura, &CapturaParaJanela::cancelada, m_amostra, &AmostraCor::encerraPrevia);
        connect(m_captura, &CapturaParaJanela::cancelada, this, [this] { Q_EMIT previaDaCaptura(QColor()); });
        connect(m_captura, &CapturaParaJanela::escolhida, this, [this](const QColor &cor) {
            m_amostra->encerraPrevia();
            Q_EMIT previaDaCaptura(QColor());
            if (cor.isValid())
                Q_EMIT corRecebida(Runtime::valueFromColor(cor));
        });
    }
    m_captura->inicia();
}

void TransferenciaDeCores::encerraCaptura()
{
    if (m_captura)
        m_captura->cancela();
}

bool TransferenciaDeCores::podeCapturar() const
{
    return capturaDisponivel();
}

// A drag with a colour of transparency is taken as well, so that its drop
// can say why the colour stays as it was.
void TransferenciaDeCores::arrastoEntra(QDragEnterEvent *event)
{
    if (corDosDados(event->mimeData()) || !recusaDosDados(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TransferenciaDeCores::arrastoPassa(QDragMoveEvent *event)
{
    if (corDosDados(event->mimeData()) || !recusaDosDados(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TransferenciaDeCores::arrastoSolta(QDropEvent *event)
{
    if (const std::optional<qint32> cor = corDosDados(event->mimeData())) {
        event->acceptProposedAction();
        Q_EMIT corRecebida(*cor);
        return;
    }
    const QString recusa = recusaDosDados(event->mimeData());
    if (recusa.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT corRecusada(recusa);
}
