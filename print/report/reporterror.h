#pragma once
// The one error type of the report facility. Its text is complete and English, ready for the
// program's default error report; line and column are kept apart as well so that callers and
// tests need not parse the text.

#include <QString>

#include <stdexcept>

namespace vorlik::report {

class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString& message, qint64 line = 0, qint64 column = 0)
        : std::runtime_error(message.toStdString())
        , m_line(line)
        , m_column(column)
    { }

    // Where an XML file breaks; 0 when the error is not tied to a place in the file.
    qint64 Line() const { return m_line; }
    qint64 Column() const { return m_column; }

private:
    qint64 m_line;
    qint64 m_column;
};

} // namespace vorlik::report
