// BACK2, "Ripristino archivi": puts the archives of a backup zip file back into the data
// directory, or extracts them into another folder (restore.h). The company list of the
// backup is restored only when "Ripristina dati elenco aziende" is ticked. A restore that
// got past the window's own checks closes the window, whether it succeeded or not. Its waits for
// another workstation keep the window alive (core/windows/window_wait.h): it repaints, and
// "Annulla" (or Esc) stops the wait - the restore then refused, naming the archive held.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace maintenance {

class BACK2 : public QDialog {
    Q_OBJECT
public:
    explicit BACK2(QWidget* parent = nullptr);

    QLabel* Label1;          // "Unità e nome file di backup"
    QLineEdit* text1;        // the zip file
    QPushButton* Command1;   // "S&foglia" (Alt+F): chooses the zip file
    QRadioButton* Option1;   // "Posizione originale"
    QRadioButton* Option2;   // "Directory alternativa"
    QLineEdit* text2;        // the alternative folder
    QPushButton* Command4;   // "&Sfoglia" (Alt+S): chooses the alternative folder
    QCheckBox* Check1;       // "Ripristina dati elenco aziende: ..."
    QLabel* Label3;          // the caption of Check1, wrapped
    QLabel* Label2;          // the warning
    QProgressBar* ProgressBar1;
    QPushButton* command2;   // "OK"
    QPushButton* Command3;   // "&Annulla"

    void Command1Click();
    void Command4Click();
    void Option1Click();
    void Option2Click();
    void command2Click();
    void Command3Click();

protected:
    void reject() override;  // not while the restore runs
    void closeEvent(QCloseEvent* event) override;

private:
    void formLoad();
    bool busy_ = false;
};

}  // namespace maintenance
