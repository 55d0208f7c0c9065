#include "linhadecomando.h"

#include "analise.h"
#include "citacao.h"
#include "comandopaleta.h"
#include "conversor.h"
#include "mirelto_version.h"
#include "programa.h"
#include "translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace LinhaDeComando {
namespace {

// Options that QGuiApplication, QApplication and the xcb plugin take from
// the command line of a window run. The parser knows them, so that they are
// no unknown options, and shows them only in --help-all.
struct OpcaoDoQt
{
    const char *nome;
    const char *valor; // nullptr for an option without a value
    const char *descricao;
};

constexpr OpcaoDoQt OpcoesDoQt[] = {
    { "platform", "nome", "Plugin de plataforma do Qt: xcb, wayland, offscreen..." },
    { "platformpluginpath", "pasta", "Pasta dos plugins de plataforma." },
    { "platformtheme", "tema", "Tema de plataforma do Qt." },
    { "plugin", "nome", "Plugin genérico do Qt a carregar." },
    { "qwindowgeometry", "geometria", "Posição da janela, como +100+50." },
    { "geometry", "geometria", "O mesmo que --qwindowgeometry (X11)." },
    { "qwindowtitle", "título", "Título da janela." },
    { "title", "título", "O mesmo que --qwindowtitle (X11)." },
    { "qwindowicon", "ícone", "Ícone da janela." },
    { "icon", "ícone", "O mesmo que --qwindowicon (X11)." },
    { "style", "estilo", "Estilo dos controles: Fusion, Windows..." },
    { "stylesheet", "arquivo", "Folha de estilos dos controles." },
    { "reverse", nullptr, "Dispõe a janela da direita para a esquerda." },
    { "session", "sessão", "Sessão a restaurar, dada pelo gerenciador de sessão." },
    { "display", "tela", "Tela X11 a usar, como :0." },
    { "name", "nome", "Nome da instância no X11." },
    { "visual", "id", "Visual X11 a usar." },
    { "nograb", nullptr, "Nunca captura o ponteiro nem o teclado (X11)." },
    { "dograb", nullptr, "Captura o ponteiro e o teclado mesmo sob depurador (X11)." },
    { "widgetcount", nullptr, "Ao sair, informa quantos controles restaram." },
    { "testability", nullptr, "Carrega o plugin de testabilidade do Qt." },
    { "qmljsdebugger", "opções", "Depurador de QML (sem uso aqui)." },
};

const QString OpcaoConverter = QStringLiteral("converter");
const QString OpcaoCapturar = QStringLiteral("capturar");
const QString OpcaoFormato = QStringLiteral("formato");
const QString OpcaoPaleta = QStringLiteral("paleta");
const QString OpcaoExportar = QStringLiteral("exportar");
const QString OpcaoContraste = QStringLiteral("contraste");
const QString OpcaoVisao = QStringLiteral("visao");

// The names --formato takes, for the help and messages: "decimal, hex,
// ... ou delphi", the notations; with the others, "..., delphi, nome ou
// todos".
QString nomesDeFormato(bool todosOsNomes)
{
    QStringList nomes;
    for (Notacoes::Notacao notacao : Notacoes::TodasAsNotacoes)
        nomes << Notacoes::NomeDaNotacao(notacao).toString();
    if (todosOsNomes)
        nomes << Conversor::NomeDoNome.toString() << Conversor::NomeDeTodas.toString();
    const QString ultimo = nomes.takeLast();
    return nomes.join(QStringLiteral(", ")) + QStringLiteral(" ou ") + ultimo;
}

// The parser's texts go through Qt's translation: build it after the
// translator is installed for them to be in Portuguese.
struct Analisador
{
    QCommandLineParser parser;
    QCommandLineOption ajuda;
    QCommandLineOption versao;

