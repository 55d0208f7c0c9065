#pragma once

// The command line's options and their help words: one table that both the
// reading of the arguments and the help are made from.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringView>

namespace LinhaDeComando {

inline const QString OpcaoConverter = QStringLiteral("converter");
inline const QString OpcaoCapturar = QStringLiteral("capturar");
inline const QString OpcaoFormato = QStringLiteral("formato");
inline const QString OpcaoPaleta = QStringLiteral("paleta");
inline const QString OpcaoExportar = QStringLiteral("exportar");
inline const QString OpcaoImportar = QStringLiteral("importar");
inline const QString OpcaoPaletas = QStringLiteral("paletas");
inline const QString OpcaoContraste = QStringLiteral("contraste");
inline const QString OpcaoVisao = QStringLiteral("visao");
inline const QString OpcaoExtrair = QStringLiteral("extrair");
inline const QString OpcaoCores = QStringLiteral("cores");

// The parser with every option of the program's and those that Qt takes
// from a window run's command line (-platform, -display...), which show
// only in --help-all. Its texts go through Qt's translation: build it after
// the translator is installed for them to be in Portuguese.
struct Analisador
{
    QCommandLineParser parser;
    QCommandLineOption ajuda;
    QCommandLineOption versao;

    explicit Analisador(bool opcoesDoQtVisiveis);
};

// Whether the option of that name (without its dashes) takes a value.
[[nodiscard]] bool OpcaoComValor(QStringView nome);

// The names --formato takes, for the help and messages: "decimal, hex,
// ... ou delphi", the notations; with the others, "..., delphi, nome ou
// todos".
[[nodiscard]] QString NomesDeFormato(bool todosOsNomes);

} // namespace LinhaDeComando
