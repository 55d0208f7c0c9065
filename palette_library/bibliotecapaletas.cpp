#include "bibliotecapaletas.h"

#include "filebytes.h"
#include "programa.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

QString mostrado(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho);
}

QString demais(qsizetype cores)
{
    return QStringLiteral("tem %1 cores, e uma paleta guarda até %2").arg(cores).arg(BibliotecaPaletas::MaxCores);
}

// The colours without any name leave no list of names, as a file reads back.
Paletas::Grupo semGrupo(const Paletas::Grupo &cores)
{
    Paletas::Grupo grupo{ QString(), cores.cores, cores.nomes };
    if (std::all_of(grupo.nomes.cbegin(), grupo.nomes.cend(), [](const QString &nome) { return nome.isEmpty(); }))
        grupo.nomes.clear();
    else
        grupo.nomes.resize(grupo.cores.size());
    return grupo;
}

PaletaDaBiblioteca le(const QFileInfo &info)
{
    PaletaDaBiblioteca paleta;
    paleta.arquivo = info.fileName();
    paleta.nome = info.completeBaseName();
    const Runtime::FileBytes bytes = Runtime::ReadFileBytes(info.filePath());
    if (!bytes.bytes) {
        paleta.problema = bytes.error;
        return paleta;
    }
    const Paletas::PaletaLida lida = Paletas::LePaleta(*bytes.bytes, Paletas::Formato::Gpl);
    const auto danificada = [&](const QString &motivo) {
        paleta.problema = QStringLiteral("\"%1\" está danificado: %2.").arg(mostrado(info.filePath()), motivo);
    };
    if (lida.erro) {
        danificada(lida.erro->texto());
    } else if (lida.ignoradas > 0) {
        // Writing it again would lose the entries skipped.
        danificada(lida.problemas.constFirst().texto());
    } else {
        const QList<Paletas::PaletaNomeada> feitas =
            Paletas::PaletasDoArquivo(lida, Paletas::Formato::Gpl, info.fileName());
        if (!lida.nome.isEmpty())
            paleta.nome = lida.nome;
        if (!feitas.isEmpty())
            paleta.cores = feitas.constFirst().cores;
        if (paleta.quantas() > BibliotecaPaletas::MaxCores) {
            danificada(demais(paleta.quantas()));
            paleta.cores = {};
        }
    }
    return paleta;
}

// A file name from a palette's name: its letters, lower case and without
// accents, as a CSS property has them ("Tango Palette" -> "tango-palette").
QString baseDoArquivo(const QString &nome)
{
    return Paletas::PropriedadeCss(nome).left(80);
}

} // namespace

QString BibliotecaPaletas::PastaPadrao()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + Programa::Empresa + u'/'
        + Programa::Titulo + QStringLiteral("/paletas");
}

BibliotecaPaletas::BibliotecaPaletas(QString pasta, QObject *parent) : QObject(parent), m_pasta(std::move(pasta))
{
    recarrega();
}

void BibliotecaPaletas::recarrega()
{
    m_paletas.clear();
    const QDir pasta(m_pasta);
    const QFileInfoList arquivos =
        pasta.entryInfoList({ QStringLiteral("*.gpl"), QStringLiteral("*.GPL") }, QDir::Files | QDir::System,
                            QDir::Name);
    QSet<QString> vistos;
    for (const QFileInfo &info : arquivos) {
        if (vistos.contains(info.fileName()))
            continue;
        vistos.insert(info.fileName());
        m_paletas.append(le(info));
    }
    ordena();
    Q_EMIT mudou();
}

void BibliotecaPaletas::ordena()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(m_paletas.begin(), m_paletas.end(),
                     [&collator](const PaletaDaBiblioteca &a, const PaletaDaBiblioteca &b) {
                         const int ordem = collator.compare(a.nome, b.nome);
                         return ordem != 0 ? ordem < 0 : a.arquivo < b.arquivo;
                     });
}

const PaletaDaBiblioteca *BibliotecaPaletas::paleta(const QString &arquivo) const
{
    for (const PaletaDaBiblioteca &paleta : m_paletas) {
        if (paleta.arquivo == arquivo)
            return &paleta;
    }
    return nullptr;
}

QString BibliotecaPaletas::nomeLivre(const QString &desejado) const
{
    const QString base = desejado.trimmed().isEmpty() ? QStringLiteral("Paleta") : desejado.trimmed();
    const auto usado = [this](const QString &nome) {
        return std::any_of(m_paletas.cbegin(), m_paletas.cend(), [&nome](const PaletaDaBiblioteca &paleta) {
            return paleta.nome.compare(nome, Qt::CaseInsensitive) == 0;
        });
    };
    QString nome = base;
    for (int n = 2; usado(nome); ++n)
        nome = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return nome;
}

QString BibliotecaPaletas::arquivoLivre(const QString &nome) const
{
    const QString base = baseDoArquivo(nome);
    const QDir pasta(m_pasta);
    const auto usado = [&](const QString &arquivo) {
        // A file of any kind under that name is left alone, listed or not.
        return paleta(arquivo) != nullptr || QFileInfo::exists(pasta.filePath(arquivo))
            || QFileInfo(pasta.filePath(arquivo)).isSymLink();
    };
    QString arquivo = base + QStringLiteral(".gpl");
    for (int n = 2; usado(arquivo); ++n)
        arquivo = QStringLiteral("%1-%2.gpl").arg(base).arg(n);
    return arquivo;
}