    explicit Analisador(bool opcoesDoQtVisiveis)
        : ajuda(parser.addHelpOption()), versao(parser.addVersionOption())
    {
        // "-platform" is one option, not -p -l -a...
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QStringLiteral(
            "Mostra uma cor numa janela, em decimal, hexadecimal e RGB; com --converter,\n"
            "escreve as notações da cor na saída padrão, sem janela; com --capturar, as\n"
            "de uma cor da tela; com --paleta, lê as cores de um arquivo de paleta; com\n"
            "--contraste e --visao, o contraste entre duas cores e como a cor é vista com\n"
            "daltonismo."));
        parser.addOption({ OpcaoConverter,
                           QStringLiteral("Converte COR sem abrir janela e escreve as seis notações, uma por "
                                          "linha. Com COR igual a -, lê as cores da entrada padrão, uma por linha.") });
        parser.addOption({ OpcaoCapturar,
                           QStringLiteral("Captura uma cor da tela com o conta-gotas, sem abrir a janela, e "
                                          "escreve as notações dela como --converter. Um clique, Enter ou espaço "
                                          "captura; Esc ou o botão direito cancela, e nada é escrito.") });
        parser.addOption({ OpcaoContraste,
                           QStringLiteral("Com duas cores, COR e FUNDO, escreve o contraste entre elas e se passa "
                                          "em cada critério do WCAG 2: texto normal AA e AAA, texto grande AA e "
                                          "AAA, elementos gráficos; e, se o texto normal não passa em AA, a cor "
                                          "mais próxima que passa. Uma cor com espaços vai entre aspas.") });
        parser.addOption({ OpcaoVisao,
                           QStringLiteral("Escreve COR como é vista com protanopia, deuteranopia, tritanopia e "
                                          "acromatopsia, em #RRGGBB.") });
        parser.addOption({ OpcaoFormato,
                           QStringLiteral("Com --converter, --capturar ou --paleta, escreve só a notação NOME: "
                                          "%1. Com nome, escreve o nome CSS mais próximo da cor. Com todos, "
                                          "escreve todas, uma por linha, menos as que não têm forma para a cor, "
                                          "e por fim o nome.")
                               .arg(nomesDeFormato(false)),
                           QStringLiteral("NOME") });
        parser.addOption({ OpcaoPaleta,
                           QStringLiteral("Lê as cores do arquivo de paleta ARQUIVO, sem abrir janela, e as escreve uma "
                                          "por linha, na ordem do arquivo, em hexadecimal ou na notação de --formato. "
                                          "A extensão diz o formato: .gpl, .ase, .css ou .txt. Com ARQUIVO igual a -, "
                                          "lê a paleta da entrada padrão, e o conteúdo diz o formato."),
                           QStringLiteral("ARQUIVO") });
        parser.addOption({ OpcaoExportar,
                           QStringLiteral("Com --paleta, grava as cores em SAIDA, no formato da extensão dela, em vez "
                                          "de escrevê-las."),
                           QStringLiteral("SAIDA") });
        parser.addPositionalArgument(
            QStringLiteral("COR"),
            QStringLiteral("A cor em qualquer notação: 33023, -2147483633, #FF8000, #F80, ff8000, "
                           "\"rgb(255, 128, 0)\", \"255, 128, 0\", \"&H000080FF&\", 0x000080FF, "
                           "\"hsl(30, 100%, 50%)\", \"hsv(30, 100%, 100%)\", \"hwb(30 0% 0%)\", "
                           "\"oklch(73.2% 0.186 53)\", \"RGB(255, 128, 0)\", \"Color.FromArgb(255, 128, 0)\", "
                           "'$000080FF' ou um nome CSS como orange. Sem COR, a janela abre na última cor."),
            QStringLiteral("[COR]"));
        parser.addPositionalArgument(QStringLiteral("FUNDO"),
                                     QStringLiteral("Com --contraste, a cor do fundo, em qualquer notação."),
                                     QStringLiteral("[FUNDO]"));
        for (const OpcaoDoQt &qt : OpcoesDoQt) {
            QCommandLineOption opcao(QString::fromLatin1(qt.nome), QString::fromUtf8(qt.descricao));
            if (qt.valor)
                opcao.setValueName(QString::fromUtf8(qt.valor));
            if (!opcoesDoQtVisiveis)
                opcao.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(opcao);
        }
    }
};

bool opcaoComValor(const QString &argumento)
{
    QStringView nome(argumento);
    if (nome.startsWith(u"--"))
        nome = nome.sliced(2);
    else if (nome.startsWith(u'-'))
        nome = nome.sliced(1);
    else
        return false;
    if (nome == OpcaoFormato || nome == OpcaoPaleta || nome == OpcaoExportar)
        return true;
    for (const OpcaoDoQt &qt : OpcoesDoQt) {
        if (qt.valor && nome == QLatin1StringView(qt.nome))
            return true;
    }
    return false;
}

