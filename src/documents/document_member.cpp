/*
 * Builds at compile time the table that tells the document windows and their save apart: captions,
 * layout, checks, signs, and protocol, image and deadline rules. PurchaseMember is the common base
 * and SalesMember is derived from it; CreditNote, WithoutAccounts and Revision then take a member
 * by value and return it changed, so a later step overrides an earlier one. The results stand in
 * kMembers, indexed by DocumentKind, and Member and Members give access to that one table.
 * ChooseRevisionWindow works apart from it, choosing a revision window's name from the register
 * and the amounts.
 */
#include "documents/document_member.h"

namespace documents {

namespace {

constexpr SavePositions kPurchasePositions{
    .partyFind = 235, .numberRead = 244, .numberWrite = 245, .lineRead = 267, .lineWrite = 268,
    .accountFind = 260, .lineAdd = 268, .dataRead = 269, .dataWrite = 270,
    .documentLineAdd = 271, .protocolWrite = 273, .commit = 268};
// Equal to kPurchasePositions except for protocolWrite, which is 0 to go with the raisesProtocol =
// false that Revision sets.
constexpr SavePositions kPurchaseRevisionPositions{
    .partyFind = 235, .numberRead = 244, .numberWrite = 245, .lineRead = 267, .lineWrite = 268,
    .accountFind = 260, .lineAdd = 268, .dataRead = 269, .dataWrite = 270,
    .documentLineAdd = 271, .protocolWrite = 0, .commit = 268};
// protocolWrite is already 0 here, since the sales side raises no protocol; Revision can therefore
// leave these positions in place.
constexpr SavePositions kSalesPositions{
    .partyFind = 235, .numberRead = 244, .numberWrite = 245, .lineRead = 244, .lineWrite = 245,
    .accountFind = 236, .lineAdd = 246, .dataRead = 247, .dataWrite = 248,
    .documentLineAdd = 250, .protocolWrite = 0, .commit = 246};

// The invoice and supplier credit note registrations: one grid of 315-twip lines.
constexpr DocumentLayout WideLayout(int rows, int text2Width, bool check1) {
    // Everything below the grid follows from the row count. Nine rows end at 1860 + 9 * 315 =
    // 4695; the buttons then stand at 4815 without the check box, or at 5395 with it, which leaves
    // room for the box at 4795.
    const int rowsBottom = 1860 + rows * 315;
    const int buttonsTop = check1 ? rowsBottom + 700 : rowsBottom + 120;
    // Fourteen rows take a fixed height of 7110, where the formula would give 6390 + 675 = 7065.
    // Nine rows give 5490 without the box and 6070 with it.
    return {
        .width = 9600, .height = rows == 14 ? 7110 : buttonsTop + 675,
        .label1 = {240, 270, 1200}, .text1 = {1500, 240, 1500},
        .label11 = {4400, 270, 1200}, .text7 = {5700, 240, 1000},
        .label2 = {240, 690, 1200}, .text2 = {1500, 660, text2Width},
        .label3 = {4400, 690, 1200}, .text3 = {5700, 660, 1500},
        .label5 = {240, 1110, 1200}, .text5 = {1500, 1080, 4300},
        .label6 = {6000, 1110, 1400}, .text6 = {7500, 1080, 1700},
        .headingsTop = 1560, .rowsTop = 1860, .rowStep = 315,
        .account = {240, 0, 4200}, .taxable = {4500, 0, 1700}, .code = {6300, 0, 1100},
        .vat = {7500, 0, 1700},
        .accountHeading = {240, 0, 2000}, .taxableHeading = {4500, 0, 1700},
        .codeHeading = {6300, 0, 1200}, .vatHeading = {7500, 0, 1700},
        .check1 = check1 ? Place{240, rowsBottom + 100, 9120, 480} : Place{},
        .buttonsTop = buttonsTop, .button1Left = 2600, .button2Left = 5000,
        .fieldHeight = 315,
    };
}

// The row count passed here must agree with the rows field of the member using the layout: 14 in
// PurchaseInvoice, and the 9 of PurchaseMember for the other two. Nothing checks this, and a
// mismatch would put the buttons at the wrong height for the grid.
constexpr DocumentLayout kPurchaseInvoiceLayout = WideLayout(14, 2700, false);
constexpr DocumentLayout kSalesInvoiceLayout = WideLayout(9, 1000, false);
constexpr DocumentLayout kPurchaseCreditNoteLayout = WideLayout(9, 2700, true);

// The earlier-year box of the credit notes, wide enough for its two lines of caption.
constexpr int kEarlierYearBoxWidth = 5700;

// The sales windows of 240-twip lines: the customer credit note (and its revision).
constexpr DocumentLayout SalesLayout(int height) {
    // Laid out for nine rows: from 1800 in steps of 240 they end at 3960, the check box fills 4200
    // to 4770, and the buttons follow at 5160. Only the window height is left to the caller.
    return {
        .width = 9045, .height = height,
        .label1 = {360, 360, 1095}, .text1 = {1320, 360, 1335},
        .label11 = {}, .text7 = {},  // no protocol on the sales side
        .label2 = {2880, 360, 1335}, .text2 = {4320, 360, 735},
        .label3 = {5400, 360, 1575}, .text3 = {7080, 360, 1335},
        .label5 = {480, 960, 735}, .text5 = {1320, 960, 3735},
        .label6 = {5880, 960, 1095}, .text6 = {7080, 960, 1695},
        .headingsTop = 1560, .rowsTop = 1800, .rowStep = 240,
        .account = {240, 0, 3735}, .taxable = {4200, 0, 1695}, .code = {6120, 0, 735},
        .vat = {7080, 0, 1695},
        .accountHeading = {240, 0, 2895}, .taxableHeading = {4200, 0, 1695},
        .codeHeading = {6000, 0, 975}, .vatHeading = {7080, 0, 1695},
        .check1 = {240, 4200, kEarlierYearBoxWidth, 570},
        .buttonsTop = 5160, .button1Left = 2955, .button2Left = 4635,
        .fieldHeight = 255,
    };
}

// The sales invoice revision: the credit note's scheme with its own header and no check box.
constexpr DocumentLayout SalesInvoiceLayout(int height, bool accounts) {
    // Starts from a copy of the credit note layout, so a change to SalesLayout also moves these
    // windows wherever the field is not set again below.
    DocumentLayout layout = SalesLayout(height);
    layout.label2.left = 3000;
    layout.text2.left = 3960;
    layout.label3.left = 5040;
    layout.text3.left = 6240;
    layout.label6.left = 5640;
    // An empty Place stands for a control the window does not have. Without the box the buttons
    // can move up to 4440, still below the last row's end at 3960.
    layout.check1 = {};
    layout.buttonsTop = 4440;
    if (accounts) {
        layout.button1Left = 3000;
        layout.button2Left = 4680;
        return layout;
    }
    // Without the account column the remaining ones close up: fields and headings all move left by
    // 1965, as in taxable 4200 to 2235 and vat 7080 to 5115.
    layout.account = {};
    layout.accountHeading = {};
    layout.taxable = {2235, 0, 1695};
    layout.code = {4155, 0, 735};
    layout.vat = {5115, 0, 1695};
    layout.taxableHeading = {2235, 0, 1695};
    layout.codeHeading = {4035, 0, 975};
    layout.vatHeading = {5115, 0, 1695};
    return layout;
}

// The purchase windows of 240-twip lines: the invoice without line accounts and the revisions.
constexpr DocumentLayout PurchaseLayout() {
    // The columns are those of the sales windows without accounts. Nine rows of 240 from 2250 end
    // at 4410, above the buttons at 4920. Variants with accounts or with more rows must replace
    // both the columns and the lower part.
    return {
        .width = 9030, .height = 5550,
        .label1 = {240, 360, 975}, .text1 = {1200, 360, 1335},
        .label11 = {3480, 360, 975}, .text7 = {4560, 360, 735},
        .label2 = {240, 840, 855}, .text2 = {1200, 840, 2055},
        .label3 = {3600, 840, 855}, .text3 = {4560, 840, 1335},
        .label5 = {240, 1440, 975}, .text5 = {1200, 1440, 3735},
        .label6 = {5520, 1440, 1455}, .text6 = {7080, 1440, 1695},
        .headingsTop = 2010, .rowsTop = 2250, .rowStep = 240,
        .account = {}, .taxable = {2235, 0, 1695}, .code = {4155, 0, 735}, .vat = {5115, 0, 1695},
        .accountHeading = {}, .taxableHeading = {2235, 0, 1695}, .codeHeading = {4035, 0, 975},
        .vatHeading = {5115, 0, 1695},
        .check1 = {},
        .buttonsTop = 4920, .button1Left = 2955, .button2Left = 4635,
        .fieldHeight = 255,
    };
}

constexpr DocumentLayout PurchaseWithoutAccountsRevisionLayout() {
    DocumentLayout layout = PurchaseLayout();
    // Small shifts of the base: the headings and rows go down by 30, so nine rows end at 4440 and
    // the buttons can stay at 4920.
    layout.label6.left = 5640;
    layout.headingsTop = 2040;
    layout.rowsTop = 2280;
    layout.code.left = 4148;
    return layout;
}

// The purchase revisions with line accounts: the rows at the credit note's columns.
constexpr DocumentLayout PurchaseWithAccountsRevisionLayout(bool creditNote) {
    DocumentLayout layout = PurchaseLayout();
    // Built only to copy its columns; the height of 0 is never used.
    const DocumentLayout sales = SalesLayout(0);
    layout.account = sales.account;
    layout.taxable = sales.taxable;
    layout.code = sales.code;
    layout.vat = sales.vat;
    layout.accountHeading = sales.accountHeading;
    layout.taxableHeading = sales.taxableHeading;
    layout.codeHeading = sales.codeHeading;
    layout.vatHeading = sales.vatHeading;
    if (!creditNote) {
        // This variant serves the fourteen rows inherited from PurchaseInvoice: 2280 + 14 * 240 =
        // 5640, so the buttons go down to 5880 and the window grows to 6495.
        layout.height = 6495;
        layout.headingsTop = 2040;
        layout.rowsTop = 2280;
        layout.buttonsTop = 5880;
        layout.button1Left = 3075;
        layout.button2Left = 4755;
        return layout;
    }
    // The credit note has nine rows but also the check box: the rows end at 2520 + 9 * 240 = 4680,
    // the box takes 5160 to 5730, and the buttons come at 6000.
    layout.height = 6600;
    layout.label11.left = 3360;
    layout.text7.left = 4440;
    layout.label2.left = 120;
    layout.text2.width = 1935;
    layout.label3.left = 3480;
    layout.text3.left = 4440;
    // The party and total line moves as a whole from 1440 to 1680, and the headings and rows below
    // are lowered to match.
    for (Place* line3 : {&layout.label5, &layout.text5, &layout.label6, &layout.text6})
        line3->top = 1680;
    layout.label6.left = 5715;
    layout.headingsTop = 2280;
    layout.rowsTop = 2520;
    layout.check1 = {240, 5160, kEarlierYearBoxWidth, 570};
    layout.buttonsTop = 6000;
    return layout;
}

// The members keep the addresses of these layouts, so they have to be namespace constants: the
// address of a layout local to a builder would not be a constant expression and would not outlive
// the call.
constexpr DocumentLayout kSalesCreditNoteLayout = SalesLayout(5670);
constexpr DocumentLayout kSalesCreditNoteRevisionLayout = SalesLayout(5685);
constexpr DocumentLayout kSalesInvoiceRevisionLayout = SalesInvoiceLayout(5010, true);
constexpr DocumentLayout kSalesWithoutAccountsLayout = SalesInvoiceLayout(5025, false);
constexpr DocumentLayout kSalesWithoutAccountsRevisionLayout = SalesInvoiceLayout(4995, false);
constexpr DocumentLayout kPurchaseWithoutAccountsLayout = PurchaseLayout();
constexpr DocumentLayout kPurchaseWithoutAccountsRevisionLayout =
    PurchaseWithoutAccountsRevisionLayout();
constexpr DocumentLayout kPurchaseInvoiceRevisionLayout = PurchaseWithAccountsRevisionLayout(false);
constexpr DocumentLayout kPurchaseCreditNoteRevisionLayout =
    PurchaseWithAccountsRevisionLayout(true);

// What the registrations of one side share; each member below changes what sets it apart.
constexpr DocumentMember PurchaseMember() {
    // The initialisers must keep the order in which DocumentMember declares its fields. Window
    // name, caption and layout are placeholders: each builder has to supply them before its member
    // goes into kMembers, above all the layout, which is null here.
    return {
        .kind = DocumentKind::PurchaseInvoice, .windowName = "", .caption = "",
        .registerKind = VatRegister::Purchases, .partyType = "f", .rows = 9,
        .accountColumn = true, .numberCaption = "N. fattura:", .dateCaption = "Data fatt.:",
        .partyCaption = "Fornitore:", .totalCaption = "Totale:", .accountCaption = "Conto",
        .partyMissing = "NON E' STATO INSERITO IL FORNITORE",
        .earlyDuplicateCheck = false, .totalRequired = false, .taxableRequired = false,
        .nonDeductible = NonDeductibleRule::Inform, .negateRegisterAmounts = false,
        .earlierYearBox = false, .raisesProtocol = true, .deadlines = DeadlineRule::Always,
        .negateDeadlineAmount = false, .imageKind = 1, .imageBeforeClearing = false,
        .nonDeductiblePanel = false, .revision = false, .journalWarning = true,
        .digitsOnlyDocumentDate = true, .numberCopiesRegistrationDate = false,
        .typedTotal = true, .vatTabStops = false, .layout = nullptr, .positions = kPurchasePositions,
    };
}

constexpr DocumentMember SalesMember() {
    // Whatever is not set again below comes from the purchase side, such as the nine rows, the
    // account column and DeadlineRule::Always. Changing one of those in PurchaseMember changes the
    // sales windows as well.
    DocumentMember member = PurchaseMember();
    member.kind = DocumentKind::SalesInvoice;
    member.registerKind = VatRegister::Sales;
    member.partyType = "c";
    member.dateCaption = "Data fattura:";
    member.partyCaption = "Cliente:";
    member.totalCaption = "Importo fattura:";
    member.accountCaption = "Conto ";
    member.partyMissing = "NON E' STATO INSERITO IL CLIENTE";
    member.earlyDuplicateCheck = true;
    member.nonDeductible = NonDeductibleRule::Refuse;
    member.raisesProtocol = false;
    member.imageKind = 2;
    member.journalWarning = false;
    member.digitsOnlyDocumentDate = false;
    member.numberCopiesRegistrationDate = true;
    member.positions = kSalesPositions;
    return member;
}

// A revision of the registration `base`: the same checks (the number always looked up before
// the save), no protocol counter, no image, the window closed after the save.
constexpr DocumentMember Revision(DocumentMember base, DocumentKind kind, const char* name,
                                  const char* caption, const DocumentLayout* layout) {
    // Signs, row count, account column, required amounts and the earlier-year box are not touched,
    // so a revision keeps them from its base. It must be applied after the base is complete,
    // because it switches off features the base may have turned on.
    base.kind = kind;
    base.windowName = name;
    base.caption = caption;
    base.layout = layout;
    base.revision = true;
    base.earlyDuplicateCheck = true;
    base.raisesProtocol = false;
    base.imageKind = 0;
    base.nonDeductiblePanel = false;
    // Needed because the invoice and credit note builders set typedTotal to false; their revisions
    // turn it back on.
    base.typedTotal = true;
    // A sales base keeps kSalesPositions, whose protocolWrite is 0 already.
    if (base.registerKind == VatRegister::Purchases) base.positions = kPurchaseRevisionPositions;
    return base;
}

constexpr DocumentMember PurchaseInvoice() {
    DocumentMember member = PurchaseMember();
    member.typedTotal = false;
    member.windowName = "MCFA";
    member.caption = "Registrazione fattura acquisto";
    member.rows = 14;
    member.taxableRequired = true;
    member.imageBeforeClearing = true;
    // Set in this builder alone; Revision turns it off again, so MCFA2 does not have it.
    member.nonDeductiblePanel = true;
    member.layout = &kPurchaseInvoiceLayout;
    return member;
}

// What a credit note of either register does: its total required, its amounts negated in the
// register and in the deadlines, the earlier-year box, deadlines as the parameter says.
constexpr DocumentMember CreditNote(DocumentMember member) {
    // Kind, window name, caption and layout are left to the caller, which must set them
    // afterwards, or the member would still carry the invoice kind of its base. The negation is
    // also why ChooseRevisionWindow takes a negative taxable amount for a credit note: 100 typed
    // stands in the register as -100.
    member.totalRequired = true;
    member.negateRegisterAmounts = true;
    member.earlierYearBox = true;
    member.deadlines = DeadlineRule::WithCreditNoteParameter;
    member.negateDeadlineAmount = true;
    return member;
}

// An invoice without line accounts: no account column, its total required.
constexpr DocumentMember WithoutAccounts(DocumentMember member, DocumentKind kind,
                                         const char* windowName, const char* caption,
                                         const DocumentLayout* layout) {
    // Clearing accountColumn goes together with a layout whose account places are empty; the
    // layout passed in must be one of those.
    member.kind = kind;
    member.windowName = windowName;
    member.caption = caption;
    member.layout = layout;
    member.accountColumn = false;
    member.totalRequired = true;
    return member;
}

constexpr DocumentMember PurchaseCreditNote() {
    DocumentMember member = CreditNote(PurchaseMember());
    member.typedTotal = false;
    member.kind = DocumentKind::PurchaseCreditNote;
    member.windowName = "MCCA";
    member.caption = "Registrazione nota di credito fornitore";
    member.numberCaption = "N. nota cr.:";
    member.dateCaption = "Data n.c.:";
    // Set by hand because the purchase base leaves it off; the sales credit note has it from
    // SalesMember.
    member.earlyDuplicateCheck = true;
    member.layout = &kPurchaseCreditNoteLayout;
    return member;
}

constexpr DocumentMember PurchaseWithoutAccounts() {
    return WithoutAccounts(PurchaseMember(), DocumentKind::PurchaseInvoiceWithoutAccounts, "MCFAW",
                           "Registrazione fattura acquisto senza indicazione del conto ",
                           &kPurchaseWithoutAccountsLayout);
}

constexpr DocumentMember SalesInvoice() {
    DocumentMember member = SalesMember();
    member.typedTotal = false;
    member.windowName = "mcfv";
    member.caption = "Registrazione fattura vendita";
    member.taxableRequired = true;
    member.layout = &kSalesInvoiceLayout;
    return member;
}

constexpr DocumentMember SalesCreditNote() {
    DocumentMember member = CreditNote(SalesMember());
    member.kind = DocumentKind::SalesCreditNote;
    member.windowName = "mccv";
    member.caption = "Registrazione nota credito cliente";
    member.numberCaption = "N. nota credito:";
    member.dateCaption = "Data nota credito:";
    member.totalCaption = "Totale:";
    member.layout = &kSalesCreditNoteLayout;
    return member;
}

constexpr DocumentMember SalesWithoutAccounts() {
    return WithoutAccounts(SalesMember(), DocumentKind::SalesInvoiceWithoutAccounts, "mcfvw",
                           "Registrazione fattura vendita senza indicazione del conto",
                           &kSalesWithoutAccountsLayout);
}

constexpr DocumentMember PurchaseInvoiceRevision() {
    DocumentMember member =
        Revision(PurchaseInvoice(), DocumentKind::PurchaseInvoiceRevision, "MCFA2",
                 "Revisione fattura acquisto", &kPurchaseInvoiceRevisionLayout);
    // Revision sets imageKind to 0 but leaves this flag, which PurchaseInvoice turned on, so it is
    // cleared here.
    member.imageBeforeClearing = false;
    return member;
}

constexpr DocumentMember PurchaseCreditNoteRevision() {
    // The captions, the negated amounts and the earlier-year box all come from PurchaseCreditNote;
    // only what Revision sets differs from the registration.
    DocumentMember member = Revision(PurchaseCreditNote(), DocumentKind::PurchaseCreditNoteRevision,
                                     "MCCA2", "Revisione nota di credito fornitore",
                                     &kPurchaseCreditNoteRevisionLayout);
    return member;
}

constexpr DocumentMember PurchaseWithoutAccountsRevision() {
    DocumentMember member =
        Revision(PurchaseWithoutAccounts(), DocumentKind::PurchaseInvoiceWithoutAccountsRevision,
                 "MCFAW2", "Revisione fattura acquisto senza indicazione del conto",
                 &kPurchaseWithoutAccountsRevisionLayout);
    // Replaces the "Totale:" inherited from the purchase base; the registration window MCFAW keeps
    // that shorter caption.
    member.totalCaption = "Importo fattura:";
    return member;
}

constexpr DocumentMember SalesInvoiceRevision() {
    DocumentMember member = Revision(SalesInvoice(), DocumentKind::SalesInvoiceRevision, "mcfv2",
                                     "Revisione fattura vendita", &kSalesInvoiceRevisionLayout);
    return member;
}

constexpr DocumentMember SalesCreditNoteRevision() {
    return Revision(SalesCreditNote(), DocumentKind::SalesCreditNoteRevision, "mccv2",
                    "Revisione nota credito cliente", &kSalesCreditNoteRevisionLayout);
}

constexpr DocumentMember SalesWithoutAccountsRevision() {
    DocumentMember member =
        Revision(SalesWithoutAccounts(), DocumentKind::SalesInvoiceWithoutAccountsRevision,
                 "mcfv2w", "Revisione fattura vendita senza indicazione del conto",
                 &kSalesWithoutAccountsRevisionLayout);
    // The only member with vatTabStops on; even its registration counterpart mcfvw keeps the false
    // of the base.
    member.vatTabStops = true;
    return member;
}

// In the order of DocumentKind.
constexpr DocumentMember kMembers[] = {
    PurchaseInvoice(),          SalesInvoice(),           PurchaseCreditNote(),
    SalesCreditNote(),          PurchaseWithoutAccounts(), SalesWithoutAccounts(),
    PurchaseInvoiceRevision(),  PurchaseCreditNoteRevision(), PurchaseWithoutAccountsRevision(),
    SalesInvoiceRevision(),     SalesCreditNoteRevision(), SalesWithoutAccountsRevision(),
};
constexpr int kMemberCount = static_cast<int>(sizeof(kMembers) / sizeof(kMembers[0]));

// Compares each entry's kind with its index, since Member relies on the two being equal. The
// static_assert below turns a swapped or misplaced entry into a build error. The loop runs over
// kMembers and not over the enumeration, so a kind added at the end needs its entry added by hand.
constexpr bool InKindOrder() {
    for (int i = 0; i < kMemberCount; ++i)
        if (static_cast<int>(kMembers[i].kind) != i) return false;
    return true;
}
static_assert(InKindOrder(), "the members stand in the order of DocumentKind");

}  // namespace

// The kind is used directly as the index with no range check, so it must be one that has an entry.
// The reference points into the constant table and stays valid for the whole run.
const DocumentMember& Member(DocumentKind kind) { return kMembers[static_cast<int>(kind)]; }

const DocumentMember* Members(int* count) {
    *count = kMemberCount;
    // The caller gets the table itself, not a copy, and must not free it; count must point to an
    // int, as it is written without a null test.
    return kMembers;
}

// The sign of the taxable amount separates invoices from credit notes. For purchases, flag 0 with
// 120.50 gives "MCFA2" and with -120.50 "MCCA2"; for sales, flag 1 with 120.50 gives "mcfv2w".
QString ChooseRevisionWindow(VatRegister registerKind, double withoutLineAccounts, double taxable) {
    const bool purchases = registerKind == VatRegister::Purchases;
    if (withoutLineAccounts == 0 && taxable > 0) return purchases ? "MCFA2" : "mcfv2";
    if (withoutLineAccounts == 0 && taxable < 0) return purchases ? "MCCA2" : "mccv2";
    if (withoutLineAccounts == 1.0 && taxable > 0) return purchases ? "MCFAW2" : "mcfv2w";
    // A null string means no window fits: a taxable amount of 0, a flag other than 0 or 1, or a
    // negative amount without line accounts, a combination for which the table has no credit note.
    // The caller has to test for it before opening a window.
    return {};
}

}  // namespace documents
