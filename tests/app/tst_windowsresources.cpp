// Reads the compiled Windows resources (a .res file made by windres from
// app/resources/mirelto.rc for the x86-64 target) and checks what Windows
// will find in the executable: the manifest, the version record and the icon.

#include "mirelto_version.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QList>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

#include <optional>

namespace {

// Numeric resource types as Windows defines them. An icon takes two kinds: one group record that
// lists the images, and one record of TypeIcon for each image.
constexpr quint16 TypeIcon = 3;
constexpr quint16 TypeVersion = 16;
constexpr quint16 TypeGroupIcon = 14;
constexpr quint16 TypeManifest = 24;
constexpr quint16 LanguageEnglishUs = 0x0409;
constexpr quint16 LanguagePortugueseBrazil = 0x0416;

// Bounds-checked little-endian reads; the first read past the end clears ok.
class Reader
{
public:
    // Keeps a view and not a copy, so the bytes must outlive the reader. Positions count from the
    // start of the view even when reading begins further in, and align4() depends on that.
    explicit Reader(QByteArrayView bytes, qsizetype pos = 0) : m_bytes(bytes), m_pos(pos) {}

    quint8 u8() { return take<quint8>(); }
    quint16 u16() { return take<quint16>(); }
    quint32 u32() { return take<quint32>(); }

    QString utf16z()
    {
        QString text;
        // A failed read returns 0 and clears m_ok, so text without a terminator ends the loop too;
        // the caller learns of it from ok().
        for (quint16 unit = u16(); m_ok && unit != 0; unit = u16())
            text.append(QChar(unit));
        return text;
    }

    // A resource type or name: 0xFFFF and a number, or a UTF-16 text.
    std::optional<quint16> idOrName(QString *name)
    {
        // Looks at the first unit without consuming it, because in a text that unit is already the
        // first character. For a number, *name is left untouched.
        if (remaining() >= 2 && qFromLittleEndian<quint16>(m_bytes.data() + m_pos) == 0xFFFF) {
            u16();
            return u16();
        }
        *name = utf16z();
        return std::nullopt;
    }

