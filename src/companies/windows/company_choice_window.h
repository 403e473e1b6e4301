// SCELTA, "Scelte iniziali": the choice of the company and the accounting year. It is the only
// place that sets the company and year in use: gCompanyCode, gYear with its date values,
// the store's record of the company in use, the main window's year and company fields, and the three archives
// that stay open while they are in use ("pr", "ct", "pc"). Shown modally at start and by
// the menu item "Scelta azienda"; closing it with its close box ends the program. Its waits for
// another workstation keep it alive (core/windows/window_wait.h), each lookup within one bound;
// an archive held past it is named, and the company in use stays as it was.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace companies {

class SCELTA : public QDialog {
    Q_OBJECT
public:
    explicit SCELTA(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;  // the company names
    QLabel* Label2 = nullptr;
    QComboBox* Combo2 = nullptr;  // the years of the chosen company
    QPushButton* command1 = nullptr;

    // A company chosen in Combo1 (also the preselection): fills Combo2 with its years.
    void combo1Click();
    // "OK": the confirmation; accepts the window once the company and year are open.
    void command1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A letter or figure typed while "OK" has the focus goes to the company list, which takes
    // the focus: the name is typed at once, however the window was opened.
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;  // Esc does not close the window

private:
    void formLoad();
    bool confirmed_ = false;
};

// Registers SCELTA with the main window's dispatch.
void RegisterCompanyChoice();

}  // namespace companies