// What the parser takes for an option: "-" alone is standard input, and "-"
// before a digit a negative decimal colour ("-2147483633").
bool pareceOpcao(const QString &argumento)
{
    return argumento.size() > 1 && argumento[0] == u'-' && !argumento[1].isDigit();
}

// The parser would take a negative colour for an option, and after a "--"
// it takes no option at all: so the options go first, each with its value
// whatever that looks like, and the positional arguments after a "--", in
// the order given.
QStringList opcoesAntesDasPosicionais(const QStringList &argumentos)
{
    QStringList opcoes{ argumentos.first() };
    QStringList posicionais;
    bool esperaValor = false;
    bool depoisDoFim = false;
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString &argumento = argumentos[i];
        if (esperaValor) {
            opcoes << argumento;
            esperaValor = false;
        } else if (depoisDoFim || !pareceOpcao(argumento)) {
            posicionais << argumento;
        } else if (argumento == u"--") {
            depoisDoFim = true;
        } else {
            opcoes << argumento;
            esperaValor = opcaoComValor(argumento);
        }
    }
    // An option still waiting for its value would take the "--" for it; let
    // the parser say that the value is missing.
    if (esperaValor || posicionais.isEmpty())
        return opcoes;
    return opcoes << QStringLiteral("--") << posicionais;
}

// The parser's refusal. Qt repeats an unknown option as given, which may be
// any text: it is quoted as every text from the user is.
QString motivoDoParser(const QCommandLineParser &parser)
{
    const QStringList desconhecidas = parser.unknownOptionNames();
    // Qt's own words, through its translation as the parser says them.
    const auto traduz = [](const char *texto) { return QCoreApplication::translate("QCommandLineParser", texto); };
    if (desconhecidas.size() == 1)
        return traduz("Unknown option '%1'.").arg(Citacao::Mostravel(desconhecidas.first()));
    if (desconhecidas.size() > 1)
        return traduz("Unknown options: %1.")
            .arg(Citacao::Mostravel(desconhecidas.join(QStringLiteral(", "))));
    return parser.errorText();
}

// Whether one of Qt's options is given, as "-name value" or "--name value":
// the only forms Qt itself reads.
bool nomeia(const QStringList &argumentos, QStringView nome)
{
    for (qsizetype i = 1; i + 1 < argumentos.size(); ++i) {
        const QString &a = argumentos[i];
        if (a == u"--")
            return false;
        if ((a.startsWith(u"--") && QStringView(a).sliced(2) == nome)
            || (a.startsWith(u'-') && QStringView(a).sliced(1) == nome))
            return true;
    }
    return false;
}

QString nomeDoPrograma(const QStringList &argumentos)
{
    const QString nome = argumentos.isEmpty() ? QString() : QFileInfo(argumentos.first()).completeBaseName();
    return nome.isEmpty() ? QStringLiteral("mirelto") : nome;
}

Pedido recusa(Pedido pedido, int status, const QString &mensagem)
{
    pedido.acao = Acao::Recusa;
    pedido.status = status;
    pedido.mensagem = pedido.programa + QStringLiteral(": ") + mensagem;
    return pedido;
}

// Where the window cannot open, the way that needs none.
QString semJanelaUse(const QString &programa)
{
    return QStringLiteral("Para converter cores sem janela, use %1 --converter COR.").arg(programa);
}

QString naoEhCor(const Pedido &pedido, const QString &texto)
{
    return QStringLiteral("\"%1\" não é uma cor; veja %2 --help.")
        .arg(Citacao::Mostravel(texto), pedido.programa);
}

// false when the text could not be written whole.
bool escreve(std::FILE *arquivo, const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    const size_t n = size_t(bytes.size());
    const bool escreveu = std::fwrite(bytes.constData(), 1, n, arquivo) == n;
    return std::fflush(arquivo) == 0 && escreveu;
}

// Help, the version and the analyses are output like any other: one that
// cannot be written is a failure, as in the converter.
int escreveSaida(const Pedido &pedido, const QString &texto)
{
    if (escreve(stdout, texto))
        return StatusDeSaida::Ok;
    escreve(stderr, Conversor::NaoEscreveu(pedido.programa));
    return StatusDeSaida::FalhaDeEntradaOuSaida;
}