    // Rounds up to a multiple of 4: 18 becomes 20, and 20 stays 20.
    void align4() { m_pos = (m_pos + 3) & ~qsizetype(3); }
    void skip(qsizetype count) { m_pos += count; }
    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    // skip() and align4() move without a check, so the position is compared here as well as the
    // flag.
    bool ok() const { return m_ok && m_pos <= m_bytes.size(); }

private:
    template <typename T> T take()
    {
        // The size is cast to a signed type because remaining() is negative after a skip past the
        // end; in an unsigned comparison that would look like plenty of room.
        if (!m_ok || remaining() < qsizetype(sizeof(T))) {
            m_ok = false;
            return 0;
        }
        const T value = qFromLittleEndian<T>(m_bytes.data() + m_pos);
        m_pos += sizeof(T);
        return value;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos;
    bool m_ok = true;
};

// One record of the file. When type or id holds no value, the record is named by text and typeName
// or name carries it.
struct Resource
{
    std::optional<quint16> type;
    QString typeName;
    std::optional<quint16> id;
    QString name;
    quint16 language = 0;
    QByteArray data;
};

// Splits a .res file into its records; nullopt and a reason when it is not one.
std::optional<QList<Resource>> parseResFile(const QByteArray &bytes, QString *error)
{
    QList<Resource> resources;
    qsizetype pos = 0;
    bool first = true;
    while (pos < bytes.size()) {
        // Each record starts with its two sizes, which are checked before the rest of the header
        // is read.
        Reader head(bytes, pos);
        const quint32 dataSize = head.u32();
        const quint32 headerSize = head.u32();
        // 32 is the smallest header: 8 bytes of sizes, 4 each for a numeric type and id, and 16 of
        // fixed fields. Since the header cannot be shorter, pos also moves forward on every pass.
        if (!head.ok() || headerSize < 32 || qsizetype(headerSize) + dataSize > bytes.size() - pos) {
            *error = QStringLiteral("bad record sizes at offset %1").arg(pos);
            return std::nullopt;
        }
        // The view ends where the header does, so a name without a terminator cannot run on into
        // the data. Reading starts at pos + 8, after the two sizes.
        Reader header(QByteArrayView(bytes).first(pos + headerSize), pos + 8);
        Resource resource;
        resource.type = header.idOrName(&resource.typeName);
        resource.id = header.idOrName(&resource.name);
        // Names vary in length, and the fixed fields start on the next multiple of 4. A numeric
        // type and the name "AB" end at offset 18 of the record, so the fields begin at 20.
        header.align4();
        header.u32(); // DataVersion
        header.u16(); // MemoryFlags
        resource.language = header.u16();
        header.u32(); // Version
        header.u32(); // Characteristics
        if (!header.ok()) {
            *error = QStringLiteral("header overruns its HeaderSize at offset %1").arg(pos);
            return std::nullopt;
        }
        resource.data = bytes.mid(pos + headerSize, dataSize);

        // The file opens with an empty record that marks it as 32-bit.
        if (first) {
            // A type or id given as text leaves the optional empty, which is not equal to 0, so
            // such a record is refused here as well.
            if (dataSize != 0 || resource.type != quint16(0) || resource.id != quint16(0)) {
                *error = QStringLiteral("the leading empty record is missing");
                return std::nullopt;
            }
            first = false;
        } else {
            resources.append(resource);
        }
        // Records start on multiples of 4: one at 32 with a 32-byte header and 5 bytes of data
        // ends at 69, and the next starts at 72. Without padding after the last record pos may
        // pass the end, which simply ends the loop.
        pos = (pos + headerSize + dataSize + 3) & ~qsizetype(3);
    }
    // Still set only when the loop never ran, that is, for a file of zero bytes.
    if (first) {
        *error = QStringLiteral("empty file");
        return std::nullopt;
    }
    return resources;
}

// One node of a version record: VS_VERSIONINFO, StringFileInfo, a string
// table, a string, VarFileInfo or Var.
struct VersionNode
{
    QString key;
    quint16 type = 0; // 1 text, 0 binary
    QByteArray value;
    QList<VersionNode> children;

    // Looks at direct children only and returns the first whose key matches exactly, or null. The
    // pointer leads into this node's list, so it is valid only while the node lives unchanged.
    const VersionNode *child(const QString &name) const
    {
        for (const VersionNode &node : children)
            if (node.key == name)
                return &node;
        return nullptr;
    }

