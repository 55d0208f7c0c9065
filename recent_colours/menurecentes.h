#pragma once

// The menu of recent colours, the same in the main window (the submenu
// "Recentes" of the swatch's menu) and in the contrast window (its button
// "Recentes"): one item per recent colour, newest first, each with a small
// swatch (retalho.h's, as every window draws one) and its "#RRGGBB", the
// first ten with the keys 1 to 9 and 0; then "Limpar recentes". Emptied by
// it, the menu holds "Desfazer limpeza" alone, until a colour joins the list
// again. Its menuAction() is disabled while it has nothing to offer.
//
// The items and their swatches are made as the submenu opens, and only for
// what changed since it last did: the list itself is read at start-up, the
// menu costs nothing until it is used.

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMenu>

class CoresRecentes;
class QAction;

class MenuRecentes final : public QMenu
{
    Q_OBJECT
public:
    // `recentes` must outlive this menu.
    explicit MenuRecentes(CoresRecentes &recentes, QWidget *parent = nullptr);

Q_SIGNALS:
    // The user chose a recent colour.
    void escolhida(qint32 cor);

private:
    void atualiza();
    void acompanha();
    bool temOQueOferecer() const;
    QIcon icone(qint32 cor);

    CoresRecentes &m_recentes;
    // One per place in the list, made as the list first grows that long.
    QList<QAction *> m_itens;
    QAction *m_separador = nullptr;
    QAction *m_limpa = nullptr;
    QAction *m_desfaz = nullptr;
    // The swatches of the colours in the list, made once each.
    QHash<qint32, QIcon> m_icones;
    // The list changed since the items were last brought in step.
    bool m_desatualizado = true;
};