QString textoDeAjuda(const Pedido &pedido)
{
    Analisador p(pedido.ajudaCompleta);
    const QString exemplos = QStringLiteral(
        "\n"
        "Entrada padrão (--converter -):\n"
        "  Uma cor por linha. Linhas vazias ou só com espaços são puladas; o fim de\n"
        "  linha pode ser LF ou CRLF, e a última linha não precisa dele. Uma linha que\n"
        "  não é cor, ou que passa de 1 MiB (1048576 bytes), não escreve nada na\n"
        "  saída: a saída de erros diz o número dela, e as outras linhas são\n"
        "  convertidas.\n"
        "\n"
        "Conta-gotas (--capturar, e \"Capturar cor da tela\" na janela):\n"
        "  Uma lupa ao lado do ponteiro mostra os pixels ampliados. As setas movem o\n"
        "  ponteiro 1 pixel (com Shift, 10); a roda, + e - mudam o zoom; 1, 3 e 5\n"
        "  capturam um pixel ou a média de 3 x 3 ou 5 x 5. Numa sessão Wayland, quem\n"
        "  captura é o seletor de cores do portal da área de trabalho.\n"
        "\n"
        "Paletas (--paleta):\n"
        "  .gpl  paleta do GIMP, que o GIMP, o Inkscape e o Krita leem\n"
        "  .ase  Adobe Swatch Exchange, com cores RGB, Gray, CMYK e LAB\n"
        "  .css  propriedades personalizadas do CSS (--cor-1: #FF8000;)\n"
        "  .txt  uma cor por linha\n"
        "  Com - em vez de ARQUIVO, a paleta vem da entrada padrão, até 64 MiB, e o\n"
        "  conteúdo diz o formato: .ase se começa por ASEF, .gpl se a primeira linha\n"
        "  é GIMP Palette, .css se tem propriedades personalizadas (--nome: valor),\n"
        "  blocos ou comentários, e .txt nos outros casos.\n"
        "  No .css e no .txt, a cor pode vir em qualquer notação de COR, mas seis\n"
        "  dígitos sem # são hexadecimais. Uma entrada que não é cor vai para a saída\n"
        "  de erros com a linha dela (no .ase, o byte em que começa), e as demais são\n"
        "  lidas. Com --exportar, as cores são gravadas num arquivo temporário que\n"
        "  depois toma o lugar de SAIDA: uma falha deixa SAIDA como estava.\n"
        "\n"
        "Estado de saída:\n"
        "  0  tudo certo\n"
        "  1  sem tela para a janela ou para --capturar, uma plataforma que não lê a\n"
        "     tela (offscreen, minimal) ou outro programa usando o mouse ou o teclado\n"
        "     durante --capturar, ou falha ao ler a entrada ou escrever a saída, também\n"
        "     fechada ou cheia, a desta ajuda e a da versão, ou ao gravar SAIDA\n"
        "  2  opção desconhecida, mais de um comando, COR ou FUNDO que não é cor, NOME\n"
        "     de formato inválido ou cor sem forma na notação NOME; com -, alguma linha\n"
        "     recusada; com --paleta, um ARQUIVO (ou entrada padrão) que não se pôde\n"
        "     ler ou com alguma entrada recusada, ou uma extensão desconhecida\n"
        "  3  --capturar cancelado (Esc, botão direito, SIGTERM, SIGHUP ou SIGINT, se\n"
        "     não vinham ignorados): nada é escrito\n"
        "\n"
        "Notações além das seis:\n"
        "  hsl, hsv e hwb (hsl(30, 100%, 50%), hsv(30, 100%, 100%), hwb(30 0% 0%)),\n"
        "  oklch (oklch(73.2% 0.186 53)), win32 (RGB(255, 128, 0)), dotnet\n"
        "  (Color.FromArgb(255, 128, 0)) e delphi ($000080FF) só têm forma para as\n"
        "  cores de 0 a 16777215; delphi também para as do sistema ($FF00000F).\n"
        "  nome não é notação: é o nome CSS mais próximo da cor (darkorange, pela\n"
        "  distância em OKLab), também só para as cores de 0 a 16777215; em todos,\n"
        "  é a última linha (nome: darkorange).\n"
        "\n"
        "Exemplos:\n"
        "  %1 '#FF8000'                           abre a janela nessa cor\n"
        "  %1 --converter orange                  as seis notações de orange\n"
        "  %1 --converter --formato todos orange  as treze e o nome\n"
        "  %1 --converter --formato vb 33023      &H000080FF&\n"
        "  %1 --converter --formato hsl 33023     hsl(30, 100%, 50%)\n"
        "  %1 --converter --formato nome 33023    darkorange\n"
        "  %1 --converter -2147483633             uma cor do sistema\n"
        "  %1 --capturar --formato hex            o #RRGGBB de um ponto da tela\n"
        "  cut -d';' -f2 paleta.csv | %1 --converter --formato hex -\n"
        "  %1 --paleta marca.ase --formato css\n"
        "  %1 --paleta marca.ase --exportar marca.gpl\n"
        "  unzip -p tema.zip cores.gpl | %1 --paleta - --exportar cores.ase\n"
        "  %1 --contraste '#767676' white         contraste: 4,54:1 e os veredictos\n"
        "  %1 --visao orange                      orange com cada deficiência\n");
    return p.parser.helpText() + exemplos.arg(pedido.programa);
}