std::optional<QString> BibliotecaPaletas::grava(const PaletaDaBiblioteca &paleta)
{
    if (!QDir().mkpath(m_pasta))
        return QStringLiteral("Não foi possível criar a pasta das paletas, \"%1\".").arg(mostrado(m_pasta));
    const QByteArray bytes = Paletas::EscrevePaleta({ paleta.cores }, Paletas::Formato::Gpl, paleta.nome);
    return Runtime::SaveFileBytes(QDir(m_pasta).filePath(paleta.arquivo), bytes);
}

BibliotecaPaletas::Resultado BibliotecaPaletas::adiciona(const QString &nome, const Paletas::Grupo &cores)
{
    if (cores.cores.size() > MaxCores)
        return { {}, QStringLiteral("A paleta \"%1\" %2.").arg(nome, demais(cores.cores.size())) };
    PaletaDaBiblioteca paleta;
    paleta.nome = nomeLivre(nome);
    paleta.arquivo = arquivoLivre(paleta.nome);
    paleta.cores = semGrupo(cores);
    if (std::optional<QString> falha = grava(paleta))
        return { {}, *falha };
    m_paletas.append(paleta);
    ordena();
    Q_EMIT mudou();
    return { paleta.arquivo, {} };
}

std::optional<QString> BibliotecaPaletas::altera(const QString &arquivo, const QString &nome,
                                                 const Paletas::Grupo &cores)
{
    const auto onde = std::find_if(m_paletas.begin(), m_paletas.end(),
                                   [&arquivo](const PaletaDaBiblioteca &paleta) { return paleta.arquivo == arquivo; });
    if (onde == m_paletas.end())
        return QStringLiteral("A paleta \"%1\" não está mais na biblioteca.").arg(arquivo);
    if (onde->danificada())
        return onde->problema + QStringLiteral(" O Mirelto não o altera.");
    if (cores.cores.size() > MaxCores)
        return QStringLiteral("A paleta \"%1\" %2.").arg(onde->nome, demais(cores.cores.size()));
    PaletaDaBiblioteca nova = *onde;
    nova.nome = nome.trimmed().isEmpty() ? onde->nome : nome.trimmed();
    nova.cores = semGrupo(cores);
    if (std::optional<QString> falha = grava(nova))
        return falha;
    *onde = std::move(nova);
    ordena();
    Q_EMIT mudou();
    return std::nullopt;
}

std::optional<QString> BibliotecaPaletas::remove(const QString &arquivo)
{
    const auto onde = std::find_if(m_paletas.begin(), m_paletas.end(),
                                   [&arquivo](const PaletaDaBiblioteca &paleta) { return paleta.arquivo == arquivo; });
    if (onde == m_paletas.end())
        return std::nullopt;
    QFile arquivoDaPaleta(QDir(m_pasta).filePath(arquivo));
    if (arquivoDaPaleta.exists() && !arquivoDaPaleta.remove())
        return QStringLiteral("Não foi possível excluir \"%1\": %2.")
            .arg(mostrado(arquivoDaPaleta.fileName()), arquivoDaPaleta.errorString());
    m_paletas.erase(onde);
    Q_EMIT mudou();
    return std::nullopt;
}

BibliotecaPaletas::Resultado BibliotecaPaletas::restaura(const PaletaDaBiblioteca &removida)
{
    // A damaged file was never read whole, so there is nothing of it to write.
    if (removida.danificada())
        return { {}, QStringLiteral("Uma paleta danificada não volta: o Mirelto não guardou o arquivo.") };
    PaletaDaBiblioteca paleta = removida;
    if (this->paleta(paleta.arquivo) || QFileInfo::exists(QDir(m_pasta).filePath(paleta.arquivo)))
        paleta.arquivo = arquivoLivre(paleta.nome);
    if (std::optional<QString> falha = grava(paleta))
        return { {}, *falha };
    m_paletas.append(paleta);
    ordena();
    Q_EMIT mudou();
    return { paleta.arquivo, {} };
}

BibliotecaPaletas::Importados BibliotecaPaletas::importa(QByteArrayView bytes, Paletas::Formato formato,
                                                        const QString &nomeDoArquivo)
{
    Importados importados;
    importados.lida = Paletas::LePaleta(bytes, formato);
    const Paletas::PaletaLida &lida = importados.lida;
    const QString arquivo = mostrado(nomeDoArquivo);
    if (lida.erro) {
        importados.erro =
            QStringLiteral("Não foi possível importar \"%1\": %2.").arg(arquivo, lida.erro->texto());
        return importados;
    }
    const QList<Paletas::PaletaNomeada> feitas = Paletas::PaletasDoArquivo(lida, formato, nomeDoArquivo);
    if (feitas.isEmpty()) {
        importados.erro = QStringLiteral("Nenhuma cor foi importada de \"%1\": o arquivo não tem cores.").arg(arquivo);
        return importados;
    }
    // Every refusal before the first palette is written.
    for (const Paletas::PaletaNomeada &feita : feitas) {
        if (feita.cores.cores.size() > MaxCores) {
            importados.erro = QStringLiteral("Não foi possível importar \"%1\": a paleta \"%2\" %3.")
                                  .arg(arquivo, feita.nome, demais(feita.cores.cores.size()));
            return importados;
        }
    }
    for (const Paletas::PaletaNomeada &feita : feitas) {
        const Resultado resultado = adiciona(feita.nome, feita.cores);
        if (!resultado.erro.isEmpty()) {
            importados.erro = resultado.erro;
            importados.naoGravou = true;
            return importados;
        }
        importados.arquivos << resultado.arquivo;
    }
    return importados;
}
