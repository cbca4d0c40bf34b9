/*
 * Puts the text of a failed write together from a table of words, indexed by the failure's step
 * and problem. EnglishText supplies the English table and an English reason, and WriteText does
 * the joining for any language.
 */
#include "print/report/reporterror.h"

#include "cli/reason.h"

namespace vorlik::report {

namespace {
constexpr WriteWords kEnglish {
    { "Error while saving report: ", "Error while exporting report: ", "",
        "Error while printing on '%2': " },
    { "Cannot write file: %1", "There are no pages to export",
        "Cannot start painting on the output device", "Cannot start a new page",
        "Cannot finish painting on the output device", "The document is already finished",
        "Unknown file type '%1'", "%1" },
};
} // namespace

QString WriteText(const WriteFailure& failure, const WriteWords& words, const QString& detail)
{
    QString problem = QString::fromUtf8(words.problems[static_cast<int>(failure.problem)]);
    // QString::arg warns when the text has no place marker, as in "Cannot start a new page".
    if (problem.contains(QLatin1String("%1")))
        problem = problem.arg(detail);
    QString step = QString::fromUtf8(words.steps[static_cast<int>(failure.step)]);
    if (step.contains(QLatin1String("%2"))) {
        // Done before the problem is appended, so a "%2" inside the detail stays as it is.
        step.replace(QLatin1String("%2"), failure.path);
        return step + problem;
    }
    // A failed export to /tmp/x.pdf reads "Error while exporting report: Cannot write file:
    // Permission denied (/tmp/x.pdf)".
    const QString where
        = failure.path.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(failure.path);
    return step + problem + where;
}

QString EnglishText(const WriteFailure& failure)
{
    // Qt passes on the C library's reason in the desktop's language; the text is English.
    return WriteText(failure, kEnglish,
        failure.problem == WriteProblem::CannotWrite
            ? QString::fromStdString(cli::ToEnglishReason(failure.detail.toStdString()))
            : failure.detail);
}

} // namespace vorlik::report
