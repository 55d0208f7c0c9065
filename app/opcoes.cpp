#include "opcoes.h"

#include "conversor.h"
#include "extracao.h"
#include "notacoes.h"

#include <QStringList>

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

} // namespace

QString NomesDeFormato(bool todosOsNomes)
{
    QStringList nomes;
    for (Notacoes::Notacao notacao : Notacoes::TodasAsNotacoes)
        nomes << Notacoes::NomeDaNotacao(notacao).toString();
    if (todosOsNomes)
        nomes << Conversor::NomeDoNome.toString() << Conversor::NomeDeTodas.toString();
    const QString ultimo = nomes.takeLast();
    return nomes.join(QStringLiteral(", ")) + QStringLiteral(" ou ") + ultimo;
}

Analisador::Analisador(bool opcoesDoQtVisiveis)
    : ajuda(parser.addHelpOption()), versao(parser.addVersionOption())
{
    // "-platform" is one option, not -p -l -a...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Mostra uma cor numa janela, em decimal, hexadecimal e RGB; com --converter,\n"
        "escreve as notações da cor na saída padrão, sem janela; com --capturar, as\n"
        "de uma cor da tela; com --paleta, lê as cores de um arquivo de paleta; com\n"
        "--importar e --paletas, guarda paletas na biblioteca e as lista; com\n"
        "--extrair, as cores principais de uma imagem; com --contraste e --visao, o\n"
        "contraste entre duas cores e como a cor é vista com daltonismo."));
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
                                      "AAA, elementos gráficos; depois o contraste de luminosidade do APCA, "
                                      "Lc, de COR como texto sobre FUNDO, negativo para texto claro sobre "
                                      "fundo escuro; e, se o texto normal não passa em AA, a cor mais próxima "
                                      "que passa. Uma cor com espaços vai entre aspas.") });
    parser.addOption({ OpcaoVisao,
                       QStringLiteral("Escreve COR como é vista com protanopia, deuteranopia, tritanopia e "
                                      "acromatopsia, em #RRGGBB.") });
    parser.addOption({ OpcaoFormato,
                       QStringLiteral("Com --converter, --capturar, --paleta ou --extrair, escreve só a notação NOME: "
                                      "%1. Com nome, escreve o nome CSS mais próximo da cor. Com todos, "
                                      "escreve todas, uma por linha, menos as que não têm forma para a cor, "
                                      "e por fim o nome.")
                           .arg(NomesDeFormato(false)),
                       QStringLiteral("NOME") });
    parser.addOption({ OpcaoPaleta,
                       QStringLiteral("Lê as cores do arquivo de paleta ARQUIVO, sem abrir janela, e as escreve uma "
                                      "por linha, na ordem do arquivo, em hexadecimal ou na notação de --formato. "
                                      "A extensão diz o formato: .gpl, .ase, .css ou .txt. Com ARQUIVO igual a -, "
                                      "lê a paleta da entrada padrão, e o conteúdo diz o formato."),
                       QStringLiteral("ARQUIVO") });
    parser.addOption({ OpcaoExtrair,
                       QStringLiteral("Extrai as cores principais da imagem IMAGEM (PNG, JPEG, GIF, BMP, e WebP onde "
                                      "o plugin dele está instalado), sem abrir janela, e as escreve uma por linha, "
                                      "da que cobre mais da imagem à que cobre menos, em hexadecimal ou na notação "
                                      "de --formato. Os pixels transparentes ficam de fora."),
                       QStringLiteral("IMAGEM") });
    parser.addOption({ OpcaoCores,
                       QStringLiteral("Com --extrair, quantas cores extrair, de %1 a %2 (%3 se não for dada).")
                           .arg(Extracao::MinimoDeCores)
                           .arg(Extracao::MaximoDeCores)
                           .arg(Extracao::CoresPadrao),
                       QStringLiteral("N") });
    parser.addOption({ OpcaoExportar,
                       QStringLiteral("Com --paleta ou --extrair, grava as cores em SAIDA, no formato da extensão "
                                      "dela, em vez de escrevê-las, com os nomes das cores e da paleta onde o "
                                      "formato os guarda."),
                       QStringLiteral("SAIDA") });
    parser.addOption({ OpcaoImportar,
                       QStringLiteral("Adiciona o arquivo de paleta ARQUIVO à biblioteca de paletas, com todas as "
                                      "cores e os nomes delas, e escreve cada paleta feita com quantas cores tem, "
                                      "como \"Tango Palette: 29 cores\". Um .ase faz uma paleta de cada grupo. "
                                      "Um nome que já está na biblioteca ganha \"(2)\". Com ARQUIVO igual a -, lê "
                                      "a paleta da entrada padrão."),
                       QStringLiteral("ARQUIVO") });
    parser.addOption({ OpcaoPaletas,
                       QStringLiteral("Lista as paletas da biblioteca, uma por linha, com quantas cores tem cada "
                                      "uma; um arquivo danificado aparece como \"danificada\".") });
    parser.addPositionalArgument(
        QStringLiteral("COR"),
        QStringLiteral("A cor em qualquer notação: 33023, -2147483633, #FF8000, #F80, ff8000, "
                       "\"rgb(255, 128, 0)\", \"255, 128, 0\", \"&H000080FF&\", 0x000080FF, "
                       "\"hsl(30, 100%, 50%)\", \"hsv(30, 100%, 100%)\", \"hwb(30 0% 0%)\", "
                       "\"oklch(73.2% 0.186 53)\", \"RGB(255, 128, 0)\", \"Color.FromArgb(255, 128, 0)\", "
                       "'$000080FF' ou um nome CSS como orange. Também as funções de cor do CSS Color 4, como "
                       "\"rgb(255 128 0 / 1)\", \"lab(67% 43 74)\" e \"color(display-p3 1 0.5 0)\", com none e "
                       "calc(); uma cor com transparência é recusada. Sem COR, a janela abre na última cor."),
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

bool OpcaoComValor(QStringView nome)
{
    if (nome == OpcaoFormato || nome == OpcaoPaleta || nome == OpcaoExportar || nome == OpcaoImportar
        || nome == OpcaoExtrair || nome == OpcaoCores)
        return true;
    for (const OpcaoDoQt &qt : OpcoesDoQt) {
        if (qt.valor && nome == QLatin1StringView(qt.nome))
            return true;
    }
    return false;
}

} // namespace LinhaDeComando
