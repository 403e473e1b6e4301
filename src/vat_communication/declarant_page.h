// DeclarantPage: the declarant page of the communication window ("Dati contribuente") and its
// twelve VAT-code exclusion boxes as a plain value, control by control, as the telematic file
// and the working lists read them.
#pragma once

#include <QString>
#include <array>

namespace vat_communication {

inline constexpr int kExclusionBoxes = 12;

struct DeclarantPage {
    bool legalPerson = true;       // Option1 "Persona giuridica"
    bool naturalPerson = false;    // Option2 "Persona fisica"
    QString taxCode;               // text1, 16
    QString vatNumber;             // Text2, 11 digits
    QString companyName;           // text3, 60
    QString officeTown;            // text4, 40
    QString officeProvince;        // Text5, 2
    QString surname;               // text500, 24
    QString firstName;             // text501, 20
    QString birthDate;             // text502, masked "dd/mm/yyyy" (kNoDate when empty)
    QString birthTown;             // text503, 40
    QString birthProvince;         // text504, 2
    int sex = 0;                   // Combo500: 0 "M", 1 "F", -1 none
    QString intermediaryTaxCode;   // Text7, 16
    QString cafNumber;             // Text8, 5 digits
    QString commitmentDate;        // Text9, masked
    int commitment = -1;           // combo2: 0 by the declarant, 1 by the sender, -1 none
    QString year;                  // text10, the accounting year (not saved)
    std::array<int, kExclusionBoxes> exclusions;  // Combo1A 1..12: position, -1 none

    DeclarantPage() { exclusions.fill(-1); }
    bool operator==(const DeclarantPage&) const = default;
};

// The texts of combo2, Combo500 and the most characters of each text control.
extern const std::array<QString, 2> kCommitmentItems;
extern const std::array<QString, 2> kSexItems;

}  // namespace vat_communication
