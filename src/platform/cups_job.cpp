#include "platform/cups_job.h"

#include <cups/cups.h>

#include <QStringList>

namespace platform {
namespace {

// Whether the job CUPS numbered is still alive: not cancelled or aborted since it was taken.
bool JobAlive(int job) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "job-state");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    const int value = state ? ippGetInteger(state, 0) : IPP_JSTATE_PENDING;
    ippDelete(response);
    return value != IPP_JSTATE_CANCELED && value != IPP_JSTATE_ABORTED;
}

}  // namespace

CupsJob SubmitCupsJob(const QString& printer, const QByteArray& pdf, const QString& title,
                      const std::vector<std::pair<QByteArray, QByteArray>>& options) {
    const QStringList parts = printer.split(QLatin1Char('/'));
    const QByteArray queue = parts.value(0).toUtf8();
    const QByteArray instance = parts.value(1).toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) return CupsJob::NoSuchQueue;
    int count = 0;
    cups_option_t* jobOptions = nullptr;
    for (int i = 0; i < dest->num_options; ++i) {
        count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &jobOptions);
    }
    cupsFreeDests(1, dest);
    for (const auto& [name, value] : options) {
        count = cupsAddOption(name.constData(), value.constData(), count, &jobOptions);
    }

    const QByteArray jobTitle = title.toUtf8();
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), jobTitle.constData(), count, jobOptions);
    cupsFreeOptions(count, jobOptions);
    if (job <= 0) return CupsJob::Refused;
    const bool sent =
        cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, jobTitle.constData(),
                          CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(),
                             static_cast<size_t>(pdf.size())) == HTTP_STATUS_CONTINUE &&
        cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) == IPP_STATUS_OK;
    if (!sent) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return CupsJob::Refused;
    }
    return JobAlive(job) ? CupsJob::Taken : CupsJob::Refused;
}

}  // namespace platform
