// The Debian packages that CPack makes from this build tree, read back with
// dpkg-deb: one package for each install component that has files, their
// control fields, and the program package's files with their owners and
// modes.

#include "installedfiles.h"
#include "mirelto_version.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// Outcome of one external command. The status stays -1 unless the process ended by itself, so
// testing for 0 also covers a program that is missing, crashed or timed out; err then holds the
// reason.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments, int timeoutMs = 30000)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    // waitForFinished gives false both when the program could not start and when time ran out. The
    // kill and second wait are for the latter, so that no running child is left when the QProcess
    // goes out of scope.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        result.err = program + QStringLiteral(": ") + process.errorString();
        return result;
    }
    result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The package that CPack makes of an install component.
QString packageOf(const QString &component)
{
    // The main component keeps its bare name and the others get a prefix: "dev" becomes
    // "mirelto-dev".
    return component == QLatin1String("mirelto") ? component : QStringLiteral("mirelto-") + component;
}

} // namespace

// Builds the packages once in initTestCase and then only reads them. QtTest runs that function
// first, ahead of the data functions too, and skips the rest if it fails, so the others can rely
// on m_arch and on the packages being there.
class tst_DebPackage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void onePackagePerComponent();
    void controlField_data();
    void controlField();
    void programPackageHoldsTheInstalledFiles();

private:
    QString debFile(const QString &package) const
    {
        // Follows Debian's name_version_architecture.deb pattern. It gives a usable path only
        // after initTestCase has filled m_arch.
        return m_dir.filePath(QStringLiteral("%1_%2_%3.deb").arg(package, QStringLiteral(MIRELTO_VERSION), m_arch));
    }

    QDir m_dir{ QStringLiteral(MIRELTO_PACKAGE_DIR) };
    QStringList m_components = QStringLiteral(MIRELTO_PACKAGE_COMPONENTS).split(QLatin1Char(','));
    QString m_arch;
};

void tst_DebPackage::initTestCase()
{
    const Run arch = run(QStringLiteral("dpkg"), { QStringLiteral("--print-architecture") });
    QVERIFY2(arch.status == 0, qPrintable(arch.err));
    // dpkg ends its answer with a newline, which would spoil both the file names and the
    // Architecture pattern built from it.
    m_arch = arch.out.trimmed();

    // Packages left from an earlier run would break the exact list in onePackagePerComponent. This
    // deletes everything in MIRELTO_PACKAGE_DIR, so that must be a directory for this test alone.
    QVERIFY(m_dir.removeRecursively());
    QVERIFY(m_dir.mkpath(QStringLiteral(".")));
    const Run cpack = run(QStringLiteral(MIRELTO_CPACK), { QStringLiteral("--config"), QStringLiteral(MIRELTO_CPACK_CONFIG),
                                                           QStringLiteral("-G"), QStringLiteral("DEB"),
                                                           QStringLiteral("-B"), m_dir.path() },
                          240000);
    QVERIFY2(cpack.status == 0, qPrintable(cpack.out + cpack.err));
    // Without dpkg-shlibdeps CPack goes on and leaves the libraries out of
    // Depends, which the Depends rows catch; a warning of its own is a fault.
    QVERIFY2(!cpack.err.contains(QLatin1String("Warning"), Qt::CaseInsensitive), qPrintable(cpack.err));
}

void tst_DebPackage::onePackagePerComponent()
{
    QStringList expected;
    // Expected names come from the component list, so the comparison catches a missing package as
    // well as an extra one. Both sides are bare file names in sorted order.
    for (const QString &component : std::as_const(m_components))
        expected.append(QFileInfo(debFile(packageOf(component))).fileName());
    expected.sort();
    QCOMPARE(m_dir.entryList({ QStringLiteral("*.deb") }, QDir::Files, QDir::Name), expected);
}

