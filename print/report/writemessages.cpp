#include "print/report/writemessages.h"

#include <cerrno>
#include <cstring>

namespace vorlik::report {

namespace {

struct Reason
{
    // Both words are needed: an entry that forgets its German one does not compile.
    consteval Reason(int number, const char* englishWords, const char* germanWords)
        : error(number)
        , english(englishWords)
        , german(germanWords)
    {
        if (english == nullptr || german == nullptr)
            AWordIsMissing();
    }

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

constexpr WriteWords kGerman {
    { "Fehler beim Speichern des Berichts: ", "Fehler beim Exportieren des Berichts: ",
        "Fehler beim Drucken: ", "Fehler beim Drucken auf „%2“: " },
    { "Die Datei kann nicht geschrieben werden: %1", "Es gibt keine Seiten zum Exportieren",
        "Das Ausgabegerät lässt sich nicht beschreiben",
        "Eine neue Seite lässt sich nicht beginnen", "Die Ausgabe lässt sich nicht abschließen",
        "Das Dokument ist bereits abgeschlossen", "Unbekannter Dateityp „%1“", "%1" },
};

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
    // The system's reason is said in German; a file type stays as the dialog named it.
    return WriteText(failure, kGerman,
        failure.problem == WriteProblem::CannotWrite ? GermanReason(failure.detail)
                                                     : failure.detail);
}

} // namespace vorlik::report
