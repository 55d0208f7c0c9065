#pragma once

// Objects that the print and page setup tests hand over as `Printer`: they
// declare the settings as properties, the way a caller's printer object
// would, and remember what was assigned to them.

#include "runtimeerror.h"

#include <QObject>

// Copies, Orientation, PaperSize and PrintQuality, each writable.
class FullPrinter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Copies MEMBER m_copies)
    Q_PROPERTY(int Orientation MEMBER m_orientation)
    Q_PROPERTY(int PaperSize MEMBER m_paperSize)
    Q_PROPERTY(int PrintQuality MEMBER m_printQuality)

public:
    int m_copies = -99;
    int m_orientation = -99;
    int m_paperSize = -99;
    int m_printQuality = -99;
};

// No Orientation at all.
class PrinterWithoutOrientation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Copies MEMBER m_copies)
    Q_PROPERTY(int PaperSize MEMBER m_paperSize)
    Q_PROPERTY(int PrintQuality MEMBER m_printQuality)

public:
    int m_copies = -99;
    int m_paperSize = -99;
    int m_printQuality = -99;
};

// Orientation read-only and a PaperSize setter that raises a run-time error
// for every value, as an object that refuses a value would.
class RefusingPrinter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Copies MEMBER m_copies)
    Q_PROPERTY(int Orientation READ orientation)
    Q_PROPERTY(int PaperSize READ paperSize WRITE setPaperSize)
    Q_PROPERTY(int PrintQuality MEMBER m_printQuality)

public:
    int orientation() const { return -99; }
    int paperSize() const { return -99; }
    void setPaperSize(int) { throw Runtime::RuntimeError(380, QStringLiteral("RefusingPrinter")); }

    int m_copies = -99;
    int m_printQuality = -99;
};
