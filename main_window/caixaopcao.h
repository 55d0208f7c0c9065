#pragma once

// An option check box with the values 0 (off), 1 (on) and 2 (grey). The
// grey state comes only from the program; a click always gives 0 or 1.

#include <QCheckBox>

class CaixaOpcao : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    qint16 Value() const;
    // false, and nothing changes, outside 0 to 2.
    [[nodiscard]] bool setValue(qint16 value);

protected:
    void nextCheckState() override;
};
