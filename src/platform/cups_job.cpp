/*
 * Submits PDF jobs to a CUPS server through libcups and asks it for job states, printers and
 * default paper. Each public call opens a bounded Connection that closes when the call returns;
 * submission opens a second one only to cancel a job whose transfer failed. Single-attribute
 * questions go through AskOne, whose null response reads as "not known": an Unknown state or a
 * width of 0. A submission runs in a fixed order: find the queue, merge the options, create the
 * job, send the document, then check the job's state once.
 */
#include "platform/cups_job.h"

#include <cups/cups.h>

#include <QStringList>
#include <algorithm>

namespace platform {
namespace {

// Read when a Connection is made, so a change affects only the connections opened after it.
std::chrono::milliseconds gRequestTimeout{5000};

// A connection to the server of the user's settings whose every wait ends after the request
// bound: libcups asks the timeout callback, which answers "stop waiting".
class Connection {
public:
    Connection() {
        const int bound = static_cast<int>(gRequestTimeout.count());
        // The bound applies twice: here in milliseconds to connecting, below in seconds to the
        // waits that follow (5000 becomes 5.0). The floor of 0.001 keeps that second timeout above
        // zero even for a bound of 0.
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             bound, nullptr);
        if (http_) {
            httpSetTimeout(
                http_, std::max(0.001, bound / 1000.0), [](http_t*, void*) { return 0; }, nullptr);
        }
    }
    ~Connection() {
        if (http_) httpClose(http_);
    }
    // The handle has a single owner; a copy would close it a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* get() const { return http_; }

private:
    // Null when the connection failed; users of get() must allow for it.
    http_t* http_ = nullptr;
};

QByteArray PrinterUri(const QByteArray& queue) { return "ipp://localhost/printers/" + queue; }

// Asks the server for one attribute; the response (to be deleted) or nullptr.
ipp_t* AskOne(http_t* http, ipp_op_t operation, const char* uriName, const QByteArray& uri,
              const char* attribute, int job = 0) {
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.constData());
    if (job > 0) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 attribute);
    // cupsDoRequest frees the request whatever the outcome, so only the response is left to
    // delete. Statuses up to IPP_STATUS_OK_CONFLICTING are successes that still carry attributes.
    ipp_t* response = cupsDoRequest(http, request, "/");
    if (response && ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
        ippDelete(response);
        return nullptr;
    }
    return response;
}

CupsJobState JobState(http_t* http, int job) {
    if (!http) return CupsJobState::Unknown;
    ipp_t* response = AskOne(http, IPP_OP_GET_JOB_ATTRIBUTES, "printer-uri", "ipp://localhost/",
                             "job-state", job);
    // A null response passes through: no attribute is found, the value stays 0, which is no job
    // state, and the result is Unknown.
    ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    const int value = state ? ippGetInteger(state, 0) : 0;
    ippDelete(response);
    switch (value) {
        case IPP_JSTATE_COMPLETED:
            return CupsJobState::Completed;
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
            return CupsJobState::Failed;
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD:
        case IPP_JSTATE_PROCESSING:
        case IPP_JSTATE_STOPPED:
            return CupsJobState::Waiting;
        default:
            return CupsJobState::Unknown;
    }
}

}  // namespace

void SetCupsRequestTimeout(std::chrono::milliseconds timeout) { gRequestTimeout = timeout; }

CupsSubmission SubmitCupsJob(const QString& printer, const QByteArray& pdf, const QString& title,
                             const std::vector<std::pair<QByteArray, QByteArray>>& options) {
    Connection connection;
    http_t* http = connection.get();
    if (!http) return {CupsJob::NoSuchQueue, 0};
    const QStringList parts = printer.split(QLatin1Char('/'));
    const QByteArray queue = parts.value(0).toUtf8();
    const QByteArray instance = parts.value(1).toUtf8();
    // A plain "queue" has no second part, so null is passed to ask for the destination without an
    // instance.
    cups_dest_t* dest = cupsGetNamedDest(http, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) return {CupsJob::NoSuchQueue, 0};
    int count = 0;
    cups_option_t* jobOptions = nullptr;
    for (int i = 0; i < dest->num_options; ++i) {
        count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &jobOptions);
    }
    cupsFreeDests(1, dest);
    // cupsAddOption replaces an option of the same name, so the caller's options, added last, win
    // over the instance's.
    for (const auto& [name, value] : options) {
        count = cupsAddOption(name.constData(), value.constData(), count, &jobOptions);
    }

    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(http, queue.constData(), jobTitle.constData(), count, jobOptions);
    cupsFreeOptions(count, jobOptions);
    if (job <= 0) return {};
    // The steps stop at the first failure. The final 1 marks this as the job's last document, so
    // the job need not wait for more.
    const bool sent =
        cupsStartDocument(http, queue.constData(), job, jobTitle.constData(), CUPS_FORMAT_PDF, 1) ==
            HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(http, pdf.constData(), static_cast<size_t>(pdf.size())) ==
            HTTP_STATUS_CONTINUE &&
        cupsFinishDocument(http, queue.constData()) == IPP_STATUS_OK;
    // The job already exists on the server here, so it is cancelled rather than left behind
    // without its whole document.
    if (!sent) {
        Connection again;  // the first may be cut off in the middle of the document
        if (again.get()) cupsCancelJob2(again.get(), queue.constData(), job, 0);
        return {};
    }
    // Only a definite failure counts as refused. Unknown still gives Taken, since the server has
    // already accepted the whole document.
    if (JobState(http, job) == CupsJobState::Failed) return {};
    return {CupsJob::Taken, job};
}

CupsJobState QueryCupsJob(int job) {
    Connection connection;
    return JobState(connection.get(), job);
}

CupsPrinterList CupsPrinters() {
    CupsPrinterList list;
    Connection connection;
    if (!connection.get()) return list;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(connection.get(), &dests);
    for (int i = 0; i < count; ++i) {
        QString name = QString::fromLocal8Bit(dests[i].name);
        if (dests[i].instance) name += QLatin1Char('/') + QString::fromLocal8Bit(dests[i].instance);
        list.names << name;
        if (dests[i].is_default) list.defaultName = name;
    }
    cupsFreeDests(count, dests);
    return list;
}

double CupsPaperWidth(const QString& printer) {
    Connection connection;
    if (!connection.get()) return 0;
    // The paper is asked of the queue, so an instance suffix is dropped: "queue/instance" asks
    // about "queue".
    const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toUtf8();
    ipp_t* response = AskOne(connection.get(), IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri",
                             PrinterUri(queue), "media-default");
    ipp_attribute_t* media = ippFindAttribute(response, "media-default", IPP_TAG_ZERO);
    const char* keyword = media ? ippGetString(media, 0, nullptr) : nullptr;
    // The keyword belongs to the response, so it is looked up before ippDelete: first as a
    // standard PWG name, then as a legacy one.
    pwg_media_t* size = keyword ? pwgMediaForPWG(keyword) : nullptr;
    if (!size && keyword) size = pwgMediaForLegacy(keyword);
    ippDelete(response);
    if (!size || size->width <= 0 || size->length <= 0) return 0;
    constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;
    // The shorter side is the upright width, however the size is listed. Sizes are in hundredths
    // of a millimetre, 2540 to the inch of 72 points: A4, 21000 by 29700, gives about 595.3.
    return std::min(size->width, size->length) * kPointsPerHundredthMm;
}

}  // namespace platform
