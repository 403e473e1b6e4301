/*
 * Builds the input that tests hand to the code under test: two declarant pages, one per kind of
 * person, and a set of transaction lists filled through AddRow. The values sit on edges: lower
 * case, accents, texts longer than their fields, halves and blanks. Cells are given by position,
 * so a cell's place in the list must agree with the cell numbers in the field tables of
 * record_checker.cpp.
 */
#include "communication_samples.h"

using namespace vat_communication;

namespace samples {

DeclarantPage LegalPerson() {
    DeclarantPage p;
    p.taxCode = QStringLiteral("01234567890");
    p.vatNumber = QStringLiteral("01234567890");
    p.companyName = QStringLiteral("Società Alfa & Beta srl");
    p.officeTown = QStringLiteral("Forlì");
    p.officeProvince = QStringLiteral("fc");
    // A legal person has no surname in the record; this text would show up there if the writer did
    // not look at the kind of person.
    p.surname = QStringLiteral("non scritto");
    p.year = QStringLiteral("2011");
    return p;
}

DeclarantPage NaturalPerson() {
    DeclarantPage p;
    p.legalPerson = false;
    p.naturalPerson = true;
    p.taxCode = QStringLiteral("rssmra70a01h501u");
    p.vatNumber = QStringLiteral("09876543210");
    p.companyName = QStringLiteral("non scritta");
    p.surname = QStringLiteral("Rossi D'Amico");
    p.firstName = QStringLiteral("Niccolò");
    p.sex = 1;
    p.birthDate = QStringLiteral("01/01/1970");
    p.birthTown = QStringLiteral("Roma");
    p.birthProvince = QStringLiteral("rm");
    p.year = QStringLiteral("2011");
    return p;
}

DeclarantPage WithIntermediary(DeclarantPage page) {
    page.intermediaryTaxCode = QStringLiteral("vrdgpp80b02f205x");
    // Shorter than its five-byte field: record_checker.cpp expects "00123", and "2" for a
    // commitment of 1.
    page.cafNumber = QStringLiteral("123");
    page.commitment = 1;
    page.commitmentDate = QStringLiteral("05/03/2012");
    return page;
}

void AddRow(CommunicationLists& lists, ListId list, const QString& text, const QStringList& cells,
            const QString& partyCode) {
    TransactionRow row;
    row.text = text;
    row.cells = cells;
    row.partyCode = partyCode;
    lists[list].AddRow(row);
}

CommunicationLists FullLists() {
    CommunicationLists l;
    AddRow(l, kResidentSales, "Alfa && Beta srl",
           {"01234567890", "05/03/2011", "12", "3000", "500", kPaymentModes[0]}, "00101");
    // The 16-character number is one longer than its field and must lose its last character;
    // 1234.5 rounds to 1235 and "-0" must come out as plain zeros.
    AddRow(l, kResidentSales, "Città € spa",
           {"12345678901", "", "1234567890123456", "1234.5", "-0", kPaymentModes[1], "1"}, "00102");
    AddRow(l, kResidentPurchases, "Fornitore àèì",
           {"01234567890", "31/12/2011", "2999", "659", kPaymentModes[2], "7", "12/A"}, "00201");
    // Only five cells and no party code: the protocol and supplier's number are absent, 1234.49
    // rounds down to 1234 and the empty amount stands for zero.
    AddRow(l, kResidentPurchases, "Secondo", {"98765432109", "01/02/2011", "1234.49", "", kPaymentModes[0]});
    AddRow(l, kConsumerSales, "Privato & C.",
           {"RSSMRA70A01H501U", "05/03/2011", "3660", kPaymentModes[2], "14"}, "00103");
    AddRow(l, kConsumerSales, " ", {"bnclra80a41h501x", "", "0", kPaymentModes[0], ""});
    AddRow(l, kNonResidents, "SMITH && SONS LTD",
           {"1 High Street", "London", "gb", "", "", "", "", "", "", "2 - Acquisto", "05/03/2011",
            "nc-5", "1500", "0", kPaymentModes[2]});
    AddRow(l, kNonResidents, " ",
           {"", "", "", "Müller", "Jürgen", "02/03/1960", "München", "", "de", "1 - Cessione",
            "01/12/2011", "1234567890123456", "100", "22", kPaymentModes[1]});
    AddRow(l, kResidentNotes, "Rossi && Figli",
           {"01234567890", "rssmra70a01h501u", "10/10/2011", "nota 1234567890123", "-0.4", "12",
            "C - Credito", "31/12/2011", "fatt. 16 caratte"});
    AddRow(l, kResidentNotes, " ",
           {"", "", "10/10/2011", "", "15", "3", "D - Debito", "01/01/2011", ""});
    AddRow(l, kNonResidentNotes, "Émile & Cie",
           {"rue de la paix", "paris", "fr", "", "", "", "", "", "", "11/11/2011", "7", "250", "55",
            "01/06/2011", "inv-99", "D - Debito"});
    // "ß" and "µ" have no capital in Windows-1252, so upper-casing must cope with them inside
    // fixed-width fields.
    AddRow(l, kNonResidentNotes, "",
           {"", "", "", "straße", "µ", "29/02/2000", "wien", "", "at", "11/11/2011", "", "1", "0",
            "01/06/2011", "", "C - Credito"});
    return l;
}

}  // namespace samples
