#include "print/report/writemessages.h"

#include <cerrno>
#include <cstring>

namespace vorlik::report {

namespace {

struct Reason
{
    int error; // 0 for a reason that Qt or the report facility words itself
    const char* english;
    const char* german;
};

// The reasons a player meets when saving into a wrong place or onto a full disk. Qt words the
// first few itself, in English; the others come from the C library, in the desktop's language,
// and are matched by error number.
constexpr Reason kReasons[] = {
    { EACCES, "Permission denied", "Keine Berechtigung" },
    { EPERM, "Operation not permitted", "Vorgang nicht zulässig" },
    { ENOENT, "No such file or directory", "Datei oder Ordner nicht gefunden" },
    { ENOSPC, "No space left on device", "Kein Speicherplatz mehr auf dem Datenträger" },
    { EMFILE, "Too many open files", "Zu viele offene Dateien" },
    { EROFS, "Read-only file system", "Das Dateisystem ist nur lesbar" },
    { EISDIR, "Is a directory", "Das ist ein Ordner" },
    { ENOTDIR, "Not a directory", "Ein Teil des Pfads ist kein Ordner" },
    { ENAMETOOLONG, "File name too long", "Der Dateiname ist zu lang" },
    { EDQUOT, "Disk quota exceeded", "Das Speicherkontingent ist erschöpft" },
    { EFBIG, "File too large", "Die Datei ist zu groß" },
    { EIO, "Input/output error", "Ein-/Ausgabefehler" },
    { 0, "Filename refers to a directory", "Der Name gehört zu einem Ordner" },
    { 0, "Not all data could be written (is the disk full?)",
        "Nicht alle Daten konnten geschrieben werden (ist der Datenträger voll?)" },
};

QString problemText(const WriteFailure& failure)
{
    switch (failure.problem) {
    case WriteProblem::CannotWrite:
        return QStringLiteral("Die Datei kann nicht geschrieben werden: %1")
            .arg(GermanReason(failure.detail));
    case WriteProblem::NoPages:
        return QStringLiteral("Es gibt keine Seiten zum Exportieren");
    case WriteProblem::CannotStartPainting:
        return QStringLiteral("Das Ausgabegerät lässt sich nicht beschreiben");
    case WriteProblem::CannotStartPage:
        return QStringLiteral("Eine neue Seite lässt sich nicht beginnen");
    case WriteProblem::CannotFinishPainting:
        return QStringLiteral("Die Ausgabe lässt sich nicht abschließen");
    case WriteProblem::AlreadyFinished:
        return QStringLiteral("Das Dokument ist bereits abgeschlossen");
    case WriteProblem::UnknownFileType:
        return QStringLiteral("Unbekannter Dateityp „%1“").arg(failure.detail);
    }
    return {};
}

} // namespace

QString GermanReason(const QString& reason)
{
    for (const Reason& known : kReasons) {
        if (reason == QLatin1String(known.english)
            || (known.error != 0 && reason == QString::fromLocal8Bit(std::strerror(known.error))))
            return QString::fromUtf8(known.german);
    }
    return reason;
}

QString GermanText(const WriteFailure& failure)
{
    QString step;
    switch (failure.step) {
    case WriteStep::Save:
        step = QStringLiteral("Fehler beim Speichern des Berichts: ");
        break;
    case WriteStep::Export:
        step = QStringLiteral("Fehler beim Exportieren des Berichts: ");
        break;
    case WriteStep::Print:
        step = QStringLiteral("Fehler beim Drucken: ");
        break;
    }
    const QString where
        = failure.path.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(failure.path);
    return step + problemText(failure) + where;
}

} // namespace vorlik::report
