/*
 * Maps the check states to 0, 1 and 2 and back, and cuts Qt's click cycle down to two states.
 */
#include "caixaopcao.h"

qint16 CaixaOpcao::Value() const
{
    switch (checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    // The switch covers every enumerator; this keeps a return on all paths.
    return 0;
}

bool CaixaOpcao::setValue(qint16 value)
{
    switch (value) {
    case 0: setCheckState(Qt::Unchecked); return true;
    case 1: setCheckState(Qt::Checked); return true;
    case 2: setCheckState(Qt::PartiallyChecked); return true;
    }
    return false;
}

void CaixaOpcao::nextCheckState()
{
    // A grey box ticks on click, like an unticked one.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
