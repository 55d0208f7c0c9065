#include "ajuda.h"

#include "conversor.h"
#include "filebytes.h"
#include "opcoes.h"
#include "statusdesaida.h"

namespace LinhaDeComando {
namespace {

// What each exit status means: the first line after the number, the others
// under the first.
struct SentidoDoStatus
{
    int status;
    const char *sentido;
};

constexpr SentidoDoStatus SentidosDosStatus[] = {
    { StatusDeSaida::Ok, "tudo certo" },
    { StatusDeSaida::Falha,
      "sem tela para a janela ou para --capturar, uma plataforma que não lê a\n"
      "tela (offscreen, minimal) ou outro programa usando o mouse ou o teclado\n"
      "durante --capturar, ou falha ao ler a entrada ou escrever a saída, também\n"
      "fechada ou cheia, a desta ajuda e a da versão, ou ao gravar SAIDA ou a\n"
      "biblioteca de paletas" },
    { StatusDeSaida::Recusa,
      "opção desconhecida, mais de um comando, COR ou FUNDO que não é cor, NOME\n"
      "de formato inválido ou cor sem forma na notação NOME; com -, alguma linha\n"
      "recusada; com --paleta ou --importar, um ARQUIVO (ou entrada padrão) que\n"
      "não se pôde ler, sem cores ou com alguma entrada recusada, ou uma extensão\n"
      "desconhecida; com --paletas, um arquivo danificado na biblioteca; com\n"
      "--extrair, uma IMAGEM que não se pôde ler ou toda transparente, ou um N\n"
      "fora de 2 a 32" },
    { StatusDeSaida::Cancelada,
      "--capturar cancelado (Esc, botão direito, SIGTERM, SIGHUP ou SIGINT, se\n"
      "não vinham ignorados): nada é escrito" },
};

QString estadosDeSaida()
{
    QString texto = QStringLiteral("Estado de saída:\n");
    for (const auto &[status, sentido] : SentidosDosStatus) {
        const QString numero = QStringLiteral("  %1  ").arg(status);
        texto += numero + QString::fromUtf8(sentido).replace(u'\n', u'\n' + QString(numero.size(), u' ')) + u'\n';
    }
    return texto;
}

} // namespace

QString TextoDeAjuda(const QString &programa, bool completa)
{
    const Analisador p(completa);
    const QString notas = QStringLiteral(
        "\n"
        "Entrada padrão (--converter -):\n"
        "  Uma cor por linha. Linhas vazias ou só com espaços são puladas; o fim de\n"
        "  linha pode ser LF ou CRLF, e a última linha não precisa dele. Uma linha que\n"
        "  não é cor, ou que passa de %1 MiB (%2 bytes), não escreve nada na\n"
        "  saída: a saída de erros diz o número dela, e as outras linhas são\n"
        "  convertidas.\n"
        "\n"
        "Conta-gotas (--capturar, e \"Capturar cor da tela\" na janela):\n"
        "  Uma lupa ao lado do ponteiro mostra os pixels ampliados. As setas movem o\n"
        "  ponteiro 1 pixel (com Shift, 10); a roda, + e - mudam o zoom; 1, 3 e 5\n"
        "  capturam um pixel ou a média de 3 x 3 ou 5 x 5. Numa sessão Wayland, o\n"
        "  portal da área de trabalho tira uma imagem da tela, que fica congelada sob\n"
        "  a lupa (as setas movem a lupa, não o ponteiro); sem a imagem, quem captura\n"
        "  é o seletor de cores do portal.\n"
        "\n"
        "Paletas (--paleta):\n"
        "  .gpl  paleta do GIMP, que o GIMP, o Inkscape e o Krita leem (com\n"
        "        Channels: RGBA, a quarta coluna é a transparência)\n"
        "  .ase  Adobe Swatch Exchange, com cores RGB, Gray, CMYK e LAB\n"
        "  .css  propriedades personalizadas do CSS (--cor-1: #FF8000;)\n"
        "  .txt  uma cor por linha\n"
        "  Com - em vez de ARQUIVO, a paleta vem da entrada padrão, até %3 MiB, e o\n"
        "  conteúdo diz o formato: .ase se começa por ASEF, .gpl se a primeira linha\n"
        "  é GIMP Palette, .css se tem propriedades personalizadas (--nome: valor),\n"
        "  blocos ou comentários, e .txt nos outros casos.\n"
        "  No .txt, a cor pode vir em qualquer notação de COR, mas seis dígitos sem #\n"
        "  são hexadecimais. No .css, só é cor o valor que o CSS lê como cor: # e o\n"
        "  que o segue, um nome de cor, ou rgb(), rgba(), hsl(), hsla(), hwb(),\n"
        "  lab(), lch(), oklab(), oklch() e color(); números, medidas, var() e os\n"
        "  outros valores são pulados sem aviso. A transparência é descartada e\n"
        "  contada. Uma entrada que não é cor vai para a saída de erros com a linha\n"
        "  dela (no .ase, o byte em que começa), e as demais são lidas. Com\n"
        "  --exportar, as cores são gravadas num arquivo temporário que depois toma\n"
        "  o lugar de SAIDA: uma falha deixa SAIDA como estava. Só se lê e se grava\n"
        "  um arquivo comum (ou aquele a que um link leva): um pipe, um dispositivo\n"
        "  ou um socket é recusado sem ser aberto. Os nomes das cores e da paleta\n"
        "  vão junto: no .css, como propriedades (--laranja-ceu), e no .txt depois\n"
        "  do hexadecimal (#FF8000 Laranja).\n"
        "\n"
        "Biblioteca de paletas (--importar, --paletas e a janela \"Paletas\"):\n"
        "  Um arquivo .gpl por paleta em $XDG_DATA_HOME/Cromalux/Mirelto/paletas/\n"
        "  (por padrão, ~/.local/share/Cromalux/Mirelto/paletas/), até 100.000 cores\n"
        "  cada. Um arquivo danificado é listado e nunca gravado.\n"
        "\n"
        "Cores de uma imagem (--extrair):\n"
        "  k-means em OKLab sobre até 100.000 pixels tomados por igual na imagem,\n"
        "  sempre dos mesmos centros iniciais: a mesma imagem dá as mesmas cores.\n"
        "  Cada cor é a de um pixel da imagem; uma imagem de N cores chapadas, ou\n"
        "  menos, dá exatamente essas cores. O formato vem do conteúdo; o WebP pede\n"
        "  o plugin de formatos de imagem do Qt (qt6-image-formats-plugins).\n");
    const QString notacoesEExemplos = QStringLiteral(
        "\n"
        "Notações além das seis:\n"
        "  hsl, hsv e hwb (hsl(30, 100%, 50%), hsv(30, 100%, 100%), hwb(30 0% 0%)),\n"
        "  oklch (oklch(73.2% 0.186 53)), lab (lab(67.94 45.5 75)), lch\n"
        "  (lch(67.8 87.6 58.7)), oklab (oklab(73.2% 0.112 0.1483)), p3\n"
        "  (color(display-p3 0.936 0.53 0.199)), win32 (RGB(255, 128, 0)), dotnet\n"
        "  (Color.FromArgb(255, 128, 0)) e delphi ($000080FF) só têm forma para as\n"
        "  cores de 0 a 16777215; delphi também para as do sistema ($FF00000F).\n"
        "  nome não é notação: é o nome CSS mais próximo da cor (darkorange, pela\n"
        "  distância em OKLab), também só para as cores de 0 a 16777215; em todos,\n"
        "  é a última linha (nome: darkorange).\n"
        "\n"
        "Exemplos:\n"
        "  %1 '#FF8000'                           abre a janela nessa cor\n"
        "  %1 --converter orange                  as seis notações de orange\n"
        "  %1 --converter --formato todos orange  as dezessete e o nome\n"
        "  %1 --converter --formato vb 33023      &H000080FF&\n"
        "  %1 --converter --formato hsl 33023     hsl(30.1, 100%, 50%)\n"
        "  %1 --converter --formato nome 33023    darkorange\n"
        "  %1 --converter -2147483633             uma cor do sistema\n"
        "  %1 --capturar --formato hex            o #RRGGBB de um ponto da tela\n"
        "  cut -d';' -f2 paleta.csv | %1 --converter --formato hex -\n"
        "  %1 --paleta marca.ase --formato css\n"
        "  %1 --paleta marca.ase --exportar marca.gpl\n"
        "  unzip -p tema.zip cores.gpl | %1 --paleta - --exportar cores.ase\n"
        "  %1 --extrair foto.jpg --cores 5 --formato nome\n"
        "  %1 --extrair foto.jpg --exportar foto.gpl\n"
        "  %1 --importar Tango-Palette.gpl        Tango Palette: 29 cores\n"
        "  %1 --paletas                           as paletas da biblioteca\n"
        "  %1 --contraste '#767676' white         contraste, veredictos e Lc do APCA\n"
        "  %1 --visao orange                      orange com cada deficiência\n");
    return p.parser.helpText()
        + notas.arg(Conversor::MaxLinha >> 20).arg(Conversor::MaxLinha).arg(Runtime::MaxFileBytes >> 20)
        + u'\n' + estadosDeSaida() + notacoesEExemplos.arg(programa);
}

} // namespace LinhaDeComando
