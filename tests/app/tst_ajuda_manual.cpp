// The command line is told twice, by --help and by the manual page: the two
// must name the same options, with the same arguments, in the same words.
//
// "The same words" is checked sentence by sentence. Each sentence of an
// option's description in --help must be, word for word, a sentence of that
// option's entries under OPÇÕES in the manual page, in the same order; the
// page may say more between them. Both sides are compared as plain text:
// groff's escapes decoded, font changes dropped, Qt's wrapping undone, and
// every run of blanks one space. An option's arguments are the words its
// entry's tag puts after the option's names: each must be a word of the
// option's line in --help, and an option that takes a value (--formato
// <NOME>) needs an entry whose tag names that value first.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// One option as --help or the manual page tells it.
struct Opcao
{
    QStringList nomes;      // "-h", "--help"
    QStringList argumentos; // the tag's other words: "NOME", "COR FUNDO", "-"
    QString texto;          // the description, as plain text on one line
};

QString umaLinha(const QString &texto)
{
    return texto.simplified();
}

// A tag's words split into the option's names and the rest.
void separaTag(const QString &tag, Opcao &opcao)
{
    static const QRegularExpression nome(QStringLiteral("^--?[a-z]"));
    for (QString palavra : tag.split(u' ', Qt::SkipEmptyParts)) {
        if (palavra.endsWith(u','))
            palavra.chop(1);
        if (palavra.startsWith(u'<') && palavra.endsWith(u'>'))
            palavra = palavra.mid(1, palavra.size() - 2);
        (nome.match(palavra).hasMatch() ? opcao.nomes : opcao.argumentos) << palavra;
    }
}

// The options of --help: an entry begins "  -x, --name <VALOR>  text", and
// Qt wraps its text onto lines indented further; an empty line ends them.
QList<Opcao> opcoesDaAjuda(const QString &ajuda)
{
    static const QRegularExpression inicio(QStringLiteral("^  (-\\S.*?)  +(\\S.*)$"));
    static const QRegularExpression seguimento(QStringLiteral("^   +(\\S.*)$"));
    QList<Opcao> opcoes;
    bool dentro = false;
    for (const QString &linha : ajuda.split(u'\n')) {
        const QRegularExpressionMatch m = inicio.match(linha);
        if (m.hasMatch()) {
            dentro = true;
            Opcao opcao;
            separaTag(m.captured(1), opcao);
            opcao.texto = m.captured(2);
            opcoes << opcao;
        } else if (dentro && seguimento.match(linha).hasMatch()) {
            opcoes.last().texto += u' ' + seguimento.match(linha).captured(1);
        } else if (dentro) {
            break;
        }
    }
    for (Opcao &opcao : opcoes)
        opcao.texto = umaLinha(opcao.texto);
    return opcoes;
}

// What stands for an escape this test does not know, for initTestCase to
// find: it would hide a word from the comparison.
const QString Desconhecido = QStringLiteral("\uFFFD");

