#include "posicaoaolado.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace PosicaoAoLado {
namespace {

constexpr int AlturaDoTitulo = 24;
constexpr int LarguraAlcancavel = 120;

} // namespace

QPoint calcula(const QRect &dono, QSize tamanho, const QRect &area)
{
    const int aDireita = dono.right() + 1 + Folga;
    const int aEsquerda = dono.left() - Folga - tamanho.width();
    const int espacoADireita = area.right() + 1 - aDireita;
    const int espacoAEsquerda = aEsquerda + tamanho.width() - area.left();

    int x;
    if (espacoADireita >= tamanho.width())
        x = aDireita;
    else if (aEsquerda >= area.left())
        x = aEsquerda;
    else if (espacoADireita >= espacoAEsquerda)
        x = aDireita; // its left edge on the screen, the rest beyond
    else
        x = aEsquerda; // its right edge on the screen, the rest beyond

    // Level with the owner, on the screen as far as it is not taller than it.
    const int y = std::clamp(dono.top(), area.top(), std::max(area.top(), area.bottom() + 1 - tamanho.height()));
    return { x, y };
}

bool aindaNaTela(const QRect &lugar, const QList<QRect> &telas)
{
    const QRect titulo(lugar.topLeft(), QSize(lugar.width(), std::min(lugar.height(), AlturaDoTitulo)));
    const int precisa = std::min(titulo.width(), LarguraAlcancavel);
    for (const QRect &tela : telas) {
        const QRect naTela = titulo.intersected(tela);
        if (naTela.height() == titulo.height() && naTela.width() >= precisa)
            return true;
    }
    return false;
}

QList<QRect> telas()
{
    QList<QRect> areas;
    for (const QScreen *tela : QGuiApplication::screens())
        areas << tela->availableGeometry();
    return areas;
}

bool posiciona(QWidget &janela, const QWidget &dono, QPoint *onde)
{
    const QWidget *principal = dono.window();
    if (!principal->isVisible())
        return false;
    const QScreen *tela = principal->screen() ? principal->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return false;
    const QRect junto = principal->frameGeometry();
    // The frame the window manager adds, as the owner's has it.
    const QSize tamanho = janela.size() + (junto.size() - principal->size());
    // Some window managers (openbox among them) put a window of Qt's lower
    // than asked, by about its frame's height: the foot keeps that much
    // clear of the screen's edge, which costs a small gap elsewhere.
    const int moldura = junto.height() - principal->height();
    const QPoint lugar = calcula(junto, tamanho, tela->availableGeometry().adjusted(0, 0, 0, -moldura));
    janela.move(lugar);
    if (onde)
        *onde = lugar;
    return true;
}

void trazParaATela(QWidget &janela)
{
    const QScreen *tela = janela.screen();
    if (!janela.isVisible() || !tela)
        return;
    const QRect area = tela->availableGeometry();
    const QRect moldura = janela.frameGeometry();
    const int y = std::clamp(moldura.top(), area.top(), std::max(area.top(), area.bottom() + 1 - moldura.height()));
    if (y != moldura.top())
        janela.move(moldura.left(), y);
}

} // namespace PosicaoAoLado
