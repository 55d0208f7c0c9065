// Shows each dialog of CommonDialog and prints to stdout what came back.
//
//   commondialog_demo                    a window with one button per dialog
//   commondialog_demo <dialog> [file]    that dialog once; exit code 0 when
//                                        the user confirmed, 1 otherwise
//
// Dialogs: cor, abrir, abrir-varios, salvar, titulo <file>, fonte, imprimir,
// pagina.

#include "commondialog.h"
#include "windowhandle.h"
#include "fontdisp.h"
#include "runtimeerror.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextStream>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace {

QTextStream &out()
{
    // Built on the first call and shared by the whole run. Text stays in its buffer until
    // runDemo() flushes it, so output written outside runDemo() needs its own flush to appear
    // while the window is open.
    static QTextStream stream(stdout);
    return stream;
}

// NULs shown, so that a multiple selection reads on one line.
QString shown(QString text)
{
    // Works on a by-value copy: openFiles() still hands the original, NULs included, to
    // GetMultiSelectFileNames() afterwards.
    return text.replace(QChar(u'\0'), QStringLiteral("\\0"));
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("sim") : QStringLiteral("não");
}

void field(const char *name, const QString &value)
{
    out() << "  " << name << " = " << value << '\n';
}

// A bool would convert to this overload as well and print as 0 or 1, so flags go through yesNo()
// first.
void field(const char *name, qint64 value)
{
    field(name, QString::number(value));
}

// Reads the outcome from the dialog object, so it has to run after the dialog call and before the
// next one on the same session. The error is in hex to match the constants in the records headers:
// 12291 prints as 0x3003, FNERR_BUFFERTOOSMALL.
void result(const char *dialogName, bool confirmed, const CommonDialog &dialog)
{
    out() << dialogName << ": " << (confirmed ? "confirmado" : "cancelado ou falhou")
          << "  APIReturn = " << dialog.APIReturn()
          << "  ExtendedError = 0x" << QString::number(dialog.ExtendedError(), 16) << '\n';
}

// The window the dialogs belong to, or none.
struct Owner
{
    qint32 handle = -1;   // colour, file and font dialogs: -1 is none
    qint32 printerHandle = 0; // print and page setup: 0 is none
};

// What the dialogs share between calls in one run.
struct Session
{
    CommonDialog dialog;
    // Set by a confirmed single-file open or save. It is the initial name of the next such dialog
    // and, in the window, fills an empty file field.
    QString lastFile;
};

bool chooseColour(Session &session, const Owner &owner)
{
    // Red sits in the low byte: 33023 is 0x0080FF, so the shifts below give R 255, G 128, B 0, an
    // orange.
    qint32 colour = 33023;
    CommonDialog::ChooseColorOptions options;
    options.FullOpen = true;
    options.Owner = owner.handle;
    const bool confirmed = session.dialog.VBChooseColor(colour, options);
    result("cor", confirmed, session.dialog);
    if (confirmed) {
        field("Color", QStringLiteral("%1 (R %2, G %3, B %4)")
                           .arg(colour)
                           .arg(colour & 0xFF)
                           .arg((colour >> 8) & 0xFF)
                           .arg((colour >> 16) & 0xFF));
    } else {
        field("Color", colour);
    }
    // The custom colours are read back from the dialog object, after a cancel too. Valid indexes
    // here are 0 to 15, one for each of the 16 entries.
    for (qint16 i = 0; i < 16; ++i)
        out() << (i == 0 ? "  CustomColor = " : " ") << session.dialog.CustomColor(i);
    out() << '\n';
    return confirmed;
}

bool openFiles(Session &session, const Owner &owner, bool multiSelect)
{
    QString filename = multiSelect ? QString() : session.lastFile;
    CommonDialog::OpenFileOptions options;
    options.MultiSelect = multiSelect;
    options.Filter = QStringLiteral("Textos (*.txt)|*.txt|Imagens (*.png; *.jpg)|*.png;*.jpg|Todos (*.*)| *.*");
    options.FilterIndex = 3;
    options.DlgTitle = multiSelect ? QStringLiteral("Abrir vários arquivos") : QString();
    options.Owner = owner.handle;
    const bool confirmed = session.dialog.VBGetOpenFileName(filename, options);
    result(multiSelect ? "abrir-varios" : "abrir", confirmed, session.dialog);
    field("Filename", shown(filename));
    field("FileTitle", options.FileTitle);
    field("Filter", shown(options.Filter));
    field("FilterIndex", options.FilterIndex);
    // The cast prints the 32 bits as they stand: with the top bit set this gives eight hex digits,
    // not a minus sign or a sign-extended 64-bit value.
    field("flags", QStringLiteral("0x") + QString::number(quint32(options.flags), 16));
    field("ReadOnly", yesNo(options.ReadOnly));
    if (confirmed && multiSelect) {
        for (const QString &path : session.dialog.GetMultiSelectFileNames(filename))
            field("GetMultiSelectFileNames", path);
    }
    // A multiple selection is kept out, because it can be a folder and several names joined by
    // NULs, which is no usable initial name for the next dialog.
    if (confirmed && !multiSelect)
        session.lastFile = filename;
    return confirmed;
}

