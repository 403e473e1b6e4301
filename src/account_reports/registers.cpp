#include "account_reports/registers.h"

#include "core/archive_status.h"
#include "core/dates.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"

namespace accountreports {

namespace store = core::store;

QString LineDateKey(VatRegister vatRegister, const store::RegisterLine& line) {
    return vatRegister == VatRegister::Receipts ? line.dateKey : core::DateToKey(line.registrationDate);
}

bool LineInRange(VatRegister vatRegister, const store::RegisterLine& line, const DateKeyRange& range) {
    if (vatRegister == VatRegister::Receipts) return range.Contains(line.dateKey);
    std::array<QChar, 8> key;
    return range.Contains(core::DateToKeyView(line.registrationDate, key));
}

platform::Currency LineAmount(const store::RegisterLine& line) {
    return platform::Currency::FromDouble(line.taxable) + platform::Currency::FromDouble(line.outsideVat);
}

namespace {

// Reads the register's lines with `read`, inside its open and snapshot.
template <class Read>
void ReadOpened(VatRegister vatRegister, int position, const Read& read) {
    const store::Archive archive = store::RegisterArchive(vatRegister);
    const store::OpenArchives open({archive});
    if (!open.opened()) return;
    const store::ReadSnapshot snapshot({archive, store::Archive::Chart});
    core::CheckStatus(read(), core::kOpRead, store::RegisterNumber(vatRegister), position);
}

}  // namespace

void ReadRegister(VatRegister vatRegister, store::LineOrder order, const store::KeyRange& range,
                  const store::LineFields& fields, int position,
                  const std::function<bool(const store::RegisterLine&)>& visit) {
    ReadOpened(vatRegister, position,
               [&] { return store::ForEachLine(vatRegister, order, range, fields, visit); });
}

void ReadRegister(VatRegister vatRegister, store::LineOrder order, const store::KeyRange& range,
                  const store::KeyRange& period, const store::LineFields& fields, int position,
                  const std::function<bool(const store::RegisterLine&)>& visit) {
    ReadOpened(vatRegister, position, [&] {
        return store::ForEachLineOfPeriod(vatRegister, order, range, period, fields, visit);
    });
}

}  // namespace accountreports
