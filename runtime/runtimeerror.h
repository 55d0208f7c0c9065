#pragma once

// The one run-time error of the program: a number, the source that raised it
// and a description, as callers of the dialog wrapper receive it.

#include <QByteArray>
#include <QString>

#include <exception>

namespace Runtime {

class RuntimeError : public std::exception
{
public:
    RuntimeError(qint32 number, QString source, QString description = {});

    qint32 number() const noexcept { return m_number; }
    const QString &source() const noexcept { return m_source; }
    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    qint32 m_number;
    QString m_source;
    QString m_description;
    QByteArray m_what;
};

// Numbers that the runtime itself raises.
inline constexpr qint32 ErrOverflow = 6;
inline constexpr qint32 ErrObjectNotSet = 91;

} // namespace Runtime