bool saveFile(Session &session, const Owner &owner)
{
    QString filename = session.lastFile;
    CommonDialog::SaveFileOptions options;
    options.Filter = QStringLiteral("Textos (*.txt)|*.txt|Todos (*.*)| *.*");
    options.DefaultExt = QStringLiteral("txt");
    options.Owner = owner.handle;
    const bool confirmed = session.dialog.VBGetSaveFileName(filename, options);
    result("salvar", confirmed, session.dialog);
    field("Filename", filename);
    field("FileTitle", options.FileTitle);
    field("Filter", shown(options.Filter));
    field("FilterIndex", options.FilterIndex);
    field("flags", QStringLiteral("0x") + QString::number(quint32(options.flags), 16));
    // A cancelled save keeps the earlier name, whatever the call left in filename.
    if (confirmed)
        session.lastFile = filename;
    return confirmed;
}

bool fileTitle(Session &session, QString file)
{
    // file is this function's own copy and is printed after the call, so a change made by the call
    // would show in the output without reaching the caller. An empty title counts as failure.
    const QString title = session.dialog.VBGetFileTitle(file);
    out() << "titulo: " << (title.isEmpty() ? "sem título" : "ok") << '\n';
    field("sFile", file);
    field("VBGetFileTitle", title);
    return !title.isEmpty();
}

bool chooseFont(Session &session, const Owner &owner)
{
    // Starts from the application's font. The dialog gets a pointer to it, and the fields below
    // are read from the same object, also after a cancel.
    StdFont font(QApplication::font());
    CommonDialog::ChooseFontOptions options;
    options.Owner = owner.handle;
    options.MinSize = 6;
    options.MaxSize = 72;
    const bool confirmed = session.dialog.VBChooseFont(&font, options);
    result("fonte", confirmed, session.dialog);
    field("Name", font.Name());
    // Goes through double and text because the integer overload would drop a fraction: 8.25 would
    // print as 8.
    field("Size", QString::number(font.Size().toDouble()));
    field("Bold", yesNo(font.Bold()));
    field("Italic", yesNo(font.Italic()));
    field("Underline", yesNo(font.Underline()));
    field("Strikethrough", yesNo(font.Strikethrough()));
    field("Weight", font.Weight());
    field("Color", options.Color);
    field("PrinterDC", options.PrinterDC);
    return confirmed;
}

bool print(Session &session, const Owner &owner)
{
    // The handle is only printed here. Nothing ends it early, so a printer received this way lives
    // until the application object goes away, as printerdc.h describes.
    qint32 hdc = 0;
    CommonDialog::PrintDlgOptions options;
    options.Owner = owner.printerHandle;
    options.ToPage = 10;
    options.ShowPrintToFile = true;
    options.DisablePrintToFile = false;
    const bool confirmed = session.dialog.VBPrintDlg(hdc, options);
    result("imprimir", confirmed, session.dialog);
    field("hdc", hdc);
    field("PrintRange", options.PrintRange);
    field("FromPage", options.FromPage);
    field("ToPage", options.ToPage);
    field("Copies", options.Copies);
    field("PrintToFile", yesNo(options.PrintToFile));
    field("Collate", yesNo(options.Collate));
    return confirmed;
}

bool pageSetup(Session &session, const Owner &owner)
{
    CommonDialog::PageSetupOptions options;
    options.Owner = owner.printerHandle;
    // The four margins are passed in and printed back as millimetres. Another unit needs other
    // numbers here and another label below.
    options.Units = 1;
    options.LeftMargin = 20;
    options.RightMargin = 20;
    options.TopMargin = 25;
    options.BottomMargin = 25;
    const bool confirmed = session.dialog.VBPageSetupDlg(options);
    result("pagina", confirmed, session.dialog);
    field("Margens (mm)", QStringLiteral("esquerda %1, direita %2, superior %3, inferior %4")
                              .arg(options.LeftMargin)
                              .arg(options.RightMargin)
                              .arg(options.TopMargin)
                              .arg(options.BottomMargin));
    field("PaperSize", options.PaperSize);
    field("Orientation", options.Orientation);
    field("PrintQuality", options.PrintQuality);
    return confirmed;
}