    // Stops at the first zero unit or at the end of the value, so text stored without a terminator
    // is still returned whole. Meant for nodes of type 1.
    QString text() const
    {
        QString result;
        Reader reader(value);
        for (quint16 unit = reader.u16(); reader.ok() && unit != 0; unit = reader.u16())
            result.append(QChar(unit));
        return result;
    }
};

// Offsets count from the start of the record, which the file keeps 4-aligned.
std::optional<VersionNode> parseVersionNode(QByteArrayView bytes, qsizetype pos)
{
    Reader reader(bytes, pos);
    const quint16 length = reader.u16();
    const quint16 valueLength = reader.u16();
    VersionNode node;
    node.type = reader.u16();
    // The length covers the node's header, key, value and all its children, so end is the limit
    // for everything read below.
    const qsizetype end = pos + length;
    // Six bytes are the three fields just read. Refusing a shorter length also keeps the child
    // loop of the calling level from standing still on a length of 0.
    if (!reader.ok() || length < 6 || end > bytes.size())
        return std::nullopt;

    Reader inside(bytes.first(end), reader.pos());
    node.key = inside.utf16z();
    inside.align4();
    if (!inside.ok())
        return std::nullopt;
    // A text value counts its length in UTF-16 units, a binary one in bytes.
    const qsizetype valueBytes =
        qMin<qsizetype>(node.type == 1 ? valueLength * 2 : valueLength, end - inside.pos());
    // For "1.00.0010" with its terminator the stored length is 10 units, so 20 bytes are taken. A
    // length that reaches past the node is cut at its end, and the check above keeps the count
    // from being negative.
    node.value = bytes.sliced(inside.pos(), valueBytes).toByteArray();

    qsizetype childPos = (inside.pos() + valueBytes + 3) & ~qsizetype(3);
    // Fewer than 6 bytes cannot hold another node's header, so a short rest is taken as padding.
    while (childPos + 6 <= end) {
        // The child sees the bytes only up to this node's end, so it cannot claim more than its
        // parent holds. The view still starts at the record's first byte, which keeps the
        // alignment right at every depth.
        std::optional<VersionNode> child = parseVersionNode(bytes.first(end), childPos);
        if (!child)
            return std::nullopt;
        // VersionNode does not keep its length, so it is read again here to find the next sibling;
        // the successful parse has shown that these bytes exist.
        const quint16 childLength = qFromLittleEndian<quint16>(bytes.data() + childPos);
        node.children.append(*child);
        childPos = (childPos + childLength + 3) & ~qsizetype(3);
    }
    return node;
}

QString describe(const Resource &r)
{
    const QString type = r.type ? QString::number(*r.type) : r.typeName;
    const QString id = r.id ? QString::number(*r.id) : r.name;
    // The language is padded to four hexadecimal digits, so 1046 appears as 0x0416.
    return QStringLiteral("type %1 id %2 language 0x%3").arg(type, id).arg(r.language, 4, 16, QLatin1Char('0'));
}

} // namespace

// Parses the resource file once in initTestCase() and then checks the result in separate tests,
// which only read the members filled there. The expected values are written out here or come from
// build definitions, so a change to the resource script usually needs a matching change in these
// tests.
class tst_WindowsResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void manifestResource();
    void manifestIdentities_data();
    void manifestIdentities();
    void versionNumbers();
    void versionStrings_data();
    void versionStrings();
    void versionTranslationFindsTheStrings();
    void icon();

private:
    // The pointers lead into m_resources, so that list must not change after initTestCase() has
    // filled it.
    QList<const Resource *> find(quint16 type) const;
    const VersionNode *stringTable() const;

    QList<Resource> m_resources;
    // Stays empty when there is not exactly one version resource or when it does not parse; tests
    // check it before use.
    std::optional<VersionNode> m_version;
    // Attributes of the manifest's elements, by path ("assembly/dependency/...").
    QHash<QString, QXmlStreamAttributes> m_manifest;
    QString m_manifestNamespace;
};

QList<const Resource *> tst_WindowsResources::find(quint16 type) const
{
    QList<const Resource *> found;
    for (const Resource &resource : m_resources)
        if (resource.type == type)
            found.append(&resource);
    return found;
}

const VersionNode *tst_WindowsResources::stringTable() const
{
    const VersionNode *info = m_version ? m_version->child(QStringLiteral("StringFileInfo")) : nullptr;
    // Insists on a single table, so that the string tests never have to choose between languages.
    // Null stands for a missing block as well as for none or several tables.
    return info && info->children.size() == 1 ? &info->children.first() : nullptr;
}

// Qt Test runs this before the other tests and skips them if it fails, so they can rely on the
// file having been split into records.
void tst_WindowsResources::initTestCase()
{
    QFile file(QStringLiteral(MIRELTO_WINRES_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + ": " + file.errorString()));
    QString error;
    std::optional<QList<Resource>> resources = parseResFile(file.readAll(), &error);
    QVERIFY2(resources, qPrintable(file.fileName() + ": " + error));
    m_resources = *resources;

    const QList<const Resource *> versions = find(TypeVersion);
    // Another count is not reported here: m_version stays empty and versionNumbers() fails on the
    // count itself.
    if (versions.size() == 1)
        m_version = parseVersionNode(versions.first()->data, 0);

    const QList<const Resource *> manifests = find(TypeManifest);
    if (manifests.size() == 1) {
        QXmlStreamReader xml(manifests.first()->data);
        QStringList path;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                // The path works as a stack: a start tag adds its name and an end tag removes it.
                // It tells the program's own assemblyIdentity from the one under
                // dependentAssembly, although both elements have the same name.
                path.append(xml.name().toString());
                if (path.size() == 1)
                    m_manifestNamespace = xml.namespaceUri().toString();
                // If a path occurs more than once, the last element replaces the earlier ones.
                m_manifest.insert(path.join(QLatin1Char('/')), xml.attributes());
            } else if (xml.tokenType() == QXmlStreamReader::EndElement) {
                path.removeLast();
            }
        }
        // atEnd() also becomes true after a parse error, so the loop alone does not show that the
        // whole manifest was read.
        QVERIFY2(!xml.hasError(), qPrintable("manifest XML: " + xml.errorString()));
    }
}

