#include "engolepressao.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The one press a refused leaving must not let act, and no other.
class tst_EngolePressao : public QObject
{
    Q_OBJECT
private slots:
    void eatsThePressBeingDeliveredAndNoMore();
    void goesWithTheNextTurnWhenNoPressComes();
    void letsAPressThatTheProgramSendsThrough();
};

void tst_EngolePressao::eatsThePressBeingDeliveredAndNoMore()
{
    QPushButton botao(QStringLiteral("Sair"));
    QSignalSpy cliques(&botao, &QPushButton::clicked);
    QPointer<EngolePressao> engole = new EngolePressao(&botao);

    QTest::mousePress(&botao, Qt::LeftButton);
    QVERIFY(!botao.isDown());
    QTest::mouseRelease(&botao, Qt::LeftButton);
    QCOMPARE(cliques.size(), 0);
    QTRY_VERIFY(!engole);

    QTest::mouseClick(&botao, Qt::LeftButton);
    QCOMPARE(cliques.size(), 1);
}

void tst_EngolePressao::goesWithTheNextTurnWhenNoPressComes()
{
    QPushButton botao(QStringLiteral("Sair"));
    QSignalSpy cliques(&botao, &QPushButton::clicked);
    QPointer<EngolePressao> engole = new EngolePressao(&botao);

    QTRY_VERIFY(!engole);
    QTest::mouseClick(&botao, Qt::LeftButton);
    QCOMPARE(cliques.size(), 1);
}

void tst_EngolePressao::letsAPressThatTheProgramSendsThrough()
{
    QPushButton botao(QStringLiteral("Sair"));
    QPointer<EngolePressao> engole = new EngolePressao(&botao);

    const QPointF centro = QRectF(botao.rect()).center();
    QMouseEvent pressao(QEvent::MouseButtonPress, centro, botao.mapToGlobal(centro), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&botao, &pressao);
    QVERIFY(botao.isDown());
    QVERIFY(engole); // still waiting for the user's press
}

QTEST_MAIN(tst_EngolePressao)
#include "tst_engolepressao.moc"
