#include "importacao.h"

#include <QTest>

using namespace Paletas;

Q_DECLARE_METATYPE(Paletas::Paleta)
Q_DECLARE_METATYPE(Paletas::Importacao)

namespace {

// The colours 1 to n, which no rule could produce from anything else.
QList<qint32> primeiras(qint32 n, qint32 desde = 1)
{
    QList<qint32> cores;
    for (qint32 i = 0; i < n; ++i)
        cores << desde + i;
    return cores;
}

Paleta nossa(const QList<qint32> &personalizadas, const QList<qint32> &recentes)
{
    return { { GrupoPersonalizadas.toString(), personalizadas }, { GrupoRecentes.toString(), recentes } };
}

QString mostra(const QList<qint32> &cores)
{
    QStringList textos;
    for (qint32 cor : cores)
        textos << QString::number(cor, 16);
    return u'[' + textos.join(u' ') + u']';
}

QString mostra(const Importacao &importacao)
{
    return QStringLiteral("personalizadas %1, recentes %2 %3")
        .arg(mostra(importacao.personalizadas),
             importacao.modoRecentes == ModoRecentes::Substituem ? QStringLiteral("substituem")
                                                                 : QStringLiteral("juntam"),
             mostra(importacao.recentes));
}

} // namespace

class tst_Importacao : public QObject
{
    Q_OBJECT
private slots:
    void divide_data();
    void divide();
    void palettesOfAFile_data();
    void palettesOfAFile();
};

void tst_Importacao::divide_data()
{
    QTest::addColumn<Paleta>("lida");
    QTest::addColumn<qsizetype>("vagas");
    QTest::addColumn<Importacao>("esperada");

    const auto junta = [](QList<qint32> personalizadas, QList<qint32> recentes) {
        return Importacao{ std::move(personalizadas), std::move(recentes), ModoRecentes::Juntam };
    };
    const auto substitui = [](QList<qint32> personalizadas, QList<qint32> recentes) {
        return Importacao{ std::move(personalizadas), std::move(recentes), ModoRecentes::Substituem };
    };

    // Our own file.
    QTest::newRow("our own file gives both groups back")
        << nossa({ 0xFF0000, 0x00FF00 }, { 0x0000FF, 0x123456 }) << qsizetype(16)
        << substitui({ 0xFF0000, 0x00FF00 }, { 0x0000FF, 0x123456 });
    QTest::newRow("our own file, every slot")
        << nossa(primeiras(16), primeiras(20, 100)) << qsizetype(16) << substitui(primeiras(16), primeiras(20, 100));
    QTest::newRow("our own file, edited to more custom colours than slots")
        << nossa(primeiras(20), { 7 }) << qsizetype(16) << substitui(primeiras(16), { 7 });
    QTest::newRow("our own file with no recent colours empties the list")
        << nossa({ 5 }, {}) << qsizetype(16) << substitui({ 5 }, {});
    QTest::newRow("our own file with no custom colours leaves every slot")
        << nossa({}, { 5, 6 }) << qsizetype(16) << substitui({}, { 5, 6 });

    // Another program's file.
    QTest::newRow("colours outside any group")
        << Paleta{ { QString(), { 3, 2, 1 } } } << qsizetype(16) << junta({ 3, 2, 1 }, { 3, 2, 1 });
    QTest::newRow("more colours than slots: the first sixteen are custom, all are recent")
        << Paleta{ { QStringLiteral("Marca"), primeiras(40) } } << qsizetype(16) << junta(primeiras(16), primeiras(40));
    QTest::newRow("groups taken in the file's order")
        << Paleta{ { QStringLiteral("A"), { 1, 2 } }, { QStringLiteral("B"), { 3 } }, { QString(), { 4 } } }
        << qsizetype(16) << junta({ 1, 2, 3, 4 }, { 1, 2, 3, 4 });
    QTest::newRow("repeats are passed on as read")
        << Paleta{ { QString(), { 9, 9, 8 } } } << qsizetype(16) << junta({ 9, 9, 8 }, { 9, 9, 8 });
    QTest::newRow("our two groups the other way round are another program's")
        << Paleta{ { GrupoRecentes.toString(), { 1 } }, { GrupoPersonalizadas.toString(), { 2 } } } << qsizetype(16)
        << junta({ 1, 2 }, { 1, 2 });
    QTest::newRow("our two groups and a third are another program's")
        << Paleta{ { GrupoPersonalizadas.toString(), { 1 } }, { GrupoRecentes.toString(), { 2 } },
                   { QStringLiteral("Mais"), { 3 } } }
        << qsizetype(16) << junta({ 1, 2, 3 }, { 1, 2, 3 });
    QTest::newRow("only our custom group is another program's")
        << Paleta{ { GrupoPersonalizadas.toString(), { 1, 2 } } } << qsizetype(16) << junta({ 1, 2 }, { 1, 2 });
    QTest::newRow("an empty palette") << Paleta{} << qsizetype(16) << junta({}, {});

    // The slots.
    QTest::newRow("no slots") << Paleta{ { QString(), { 1, 2 } } } << qsizetype(0) << junta({}, { 1, 2 });
    QTest::newRow("no slots, our own file") << nossa({ 1 }, { 2 }) << qsizetype(0) << substitui({}, { 2 });
    QTest::newRow("a count below zero is no slots")
        << Paleta{ { QString(), { 1, 2 } } } << qsizetype(-1) << junta({}, { 1, 2 });
}

