// The about window ABOUT (version, legal notice, help, assistance and suggestion mails, the
// update check) and the information window INFO5 (the publisher's catalogue, shown after the
// company choice until the user switches it off with the file "sugg6.dat"). Both are modal:
//
//   ABOUT about;
//   runtime::ShowModal(about);
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace core {

class ABOUT : public QDialog {
    Q_OBJECT
public:
    explicit ABOUT(QWidget* parent = nullptr);

    QPlainTextEdit* Text1;  // the legal notice
    QLabel* Label2;         // "  Versione: 7.0.9"
    QLabel* Label1;         // "  Filename: " and the program's file name
    QLabel* Image1;         // help
    QLabel* Label6;         // "Avvia la"
    QLabel* Label7;         // "GUIDA IN LINEA"
    QLabel* Image2;         // assistance mail
    QLabel* Label3;         // "Richiedi Assistenza!"
    QLabel* Image4;         // suggestion mail
    QLabel* Label4;         // "Invia Suggerimento!"
    QLabel* Image3;         // online update
    QLabel* Label5;         // "   Aggiorna      via Internet  il programma!"
    QLabel* Label8;         // the authors
    QPushButton* command1;  // "OK"

    void image1Click();
    void image2Click();
    void image3Click();
    void image4Click();
    void command1Click();

private:
    void formLoad();
};

// The file that switches the information window off when its first line is "nn"; it lies in
// the data directory, where the company choice reads it.
QString InformationSwitchPath();

class INFO5 : public QDialog {
    Q_OBJECT
public:
    explicit INFO5(QWidget* parent = nullptr);

    QLabel* Image1;         // the catalogue's advertisement, a link to its page
    QCheckBox* Check1;      // "Non mostrare più in futuro"
    QPushButton* command1;  // "OK"

    // The picture of the advertisement, 701 × 400 pixels.
    static QPixmap CataloguePicture();

    void image1Click();
    void command1Click();

private:
    void formLoad();
};

}  // namespace core
