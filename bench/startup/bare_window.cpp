// The yardstick for the start-up benchmark: a bare Qt Widgets window with the
// main window's controls in the same places, and nothing else (no settings,
// no translations, no icon, no colour logic).

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

namespace {

QLineEdit *lineEdit(QWidget *parent, QRect geometry, int maxLength, const QString &text = {})
{
    auto *edit = new QLineEdit(text, parent);
    edit->setGeometry(geometry);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaxLength(maxLength);
    return edit;
}

QGroupBox *frame(QWidget *parent, const QString &title, QRect geometry)
{
    auto *box = new QGroupBox(title, parent);
    box->setGeometry(geometry);
    return box;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Mirelto..."));
    window.setFixedSize(290, 323);

    QGroupBox *valor = frame(&window, QStringLiteral("Valor"), {8, 8, 273, 41});
    lineEdit(valor, {8, 16, 257, 19}, 9);
    QGroupBox *hex = frame(&window, QStringLiteral("Hexadecimal"), {8, 56, 273, 41});
    lineEdit(hex, {8, 16, 249, 19}, 7);
    QGroupBox *rgb = frame(&window, QStringLiteral("RGB"), {8, 104, 273, 97});
    for (int i = 0; i < 3; ++i) {
        lineEdit(rgb, {8, 16 + 24 * i, 81, 19}, 3, QStringLiteral("0"));
        auto *slider = new QSlider(Qt::Horizontal, rgb);
        slider->setGeometry(96, 16 + 24 * i, 169, 21);
        slider->setRange(0, 255);
        slider->setPageStep(5);
    }
    QGroupBox *resultado = frame(&window, QStringLiteral("Resultado"), {8, 208, 273, 73});
    auto *swatch = new QFrame(resultado);
    swatch->setGeometry(8, 16, 257, 49);
    swatch->setFrameShape(QFrame::StyledPanel);
    swatch->setAutoFillBackground(true);

    auto *seleciona = new QPushButton(QStringLiteral("S&elecionar"), &window);
    seleciona->setGeometry(128, 288, 73, 25);
    seleciona->setDefault(true);
    auto *sair = new QPushButton(QStringLiteral("Sai&r"), &window);
    sair->setGeometry(208, 288, 73, 25);
    QObject::connect(sair, &QPushButton::clicked, &window, &QWidget::close);
    (new QCheckBox(QStringLiteral("Sempre &Visível"), &window))->setGeometry(8, 284, 113, 17);
    (new QCheckBox(QStringLiteral("Auto &copiar valor"), &window))->setGeometry(8, 301, 113, 17);

    window.show();
    return QApplication::exec();
}
