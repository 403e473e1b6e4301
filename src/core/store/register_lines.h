// One line of a VAT register found by its id, and removed by it: what a revision or a
// cancellation does to a line it listed before.
//
//   const auto line = store::FindLine(VatRegister::Sales, id);
//   if (line && line->registrationNumber == number) status = store::RemoveLine(VatRegister::Sales, id);
#pragma once

#include <QString>

#include "core/store/finds.h"
#include "core/store/vat_registers.h"

namespace core::store {

// The line of the id (its `id` set), with the find's status; the register must be open.
Found<RegisterLine> FindLine(VatRegister vatRegister, const QString& id);
// Deletes the line of the id (kNotFound when there is none); answers the delete's status.
int RemoveLine(VatRegister vatRegister, const QString& id);

}  // namespace core::store
