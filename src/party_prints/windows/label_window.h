// ETIC "Etichette": address labels on sheets of self-adhesive labels. The first tab holds the
// layout (label_layout.h), the source of the texts (the five manual lines, or the customers or
// suppliers ticked on the second tab) and the number of labels; the third tab previews one
// sheet of the manual lines through the window's own print control, which also prints them.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "main_window/font_dialog.h"
#include "party_prints/label_layout.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class NumberEdit;
class PrintControl;
}  // namespace platform

namespace party_prints {

class ETIC : public QWidget {
    Q_OBJECT
public:
    explicit ETIC(QWidget* parent = nullptr);

    QTabWidget* TabPro1;
    // Tab "Etichette": the layout.
    QRadioButton* Option8;   // "A4"
    QRadioButton* Option9;   // "11 pollici"
    QRadioButton* Option10;  // "12 pollici"
    QRadioButton* Option11;  // "Altezza mm:"
    platform::NumberEdit* text25;  // custom sheet height
    platform::NumberEdit* text1;   // "Colonne:"
    platform::NumberEdit* text2;   // "Righe:"
    platform::NumberEdit* text3;   // "Larghezza mm:"
    platform::NumberEdit* text4;   // "Altezza mm:"
    platform::NumberEdit* text5;   // "Margine sn. mm:"
    platform::NumberEdit* text6;   // "Margine alto mm:"
    QPushButton* command1;   // "Font"
    QLabel* Label2;          // the font's name and size
    QComboBox* Combo1;       // "Allineamento testo"
    std::array<QLineEdit*, 6> testo{};  // testo1 to testo5 (element 0 unused)
    QPushButton* Command2;   // "Salva"
    QPushButton* Command3;   // "Apri"
    // Tab "Etichette": the source and the number.
    QRadioButton* Option1;   // "Manuale"
    QRadioButton* Option2;   // "Clienti"
    QRadioButton* Option12;  // "Fornitori"
    QRadioButton* Option6;   // "Singola"
    QRadioButton* Option7;   // "Circolare"
    QLabel* Label13;         // "Numero totale:" / "Numero per nominativo:"
    platform::NumberEdit* text7;  // the number of labels
    // Tab "Nominativi".
    QListWidget* List1;
    QPushButton* Command6;   // "Deseleziona tutto" / "Seleziona tutto"
    // Tab "Anteprima".
    platform::PrintControl* VSPrinter1;
    // Below the tabs.
    QPushButton* Command4;   // "&Stampa"
    QPushButton* Command5;   // "&Annulla"
    QLabel* Label39;         // the notice in red

    // The font of the labels, as the font dialog holds it.
    main_window::FontChoice font;
    // The texts of the last party print.
    std::vector<QString> labelTexts;

    LabelLayout Layout() const;
    void SetLayout(const LabelLayout& layout);

    void SheetOptionClick();
    void command1Click();
    void Command2Click();
    void Command3Click();
    // The save and the opening once the file is chosen; a file that cannot be saved, or that
    // is refused as a layout file (label_layout.h), is told naming it.
    void SaveLayoutTo(const QString& path);
    void OpenLayoutFrom(const QString& path);
    void SourceClick();
    void Option7Click();
    void Command6Click();
    void TabPro1Click(int tab);
    void Command4Click();
    void Command5Click() { close(); }

    void FillCustomerList() { FillPartyList(QStringLiteral("c")); }
    void FillSupplierList() { FillPartyList(QStringLiteral("f")); }
    void BuildPartyLabels();
    void PrintManualLabels();
    void PrintPartyLabels();

private:
    void FillPartyList(const QString& entryType);
    void ShowFont();
    // The printer dialog, then the sheets of `total` labels to the printer.
    void PrintLabels(bool party);
};

}  // namespace party_prints
