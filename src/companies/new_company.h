// A new company: its slot in the company list and the archives of its first year.
#pragma once

#include <QString>
#include <QStringList>

namespace companies {

// The years a new company may start with.
inline constexpr int kFirstCompanyYear = 1990;
inline constexpr int kLastCompanyYear = 2030;

struct NewCompanyData {
    QString name;
    QString address;
    QString town;
    QString vatNumber;
};

enum class NewCompanyResult {
    Created,
    NameTaken,      // a company of that name is listed (by another workstation meanwhile too):
                    // nothing of the creation is left
    NoSlot,         // the slot limit, or no free slot: nothing written
    FilesInTheWay,  // every free slot has files of its code in the data folder: nothing
                    // written, the files named in *inTheWay
    Failed,         // a write failed (reported): the archives made were removed, the slot is free
};

// Takes the first free slot with nothing of its code in the data folder in the way of a create
// (companies/slot_claim.h), creates the archives of `year` (four
// digits) with their first records and counters, then lists the company in the slot; when a
// write fails, the archives it made are removed and the slot is given back as it was. The
// listing is the commit of the whole: answered Created, the company is listed with every
// archive and first record; answered otherwise, or killed at any instant, the slot is free,
// and what this creation left in it - its own archives only - is removed by the next creation
// that takes it (companies/stopped_creation.h). Two
// workstations creating at once take two slots. The company in use stays current: its
// three open archives are closed while the new ones are made and opened again, and its
// record is back in the store's record of it on every way out. The chosen code goes into *code.
// No archive is made over anything that stands at its names: such an archive is a failure.
NewCompanyResult CreateNewCompany(const NewCompanyData& data, const QString& year,
                                  QString* code = nullptr, QStringList* inTheWay = nullptr);

}  // namespace companies