// A QCoreApplication for the parser's texts: Qt's translations need one,
// and the help's "Uso:" line names the program from its arguments.
struct AplicativoDeTexto
{
    QByteArray nome;
    int argc = 1;
    char *argv[2] = {};
    std::optional<QCoreApplication> aplicativo;

    explicit AplicativoDeTexto(const QString &programa) : nome(programa.toLocal8Bit())
    {
        argv[0] = nome.data();
        aplicativo.emplace(argc, argv);
        Runtime::installQtTranslations();
    }
};

QtMessageHandler g_tratadorAnterior = nullptr;
QString g_programa;
bool g_captura = false;
// Until the QApplication is made. Qt may write from other threads.
std::atomic<bool> g_abrindoATela = false;

// A variable's value as messages show it, which may hold any bytes.
QString valorDaVariavel(const char *nome, const QByteArray &valor)
{
    return QStringLiteral("%1=\"%2\"").arg(QLatin1StringView(nome), Citacao::Mostravel(QString::fromLocal8Bit(valor)));
}

// Qt's fatal end while the screen opens (a display that does not answer, a
// platform that cannot be loaded): Qt has written why as warnings just
// before; say it in Portuguese and end as a missing display does.
[[noreturn]] void semATela()
{
    const Ambiente ambiente = LeAmbiente();
    QStringList onde;
    if (!ambiente.display.isEmpty())
        onde << valorDaVariavel("DISPLAY", ambiente.display);
    if (!ambiente.waylandDisplay.isEmpty())
        onde << valorDaVariavel("WAYLAND_DISPLAY", ambiente.waylandDisplay);
    if (!ambiente.plataforma.isEmpty())
        onde << valorDaVariavel("QT_QPA_PLATFORM", ambiente.plataforma);
    const QString variaveis = onde.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(onde.join(u' '));
    escreve(stderr, g_captura ? QStringLiteral("%1: não foi possível abrir a tela%2 de onde capturar uma cor.\n")
                                    .arg(g_programa, variaveis)
                              : QStringLiteral("%1: não foi possível abrir a janela na tela%2. %3\n")
                                    .arg(g_programa, variaveis, semJanelaUse(g_programa)));
    std::_Exit(StatusDeSaida::SemTela);
}

// Qt's messages repeat what it was given, an argument (-platform, -display,
// -style) or a variable, which may hold a terminal's control characters:
// they go on with those shown as codes, as every text from the user is.
void tratadorDoQt(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem)
{
    if (tipo == QtFatalMsg && g_abrindoATela)
        semATela();
    constexpr qsizetype MaisLonga = 8192;
    const QString mostravel = Citacao::MostravelPorLinha(mensagem, MaisLonga);
    if (g_tratadorAnterior)
        g_tratadorAnterior(tipo, contexto, mostravel);
    else
        escreve(stderr, qFormatLogMessage(tipo, contexto, mostravel) + u'\n');
}

// A window run, or a pick: both need a display.
Pedido naTela(Pedido pedido, const Ambiente &ambiente, Acao acao = Acao::AbreJanela)
{
    pedido.acao = acao;
    pedido.plataforma = EscolhePlataforma(ambiente, pedido.argumentos);
    if (pedido.plataforma != Plataforma::SemTela)
        return pedido;
    const QString vazias = QStringLiteral("(DISPLAY e WAYLAND_DISPLAY estão vazias)");
    return recusa(pedido, StatusDeSaida::SemTela,
                  acao == Acao::Captura
                      ? QStringLiteral("não há tela de onde capturar uma cor %1.").arg(vazias)
                      : QStringLiteral("não há tela para a janela %1. %2").arg(vazias, semJanelaUse(pedido.programa)));
}