void tst_WindowsResources::manifestResource()
{
    const QList<const Resource *> manifests = find(TypeManifest);
    // A second manifest would make the loader refuse to start the program.
    QCOMPARE(manifests.size(), 1);
    const Resource &manifest = *manifests.first();
    QVERIFY2(manifest.id == quint16(1), qPrintable(describe(manifest)));
    QCOMPARE(manifest.language, LanguageEnglishUs);
    // The text must open with the UTF-8 byte order mark directly followed by the XML declaration.
    // On failure the first 16 bytes are shown in hexadecimal, since the mark is invisible in text.
    QVERIFY2(manifest.data.startsWith("\xEF\xBB\xBF<?xml"), manifest.data.left(16).toHex(' ').constData());
    QVERIFY(m_manifest.contains(QStringLiteral("assembly")));
    QCOMPARE(m_manifestNamespace, QStringLiteral("urn:schemas-microsoft-com:asm.v1"));
}

void tst_WindowsResources::manifestIdentities_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");

    const QString own = QStringLiteral("assembly/assemblyIdentity");
    const QString controls = QStringLiteral("assembly/dependency/dependentAssembly/assemblyIdentity");

    QTest::newRow("manifest format 1.0") << "assembly" << "manifestVersion" << "1.0";
    QTest::newRow("program: win32 assembly") << own << "type" << "win32";
    QTest::newRow("program: version") << own << "version" << "1.0.0.0";
    // X86 here would stop a 64-bit executable from loading.
    QTest::newRow("program: the build's processor") << own << "processorArchitecture" << "amd64";
    QTest::newRow("common controls: name") << controls << "name" << "Microsoft.Windows.Common-Controls";
    // Version 6 is the one that brings visual styles; without this dependency Windows gives the
    // program the older controls.
    QTest::newRow("common controls: version 6") << controls << "version" << "6.0.0.0";
    QTest::newRow("common controls: win32 assembly") << controls << "type" << "win32";
    QTest::newRow("common controls: publisher's key") << controls << "publicKeyToken" << "6595b64144ccf1df";
    QTest::newRow("common controls: any processor") << controls << "processorArchitecture" << "*";
    QTest::newRow("common controls: any language") << controls << "language" << "*";
}

void tst_WindowsResources::manifestIdentities()
{
    QFETCH(QString, element);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);

    // Element and attribute are looked for separately, so a missing one is named in the message
    // instead of showing up as an empty value.
    QVERIFY2(m_manifest.contains(element), qPrintable("no element " + element));
    const QXmlStreamAttributes attributes = m_manifest.value(element);
    QVERIFY2(attributes.hasAttribute(attribute), qPrintable(element + " has no " + attribute));
    QCOMPARE(attributes.value(attribute).toString(), expected);
}

