#include "interpretacao.h"

#include "citacao.h"
#include "extracao.h"
#include "notacoes.h"
#include "opcoes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <type_traits>

namespace LinhaDeComando {
namespace {

// What the parser takes for an option: "-" alone is standard input, and "-"
// before a digit a negative decimal colour ("-2147483633").
bool pareceOpcao(const QString &argumento)
{
    return argumento.size() > 1 && argumento[0] == u'-' && !argumento[1].isDigit();
}

bool opcaoComValor(const QString &argumento)
{
    QStringView nome(argumento);
    if (nome.startsWith(u"--"))
        nome = nome.sliced(2);
    else if (nome.startsWith(u'-'))
        nome = nome.sliced(1);
    else
        return false;
    return OpcaoComValor(nome);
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

QString extensaoDesconhecida(const QString &arquivo)
{
    return QStringLiteral("o formato de \"%1\" vem da extensão: use .gpl, .ase, .css ou .txt.")
        .arg(Citacao::Mostravel(arquivo));
}

// One reading of the arguments: each step gives its command or its refusal.
class Interpretacao
{
public:
    Interpretacao(const QStringList &argumentos, const QString &programa, const Ambiente &ambiente)
        : m_argumentos(argumentos), m_programa(programa), m_ambiente(ambiente)
    {
    }

    Comando comando();

private:
    Recusa recusa(int status, const QString &mensagem) const
    {
        return Recusa{ status, m_programa + QStringLiteral(": ") + mensagem };
    }

    Recusa naoEhCor(const QString &texto) const
    {
        const Notacoes::CorLida lida = Notacoes::LeCorOuRecusa(texto, Notacoes::Leitura::Geral);
        if (lida.recusa == Notacoes::Recusa::Transparencia)
            return recusa(StatusDeSaida::UsoErrado, Citacao::Transparencia(Citacao::Mostravel(texto), lida.alfa));
        return recusa(StatusDeSaida::UsoErrado, QStringLiteral("\"%1\" não é uma cor; veja %2 --help.")
                                                    .arg(Citacao::Mostravel(texto), m_programa));
    }

    // A window run, or a pick: both need a display.
    template <typename NaTela>
    Comando naTela(NaTela comando) const
    {
        comando.plataforma = EscolhePlataforma(m_ambiente, m_argumentos);
        if (comando.plataforma != Plataforma::SemTela)
            return comando;
        const QString vazias = QStringLiteral("(DISPLAY e WAYLAND_DISPLAY estão vazias)");
        return recusa(StatusDeSaida::SemTela,
                      std::is_same_v<NaTela, Captura>
                          ? QStringLiteral("não há tela de onde capturar uma cor %1.").arg(vazias)
                          : QStringLiteral("não há tela para a janela %1. %2").arg(vazias, SemJanelaUse(m_programa)));
    }

    Comando converte(const QString &cor, Conversor::Formato formato) const;
    Comando paleta(const QCommandLineParser &parser, const QString &posicionais, Conversor::Formato formato) const;
    Comando extrai(const QCommandLineParser &parser, const QString &posicionais, Conversor::Formato formato) const;
    Comando importa(const QCommandLineParser &parser, const QStringList &posicionais) const;
    // The palette file that --paleta or --importar (`opcao`) reads, into
    // `origem`; a refusal when it is missing, has no known extension or comes
    // with a COR.
    std::optional<Recusa> origemDaPaleta(const QString &opcao, const QString &arquivo, const QString &posicionais,
                                         ComandoPaleta::Origem &origem) const;
    // --exportar's file and its format by the extension; a refusal when it
    // is missing or the extension is unknown.
    std::optional<Recusa> destinoDaExportacao(const QCommandLineParser &parser, QString &destino,
                                              Paletas::Formato &formato) const;
    Comando contraste(const QStringList &cores) const;
    Comando visao(const QString &cor) const;
    Comando janela(const QString &cor, bool corDada) const;

    const QStringList &m_argumentos;
    const QString &m_programa;
    const Ambiente &m_ambiente;
};

Comando Interpretacao::comando()
{
    // Started from the desktop's menu: nothing to parse.
    if (m_argumentos.size() <= 1)
        return naTela(AbreJanela{});

    Analisador p(false);
    if (!p.parser.parse(opcoesAntesDasPosicionais(m_argumentos))) {
        Recusa doParser = recusa(StatusDeSaida::UsoErrado,
                                 QStringLiteral("%1 Veja %2 --help.").arg(motivoDoParser(p.parser), m_programa));
        doParser.mensagemDoParser = true;
        return doParser;
    }
    if (p.parser.isSet(p.ajuda) || p.parser.isSet(QStringLiteral("help-all")))
        return MostraAjuda{ p.parser.isSet(QStringLiteral("help-all")) };
    if (p.parser.isSet(p.versao))
        return MostraVersao{};

    // The command: one of the options that run without a window, or the
    // window.
    QStringList comandos;
    for (const QString &nome : { OpcaoConverter, OpcaoCapturar, OpcaoPaleta, OpcaoImportar, OpcaoPaletas, OpcaoExtrair,
                                 OpcaoContraste, OpcaoVisao }) {
        if (p.parser.isSet(nome))
            comandos << nome;
    }
    if (comandos.size() == 2)
        return recusa(StatusDeSaida::UsoErrado,
                      QStringLiteral("use --%1 ou --%2, não os dois.").arg(comandos[0], comandos[1]));
    if (comandos.size() > 2)
        return recusa(StatusDeSaida::UsoErrado,
                      QStringLiteral("use só um de --converter, --capturar, --paleta, --importar, --paletas, "
                                     "--extrair, --contraste e --visao."));
    const QString opcao = comandos.value(0); // empty for the window
    const bool exporta = p.parser.isSet(OpcaoExportar);
    if (exporta && opcao != OpcaoPaleta && opcao != OpcaoExtrair)
        return recusa(StatusDeSaida::UsoErrado, QStringLiteral("--exportar só vale com --paleta ou --extrair."));
    if (p.parser.isSet(OpcaoCores) && opcao != OpcaoExtrair)
        return recusa(StatusDeSaida::UsoErrado, QStringLiteral("--cores só vale com --extrair."));

    Conversor::Formato formato;
    if (p.parser.isSet(OpcaoFormato)) {
        if (exporta)
            return recusa(StatusDeSaida::UsoErrado,
                          QStringLiteral("--formato não vale com --exportar: o formato de SAIDA vem da extensão."));
        // The commands that write colours.
        if (opcao != OpcaoConverter && opcao != OpcaoCapturar && opcao != OpcaoPaleta && opcao != OpcaoExtrair)
            return recusa(StatusDeSaida::UsoErrado,
                          QStringLiteral("--formato só vale com --converter, --capturar, --paleta ou --extrair."));
        const QString nome = p.parser.value(OpcaoFormato);
        const std::optional<Conversor::Formato> lido = Conversor::FormatoDoNome(nome);
        if (!lido)
            return recusa(StatusDeSaida::UsoErrado,
                          QStringLiteral("formato \"%1\" desconhecido; use %2.")
                              .arg(Citacao::Mostravel(nome), NomesDeFormato(true)));
        formato = *lido;
    }

    const QStringList posicionais = p.parser.positionalArguments();
    if (opcao == OpcaoImportar)
        return importa(p.parser, posicionais);
    if (opcao == OpcaoPaletas) {
        if (!posicionais.isEmpty())
            return recusa(StatusDeSaida::UsoErrado, QStringLiteral("--paletas lista a biblioteca e não leva COR: "
                                                                   "\"%1\" sobra.")
                                                        .arg(Citacao::Mostravel(posicionais.join(u' '))));
        return ListaPaletas{};
    }
    if (opcao == OpcaoContraste)
        return contraste(posicionais);
    // "255, 128, 0" unquoted arrives as three arguments.
    const QString cor = posicionais.join(u' ');
    // An empty argument is a COR given, and no colour: `mirelto "$cor"` with
    // an empty variable must not open the window on the last colour.
    const bool corDada = !posicionais.isEmpty();
    if (opcao == OpcaoConverter)
        return converte(cor, formato);
    if (opcao == OpcaoPaleta)
        return paleta(p.parser, cor, formato);
    if (opcao == OpcaoExtrair)
        return extrai(p.parser, cor, formato);
    if (opcao == OpcaoCapturar) {
        if (corDada)
            return recusa(StatusDeSaida::UsoErrado,
                          QStringLiteral("--capturar não recebe cor: a cor vem da tela (\"%1\").")
                              .arg(Citacao::Mostravel(cor)));
        return naTela(Captura{ formato });
    }
    if (opcao == OpcaoVisao)
        return corDada ? visao(cor) : recusa(StatusDeSaida::UsoErrado, QStringLiteral("--visao precisa de uma cor."));
    return janela(cor, corDada);
}

Comando Interpretacao::converte(const QString &cor, Conversor::Formato formato) const
{
    if (cor.isEmpty())
        return recusa(StatusDeSaida::UsoErrado,
                      QStringLiteral("--converter precisa de uma cor, ou de - para ler as cores da entrada padrão."));
    if (cor == u"-")
        return Converte{ std::nullopt, formato };
    if (const std::optional<qint32> lida = Notacoes::LeCor(cor, Notacoes::Leitura::Geral))
        return Converte{ *lida, formato };
    return naoEhCor(cor);
}

Comando Interpretacao::paleta(const QCommandLineParser &parser, const QString &posicionais,
                              Conversor::Formato formato) const
{
    ComandoPaleta::Origem origem;
    if (std::optional<Recusa> recusada = origemDaPaleta(OpcaoPaleta, parser.value(OpcaoPaleta), posicionais, origem))
        return *recusada;
    if (!parser.isSet(OpcaoExportar))
        return ListaPaleta{ origem, formato };

    QString destino;
    Paletas::Formato gravado{};
    if (std::optional<Recusa> recusada = destinoDaExportacao(parser, destino, gravado))
        return *recusada;
    return ExportaPaleta{ origem, destino, gravado };
}

std::optional<Recusa> Interpretacao::origemDaPaleta(const QString &opcao, const QString &arquivo,
                                                    const QString &posicionais, ComandoPaleta::Origem &origem) const
{
    origem.arquivo = arquivo;
    if (arquivo.isEmpty())
        return recusa(StatusDeSaida::UsoErrado,
                      QStringLiteral("--%1 precisa do nome de um arquivo, ou de - para ler a paleta da entrada "
                                     "padrão.")
                          .arg(opcao));
    if (!posicionais.isEmpty())
        return recusa(StatusDeSaida::UsoErrado,
                      QStringLiteral("--%1 lê as cores do arquivo e não leva COR: \"%2\" sobra.")
                          .arg(opcao, Citacao::Mostravel(posicionais)));
    if (arquivo == u"-") {
        // The format comes from the bytes, once they are read.
        origem.entradaPadrao = true;
        return std::nullopt;
    }
    const std::optional<Paletas::Formato> lido = Paletas::FormatoDoArquivo(arquivo);
    if (!lido)
        return recusa(StatusDeSaida::UsoErrado, extensaoDesconhecida(arquivo));
    origem.formato = *lido;
    return std::nullopt;
}

std::optional<Recusa> Interpretacao::destinoDaExportacao(const QCommandLineParser &parser, QString &destino,
                                                         Paletas::Formato &formato) const
{
    destino = parser.value(OpcaoExportar);
    if (destino.isEmpty())
        return recusa(StatusDeSaida::UsoErrado, QStringLiteral("--exportar precisa do nome de um arquivo."));
    const std::optional<Paletas::Formato> gravado = Paletas::FormatoDoArquivo(destino);
    if (!gravado)
        return recusa(StatusDeSaida::UsoErrado, extensaoDesconhecida(destino));
    formato = *gravado;
    return std::nullopt;
}

Comando Interpretacao::extrai(const QCommandLineParser &parser, const QString &posicionais,
                              Conversor::Formato formato) const
{
    ComandoExtracao::Pedido pedido;
    pedido.imagem = parser.value(OpcaoExtrair);
    pedido.formato = formato;
    if (pedido.imagem.isEmpty())
        return recusa(StatusDeSaida::UsoErrado, QStringLiteral("--extrair precisa do nome de um arquivo de imagem."));
    if (!posicionais.isEmpty())
        return recusa(StatusDeSaida::UsoErrado,
                      QStringLiteral("--extrair lê as cores da imagem e não leva COR: \"%1\" sobra.")
                          .arg(Citacao::Mostravel(posicionais)));
    if (parser.isSet(OpcaoCores)) {
        const QString n = parser.value(OpcaoCores);
        bool numero = false;
        const int cores = n.trimmed().toInt(&numero);
        if (!numero || cores < Extracao::MinimoDeCores || cores > Extracao::MaximoDeCores)
            return recusa(StatusDeSaida::UsoErrado, QStringLiteral("--cores vai de %1 a %2, e \"%3\" não está aí.")
                                                        .arg(Extracao::MinimoDeCores)
                                                        .arg(Extracao::MaximoDeCores)
                                                        .arg(Citacao::Mostravel(n)));
        pedido.cores = cores;
    }
    if (!parser.isSet(OpcaoExportar))
        return Extrai{ pedido };

    QString destino;
    if (std::optional<Recusa> recusada = destinoDaExportacao(parser, destino, pedido.formatoDoDestino))
        return *recusada;
    pedido.destino = destino;
    return Extrai{ pedido };
}

Comando Interpretacao::importa(const QCommandLineParser &parser, const QStringList &posicionais) const
{
    ComandoPaleta::Origem origem;
    if (std::optional<Recusa> recusada =
            origemDaPaleta(OpcaoImportar, parser.value(OpcaoImportar), posicionais.join(u' '), origem))
        return *recusada;
    return ImportaPaleta{ origem };
}

// COR and FUNDO, exactly two arguments: a colour with blanks must be quoted.
Comando Interpretacao::contraste(const QStringList &cores) const
{
    if (cores.size() != 2)
        return recusa(StatusDeSaida::UsoErrado,
                      QStringLiteral("--contraste precisa de duas cores, COR e FUNDO; uma cor com espaços vai "
                                     "entre aspas."));
    const std::optional<qint32> cor = Notacoes::LeCor(cores[0], Notacoes::Leitura::Geral);
    if (!cor)
        return naoEhCor(cores[0]);
    const std::optional<qint32> fundo = Notacoes::LeCor(cores[1], Notacoes::Leitura::Geral);
    if (!fundo)
        return naoEhCor(cores[1]);
    return Contraste{ *cor, *fundo };
}

Comando Interpretacao::visao(const QString &cor) const
{
    if (const std::optional<qint32> lida = Notacoes::LeCor(cor, Notacoes::Leitura::Geral))
        return Visao{ *lida };
    return naoEhCor(cor);
}

Comando Interpretacao::janela(const QString &cor, bool corDada) const
{
    if (!corDada)
        return naTela(AbreJanela{});
    // A colour that is no colour opens no window, display or not.
    if (const std::optional<qint32> lida = Notacoes::LeCor(cor, Notacoes::Leitura::Geral))
        return naTela(AbreJanela{ *lida });
    return naoEhCor(cor);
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

QString SemJanelaUse(const QString &programa)
{
    return QStringLiteral("Para converter cores sem janela, use %1 --converter COR.").arg(programa);
}

Pedido Interpreta(const QStringList &argumentos, const Ambiente &ambiente)
{
    Pedido pedido;
    pedido.argumentos = argumentos;
    pedido.programa = nomeDoPrograma(argumentos);
    pedido.comando = Interpretacao(pedido.argumentos, pedido.programa, ambiente).comando();
    return pedido;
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
    if (semVolta > 0 && !std::holds_alternative<MostraAjuda>(pedido.comando)
        && !std::holds_alternative<MostraVersao>(pedido.comando))
        pedido.comando = Recusa{ StatusDeSaida::UsoErrado,
                                 pedido.programa
                                     + QStringLiteral(": \"%1\" não é texto em UTF-8, a codificação do sistema; um "
                                                      "nome de arquivo assim não é aceito.")
                                           .arg(Citacao::Mostravel(argumentos[semVolta])) };
    return pedido;
}

} // namespace LinhaDeComando
