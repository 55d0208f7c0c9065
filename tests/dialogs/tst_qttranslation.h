#pragma once

// Qt's own Brazilian Portuguese texts (qtbase_pt_BR, from the Debian package
// qt6-translations-l10n) installed for as long as the object lives, as the
// program installs them at start-up.

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

class QtTranslation
{
public:
    QtTranslation()
    {
        m_installed = m_translator.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            && QCoreApplication::installTranslator(&m_translator);
    }
    ~QtTranslation()
    {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_translator);
    }
    QtTranslation(const QtTranslation &) = delete;
    QtTranslation &operator=(const QtTranslation &) = delete;

    [[nodiscard]] bool installed() const { return m_installed; }

private:
    QTranslator m_translator;
    bool m_installed = false;
};
