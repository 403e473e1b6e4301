// ELENCO "Comunicazione Operazioni IVA Spesometro": the yearly communication of VAT-relevant
// transactions in ten tabs: the declarant page, the VAT codes to leave out, the six lists with
// their loaders, row buttons and entry panels, the generation of the telematic file and the
// help. The window writes no archive: its state is its controls and its six lists, saved to
// the working files with "Salva" and read back with "Apri".
#pragma once

#include <QWidget>
#include <array>

#include "vat_communication/communication_lists.h"
#include "vat_communication/declarant_page.h"
#include "vat_communication/register_loaders.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class MaskedEdit;
}

namespace vat_communication {

class EntryPanel;
class TransactionListView;

class ELENCO : public QWidget {
    Q_OBJECT
public:
    explicit ELENCO(QWidget* parent = nullptr);

    QTabWidget* TabPro1;
    QPushButton* command51;   // "Apri"
    QPushButton* command52;   // "Salva"
    QPushButton* command1;    // "Chiudi"
    // Declarant page.
    QWidget* Picture1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLineEdit* text1;
    QLineEdit* Text2;
    QLineEdit* text3;
    QLineEdit* text4;
    QLineEdit* Text5;
    QLineEdit* text500;
    QLineEdit* text501;
    platform::MaskedEdit* text502;
    QLineEdit* text503;
    QLineEdit* text504;
    QComboBox* Combo500;
    QLineEdit* Text7;
    QLineEdit* Text8;
    QComboBox* combo2;
    platform::MaskedEdit* Text9;
    QLineEdit* text10;
    // "Parametri Iva": boxes 1 to 12 (element 0 unused).
    std::array<QComboBox*, kExclusionBoxes + 1> Combo1A{};
    // The six lists.
    TransactionListView* XPLV1;
    TransactionListView* FXPLV1;
    TransactionListView* XPLV2;
    TransactionListView* XPLV6;
    TransactionListView* XPLV7;
    TransactionListView* XPLV8;
    QCheckBox* Check1;
    QCheckBox* check2;
    QCheckBox* Check3;
    EntryPanel* panel6;   // tab "Non residenti"
    EntryPanel* panel7;   // tab "Note variazione residenti"
    EntryPanel* panel8;   // tab "Note variazione non residenti"
    QLabel* Label5;       // the destination of the file
    QPushButton* Command50;
    QPlainTextEdit* Text1ww;

    CommunicationLists& lists() { return lists_; }
    TransactionListView* view(ListId id) const { return views_[id]; }

    // The declarant page and the exclusion boxes as a value, and back.
    DeclarantPage ReadDeclarantPage() const;
    void ShowDeclarantPage(const DeclarantPage& page);
    // The texts of the exclusion boxes that are not empty.
    QStringList ExcludedVatCodes() const;

    void text1LostFocus();
    void LoadList(ListId id);
    void DeleteSelectedRow(ListId id);
    void SetSelectedRowsPaymentMode(ListId id, int mode);
    void OpenManualEntryWindow(ListId id);
    void GenerateTelematicFile();
    void SaveWorkingLists();
    void OpenWorkingLists();
    void Text700LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildDeclarantTab();
    QWidget* buildExclusionTab();
    QWidget* buildResidentTab(ListId id, bool withNote);
    QWidget* buildPanelTab(ListId id, EntryPanel*& panel);
    QWidget* buildGenerationTab();
    void formLoad();
    void applyDeclarantKind();
    void readVatCodes();

    CommunicationLists lists_;
    std::array<TransactionListView*, kListCount> views_{};
};

}  // namespace vat_communication