struct Demo
{
    const char *argument;
    // UTF-8, decoded by main(); "&" marks the letter that becomes the button's keyboard shortcut.
    const char *label;
    std::function<bool(Session &, const Owner &, const QString &file)> run;
};

const QList<Demo> &demos()
{
    // One row gives both a command-line word and a button, in this order. The word list in usage()
    // is separate text and has to be extended by hand.
    static const QList<Demo> list{
        {"cor", "&Cor...", [](Session &s, const Owner &o, const QString &) { return chooseColour(s, o); }},
        {"abrir", "&Abrir...", [](Session &s, const Owner &o, const QString &) { return openFiles(s, o, false); }},
        {"abrir-varios", "Abrir &vários...",
         [](Session &s, const Owner &o, const QString &) { return openFiles(s, o, true); }},
        {"salvar", "&Salvar...", [](Session &s, const Owner &o, const QString &) { return saveFile(s, o); }},
        {"titulo", "&Título do arquivo", [](Session &s, const Owner &, const QString &f) { return fileTitle(s, f); }},
        {"fonte", "&Fonte...", [](Session &s, const Owner &o, const QString &) { return chooseFont(s, o); }},
        {"imprimir", "&Imprimir...", [](Session &s, const Owner &o, const QString &) { return print(s, o); }},
        {"pagina", "Configurar &página...", [](Session &s, const Owner &o, const QString &) { return pageSetup(s, o); }},
    };
    return list;
}

// A run-time error of the wrapper is printed, not let out of the event loop.
bool runDemo(const Demo &demo, Session &session, const Owner &owner, const QString &file)
{
    // Qt does not support exceptions passing through its event loop, and the buttons call this
    // from a slot. Only RuntimeError is caught; it returns false, so on the command line an error
    // ends with exit code 1, just like a cancel.
    try {
        const bool confirmed = demo.run(session, owner, file);
        out().flush();
        return confirmed;
    } catch (const Runtime::RuntimeError &error) {
        out() << demo.argument << ": erro " << error.number() << " em " << error.source();
        if (!error.description().isEmpty())
            out() << ": " << error.description();
        out() << '\n';
        out().flush();
        return false;
    }
}

void loadQtTranslations()
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    // Needs the application object to exist already, as it becomes the parent and owns the
    // translator. If no matching file loads, the translator is deleted and Qt's own texts stay
    // untranslated.
    auto *translator = new QTranslator(qApp);
    if (translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

int usage()
{
    QTextStream err(stderr);
    err << "uso: commondialog_demo [cor | abrir | abrir-varios | salvar | titulo <arquivo> | fonte | imprimir | pagina]\n";
    // Differs from the 0 and 1 that a dialog run returns, so a script can tell a wrong call from a
    // cancel.
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("commondialog_demo"));
    loadQtTranslations();

    // Declared after app and before window, so it is destroyed after the window whose buttons
    // refer to it, and before the application object.
    Session session;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.isEmpty()) {
        for (const Demo &demo : demos()) {
            if (arguments.first() != QLatin1String(demo.argument))
                continue;
            const QString file = arguments.value(1);
            // value(1) gives an empty string when the argument is missing. Only "titulo" needs a
            // file; the other dialogs ignore it.
            if (arguments.first() == u"titulo" && file.isEmpty())
                return usage();
            return runDemo(demo, session, Owner(), file) ? 0 : 1;
        }
        return usage();
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Diálogos comuns"));
    auto *layout = new QVBoxLayout(&window);
    auto *fileEdit = new QLineEdit(&window);
    fileEdit->setPlaceholderText(QStringLiteral("Arquivo para o título"));
    layout->addWidget(fileEdit);
    for (const Demo &demo : demos()) {
        auto *button = new QPushButton(QString::fromUtf8(demo.label), &window);
        layout->addWidget(button);
        // demo is captured by value; session, window and fileEdit are captured by reference, which
        // holds because they are locals of main() and outlive app.exec().
        QObject::connect(button, &QPushButton::clicked, &window, [&, demo] {
            Owner owner;
            owner.handle = Runtime::handleOf(&window);
            // With a real window both fields hold the same handle; they differ only in the value
            // that means none.
            owner.printerHandle = owner.handle;
            runDemo(demo, session, owner, fileEdit->text());
            // Fills the field only while it is empty, so a path the user typed is never
            // overwritten.
            if (!session.lastFile.isEmpty() && fileEdit->text().isEmpty())
                fileEdit->setText(session.lastFile);
        });
    }
    window.show();
    return app.exec();
}