void tst_Importacao::divide()
{
    QFETCH(Paleta, lida);
    QFETCH(qsizetype, vagas);
    QFETCH(Importacao, esperada);

    const Importacao importacao = DivideImportacao(lida, vagas);
    QVERIFY2(importacao == esperada, qPrintable(QStringLiteral("%1\n   expected %2")
                                                    .arg(mostra(importacao), mostra(esperada))));
}

void tst_Importacao::palettesOfAFile_data()
{
    QTest::addColumn<Paleta>("lida");
    QTest::addColumn<QString>("nomeDaLida"); // a GIMP "Name:"
    QTest::addColumn<Formato>("formato");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("paletas"); // "name: colour/name ..."

    Grupo nomeadas{ QString(), { 1, 2 }, { QStringLiteral("um"), QString() } };
    QTest::newRow("gpl: its Name: line names it")
        << Paleta{ nomeadas } << "Tango Palette" << Formato::Gpl << "/x/Tango-Palette.gpl"
        << QStringList{ "Tango Palette: 1/um 2/" };
    QTest::newRow("no name of its own: the file's, folder and last extension off")
        << Paleta{ nomeadas } << "" << Formato::Txt << "/x/y/marca.v2.txt" << QStringList{ "marca.v2: 1/um 2/" };
    QTest::newRow("gpl with the program's groups: one palette, the groups joined")
        << nossa({ 1 }, { 2, 3 }) << "Mirelto" << Formato::Gpl << "backup.gpl" << QStringList{ "Mirelto: 1 2 3" };
    QTest::newRow("ase: the loose colours first, then a palette per group, names kept")
        << Paleta{ Grupo{ QStringLiteral("Marca"), { 1 }, { QStringLiteral("Azul") } }, Grupo{ QString(), { 2 } },
                   Grupo{ QStringLiteral("Fundo"), { 3, 4 } } }
        << "" << Formato::Ase << "marca.ase" << QStringList{ "marca: 2", "marca — Marca: 1/Azul", "marca — Fundo: 3 4" };
    QTest::newRow("ase of groups only: no palette of loose colours")
        << Paleta{ Grupo{ QStringLiteral("A"), { 1 } } } << "" << Formato::Ase << "g.ase" << QStringList{ "g — A: 1" };
    QTest::newRow("no colours: no palette") << Paleta{} << "Vazia" << Formato::Gpl << "vazia.gpl" << QStringList{};
}

void tst_Importacao::palettesOfAFile()
{
    QFETCH(Paleta, lida);
    QFETCH(QString, nomeDaLida);
    QFETCH(Formato, formato);
    QFETCH(QString, arquivo);
    QFETCH(QStringList, paletas);

    PaletaLida leitura;
    leitura.paleta = lida;
    leitura.nome = nomeDaLida;
    QStringList feitas;
    for (const PaletaNomeada &feita : PaletasDoArquivo(leitura, formato, arquivo)) {
        QStringList cores;
        for (qsizetype i = 0; i < feita.cores.cores.size(); ++i)
            cores << QString::number(feita.cores.cores.at(i))
                    + (feita.cores.nomes.isEmpty() ? QString() : u'/' + feita.cores.nomeDaCor(i));
        QVERIFY(feita.cores.nome.isEmpty());
        feitas << feita.nome + QStringLiteral(": ") + cores.join(u' ');
    }
    QCOMPARE(feitas, paletas);
}

QTEST_GUILESS_MAIN(tst_Importacao)
#include "tst_importacao.moc"