void tst_WindowsResources::versionNumbers()
{
    const QList<const Resource *> versions = find(TypeVersion);
    QCOMPARE(versions.size(), 1);
    QVERIFY2(versions.first()->id == quint16(1), qPrintable(describe(*versions.first())));
    QCOMPARE(versions.first()->language, LanguagePortugueseBrazil);
    QVERIFY2(m_version, "the version record does not parse");
    QCOMPARE(m_version->key, QStringLiteral("VS_VERSION_INFO"));

    Reader fixed(m_version->value);
    // Reads past the end give 0, so an empty or cut-off value fails on the signature already.
    QCOMPARE(fixed.u32(), 0xFEEF04BDu); // signature
    fixed.u32();                        // structure version
    const quint32 fileMs = fixed.u32(), fileLs = fixed.u32();
    const quint32 productMs = fixed.u32(), productLs = fixed.u32();
    fixed.skip(12);                     // flags mask, flags, OS
    const quint32 fileType = fixed.u32();
    // Once a read has failed the flag stays cleared, so this one check covers all the reads above.
    QVERIFY(fixed.ok());

    const auto dotted = [](quint32 ms, quint32 ls) {
        return QStringLiteral("%1.%2.%3.%4").arg(ms >> 16).arg(ms & 0xFFFF).arg(ls >> 16).arg(ls & 0xFFFF);
    };
    QCOMPARE(dotted(fileMs, fileLs), QStringLiteral(MIRELTO_VERSION));
    QCOMPARE(dotted(productMs, productLs), QStringLiteral(MIRELTO_VERSION));
    QCOMPARE(fileType, 1u); // an application
}

void tst_WindowsResources::versionStrings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The settings are filed under this name too, so both must agree.
    QTest::newRow("company is the settings' organisation") << "CompanyName" << MIRELTO_COMPANY;
    QTest::newRow("file version text") << "FileVersion" << "1.00.0010";
    QTest::newRow("product version text") << "ProductVersion" << "1.00.0010";
    QTest::newRow("product name") << "ProductName" << "Mirelto";
    QTest::newRow("internal name") << "InternalName" << "Mirelto";
    QTest::newRow("original file name") << "OriginalFilename" << "Mirelto.exe";
    QTest::newRow("description") << "FileDescription" << "Conversor de cores: decimal, hexadecimal e RGB";
    QTest::newRow("copyright keeps its non-ASCII sign")
        << "LegalCopyright" << QString::fromUtf8("© 2026 Cromalux. Todos os direitos reservados.");
}

void tst_WindowsResources::versionStrings()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const VersionNode *table = stringTable();
    QVERIFY2(table, "expected StringFileInfo with one string table");
    const VersionNode *entry = table->child(key);
    QVERIFY2(entry, qPrintable("no string " + key));
    // The type decides whether the parser counts the value in UTF-16 units or in bytes; with a
    // wrong type the text would be cut in half.
    QCOMPARE(entry->type, quint16(1));
    QCOMPARE(entry->text(), expected);
}

void tst_WindowsResources::versionTranslationFindsTheStrings()
{
    QVERIFY2(m_version, "the version record does not parse");
    const VersionNode *varInfo = m_version->child(QStringLiteral("VarFileInfo"));
    QVERIFY(varInfo);
    const VersionNode *translation = varInfo->child(QStringLiteral("Translation"));
    QVERIFY(translation);
    // One pair of 16-bit numbers, so exactly one translation is declared, matching the single
    // string table.
    QCOMPARE(translation->value.size(), 4);
    Reader pair(translation->value);
    const quint16 language = pair.u16();
    const quint16 codePage = pair.u16();
    QCOMPARE(language, LanguagePortugueseBrazil);
    QCOMPARE(codePage, quint16(1200)); // UTF-16

    // Windows looks the strings up under the translation's own name.
    const VersionNode *table = stringTable();
    QVERIFY(table);
    // The key is the language and then the code page, four hexadecimal digits each: 0x0416 and
    // 1200, which is 0x04B0, give "041604B0". Both sides are put in upper case because the case of
    // the digits does not matter.
    QCOMPARE(table->key.toUpper(), QStringLiteral("%1%2")
                                       .arg(language, 4, 16, QLatin1Char('0'))
                                       .arg(codePage, 4, 16, QLatin1Char('0'))
                                       .toUpper());
}

