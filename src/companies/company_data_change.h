// The change of a company's name, address, town and VAT number (REGDATI) as one operation:
// the window hands the typed values, the operation checks them against the company list as it
// stands inside its batch and rewrites the company's slot, keeping its flags and password as
// stored then.
//
//   const CompanyDataChange change = ChangeCompanyData(core::gCompanyCode, typed);
//   if (change.outcome == CompanyDataOutcome::Saved) core::store::KeepCompanyInUse(change.record);
//
// An archive error is reported by the status check once the batch is ended.
#pragma once

#include <QString>

#include "core/records/company_record.h"

namespace companies {

struct CompanyData {
    QString name;  // stored without the blanks at its ends
    QString address;
    QString town;
    QString vatNumber;
};

enum class CompanyDataOutcome {
    Saved,
    EmptyName,       // the name is blanks only: nothing written
    NameTaken,       // another company holds the name (letter case aside): nothing written
    Failed,          // an archive error, or the slot no longer holds a company (reported as a
                     // read that found nothing), told by the status check: nothing written
};

struct CompanyDataChange {
    CompanyDataOutcome outcome = CompanyDataOutcome::Failed;
    core::CompanyRecord record;  // Saved: the record as stored
};

CompanyDataChange ChangeCompanyData(const QString& code, const CompanyData& data);

}  // namespace companies
