#include "print/report/pdfexport.h"

#include "print/report/pagepainter.h"
#include "print/report/pagexml.h"
#include "print/report/reporterror.h"

#include <QByteArrayView>
#include <QFile>
#include <QHashFunctions>
#include <QPdfWriter>
#include <QSaveFile>

#include <zlib.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

// zlib's level for the streams of our PDFs. The PDF engine deflates every page and font at
// zlib's default level 6 and has no setting for it; with a page of digits that took a quarter of
// the CPU time of a booklet of 1000 puzzles with their solutions. Levels 1 to 3 are zlib's fast
// matcher; of those, 2 deflates the page streams of that booklet as fast as 1 and a sixth faster
// than 3 (16 ms; level 3 19 ms, the default 34 ms), and the streams grow by a sixth (735 ->
// 863 KB; level 1: 935 KB). So the program gives its own deflateInit_, which the PDF engine
// calls, as zlib's does; it differs only while a PdfPageWriter paints or finishes, when a stream
// asked for at the default level gets level 2. Any other stream, before, after or elsewhere,
// keeps zlib's default.
namespace {

constexpr int kPdfStreamLevel = 2;
thread_local int t_defaultLevel = Z_DEFAULT_COMPRESSION;

} // namespace

extern "C" int deflateInit_(z_streamp strm, int level, const char* version, int streamSize)
{
    if (level == Z_DEFAULT_COMPRESSION)
        level = t_defaultLevel;
    // zlib's deflateInit_ is deflateInit2_ with these: a window of 2^15 bytes, memory level 8.
    return deflateInit2_(
        strm, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, streamSize);
}

namespace vorlik::report {

namespace {

// The PDF engine's streams get kPdfStreamLevel for as long as it lives.
class StreamLevel
{
public:
    StreamLevel()
        : m_before(t_defaultLevel)
    {
        t_defaultLevel = kPdfStreamLevel;
    }
    ~StreamLevel() { t_defaultLevel = m_before; }
    StreamLevel(const StreamLevel&) = delete;
    StreamLevel& operator=(const StreamLevel&) = delete;

private:
    int m_before;
};

// Why a write to the file failed. Qt does not always keep the reason of a write that stopped
// part-way (a full disk, a file-size limit): then the message says what is known.
QString writeProblem(const QFileDevice& file)
{
    const QString reason = file.errorString();
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        return QStringLiteral("Not all data could be written (is the disk full?)");
    return reason;
}

ReportError exportError(WriteProblem problem, const QString& full, const QString& detail = {})
{
    return ReportError(WriteFailure { WriteStep::Export, problem, detail, full });
}

} // namespace

// Passes the PDF on to the file and keeps the first write that did not go through. The PDF
// engine does not look at what its writes return, and a write cut short by a full disk or a
// file-size limit would otherwise leave a truncated file that commits as if it were complete.
// With a pinned creation date (SOURCE_DATE_EPOCH), the date the PDF engine writes, the moment
// it starts, is replaced by that one: the same fourteen digits in the same place, so every
// offset in the file stays right.
class CheckedWrites final : public QIODevice
{
public:
    explicit CheckedWrites(QFileDevice& target, QByteArray pinnedDigits = {})
        : m_target(target)
        , m_pinnedDigits(std::move(pinnedDigits))
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool Failed() const { return !m_failure.isEmpty(); }
    QString Failure() const { return m_failure; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (Failed())
            return -1;
        static constexpr QByteArrayView kDate("/CreationDate (D:");
        const QByteArrayView chunk(data, len);
        if (!m_pinnedDigits.isEmpty()) {
            const qsizetype at = chunk.indexOf(kDate);
            if (at >= 0 && at + kDate.size() + m_pinnedDigits.size() <= len) {
                QByteArray pinned(data, len);
                pinned.replace(at + kDate.size(), m_pinnedDigits.size(), m_pinnedDigits);
                m_pinnedDigits.clear();
                return writeAll(pinned.constData(), len);
            }
        }
        return writeAll(data, len);
    }

private:
    qint64 writeAll(const char* data, qint64 len)
    {
        // A short write is tried again for the rest, which then tells why it stopped.
        for (qint64 done = 0; done < len;) {
            const qint64 written = m_target.write(data + done, len - done);
            if (written <= 0) {
                m_failure = writeProblem(m_target);
                return -1;
            }
            done += written;
        }
        return len;
    }

