#pragma once

// A frame around a group of controls, drawn as an etched line that the title
// interrupts. The controls inside are placed by hand from the frame's outer
// top-left corner; the line runs through the middle of the title, so there
// is room for a control from about one text line down.

#include <QGroupBox>

class Moldura : public QGroupBox
{
    Q_OBJECT
public:
    Moldura(const QString &title, QWidget *parent);

    // Where the title's text goes, in the frame's coordinates.
    QRect areaDoTitulo() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    mutable QString m_tituloMedido;
    mutable QFont m_fonteMedida;
    mutable QRect m_areaDoTitulo;
};
