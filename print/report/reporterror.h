#pragma once
// The one error type of the report facility. Its text is complete and English, ready for the
// program's default error report; line and column are kept apart as well so that callers and
// tests need not parse the text. A failed save, export or print also keeps its parts (what
// was being done, what went wrong, the system's reason and the file), so that a window can say
// it in the player's language.

#include <QString>

#include <cstddef>
#include <optional>
#include <stdexcept>

namespace vorlik::report {

// What a failed write was doing.
enum class WriteStep {
    Save, // the preview's own file format
    Export, // an export filter (PDF)
    Print, // painting on a printer
    PrintOn, // printing on a printer of the print server; the path is the printer's name
};

// What went wrong.
enum class WriteProblem {
    CannotWrite, // the file could not be opened or written; the detail says why
    NoPages,
    CannotStartPainting,
    CannotStartPage,
    CannotFinishPainting,
    AlreadyFinished,
    UnknownFileType, // the detail is the file type asked for
    JobRefused, // the print server did not take the job; the detail says why
};

struct WriteFailure
{
    WriteStep step;
    WriteProblem problem;
    QString detail; // the system's reason, or the file type; may be empty
    QString path; // the full path of the file; empty when no file is concerned
};

// Named by the compiler when a table of words lacks one; never defined, never called at run time.
void AWordIsMissing();

// The words of failed writes in one language, in the order of the enums above: what each step
// was doing ("" where the text has no lead-in; %2 stands for the path where the lead-in names
// it, which is then not added at the end), and what went wrong, where %1 stands for the detail.
// A table is made while compiling and every word is looked at: one that forgets a word (the
// list is short, so the last entries are null) does not compile instead of showing an empty
// message.
struct WriteWords
{
    static constexpr std::size_t kSteps = static_cast<std::size_t>(WriteStep::PrintOn) + 1;
    static constexpr std::size_t kProblems = static_cast<std::size_t>(WriteProblem::JobRefused) + 1;

    consteval WriteWords(
        const char* const (&stepWords)[kSteps], const char* const (&problemWords)[kProblems])
    {
        for (std::size_t i = 0; i < kSteps; ++i) {
            if (stepWords[i] == nullptr)
                AWordIsMissing();
            steps[i] = stepWords[i];
        }
        for (std::size_t i = 0; i < kProblems; ++i) {
            if (problemWords[i] == nullptr)
                AWordIsMissing();
            problems[i] = problemWords[i];
        }
    }

    const char* steps[kSteps] {};
    const char* problems[kProblems] {};
};

// A failed write in those words; `detail` is the failure's detail in that language.
QString WriteText(const WriteFailure& failure, const WriteWords& words, const QString& detail);

// The English text of a failed write, as the command-line tools and the logs show it.
QString EnglishText(const WriteFailure& failure);

class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString& message, qint64 line = 0, qint64 column = 0)
        : std::runtime_error(message.toStdString())
        , m_line(line)
        , m_column(column)
    { }
    explicit ReportError(const WriteFailure& failure)
        : std::runtime_error(EnglishText(failure).toStdString())
        , m_line(0)
        , m_column(0)
        , m_write(failure)
    { }

    // Where an XML file breaks; 0 when the error is not tied to a place in the file.
    qint64 Line() const { return m_line; }
    qint64 Column() const { return m_column; }
    // The parts of a failed write; empty for every other error.
    const std::optional<WriteFailure>& Write() const { return m_write; }

private:
    qint64 m_line;
    qint64 m_column;
    std::optional<WriteFailure> m_write;
};

} // namespace vorlik::report
