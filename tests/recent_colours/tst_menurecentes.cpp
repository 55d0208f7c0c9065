// The menu of recent colours on its own, on the offscreen platform: what its
// swatches show. Its items, keys and choice are tested in both windows.

#include "coresrecentes.h"
#include "menurecentes.h"

#include "contraste.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

namespace {

// What an item's swatch shows: its colour at the centre, and its border's
// two tones along the middle of its left edge, outside and inside.
struct Amostra
{
    QColor centro;
    QColor fora;
    QColor dentro;
};

Amostra amostraDe(const QAction *item)
{
    const QImage imagem = item->icon().pixmap(16).toImage();
    const int meio = imagem.height() / 2;
    return { imagem.pixelColor(imagem.rect().center()), imagem.pixelColor(0, meio), imagem.pixelColor(1, meio) };
}

double contrasteEntre(const QColor &a, const QColor &b)
{
    return Contraste::Razao({ quint8(a.red()), quint8(a.green()), quint8(a.blue()) },
                            { quint8(b.red()), quint8(b.green()), quint8(b.blue()) });
}

} // namespace

class tst_MenuRecentes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachSwatchIsFramedToStandOut_data();
    void eachSwatchIsFramedToStandOut();
};

void tst_MenuRecentes::eachSwatchIsFramedToStandOut_data()
{
    QTest::addColumn<QPalette>("paleta");

    QPalette escura;
    escura.setColor(QPalette::Window, Qt::black);
    escura.setColor(QPalette::Base, Qt::black);
    escura.setColor(QPalette::Text, Qt::white);
    escura.setColor(QPalette::WindowText, Qt::white);
    QPalette clara;
    clara.setColor(QPalette::Window, Qt::white);
    clara.setColor(QPalette::Base, Qt::white);
    clara.setColor(QPalette::Text, Qt::black);
    clara.setColor(QPalette::WindowText, Qt::black);
    QTest::newRow("light menu") << clara;
    QTest::newRow("dark menu") << escura;
}

// White and black, the colours a frame of the menu's own text or
// background would hide, each stand out on a light menu and a dark one: one
// of the border's tones stands out from the colour, and its outer tone or
// the one within from the menu.
void tst_MenuRecentes::eachSwatchIsFramedToStandOut()
{
    QFETCH(QPalette, paleta);

    CoresRecentes recentes;
    recentes.carrega(std::array<qint32, 2>{ 0xFFFFFF, 0 });
    MenuRecentes menu(recentes);
    menu.setPalette(paleta);
    Q_EMIT menu.aboutToShow();
    const QList<QAction *> itens = menu.actions();
    QCOMPARE(itens.size(), 5); // the two colours, the separator, "Limpar recentes", "Desfazer limpeza" hidden
    const QColor fundoDoMenu = paleta.color(QPalette::Window);
    for (int i = 0; i < 2; ++i) {
        const Amostra amostra = amostraDe(itens[i]);
        QCOMPARE(amostra.centro, i == 0 ? QColor(Qt::white) : QColor(Qt::black));
        const auto destaca = [&amostra](const QColor &de) {
            return std::max(contrasteEntre(amostra.fora, de), contrasteEntre(amostra.dentro, de));
        };
        QVERIFY2(destaca(amostra.centro) >= 3.0, qPrintable(itens[i]->text()));
        QVERIFY2(destaca(fundoDoMenu) >= 3.0, qPrintable(itens[i]->text()));
        QVERIFY2(contrasteEntre(amostra.fora, amostra.dentro) >= 3.0, qPrintable(itens[i]->text()));
    }
}

QTEST_MAIN(tst_MenuRecentes)
#include "tst_menurecentes.moc"