// groff's escapes that the page uses, as the characters they stand for.
QString decodificaEscapes(const QString &roff)
{
    static const QHash<QString, QString> glifos = {
        { QStringLiteral("'a"), QStringLiteral("á") }, { QStringLiteral("'e"), QStringLiteral("é") },
        { QStringLiteral("'i"), QStringLiteral("í") }, { QStringLiteral("'o"), QStringLiteral("ó") },
        { QStringLiteral("'u"), QStringLiteral("ú") }, { QStringLiteral("'A"), QStringLiteral("Á") },
        { QStringLiteral("'E"), QStringLiteral("É") }, { QStringLiteral("'I"), QStringLiteral("Í") },
        { QStringLiteral("'O"), QStringLiteral("Ó") }, { QStringLiteral("'U"), QStringLiteral("Ú") },
        { QStringLiteral("~a"), QStringLiteral("ã") }, { QStringLiteral("~o"), QStringLiteral("õ") },
        { QStringLiteral("~A"), QStringLiteral("Ã") }, { QStringLiteral("~O"), QStringLiteral("Õ") },
        { QStringLiteral("^a"), QStringLiteral("â") }, { QStringLiteral("^e"), QStringLiteral("ê") },
        { QStringLiteral("^o"), QStringLiteral("ô") }, { QStringLiteral("^A"), QStringLiteral("Â") },
        { QStringLiteral("^E"), QStringLiteral("Ê") }, { QStringLiteral("^O"), QStringLiteral("Ô") },
        { QStringLiteral(",c"), QStringLiteral("ç") }, { QStringLiteral(",C"), QStringLiteral("Ç") },
        { QStringLiteral("`a"), QStringLiteral("à") }, { QStringLiteral("`A"), QStringLiteral("À") },
        { QStringLiteral("aq"), QStringLiteral("'") }, { QStringLiteral("lq"), QStringLiteral("\"") },
        { QStringLiteral("rq"), QStringLiteral("\"") }, { QStringLiteral("mu"), QStringLiteral("×") },
    };
    QString texto;
    for (qsizetype i = 0; i < roff.size(); ++i) {
        if (roff[i] != u'\\' || i + 1 == roff.size()) {
            texto += roff[i];
            continue;
        }
        const QChar c = roff[++i];
        if (c == u'-' || c == u'e') {
            texto += c == u'-' ? u'-' : u'\\';
        } else if (c == u' ') {
            texto += u' ';
        } else if (c == u'&') {
        } else if (c == u'f' && i + 1 < roff.size()) {
            ++i; // a font change: \fB, \fI, \fR, \fP
        } else if (c == u'(' && i + 2 < roff.size() && glifos.contains(roff.mid(i + 1, 2))) {
            texto += glifos.value(roff.mid(i + 1, 2));
            i += 2;
        } else if (c == u'[' && roff.indexOf(u']', i) > 0) {
            const qsizetype fim = roff.indexOf(u']', i);
            const QString nome = roff.mid(i + 1, fim - i - 1);
            bool ok = false;
            const char32_t codigo = nome.startsWith(u'u') ? nome.mid(1).toUInt(&ok, 16) : 0;
            texto += ok ? QString::fromUcs4(&codigo, 1) : Desconhecido + nome;
            i = fim;
        } else {
            texto += Desconhecido + c;
        }
    }
    return texto;
}

// A macro's arguments, quotes and escapes honoured.
QStringList argumentosDaMacro(const QString &resto)
{
    QStringList argumentos;
    QString atual;
    bool aspas = false;
    bool temAtual = false;
    for (qsizetype i = 0; i < resto.size(); ++i) {
        const QChar c = resto[i];
        if (c == u'\\' && i + 1 < resto.size()) {
            atual += c; // an escape, "\ " among them, is no separator
            atual += resto[++i];
            temAtual = true;
        } else if (c == u'"') {
            aspas = !aspas;
            temAtual = true;
        } else if (c == u' ' && !aspas) {
            if (temAtual)
                argumentos << atual;
            atual.clear();
            temAtual = false;
        } else {
            atual += c;
            temAtual = true;
        }
    }
    if (temAtual)
        argumentos << atual;
    return argumentos;
}

// One input line of the page as the text it sets, fonts dropped: the
// alternating-font macros join their arguments, .B and .I keep the blanks.
QString textoDaLinha(const QString &linha)
{
    static const QRegularExpression macro(QStringLiteral("^\\.([A-Z]{1,2})(?: (.*))?$"));
    const QRegularExpressionMatch m = macro.match(linha);
    if (!m.hasMatch())
        return decodificaEscapes(linha);
    const QString nome = m.captured(1);
    const QStringList argumentos = argumentosDaMacro(m.captured(2));
    if (nome == u"B" || nome == u"I")
        return decodificaEscapes(argumentos.join(u' '));
    static const QStringList alternadas = { "BI", "IB", "BR", "RB", "IR", "RI" };
    if (alternadas.contains(nome))
        return decodificaEscapes(argumentos.join(QString()));
    return QString(); // a paragraph or an indent: no words
}