    QFileDevice& m_target;
    QByteArray m_pinnedDigits;
    QString m_failure;
};

std::optional<QDateTime> PinnedMoment(const char* sourceDateEpoch)
{
    if (sourceDateEpoch == nullptr || *sourceDateEpoch == '\0')
        return std::nullopt;
    const std::string_view text(sourceDateEpoch);
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc {} || end != text.data() + text.size() || seconds < 0
        || seconds > 253402300799) // 9999-12-31 23:59:59 UTC
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

QString PdfExport::Description() const
{
    return QStringLiteral("Adobe Acrobat PDF  (*.pdf)");
}

QString PdfExport::Mask() const
{
    return QStringLiteral("*.pdf");
}

void PdfExport::Export(const ReportPages& report, const QString& path) const
{
    WritePdf(report, path);
}

void WritePdf(const ReportPages& report, const QString& path)
{
    // Checked before the writer opens its temporary file, so nothing is created for nothing.
    if (report.pages.empty()) {
        throw exportError(WriteProblem::NoPages, FullPath(path));
    }
    PdfPageWriter writer(path, report.title,
        report.creator.isEmpty() ? QStringLiteral("VORLIK Sudoku") : report.creator);
    for (const Page& page : report.pages)
        writer.AddPage(page);
    writer.Commit();
}

PdfPageWriter::PdfPageWriter(const QString& path, const QString& title, const QString& creator)
    : m_full(FullPath(path))
{
    auto file = std::make_unique<QSaveFile>(m_full);
    m_saveFile = file.get();
    m_file = std::move(file);
    if (!m_file->open(QIODevice::WriteOnly))
        throw fail(WriteProblem::CannotWrite, m_file->errorString());
    startWriter(title, creator);
}

PdfPageWriter::PdfPageWriter(
    int fd, const QString& name, const QString& title, const QString& creator)
    : m_full(name)
{
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        throw fail(WriteProblem::CannotWrite, file->errorString());
    m_file = std::move(file);
    startWriter(title, creator);
}

void PdfPageWriter::startWriter(const QString& title, const QString& creator)
{
    QByteArray pinnedDigits;
    if (const auto pinned = PinnedMoment(std::getenv("SOURCE_DATE_EPOCH"))) {
        // The engine writes its date in the offset from UTC of the moment it runs: the pinned
        // moment is told in that same offset. The fonts are kept in a hash; a fixed seed keeps
        // their order.
        const int offset = QDateTime::currentDateTime().offsetFromUtc();
        pinnedDigits
            = pinned->toOffsetFromUtc(offset).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
        QHashSeed::setDeterministicGlobalSeed();
    }
    m_checked = std::make_unique<CheckedWrites>(*m_file, pinnedDigits);
    m_writer = std::make_unique<QPdfWriter>(m_checked.get());
    m_writer->setResolution(1200);
    m_writer->setTitle(title);
    m_writer->setCreator(creator);
}

PdfPageWriter::~PdfPageWriter()
{
    const StreamLevel level;
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
    m_checked.reset();
    // Not committed: QSaveFile removes its temporary file and leaves the target alone.
    m_file.reset();
}

ReportError PdfPageWriter::fail(WriteProblem problem, const QString& detail) const
{
    return exportError(problem, m_full, detail);
}

void PdfPageWriter::AddPage(const Page& page)
{
    if (!m_writer)
        throw fail(WriteProblem::AlreadyFinished);
    const StreamLevel level;
    // The layout has no margins, so the device's origin is the paper's corner; as in
    // PaintPages, each sheet takes its page's own size and orientation.
    m_writer->setPageLayout(page.setup.DeviceLayout());
    if (m_pages == 0) {
        if (!m_painter.begin(m_writer.get()))
            throw fail(WriteProblem::CannotStartPainting);
    } else if (!m_writer->newPage()) {
        throw fail(WriteProblem::CannotStartPage);
    }
    const QRectF paper(
        QPointF(0, 0), m_writer->pageLayout().fullRectPixels(m_writer->logicalDpiX()).size());
    PaintPage(m_painter, page, paper);
    ++m_pages;
    // A full disk shows here, long before the end, so a long run stops early.
    if (m_checked->Failed())
        throw fail(WriteProblem::CannotWrite, m_checked->Failure());
}

void PdfPageWriter::Commit()
{
    if (!m_writer)
        throw fail(WriteProblem::AlreadyFinished);
    if (m_pages == 0)
        throw fail(WriteProblem::NoPages);
    const StreamLevel level;
    if (!m_painter.end())
        throw fail(WriteProblem::CannotFinishPainting);
    m_writer.reset();
    // QSaveFile::commit() does not notice when the data it still buffers fails to reach the
    // disk, so the buffer is written out and checked here first.
    if (!m_checked->Failed() && !m_file->flush())
        throw fail(WriteProblem::CannotWrite, writeProblem(*m_file));
    if (m_checked->Failed())
        throw fail(WriteProblem::CannotWrite, m_checked->Failure());
    if (m_saveFile != nullptr && !m_saveFile->commit())
        throw fail(WriteProblem::CannotWrite, m_file->errorString());
}

} // namespace vorlik::report
