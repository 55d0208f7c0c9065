// The yardstick for the start-up and key latency benchmarks: a bare Qt
// Widgets window with the main window's controls in the same places and the
// same font, and nothing else (no settings, no translations, no icon, no
// clipboard). A slider's change is answered by the plainest update there is:
// every box gets its text, every slider its value and the swatch its colour,
// whether they changed or not. So it stands for the least that any Qt program
// with this window pays for a start and for a step.

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include <array>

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
    // The main window's font: the default family at 10 px.
    QFont font = window.font();
    font.setPixelSize(10);
    window.setFont(font);

    QGroupBox *valor = frame(&window, QStringLiteral("Valor"), {8, 8, 273, 41});
    QLineEdit *decimal = lineEdit(valor, {8, 16, 257, 19}, 9);
    QGroupBox *hex = frame(&window, QStringLiteral("Hexadecimal"), {8, 56, 273, 41});
    QLineEdit *hexadecimal = lineEdit(hex, {8, 16, 249, 19}, 7);
    QGroupBox *rgb = frame(&window, QStringLiteral("RGB"), {8, 104, 273, 97});
    std::array<QLineEdit *, 3> components {};
    std::array<QSlider *, 3> sliders {};
    for (int i = 0; i < 3; ++i) {
        components[i] = lineEdit(rgb, {8, 16 + 24 * i, 81, 19}, 3, QStringLiteral("0"));
        sliders[i] = new QSlider(Qt::Horizontal, rgb);
        sliders[i]->setGeometry(96, 16 + 24 * i, 169, 21);
        sliders[i]->setRange(0, 255);
        sliders[i]->setPageStep(5);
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

    // The one colour pushed into every control.
    const auto update = [=] {
        const QColor colour(sliders[0]->value(), sliders[1]->value(), sliders[2]->value());
        const std::array<int, 3> parts = {colour.red(), colour.green(), colour.blue()};
        decimal->setText(QString::number(parts[0] + 256 * parts[1] + 65536 * parts[2]));
        hexadecimal->setText(colour.name().toUpper());
        for (int i = 0; i < 3; ++i) {
            components[i]->setText(QString::number(parts[i]));
            sliders[i]->setValue(parts[i]);
        }
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, colour);
        swatch->setPalette(palette);
    };
    for (QSlider *slider : sliders)
        QObject::connect(slider, &QSlider::valueChanged, &window, update);
    update();

    window.show();
    return QApplication::exec();
}