// The commands that write colours, which --formato applies to.
bool escreveCores(Acao acao)
{
    return acao == Acao::Converte || acao == Acao::Captura || acao == Acao::ListaPaleta;
}

// The Pedido on the colour of its text, or its refusal.
Pedido comCor(Pedido pedido, const QString &texto)
{
    pedido.cor = Notacoes::LeCor(texto, Notacoes::Leitura::Geral);
    return pedido.cor ? pedido : recusa(pedido, StatusDeSaida::UsoErrado, naoEhCor(pedido, texto));
}

QString extensaoDesconhecida(const QString &arquivo)
{
    return QStringLiteral("o formato de \"%1\" vem da extensão: use .gpl, .ase, .css ou .txt.")
        .arg(Citacao::Mostravel(arquivo));
}

Pedido paleta(Pedido pedido, const QCommandLineParser &parser, const QString &posicionais)
{
    pedido.paleta = parser.value(OpcaoPaleta);
    if (pedido.paleta.isEmpty())
        return recusa(pedido, StatusDeSaida::UsoErrado,
                      QStringLiteral("--paleta precisa do nome de um arquivo, ou de - para ler a paleta da entrada "
                                     "padrão."));
    if (!posicionais.isEmpty())
        return recusa(pedido, StatusDeSaida::UsoErrado,
                      QStringLiteral("--paleta lê as cores do arquivo e não leva COR: \"%1\" sobra.")
                          .arg(Citacao::Mostravel(posicionais)));
    if (pedido.paleta == u"-") {
        // The format comes from the bytes, once they are read.
        pedido.entradaPadrao = true;
    } else {
        const std::optional<Paletas::Formato> lido = Paletas::FormatoDoArquivo(pedido.paleta);
        if (!lido)
            return recusa(pedido, StatusDeSaida::UsoErrado, extensaoDesconhecida(pedido.paleta));
        pedido.formatoDaPaleta = *lido;
    }
    if (pedido.acao == Acao::ExportaPaleta) {
        pedido.exportar = parser.value(OpcaoExportar);
        if (pedido.exportar.isEmpty())
            return recusa(pedido, StatusDeSaida::UsoErrado, QStringLiteral("--exportar precisa do nome de um arquivo."));
        const std::optional<Paletas::Formato> gravado = Paletas::FormatoDoArquivo(pedido.exportar);
        if (!gravado)
            return recusa(pedido, StatusDeSaida::UsoErrado, extensaoDesconhecida(pedido.exportar));
        pedido.formatoDaExportacao = *gravado;
    }
    return pedido;
}

// COR and FUNDO, exactly two arguments: a colour with blanks must be quoted.
Pedido contraste(Pedido pedido, const QStringList &cores)
{
    if (cores.size() != 2)
        return recusa(pedido, StatusDeSaida::UsoErrado,
                      QStringLiteral("--contraste precisa de duas cores, COR e FUNDO; uma cor com espaços vai "
                                     "entre aspas."));
    pedido = comCor(pedido, cores[0]);
    if (pedido.acao == Acao::Recusa)
        return pedido;
    pedido.fundo = Notacoes::LeCor(cores[1], Notacoes::Leitura::Geral);
    return pedido.fundo ? pedido : recusa(pedido, StatusDeSaida::UsoErrado, naoEhCor(pedido, cores[1]));
}

Pedido converte(Pedido pedido, const QString &cor)
{
    if (cor.isEmpty())
        return recusa(pedido, StatusDeSaida::UsoErrado,
                      QStringLiteral("--converter precisa de uma cor, ou de - para ler as cores da entrada padrão."));
    if (cor == u"-") {
        pedido.entradaPadrao = true;
        return pedido;
    }
    return comCor(pedido, cor);
}

} // namespace

Ambiente LeAmbiente()
{
    Ambiente ambiente;
    ambiente.plataforma = qgetenv("QT_QPA_PLATFORM");
    ambiente.display = qgetenv("DISPLAY");
    ambiente.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    ambiente.telaPorVariaveis = false;
#endif
    return ambiente;
}

Plataforma EscolhePlataforma(const Ambiente &ambiente, const QStringList &argumentos)
{
    if (!ambiente.telaPorVariaveis || !ambiente.plataforma.isEmpty() || nomeia(argumentos, u"platform"))
        return Plataforma::ComoEsta;
    const bool x11 = !ambiente.display.isEmpty() || nomeia(argumentos, u"display");
    const bool wayland = !ambiente.waylandDisplay.isEmpty();
    if (x11 && wayland)
        return Plataforma::XWayland;
    if (x11 || wayland)
        return Plataforma::ComoEsta;
    return Plataforma::SemTela;
}