void tst_DebPackage::controlField_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pattern");

    // Escaped because a bare dot in the version would match any character.
    const QString version = QStringLiteral("^%1$").arg(QRegularExpression::escape(QStringLiteral(MIRELTO_VERSION)));
    // A Depends entry by name, with or without a version.
    const auto depends = [](const char *name) {
        // The name must begin the field or follow a comma, and must end at a comma or the field's
        // end, with an optional bracketed version between. Thus "libstdc++6" is not found inside a
        // longer package name, and escaping keeps its plus signs literal.
        return QStringLiteral("(^|, )%1( \\([^)]*\\))?(,|$)").arg(QRegularExpression::escape(QLatin1String(name)));
    };

    QTest::newRow("program: name") << "mirelto" << "Package" << "^mirelto$";
    QTest::newRow("program: version") << "mirelto" << "Version" << version;
    QTest::newRow("program: this machine's architecture") << "mirelto" << "Architecture" << "^" + m_arch + "$";
    QTest::newRow("program: section") << "mirelto" << "Section" << "^graphics$";
    QTest::newRow("program: maintainer with an address") << "mirelto" << "Maintainer" << "^[^<]+ <[^@ ]+@[^@ ]+>$";
    QTest::newRow("program: homepage") << "mirelto" << "Homepage" << "^https://";
    QTest::newRow("program: summary in English") << "mirelto" << "Description" << "^Colour converter: ";
    // A version from the binary's symbols shows that dpkg-shlibdeps ran.
    QTest::newRow("program: Qt Widgets, as the binary needs it")
        << "mirelto" << "Depends" << "(^|, )libqt6widgets6 \\(>= 6\\.[0-9.]+\\)(,|$)";
    QTest::newRow("program: Qt's Brazilian Portuguese texts") << "mirelto" << "Depends" << depends("qt6-translations-l10n");
    QTest::newRow("program: C++ runtime") << "mirelto" << "Depends" << depends("libstdc++6");
    QTest::newRow("program: Qt's Wayland plugin advised") << "mirelto" << "Recommends" << depends("qt6-wayland");

    // The dev package exists only when the build has that component; without this condition its
    // rows would ask dpkg-deb for a file that was not made.
    if (m_components.contains(QLatin1String("dev"))) {
        QTest::newRow("dev: name") << "mirelto-dev" << "Package" << "^mirelto-dev$";
        QTest::newRow("dev: version") << "mirelto-dev" << "Version" << version;
        QTest::newRow("dev: section") << "mirelto-dev" << "Section" << "^libdevel$";
        QTest::newRow("dev: summary in English") << "mirelto-dev" << "Description" << "^Mirelto's CommonDialog ";
        QTest::newRow("dev: Qt's development files") << "mirelto-dev" << "Depends" << depends("qt6-base-dev");
    }
}

void tst_DebPackage::controlField()
{
    QFETCH(QString, package);
    QFETCH(QString, field);
    QFETCH(QString, pattern);

    // Asked for a single field, dpkg-deb prints the value without the field's name, so the
    // patterns can anchor on the value itself. Description runs over several lines, but ^ without
    // the multiline option matches only at the very start, which is the summary.
    const Run fields = run(QStringLiteral("dpkg-deb"), { QStringLiteral("--field"), debFile(package), field });
    QVERIFY2(fields.status == 0, qPrintable(fields.err));
    const QString value = fields.out.trimmed();
    QVERIFY2(QRegularExpression(pattern).match(value).hasMatch(),
             qPrintable(QStringLiteral("%1: %2 is \"%3\", expected to match %4").arg(package, field, value, pattern)));
}

void tst_DebPackage::programPackageHoldsTheInstalledFiles()
{
    const Run contents = run(QStringLiteral("dpkg-deb"), { QStringLiteral("--contents"), debFile(QStringLiteral("mirelto")) });
    QVERIFY2(contents.status == 0, qPrintable(contents.err));

    // tar's long listing: mode, owner/group, size, date, time, name.
    QStringList files, wrongModes;
    const QStringList lines = contents.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Guards the indexing below. A name with a space, or a symbolic link listed with its
        // target, gives more columns and fails here.
        QCOMPARE(columns.size(), 6);
        const QString &mode = columns[0];
        const QString name = columns[5];
        QString expectedMode = QStringLiteral("-rw-r--r--");
        // Directories are checked for mode and owner but not added to files, because
        // InstalledFiles::all() lists files only.
        if (mode.startsWith(QLatin1Char('d'))) {
            expectedMode = QStringLiteral("drwxr-xr-x");
        } else {
            QVERIFY2(name.startsWith(QLatin1String("./usr/")), qPrintable(line));
            // Cuts the root so that the names compare with the prefix-relative ones:
            // "./usr/bin/mirelto" becomes "bin/mirelto", the one file expected to be executable.
            files.append(name.mid(int(qstrlen("./usr/"))));
            if (files.last() == InstalledFiles::Program)
                expectedMode = QStringLiteral("-rwxr-xr-x");
        }
        // Offending lines are gathered instead of failing at the first, so one run reports them
        // all.
        if (mode != expectedMode || columns[1] != QLatin1String("root/root"))
            wrongModes.append(line);
    }
    QVERIFY2(wrongModes.isEmpty(), qPrintable(wrongModes.join(QLatin1Char('\n'))));
    files.sort();
    QCOMPARE(files, InstalledFiles::all());
}

// The guiless main creates a QCoreApplication, so this test runs without a display. The .moc is
// included after it because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(tst_DebPackage)
#include "tst_debpackage.moc"