// The entries under OPÇÕES: each .TP's next line is the tag, and what
// follows up to the next .TP or heading its text, examples (.EX) left out.
QList<Opcao> opcoesDoManual(const QString &pagina, QStringList &sinopse)
{
    QList<Opcao> opcoes;
    QString secao;
    bool tagAgora = false;
    bool exemplo = false;
    for (const QString &linha : pagina.split(u'\n')) {
        if (linha.startsWith(QStringLiteral(".\\\"")))
            continue;
        if (linha.startsWith(QStringLiteral(".SH "))) {
            secao = textoDaLinha(QStringLiteral(".B ") + linha.mid(4));
            continue;
        }
        if (secao == u"SINOPSE") {
            sinopse << textoDaLinha(linha);
            continue;
        }
        if (secao != u"OPÇÕES")
            continue;
        if (linha == u".EX" || linha == u".EE") {
            exemplo = linha == u".EX";
        } else if (linha == u".TP") {
            tagAgora = true;
        } else if (tagAgora) {
            Opcao opcao;
            separaTag(umaLinha(textoDaLinha(linha)), opcao);
            opcoes << opcao;
            tagAgora = false;
        } else if (!exemplo && !opcoes.isEmpty()) {
            opcoes.last().texto += u' ' + textoDaLinha(linha);
        }
    }
    for (Opcao &opcao : opcoes)
        opcao.texto = umaLinha(opcao.texto);
    return opcoes;
}

// A sentence ends at a full stop before a blank; "no .ase" or "--cor-2..."
// end none.
QStringList frases(const QString &texto)
{
    static const QRegularExpression fim(QStringLiteral("(?<=[.])\\s+"));
    QStringList lista = texto.split(fim, Qt::SkipEmptyParts);
    for (QString &frase : lista)
        frase = frase.trimmed();
    return lista;
}

QStringList palavras(const QString &texto)
{
    QStringList lista;
    for (QString palavra : texto.split(u' ', Qt::SkipEmptyParts)) {
        while (!palavra.isEmpty() && QStringLiteral(",.;:()").contains(palavra.back()))
            palavra.chop(1);
        lista << palavra;
    }
    return lista;
}

QString lista(const QStringList &nomes)
{
    return nomes.join(QStringLiteral(", "));
}

} // namespace

class tst_AjudaManual : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void helpOptionIsInTheManualPage_data();
    void helpOptionIsInTheManualPage();
    void manualPageOptionIsInTheHelp_data();
    void manualPageOptionIsInTheHelp();

private:
    QList<Opcao> m_ajuda;
    QList<Opcao> m_manual;
    QStringList m_sinopse;
};

void tst_AjudaManual::initTestCase()
{
    QProcess programa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DISPLAY"));
    ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
    ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
    programa.setProcessEnvironment(ambiente);
    programa.start(QStringLiteral(MIRELTO_EXE), { QStringLiteral("--help") });
    QVERIFY2(programa.waitForFinished(30000), qPrintable(programa.errorString()));
    QCOMPARE(programa.exitCode(), 0);
    m_ajuda = opcoesDaAjuda(QString::fromUtf8(programa.readAllStandardOutput()));

    QFile pagina(QStringLiteral(MIRELTO_MANUAL));
    QVERIFY2(pagina.open(QIODevice::ReadOnly), qPrintable(pagina.fileName()));
    m_manual = opcoesDoManual(QString::fromUtf8(pagina.readAll()), m_sinopse);

    // A parser that found nothing would pass every row it did not make.
    QVERIFY2(m_ajuda.size() >= 5, "the help's options were not found");
    QVERIFY2(m_manual.size() >= 5, "the manual page's OPÇÕES were not found");
    QVERIFY2(!m_sinopse.isEmpty(), "the manual page's SINOPSE was not found");
    for (const Opcao &opcao : std::as_const(m_manual))
        QVERIFY2(!opcao.texto.contains(Desconhecido), qPrintable("an escape this test cannot read: " + opcao.texto));
}

