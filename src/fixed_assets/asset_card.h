// The lines of one asset card: the heading with the company, the asset's data, every plan row
// and the three totals (to depreciate, depreciated by the yearly run, residue). A plain
// function of the record and the options; the print writes the lines as they come.
//
//   const QStringList lines = AssetCardLines(asset, CardCompanyLine(name, numbering), options);
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/records/company_record.h"
#include "core/records/fixed_asset_record.h"
#include "platform/currency.h"

namespace fixed_assets {

struct CardOptions {
    bool fullHeading = true;  // "Intestazione azienda completa": address, town, VAT number
    bool rowNotes = false;    // "Stampa riga di note di ogni anno"
};

// The sheet number of the all-assets print: the running number and whether it is printed as
// the year, a slash and the number.
struct SheetNumber {
    int number = 1;
    bool withYear = false;
    QString year;
};

// The company line: the name alone, or with the sheet number at the right edge (" 5" ending
// in column 94, or "2024/5" after 88 columns).
QString CardCompanyLine(const QString& companyName, const std::optional<SheetNumber>& sheet);

// The residue as the card prints it: a part below the cent under 0.006 is dropped (10.0059
// prints 10,00), a larger one is left for the amount format to round up (10.0060 gives 10,01).
platform::Currency CardResidue(platform::Currency residue);

// Every line of the card, in order.
QStringList AssetCardLines(const core::FixedAssetRecord& asset, const QString& companyLine,
                           const core::CompanyRecord& company, const CardOptions& options);

}  // namespace fixed_assets
