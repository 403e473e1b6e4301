// Parges, "Parametri di gestione": the program parameters in five tabs, and the choice
// between single-user and network use written to the file "rr" beside the program. "OK"
// stores the parameters, applies the main window's look and the print set-up at once,
// writes "rr" and closes the window.
#pragma once

#include <QByteArray>
#include <QWidget>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class NumberEdit;
}

namespace companies {

class Parges : public QWidget {
    Q_OBJECT
public:
    explicit Parges(QWidget* parent = nullptr);

    QTabWidget* TabPro1;
    // "Ambiente"
    QLabel* Label22;          // the background colour sample
    QPushButton* command8;    // "..." the colour dialog
    QRadioButton* Option5;    // "Senza sfondo"
    QRadioButton* Option6;    // "Stile 1"
    QRadioButton* Option19;   // "Stile 2"
    QRadioButton* Option20;   // "Stile 3"
    QCheckBox* Check21;       // background picture
    QCheckBox* Check11;       // status bar
    QCheckBox* Check55;       // toolbar
    QCheckBox* Check12;       // agenda at start
    QCheckBox* Check4A;       // automatic completion
    QCheckBox* check60;       // alternative VAT settlement window
    QRadioButton* Option3;    // "Notebook"
    QRadioButton* Option4;    // "Notecards"
    platform::NumberEdit* text800;  // backup reminder days
    // "Stampante"
    QComboBox* Combo77;       // print font
    platform::NumberEdit* text50;   // font size
    platform::NumberEdit* text51;   // lines per page
    platform::NumberEdit* Text801;  // top margin
    platform::NumberEdit* Text802;  // left margin
    QRadioButton* Option10;   // portrait
    QRadioButton* Option11;   // landscape
    QComboBox* Combo5;        // preview zoom
    // "Contabile"
    platform::NumberEdit* text1;  // minimum VAT debit
    QCheckBox* Check28;       // non-deductible VAT cost
    QCheckBox* check7;        // credit note deadlines
    // "Rete"
    QRadioButton* Option1;    // "Monoutente"
    QRadioButton* Option2;    // "Rete "
    QLabel* Label28;
    QLabel* Label29;          // the program's path on the server
    QPushButton* Command9;    // "Sfoglia"
    QLabel* Label2;
    // "Immagine"
    QCheckBox* Check17;       // purchase invoices
    QCheckBox* Check18;       // sales invoices
    QCheckBox* Check19;       // confirmation
    QRadioButton* Option7;    // JPEG
    QRadioButton* Option8;    // BMP
    QRadioButton* Option9;    // TIF
    QLineEdit* Text700;       // image folder
    QPushButton* command11;   // "..." the directory picker

    QPushButton* command1;    // "OK"
    QPushButton* command2;    // "&Annulla"

    void command1Click();
    void command2Click();
    void command8Click();
    void Command9Click();
    void command11Click();
    void OptionNetworkClick();

    // The colour value the sample shows (a stored colour value, red in the low byte).
    std::int32_t sampleColour() const { return sampleColour_; }

private:
    void BuildEnvironmentTab(QWidget* tab);
    void BuildPrinterTab(QWidget* tab);
    void BuildAccountingTab(QWidget* tab);
    void BuildNetworkTab(QWidget* tab);
    void BuildImageTab(QWidget* tab);
    void formLoad();
    void FillControls();
    void LoadNetworkChoice();
    void SetSampleColour(std::int32_t value);
    bool NetworkPathValid() const;
    // The line "rr" holds for the network choice shown.
    QByteArray NetworkChoiceLine() const;

    QButtonGroup* backgroundGroup_;
    QButtonGroup* notesGroup_;
    QButtonGroup* orientationGroup_;
    QButtonGroup* networkGroup_;
    QButtonGroup* formatGroup_;
    std::int32_t sampleColour_ = 0;
};

// The program's own file name, which the network path must end with.
QString ProgramFileName();

}  // namespace companies
