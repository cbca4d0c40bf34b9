#include "print/report/printserver.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cups/cups.h>

#include <mutex>
#include <thread>

namespace vorlik::report {

namespace {

struct Question
{
    std::mutex mutex;
    std::optional<bool> answered;
};

// On the worker thread: true when the server answered CUPS-Get-Default (whatever its answer),
// false when it could not be reached or stopped answering within `patience`.
bool askDefaultPrinter(std::chrono::milliseconds patience)
{
    const int msec = int(patience.count());
    http_t* http = httpConnect2(
        cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, msec, nullptr);
    if (!http)
        return false;
    // A server that takes the connection but sends nothing: give up after `patience`.
    httpSetTimeout(
        http, msec / 1000.0, [](http_t*, void*) { return 0; }, nullptr);
    ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    const bool answered = response != nullptr || cupsLastError() < IPP_STATUS_ERROR_INTERNAL;
    ippDelete(response);
    httpClose(http);
    return answered;
}

} // namespace

PrintServerState AskPrintServer(std::chrono::milliseconds bound)
{
    auto question = std::make_shared<Question>();
    // The worker may outlive this call when the server keeps silent; it owns its share of the
    // question and ends a little after the bound on its own.
    std::thread([question, patience = bound * 2] {
        const bool answered = askDefaultPrinter(patience);
        const std::lock_guard lock(question->mutex);
        question->answered = answered;
    }).detach();

    // A loop of its own, as a modal dialog runs one, looks for the answer now and then.
    QEventLoop loop;
    std::optional<PrintServerState> state;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const std::lock_guard lock(question->mutex);
        if (question->answered) {
            state = *question->answered ? PrintServerState::Answers : PrintServerState::Absent;
            loop.quit();
        }
    });
    poll.start(10);
    QTimer::singleShot(bound, &loop, [&] {
        if (!state) {
            state = PrintServerState::Silent;
            loop.quit();
        }
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return *state;
}

// An empty folder of its own: a server socket there does not exist, so every connection to it
// fails at once.
struct WithoutPrintServer::Folder
{
    QTemporaryDir dir;
};

WithoutPrintServer::WithoutPrintServer()
    : m_folder(std::make_unique<Folder>())
{
    const QByteArray nowhere
        = (m_folder->dir.isValid() ? m_folder->dir.path() : QStringLiteral("/nonexistent"))
              .toLocal8Bit()
        + "/no-print-server.sock";
    cupsSetServer(nowhere.constData());
}

WithoutPrintServer::~WithoutPrintServer()
{
    // Back to the server that the environment and the client configuration name.
    cupsSetServer(nullptr);
}

std::optional<QString> JobRefusal()
{
    const ipp_status_t status = cupsLastError();
    if (status < IPP_STATUS_REDIRECTION_OTHER_SITE)
        return std::nullopt;
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("Der Drucker nimmt keine Aufträge an");
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("Den Drucker gibt es auf dem Druckserver nicht");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return QStringLiteral("Keine Berechtigung zum Drucken");
    default:
        break;
    }
    const char* said = cupsLastErrorString();
    const QString reason
        = said && *said ? QString::fromUtf8(said) : QString::fromUtf8(ippErrorString(status));
    // No connection: the server is gone or was never there; libcups says why (the system's
    // words, in the desktop's language).
    if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL)
        return QStringLiteral("Der Druckserver ist nicht erreichbar (%1)").arg(reason);
    return reason;
}

QString SilentPrintServerNotice()
{
    return QStringLiteral("Der Druckserver antwortet nicht. Drucken ist nur in eine PDF-Datei "
                          "möglich.");
}

} // namespace vorlik::report