Pedido Interpreta(const QStringList &argumentos, const Ambiente &ambiente)
{
    Pedido pedido;
    pedido.argumentos = argumentos;
    pedido.programa = nomeDoPrograma(argumentos);

    // Started from the desktop's menu: nothing to parse.
    if (argumentos.size() <= 1)
        return naTela(pedido, ambiente);

    Analisador p(false);
    if (!p.parser.parse(opcoesAntesDasPosicionais(argumentos))) {
        pedido = recusa(pedido, StatusDeSaida::UsoErrado,
                        QStringLiteral("%1 Veja %2 --help.").arg(motivoDoParser(p.parser), pedido.programa));
        pedido.mensagemDoParser = true;
        return pedido;
    }
    if (p.parser.isSet(p.ajuda) || p.parser.isSet(QStringLiteral("help-all"))) {
        pedido.acao = Acao::MostraAjuda;
        pedido.ajudaCompleta = p.parser.isSet(QStringLiteral("help-all"));
        return pedido;
    }
    if (p.parser.isSet(p.versao)) {
        pedido.acao = Acao::MostraVersao;
        return pedido;
    }

    // The command: one of the options that run without a window, or the
    // window.
    const std::pair<const QString &, Acao> opcoesDeComando[] = {
        { OpcaoConverter, Acao::Converte }, { OpcaoCapturar, Acao::Captura }, { OpcaoPaleta, Acao::ListaPaleta },
        { OpcaoContraste, Acao::Contraste }, { OpcaoVisao, Acao::Visao } };
    QStringList comandos;
    pedido.acao = Acao::AbreJanela;
    for (const auto &[opcao, acao] : opcoesDeComando) {
        if (p.parser.isSet(opcao)) {
            comandos << QStringLiteral("--") + opcao;
            pedido.acao = acao;
        }
    }
    if (comandos.size() == 2)
        return recusa(pedido, StatusDeSaida::UsoErrado,
                      QStringLiteral("use %1 ou %2, não os dois.").arg(comandos[0], comandos[1]));
    if (comandos.size() > 2)
        return recusa(pedido, StatusDeSaida::UsoErrado,
                      QStringLiteral("use só um de --converter, --capturar, --paleta, --contraste e --visao."));
    const bool paletaDada = p.parser.isSet(OpcaoPaleta);
    if (p.parser.isSet(OpcaoExportar) && !paletaDada)
        return recusa(pedido, StatusDeSaida::UsoErrado, QStringLiteral("--exportar só vale com --paleta."));
    if (paletaDada && p.parser.isSet(OpcaoExportar))
        pedido.acao = Acao::ExportaPaleta;

    if (p.parser.isSet(OpcaoFormato)) {
        if (pedido.acao == Acao::ExportaPaleta)
            return recusa(pedido, StatusDeSaida::UsoErrado,
                          QStringLiteral("--formato não vale com --exportar: o formato de SAIDA vem da extensão."));
        if (!escreveCores(pedido.acao))
            return recusa(pedido, StatusDeSaida::UsoErrado,
                          QStringLiteral("--formato só vale com --converter, --capturar ou --paleta."));
        const QString nome = p.parser.value(OpcaoFormato);
        const std::optional<Conversor::Formato> formato = Conversor::FormatoDoNome(nome);
        if (!formato)
            return recusa(pedido, StatusDeSaida::UsoErrado,
                          QStringLiteral("formato \"%1\" desconhecido; use %2.")
                              .arg(Citacao::Mostravel(nome), nomesDeFormato(true)));
        pedido.formato = *formato;
    }

    if (pedido.acao == Acao::Contraste)
        return contraste(pedido, p.parser.positionalArguments());
    // "255, 128, 0" unquoted arrives as three arguments.
    const QString cor = p.parser.positionalArguments().join(u' ');
    // An empty argument is a COR given, and no colour: `mirelto "$cor"` with
    // an empty variable must not open the window on the last colour.
    const bool corDada = !p.parser.positionalArguments().isEmpty();
    if (pedido.acao == Acao::Converte)
        return converte(pedido, cor);
    if (pedido.acao == Acao::ListaPaleta || pedido.acao == Acao::ExportaPaleta)
        return paleta(pedido, p.parser, cor);
    if (pedido.acao == Acao::Captura) {
        if (corDada)
            return recusa(pedido, StatusDeSaida::UsoErrado,
                          QStringLiteral("--capturar não recebe cor: a cor vem da tela (\"%1\").")
                              .arg(Citacao::Mostravel(cor)));
        return naTela(pedido, ambiente, Acao::Captura);
    }
    if (pedido.acao == Acao::Visao)
        return !corDada ? recusa(pedido, StatusDeSaida::UsoErrado, QStringLiteral("--visao precisa de uma cor."))
                        : comCor(pedido, cor);
    if (corDada) {
        // A colour that is no colour opens no window, display or not.
        pedido = comCor(pedido, cor);
        if (pedido.acao == Acao::Recusa)
            return pedido;
    }
    return naTela(pedido, ambiente);
}

