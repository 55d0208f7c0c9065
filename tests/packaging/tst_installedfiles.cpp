// The program as `cmake --install --component mirelto` lays it out in a
// scratch prefix: exactly the expected files, icons of the sizes their folders
// state, and a menu entry and metainfo that name each other, the installed
// program and this version. The desktop's own validators run on the same
// files as tests of their own (tests/packaging/CMakeLists.txt).

#include "installedfiles.h"
#include "mirelto_version.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

class tst_InstalledFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void exactlyTheExpectedFiles();
    void pngIconIsItsSize_data();
    void pngIconIsItsSize();
    void scalableIconIsSquare();
    void filesNameEachOther_data();
    void filesNameEachOther();

private:
    QString path(const QString &relative) const { return m_prefix.filePath(relative); }

    QDir m_prefix{ QStringLiteral(MIRELTO_INSTALL_PREFIX) };
    // "desktop:KEY" for the keys of [Desktop Entry]; "metainfo:a/b" for the
    // first text of an element, "metainfo:a/b@LANG" for a translation and
    // "metainfo:a/b#ATTRIBUTE" for an attribute of its first occurrence.
    QHash<QString, QString> m_facts;
};

void tst_InstalledFiles::initTestCase()
{
    QVERIFY2(m_prefix.exists(), qPrintable(m_prefix.path() + " is missing: run the test packaging_install first"));

    QFile desktop(path(InstalledFiles::DesktopEntry));
    QVERIFY2(desktop.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(desktop.fileName()));
    QString group;
    while (!desktop.atEnd()) {
        const QString line = QString::fromUtf8(desktop.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            group = line;
        else if (group == QLatin1String("[Desktop Entry]") && line.contains(QLatin1Char('=')))
            m_facts.insert(QStringLiteral("desktop:") + line.section(QLatin1Char('='), 0, 0),
                           line.section(QLatin1Char('='), 1));
    }

    QFile metainfo(path(InstalledFiles::Metainfo));
    QVERIFY2(metainfo.open(QIODevice::ReadOnly), qPrintable(metainfo.fileName()));
    QXmlStreamReader xml(&metainfo);
    QStringList elements;
    // The key each open element's text goes to, or nothing when an earlier
    // element of the same key took it.
    QStringList textKeys;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            elements.append(xml.name().toString());
            const QString key = QStringLiteral("metainfo:") + elements.join(QLatin1Char('/'));
            const QXmlStreamAttributes attributes = xml.attributes();
            for (const QXmlStreamAttribute &attribute : attributes) {
                const QString attributeKey = key + QLatin1Char('#') + attribute.qualifiedName().toString();
                if (attribute.qualifiedName() != QLatin1String("xml:lang") && !m_facts.contains(attributeKey))
                    m_facts.insert(attributeKey, attribute.value().toString());
            }
            const QString lang = attributes.value(QStringLiteral("xml:lang")).toString();
            const QString textKey = lang.isEmpty() ? key : key + QLatin1Char('@') + lang;
            const bool first = !m_facts.contains(textKey);
            if (first)
                m_facts.insert(textKey, QString());
            textKeys.append(first ? textKey : QString());
        } else if (xml.isCharacters() && !textKeys.isEmpty() && !textKeys.last().isEmpty()) {
            m_facts[textKeys.last()] += xml.text().trimmed();
        } else if (xml.isEndElement()) {
            elements.removeLast();
            textKeys.removeLast();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(metainfo.fileName() + ": " + xml.errorString()));
}

