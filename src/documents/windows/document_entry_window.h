// The document-entry window: one component for every member of the family (document_member.h)
// — header (registration date, protocol, number, document date, party, total), the rows grid
// (account, taxable amount, VAT code, VAT; no account column in the members without line
// accounts), the field checks, the VAT of each row and the total, the save through
// RegisterDocument, and, in the purchase invoice, the non-deductible VAT entry panel below the
// rows. Every registration and revision window is this class built for its kind.
//
// A revision member is built with the registration to revise (registration_to_revise.h), which
// it loads (reading only); it is shown modally in the registry's dialog frame, and closes
// after "&Registra" (the registration replaced) or "&Elimina" (deleted); any other close
// leaves the registration as it was.
#pragma once

#include <QWidget>
#include <vector>

#include "core/windows/entry_controls_fwd.h"
#include "documents/document_data.h"
#include "documents/document_save.h"
#include "documents/registration_to_revise.h"

namespace documents {

class DocumentEntryWindow : public QWidget {
    Q_OBJECT
public:
    // A registration member, or a revision member with the registration it revises.
    explicit DocumentEntryWindow(DocumentKind kind, const RegistrationToRevise& revised = {},
                                 QWidget* parent = nullptr);

    const DocumentMember& member() const { return member_; }

    QLabel *Label1, *Label2, *Label3, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10,
        *Label11 = nullptr;
    core::DateField* text1;        // registration date
    QLineEdit* Text7 = nullptr;    // protocol (purchases)
    QLineEdit* Text2;              // document number
    core::DateField* text3;        // document date
    QLineEdit* Text5;              // party
    platform::NumberEdit* Text6;   // total, computed
    std::vector<QLineEdit*> controp;
    std::vector<platform::NumberEdit*> imponibile;
    std::vector<QLineEdit*> codiva;
    std::vector<platform::NumberEdit*> importoiva;
    QCheckBox* Check1 = nullptr;   // credit note of an earlier year
    QPushButton* command1;         // "&Registra"
    QPushButton* Command2;         // "&Annulla"; "&Elimina" in a revision
    // The non-deductible VAT entry (purchase invoice only).
    QLabel *Label60 = nullptr, *Label200 = nullptr, *Label50 = nullptr;
    platform::NumberEdit* text60 = nullptr;
    QLineEdit* text200 = nullptr;
    QLineEdit* text50 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;

    void text1LostFocus();  // after the date field's own leave step
    void Text7GotFocus();
    void Text7LostFocus();
    void Text2LostFocus();
    void partyLostFocus();
    void contropLostFocus(int row);
    void accountLostFocus(QLineEdit* field);  // a row's account or the entry's text50
    void imponibileLostFocus(int row);
    void codivaLostFocus(int row);
    void importoivaChange(int row);
    void RecomputeDocumentTotal();
    void RegisterDocument();
    void RegisterNonDeductibleVatEntry();
    // Revision members: the load of the registration revised, and "&Elimina".
    void formLoad();
    void DeleteRegistration();
    // True when the load found nothing this window may revise (the window closes when shown).
    bool refusedAtLoad() const { return refusedAtLoad_; }
    const QString& revisedRegistration() const { return revisedRegistration_; }

    // The document as typed.
    DocumentData Document() const;
    // True while the non-deductible VAT entry is offered.
    bool entryOffered() const { return offered_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildHeader();
    void buildRows();
    void buildEntryPanel(int top);
    void showRefusal(const Refusal& refusal);
    QWidget* FieldOf(Field field, int row) const;
    void offerEntry(const platform::Currency& vat, const QString& account);
    void setDocumentEnabled(bool enabled);
    void clearDocument();
    void offerImage();
    void setVatBox(int row, bool computed);
    bool ConfirmPaidDeadlines();
    void closeRevision();

    const DocumentMember& member_;
    const DocumentLayout& layout_;
    QString revisedRegistration_;
    bool refusedAtLoad_ = false;
    core::FieldFocus* focus_;
    // The protocol of the purchase invoice just registered, which its non-deductible VAT entry
    // is registered under.
    std::int32_t registeredProtocol_ = 0;
    int normalHeight_ = 0;
    bool offered_ = false;
};

}  // namespace documents
