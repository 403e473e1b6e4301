// The chart entries that withholding entries name: the suppliers ("f") and agents ("ag"),
// found by name for the windows' checks and the save, listed in name order for the lists,
// and read by id for the lists and the prints.
#pragma once

#include <QString>
#include <vector>

#include "core/records/company_year_records.h"
#include "core/store/name_cache.h"

namespace withholding_tax {

// True for the entry types of a withholding supplier: "f" and "ag".
bool IsWithholdingSupplierType(const QString& entryType);

// True when `name` is exactly the name of a supplier or agent; otherwise refuses it with a
// beep and the reason ("Fornitore non trovato", with the type of the entry that has the name).
bool CheckWithholdingSupplier(const QString& name);

// The supplier or agent named `name` (its id is the found entry's): kNotFound when the name is
// empty, the chart has no entry of that name, or its entry is of another type; any other
// status but kOk when the chart could not be read, which the caller tells.
core::store::Found<core::ChartEntryRecord> FindWithholdingSupplier(const QString& name);

struct SupplierItem {
    QString id;
    QString name;
};
// Every supplier and agent of the chart in name order; a failed read is told and ends the list.
std::vector<SupplierItem> ListWithholdingSuppliers();

// The chart entry `id`, read into a record of its own. An id no longer in the chart gives an
// empty record (its read failure, other than a missing entry, is reported at `position`);
// `found` tells which.
core::ChartEntryRecord ReadSupplier(const QString& id, int position, bool* found = nullptr);

// The name of the chart entry `id`; "" when there is none (a failed read, reported at
// `position` the first time the cache is asked).
QString SupplierName(const QString& id, int position, core::store::NameCache& names);

// The combo items of the summary and the certification: the name, 30 blanks and the code,
// which is always the item's last five characters.
QString SupplierItemText(const SupplierItem& supplier);
QString ItemSupplierId(const QString& item);

}  // namespace withholding_tax