// Follows the path Windows takes, from the group record through its image id to the image itself,
// and then compares the image's mask with the picture.
void tst_WindowsResources::icon()
{
    const QList<const Resource *> groups = find(TypeGroupIcon);
    QCOMPARE(groups.size(), 1);
    QVERIFY2(groups.first()->id == quint16(1), qPrintable(describe(*groups.first())));

    // GRPICONDIR and its one entry.
    Reader group(groups.first()->data);
    group.u16();                        // reserved
    QCOMPARE(group.u16(), quint16(1)); // icons, not cursors
    QCOMPARE(group.u16(), quint16(1)); // one image
    QCOMPARE(group.u8(), quint8(32));  // width
    QCOMPARE(group.u8(), quint8(32));  // height
    group.skip(4);                      // colour count, reserved, planes
    QCOMPARE(group.u16(), quint16(8)); // bits per pixel
    const quint32 bytes = group.u32();
    const quint16 imageId = group.u16();
    QVERIFY(group.ok());

    const Resource *image = nullptr;
    for (const Resource *candidate : find(TypeIcon))
        if (candidate->id == imageId)
            image = candidate;
    QVERIFY2(image, qPrintable(QStringLiteral("no icon image %1").arg(imageId)));
    // The size given in the group entry has to match the record, or the directory describes a
    // different image.
    QCOMPARE(quint32(image->data.size()), bytes);

    // The image is a DIB: 32 wide, twice 32 high (colours, then the mask).
    Reader dib(image->data);
    const quint32 headerSize = dib.u32();
    QCOMPARE(headerSize, 40u);
    QCOMPARE(dib.u32(), 32u);
    QCOMPARE(dib.u32(), 64u);
    dib.u16(); // planes
    QCOMPARE(dib.u16(), quint16(8));
    QCOMPARE(dib.u32(), 0u); // uncompressed
    dib.skip(12);
    quint32 paletteSize = dib.u32();
    // Zero stands for the full palette of an 8-bit image, which is 2 to the power of 8, or 256
    // entries.
    if (paletteSize == 0)
        paletteSize = 256;
    QVERIFY(paletteSize <= 256);
    QVERIFY(dib.ok());

    // The mask, one bit per pixel with rows padded to 4 bytes, bottom row first.
    const qsizetype maskStart = headerSize + paletteSize * 4 + 32 * 32;
    // The mask takes 32 rows of 4 bytes, so the total is 2216 in that case. The exact size also
    // keeps the indexing below within the data.
    QCOMPARE(image->data.size(), maskStart + 32 * 4);
    const auto transparent = [&](int x, int y) {
        // Row 0 of the picture is the last one stored, 31 * 4 = 124 bytes into the mask. Pixel
        // (16, 16) lies in byte 15 * 4 + 2 = 62.
        const char byte = image->data[maskStart + (31 - y) * 4 + x / 8];
        // The leftmost pixel is the highest bit of its byte. The cast to quint8 keeps a negative
        // char from being sign-extended before the shift.
        return (quint8(byte) >> (7 - x % 8)) & 1;
    };
    // A mask left empty paints the round picture on a black square.
    QVERIFY2(transparent(0, 0) && transparent(31, 0) && transparent(0, 31) && transparent(31, 31),
             "the corners should be transparent");
    QVERIFY2(!transparent(16, 16), "the centre should be opaque");

    // The mask is the outline of the theme's 32 px picture, which the icon is
    // made from: a stray opaque pixel shows as a dot on the desktop.
    const QImage picture(QStringLiteral(MIRELTO_ICON_PNG_32));
    // A picture that failed to load has size 0 by 0 and stops here, before its pixels are read.
    QCOMPARE(picture.size(), QSize(32, 32));
    QStringList wrong;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Half opacity is the dividing line: alpha 128 counts as covered, 127 as transparent.
            const bool covered = qAlpha(picture.pixel(x, y)) >= 128;
            // The two should be opposites, so equal values mark a wrong pixel. All of them are
            // collected first, so one failure lists every position.
            if (covered == bool(transparent(x, y)))
                wrong.append(QStringLiteral("(%1,%2)").arg(x).arg(y));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable("mask differs from the picture at " + wrong.join(QLatin1Char(' '))));
}

// No application object is created, so the tests can use only classes that work without one, such
// as QFile, QImage and QXmlStreamReader.
QTEST_APPLESS_MAIN(tst_WindowsResources)
#include "tst_windowsresources.moc"