void tst_InstalledFiles::exactlyTheExpectedFiles()
{
    QStringList found;
    QDirIterator it(m_prefix.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(m_prefix.relativeFilePath(it.next()));
    found.sort();

    const QStringList expected = InstalledFiles::all();
    QStringList missing, unexpected;
    for (const QString &file : expected)
        if (!found.contains(file))
            missing.append(file);
    for (const QString &file : found)
        if (!expected.contains(file))
            unexpected.append(file);
    QVERIFY2(missing.isEmpty() && unexpected.isEmpty(),
             qPrintable(QStringLiteral("missing: %1; unexpected: %2")
                            .arg(missing.join(QLatin1String(", ")), unexpected.join(QLatin1String(", ")))));
    QVERIFY(QFileInfo(path(InstalledFiles::Program)).isExecutable());
}

void tst_InstalledFiles::pngIconIsItsSize_data()
{
    QTest::addColumn<int>("size");
    for (int size : InstalledFiles::IconSizes)
        QTest::addRow("%dx%d", size, size) << size;
}

void tst_InstalledFiles::pngIconIsItsSize()
{
    QFETCH(int, size);

    QImageReader reader(path(InstalledFiles::pngIcon(size)));
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(reader.size(), QSize(size, size));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.fileName() + ": " + reader.errorString()));
    // Round discs on a transparent square: a renderer that fills the
    // background shows a box in every menu.
    QVERIFY(image.hasAlphaChannel());
    const int last = size - 1;
    for (const QPoint corner : { QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last) })
        QVERIFY2(qAlpha(image.pixel(corner)) == 0, qPrintable(QStringLiteral("corner %1,%2 is not transparent")
                                                                  .arg(corner.x()).arg(corner.y())));
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
}

void tst_InstalledFiles::scalableIconIsSquare()
{
    QFile file(path(InstalledFiles::ScalableIcon));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QLatin1String("svg"));
    QCOMPARE(xml.namespaceUri(), QLatin1String("http://www.w3.org/2000/svg"));
    const QStringList viewBox = xml.attributes().value(QStringLiteral("viewBox")).toString().split(QLatin1Char(' '));
    QCOMPARE(viewBox.size(), 4);
    QVERIFY2(viewBox[2].toDouble() > 0 && viewBox[2] == viewBox[3], qPrintable(viewBox.join(QLatin1Char(' '))));
}

void tst_InstalledFiles::filesNameEachOther_data()
{
    QTest::addColumn<QString>("fact");
    QTest::addColumn<QString>("pattern");

    const auto exactly = [](const QString &text) {
        return QStringLiteral("^%1$").arg(QRegularExpression::escape(text));
    };
    const QString id = QStringLiteral(MIRELTO_APP_ID);
    const QString program = QFileInfo(InstalledFiles::Program).fileName();

    QTest::newRow("menu entry: its icon is the desktop id") << "desktop:Icon" << exactly(id);
    QTest::newRow("menu entry: runs the installed program") << "desktop:Exec" << exactly(program);
    QTest::newRow("metainfo: its id is the desktop id") << "metainfo:component/id" << exactly(id);
    QTest::newRow("metainfo: launches the menu entry")
        << "metainfo:component/launchable" << exactly(id + QStringLiteral(".desktop"));
    QTest::newRow("metainfo: provides the installed program")
        << "metainfo:component/provides/binary" << exactly(program);
    QTest::newRow("metainfo: newest release is this version")
        << "metainfo:component/releases/release#version" << exactly(QStringLiteral(MIRELTO_VERSION));
    QTest::newRow("metainfo: name in Brazilian Portuguese") << "metainfo:component/name@pt_BR" << ".";
    QTest::newRow("metainfo: summary in Brazilian Portuguese") << "metainfo:component/summary@pt_BR" << ".";
    QTest::newRow("metainfo: description in Brazilian Portuguese")
        << "metainfo:component/description/p@pt_BR" << ".";
    QTest::newRow("metainfo: caption in Brazilian Portuguese")
        << "metainfo:component/screenshots/screenshot/caption@pt_BR" << ".";
    QTest::newRow("metainfo: screenshot over https")
        << "metainfo:component/screenshots/screenshot/image" << "^https://[^/]+/.+\\.png$";
    QTest::newRow("metainfo: content rating") << "metainfo:component/content_rating#type" << "^oars-1\\.[01]$";
}

void tst_InstalledFiles::filesNameEachOther()
{
    QFETCH(QString, fact);
    QFETCH(QString, pattern);

    QVERIFY2(m_facts.contains(fact), qPrintable("not found: " + fact));
    const QString value = m_facts.value(fact);
    QVERIFY2(QRegularExpression(pattern).match(value).hasMatch(),
             qPrintable(QStringLiteral("%1 is \"%2\", expected to match %3").arg(fact, value, pattern)));
}

QTEST_GUILESS_MAIN(tst_InstalledFiles)
#include "tst_installedfiles.moc"