void tst_AjudaManual::helpOptionIsInTheManualPage_data()
{
    QTest::addColumn<int>("indice");
    for (int i = 0; i < m_ajuda.size(); ++i)
        QTest::newRow(qPrintable(lista(m_ajuda[i].nomes))) << i;
}

void tst_AjudaManual::helpOptionIsInTheManualPage()
{
    QFETCH(int, indice);
    const Opcao &ajuda = m_ajuda[indice];

    QList<Opcao> entradas;
    for (const Opcao &entrada : std::as_const(m_manual)) {
        if (entrada.nomes == ajuda.nomes)
            entradas << entrada;
    }
    QVERIFY2(!entradas.isEmpty(), qPrintable("no entry under OPÇÕES is tagged " + lista(ajuda.nomes)));

    const QStringList daAjuda = palavras(ajuda.argumentos.join(u' ') + u' ' + ajuda.texto);
    bool valorNomeado = ajuda.argumentos.isEmpty();
    QStringList doManual;
    for (const Opcao &entrada : std::as_const(entradas)) {
        for (const QString &argumento : entrada.argumentos) {
            QVERIFY2(daAjuda.contains(argumento),
                     qPrintable(QStringLiteral("the page's %1 %2: the help's line says no \"%3\"")
                                    .arg(lista(entrada.nomes), entrada.argumentos.join(u' '), argumento)));
        }
        if (!ajuda.argumentos.isEmpty() && entrada.argumentos.value(0) == ajuda.argumentos.first())
            valorNomeado = true;
        doManual << frases(entrada.texto);
    }
    QVERIFY2(valorNomeado, qPrintable("no entry names the value " + ajuda.argumentos.join(u' ')));

    qsizetype depois = 0;
    for (const QString &frase : frases(ajuda.texto)) {
        const qsizetype onde = doManual.indexOf(frase, depois);
        QVERIFY2(onde >= 0,
                 qPrintable(QStringLiteral("the help's sentence\n    %1\nis not, after the ones before it, a sentence "
                                           "of the page's entries:\n    %2")
                                .arg(frase, doManual.join(QStringLiteral("\n    ")))));
        depois = onde + 1;
    }
}

void tst_AjudaManual::manualPageOptionIsInTheHelp_data()
{
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<QString>("onde");
    for (const Opcao &entrada : std::as_const(m_manual)) {
        const QString tag = lista(entrada.nomes) + u' ' + entrada.argumentos.join(u' ');
        QTest::newRow(qPrintable(QStringLiteral("OPÇÕES: ") + tag.trimmed())) << entrada.nomes << tag;
    }
    // Every option the synopsis shows, one row for the whole of it.
    QStringList daSinopse;
    static const QRegularExpression opcao(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*"));
    for (const QString &linha : std::as_const(m_sinopse)) {
        for (const QRegularExpressionMatch &m : opcao.globalMatch(linha))
            daSinopse << m.captured();
    }
    daSinopse.removeDuplicates();
    QTest::newRow("SINOPSE") << daSinopse << QStringLiteral("SINOPSE");
}

void tst_AjudaManual::manualPageOptionIsInTheHelp()
{
    QFETCH(QStringList, nomes);
    QFETCH(QString, onde);
    QVERIFY(!nomes.isEmpty());
    QStringList daAjuda;
    for (const Opcao &ajuda : std::as_const(m_ajuda))
        daAjuda << ajuda.nomes;
    for (const QString &nome : nomes)
        QVERIFY2(daAjuda.contains(nome), qPrintable(QStringLiteral("%1: --help lists no %2").arg(onde, nome)));
}

QTEST_GUILESS_MAIN(tst_AjudaManual)
#include "tst_ajuda_manual.moc"