Pedido Interpreta(int argc, char **argv)
{
    QStringList argumentos;
    argumentos.reserve(argc);
    qsizetype semVolta = -1; // the first argument that is no text of the system's encoding
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        argumentos << QString::fromLocal8Bit(bytes);
        if (i > 0 && semVolta < 0 && argumentos.constLast().toLocal8Bit() != bytes)
            semVolta = i;
    }
    Pedido pedido = Interpreta(argumentos, LeAmbiente());
    // Decoded, such a name would become another one: reading would miss the
    // file, and writing would make or replace a file never named.
    if (semVolta > 0 && pedido.acao != Acao::MostraAjuda && pedido.acao != Acao::MostraVersao)
        pedido = recusa(Pedido{ .argumentos = pedido.argumentos, .programa = pedido.programa }, StatusDeSaida::UsoErrado,
                        QStringLiteral("\"%1\" não é texto em UTF-8, a codificação do sistema; um nome de arquivo "
                                       "assim não é aceito.")
                            .arg(Citacao::Mostravel(argumentos[semVolta])));
    return pedido;
}

int Atende(const Pedido &pedido)
{
    switch (pedido.acao) {
    case Acao::Converte:
        return pedido.entradaPadrao
            ? Conversor::ConverteFluxo(stdin, pedido.formato, stdout, stderr, pedido.programa)
            : Conversor::ConverteUma(*pedido.cor, pedido.formato, stdout, stderr, pedido.programa);
    case Acao::ListaPaleta:
        return ComandoPaleta::ListaPaleta({ pedido.entradaPadrao, pedido.paleta, pedido.formatoDaPaleta },
                                          pedido.formato, stdout, stderr, pedido.programa);
    case Acao::ExportaPaleta:
        return ComandoPaleta::ExportaPaleta({ pedido.entradaPadrao, pedido.paleta, pedido.formatoDaPaleta },
                                            pedido.exportar, pedido.formatoDaExportacao, stderr, pedido.programa);
    case Acao::Contraste:
        return escreveSaida(pedido, Analise::TextoDoContraste(*pedido.cor, *pedido.fundo));
    case Acao::Visao:
        return escreveSaida(pedido, Analise::TextoDaVisao(*pedido.cor));
    case Acao::MostraVersao:
        return escreveSaida(pedido,
                            QStringLiteral("%1 %2\n").arg(Programa::Titulo, QStringLiteral(MIRELTO_VERSION)));
    case Acao::MostraAjuda: {
        const AplicativoDeTexto aplicativo(pedido.programa);
        return escreveSaida(pedido, textoDeAjuda(pedido));
    }
    case Acao::Recusa:
        if (pedido.mensagemDoParser) {
            // Read again, now that Qt's words are in Portuguese.
            const AplicativoDeTexto aplicativo(pedido.programa);
            escreve(stderr, Interpreta(pedido.argumentos, LeAmbiente()).mensagem + u'\n');
        } else {
            escreve(stderr, pedido.mensagem + u'\n');
        }
        return pedido.status;
    case Acao::AbreJanela:
    case Acao::Captura:
        break;
    }
    return StatusDeSaida::Ok;
}

void PreparaTela(const Pedido &pedido)
{
    if (pedido.plataforma == Plataforma::XWayland)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    g_programa = pedido.programa;
    g_captura = pedido.acao == Acao::Captura;
    g_abrindoATela = true;
    g_tratadorAnterior = qInstallMessageHandler(tratadorDoQt);
}

void TelaAberta()
{
    g_abrindoATela = false;
}

} // namespace LinhaDeComando
