#include "deadlines/deadline_access.h"

#include "accounts/chart_access.h"
#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/counters.h"

namespace deadlines {

namespace {

constexpr SideInfo kCustomers{"scaclird", core::kArchiveCustomerDeadlines, "sd", &core::gCustomerDeadlineFile,
                              &core::OpenCustomerDeadlineFile, &core::CloseCustomerDeadlineFile};
constexpr SideInfo kSuppliers{"scafornrd", core::kArchiveSupplierDeadlines, "sf", &core::gSupplierDeadlineFile,
                              &core::OpenSupplierDeadlineFile, &core::CloseSupplierDeadlineFile};

// Calls f with the side's global read and write records.
template <class F>
decltype(auto) WithBuffers(DeadlineSide side, F&& f) {
    if (side == DeadlineSide::Customers)
        return f(core::gCustomerDeadlineReadBuffer, core::gCustomerDeadlineWriteBuffer);
    return f(core::gSupplierDeadlineReadBuffer, core::gSupplierDeadlineWriteBuffer);
}

template <class R>
Deadline FromRecord(const R& r, const QString& id) {
    return {id,        r.documentNumber, r.documentDate, r.partyCode,   r.amount,
            r.dueDate, r.paymentDate,    r.partyDueKey,  r.kind,        r.paymentMovementId};
}

template <class R>
void FillRecord(R& r, const Deadline& d) {
    r.documentNumber = d.documentNumber;
    r.documentDate = d.documentDate;
    r.partyCode = d.partyCode;
    r.amount = d.amount;
    r.dueDate = d.dueDate;
    r.paymentDate = d.paymentDate;
    r.partyDueKey = d.partyDueKey;
    r.kind = d.kind;
    r.paymentMovementId = d.paymentMovementId;
}

}  // namespace

const SideInfo& Info(DeadlineSide side) {
    return side == DeadlineSide::Customers ? kCustomers : kSuppliers;
}

std::optional<DeadlineSide> SideOfPartyType(const QString& entryType) {
    if (entryType == QLatin1String(accounts::chart::kCustomer)) return DeadlineSide::Customers;
    if (entryType == QLatin1String(accounts::chart::kSupplier) || entryType == QLatin1String("ag"))
        return DeadlineSide::Suppliers;
    return std::nullopt;
}

DeadlineArchive::DeadlineArchive(DeadlineSide side) : side_(side) {
    Info(side_).open();
    status_ = core::gIsamStatus;
}

DeadlineArchive::~DeadlineArchive() { Info(side_).close(); }

int ReadDeadline(DeadlineSide side, const QString& id, Deadline& deadline) {
    return WithBuffers(side, [&](auto& read, auto&) {
        const int status = core::ReadRecord(*Info(side).handle, kId, core::kReadFind, id, read);
        if (status == 0) deadline = FromRecord(read, id);
        return status;
    });
}

int ScanDeadlines(DeadlineSide side, int field, const QString& key,
                  const std::function<bool(const Deadline&, bool)>& visit) {
    return WithBuffers(side, [&](auto& read, auto&) {
        const std::int32_t handle = *Info(side).handle;
        QString id;
        int status = core::ReadRecord(handle, field, core::kReadFind, key, read, &id);
        if (status == 0 && !visit(FromRecord(read, id), true)) return 0;
        for (;;) {
            status = core::ReadRecord(handle, field, core::kReadNext, QString(), read, &id);
            if (status != 0) return status;
            if (!visit(FromRecord(read, id), false)) return 0;
        }
    });
}

int ScanDeadlinesById(DeadlineSide side, std::int32_t handle,
                      const std::function<bool(const Deadline&)>& visit) {
    return WithBuffers(side, [&](auto& read, auto&) {
        return core::ForEachRecord(handle, kId, read,
                                   [&](const QString& id) { return visit(FromRecord(read, id)); });
    });
}

int AddDeadline(DeadlineSide side, const QString& id, const Deadline& deadline) {
    return WithBuffers(side, [&](auto&, auto& write) {
        write = {};
        FillRecord(write, deadline);
        return core::WriteRecord(*Info(side).handle, id, write, core::kWriteAdd);
    });
}

QString StoreNewDeadline(DeadlineSide side, const Deadline& deadline, const StorePositions& at) {
    const QString counter = CounterKey(side);
    for (;;) {
        if (core::ReadRecord(core::gCounterFile, 0, core::kReadFind, counter, core::gCounterReadBuffer) != 0) {
            core::CheckIsamStatus(core::kOpRead, core::kArchiveCounters, at.counterRead);
            return QString();
        }
        core::gCounterReadBuffer.counterValue += 1;
        core::CopyCounterValue();
        if (core::WriteRecord(core::gCounterFile, counter, core::gCounterWriteBuffer, core::kWriteStore) != 0) {
            core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters, at.counterWrite);
            return QString();
        }
        const QString id = core::ZeroPaddedKey(core::gCounterWriteBuffer.counterValue, 8);
        const int status = AddDeadline(side, id, deadline);
        if (status == 0) return id;
        if (status != isam::kDuplicate) {
            core::CheckIsamStatus(core::kOpWrite, Info(side).archive, at.add);
            return QString();
        }
    }
}

int RewriteAmountAndDueDate(DeadlineSide side, const QString& id, double amount,
                            const QString& dueDate) {
    return WithBuffers(side, [&](auto& read, auto& write) {
        write = read;
        write.amount = amount;
        write.dueDate = dueDate;
        write.partyDueKey = PartyDueKey(read.partyCode, dueDate);
        return core::WriteRecord(*Info(side).handle, id, write, core::kWriteRewrite);
    });
}

int DeleteDeadlineRecord(DeadlineSide side, const QString& id) {
    return core::DeleteRecord(*Info(side).handle, id);
}

QString PartyName(const QString& partyCode) {
    core::gChartEntryReadBuffer.description.clear();
    accounts::chart::FindById(partyCode);
    return core::gChartEntryReadBuffer.description;
}

int FindPaymentTerm(const QString& description, QString* id) {
    return core::ReadRecord(core::gPaymentTermsFile, 1, core::kReadFind, description, core::gPaymentTermReadBuffer, id);
}

}  // namespace deadlines
