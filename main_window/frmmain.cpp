#include "frmmain.h"

frmMain::frmMain(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Mirelto..."));
    setFixedSize(290, 323);
}
