#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Runtime {
namespace {

// Texts of Qt's own that its pt-BR file lacks: the file dialog's types,
// whose context was renamed after that file was made.
class MissingQtTexts final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static constexpr struct
        {
            const char *english;
            const char16_t *portuguese;
        } Tipos[] = {
            { "Drive", u"Unidade" }, { "File", u"Arquivo" }, { "Folder", u"Pasta" },
            { "Shortcut", u"Atalho" }, { "Unknown", u"Desconhecido" },
        };
        for (const auto &tipo : Tipos) {
            if (qstrcmp(sourceText, tipo.english) == 0)
                return QString::fromUtf16(tipo.portuguese);
        }
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

void installQtTranslations()
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
}

} // namespace Runtime
