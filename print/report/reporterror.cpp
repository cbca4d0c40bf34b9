#include "print/report/reporterror.h"

namespace vorlik::report {

QString EnglishText(const WriteFailure& failure)
{
    QString problem;
    switch (failure.problem) {
    case WriteProblem::CannotWrite:
        problem = QStringLiteral("Cannot write file: %1").arg(failure.detail);
        break;
    case WriteProblem::NoPages:
        problem = QStringLiteral("There are no pages to export");
        break;
    case WriteProblem::CannotStartPainting:
        problem = QStringLiteral("Cannot start painting on the output device");
        break;
    case WriteProblem::CannotStartPage:
        problem = QStringLiteral("Cannot start a new page");
        break;
    case WriteProblem::CannotFinishPainting:
        problem = QStringLiteral("Cannot finish painting on the output device");
        break;
    case WriteProblem::AlreadyFinished:
        problem = QStringLiteral("The document is already finished");
        break;
    case WriteProblem::UnknownFileType:
        problem = QStringLiteral("Unknown file type '%1'").arg(failure.detail);
        break;
    }
    const QString where
        = failure.path.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(failure.path);
    switch (failure.step) {
    case WriteStep::Save:
        return QStringLiteral("Error while saving report: ") + problem + where;
    case WriteStep::Export:
        return QStringLiteral("Error while exporting report: ") + problem + where;
    case WriteStep::Print:
        break;
    }
    return problem + where;
}

} // namespace vorlik::report
