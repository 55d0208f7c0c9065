#include "menurecentes.h"

#include "coresrecentes.h"

#include "retalho.h"

#include "funcoes_conversao.h"
#include "systemcolors.h"

#include <QAction>
#include <QStyle>

namespace {

// The text of the item at `posicao` (from 0) for `cor`. The digit keys pick
// the first ten while the submenu is open.
QString rotulo(qsizetype posicao, qint32 cor)
{
    const QString hex = Funcoes_Conversao::CorParaHex(cor);
    if (posicao < 10)
        return QStringLiteral("&%1 %2").arg((posicao + 1) % 10).arg(hex);
    return hex;
}

} // namespace

MenuRecentes::MenuRecentes(CoresRecentes &recentes, QWidget *parent)
    : QMenu(QStringLiteral("Recentes"), parent), m_recentes(recentes)
{
    setObjectName(QStringLiteral("menuRecentes"));
    m_separador = addSeparator();
    m_limpa = addAction(QStringLiteral("Limpar recentes"), &m_recentes, [this] { (void)m_recentes.limpa(); });
    m_desfaz = addAction(QStringLiteral("Desfazer limpeza"), &m_recentes, [this] { (void)m_recentes.desfazLimpeza(); });
    m_desfaz->setVisible(false);
    connect(this, &QMenu::aboutToShow, this, &MenuRecentes::atualiza);
    connect(&m_recentes, &CoresRecentes::mudaram, this, &MenuRecentes::acompanha);
    menuAction()->setEnabled(temOQueOferecer());
}

bool MenuRecentes::temOQueOferecer() const
{
    return !m_recentes.vazia() || m_recentes.podeDesfazerLimpeza();
}

void MenuRecentes::acompanha()
{
    m_desatualizado = true;
    menuAction()->setEnabled(temOQueOferecer());
    // A colour can settle while the user looks at the list.
    if (isVisible())
        atualiza();
}

void MenuRecentes::atualiza()
{
    if (!m_desatualizado)
        return;
    m_desatualizado = false;

    const QList<qint32> &cores = m_recentes.cores();
    while (m_itens.size() < cores.size()) {
        auto *item = new QAction(this);
        insertAction(m_separador, item);
        connect(item, &QAction::triggered, this, [this, item] { Q_EMIT escolhida(item->data().value<qint32>()); });
        m_itens.append(item);
    }
    for (qsizetype i = 0; i < m_itens.size(); ++i) {
        QAction *item = m_itens[i];
        item->setVisible(i < cores.size());
        if (i >= cores.size())
            continue;
        // After a pick the list moves down by one: every item changes its
        // text, and only the new colour needs a swatch.
        const qint32 cor = cores[i];
        if (item->data() == QVariant::fromValue(cor))
            continue;
        item->setData(cor);
        item->setText(rotulo(i, cor));
        item->setIcon(icone(cor));
    }
    m_separador->setVisible(!cores.isEmpty());
    m_limpa->setVisible(!cores.isEmpty());
    m_desfaz->setVisible(cores.isEmpty() && m_recentes.podeDesfazerLimpeza());
    // The swatches of colours that left the list go with them.
    m_icones.removeIf([&cores](const QHash<qint32, QIcon>::iterator &it) { return !cores.contains(it.key()); });
}

QIcon MenuRecentes::icone(qint32 cor)
{
    if (const auto feito = m_icones.constFind(cor); feito != m_icones.cend())
        return *feito;
    const int lado = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // Its border stands out on a light menu and a dark one, around white
    // and black alike.
    const QIcon icone(Retalho::icone(Runtime::colorFromValue(cor).value_or(Qt::black), lado, devicePixelRatioF()));
    m_icones.insert(cor, icone);
    return icone;
}
