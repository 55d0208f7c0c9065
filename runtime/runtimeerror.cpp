/*
 * Composes the what() text once, at construction, so that the noexcept what() only hands out a
 * pointer into m_what.
 */
#include "runtimeerror.h"

namespace Runtime {

RuntimeError::RuntimeError(qint32 number, QString source, QString description)
    : m_number(number), m_source(std::move(source)), m_description(std::move(description))
{
    m_what = (QString::number(number) + u' ' + m_source + QStringLiteral(": ") + m_description).toUtf8();
}

} // namespace Runtime
