// The VAT codes as a find on the table's code index answers them, kept from the one scan that
// reads the table (ReadVatCodeTable): for each key of that index (a code's first characters,
// as many as the index keeps, case-folded), the description of the record a find of the key
// meets first (the first stored). A report asks it for the code of each of its lines instead
// of finding the code in the archive again.
//
//   VatCodeNotes notes;
//   VatCodeTotals totals(ReadVatCodeTable(837, &notes));
//   if (notes.read()) {
//       const VatCodeNotes::Note note = notes.Find(code);   // kOk or kNotFound
//       ...
//   }
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vat_codes {

class VatCodeNotes {
public:
    struct Note {
        int status = 0;       // isam::kOk, or isam::kNotFound for a code the table lacks
        QString description;  // the found record's
    };

    // Whether the scan read the whole table; otherwise nothing is kept and each code is left
    // to its find.
    bool read() const { return read_; }
    // What a find of `code` on the code index answers (read() true).
    Note Find(const QString& code) const;

    // For the table's scan, which hands the records over in the code index's order: a record
    // whose stored code (UTF-8) is `code`, in an index on its first `indexLength` characters.
    void Take(std::string_view code, int indexLength, const QString& description);
    // The scan read the table to its end.
    void SetRead() { read_ = true; }

private:
    std::vector<std::pair<std::string, QString>> keys_;  // key, description; the first of each
    int indexLength_ = 0;
    bool read_ = false;
};

}  // namespace vat_codes
