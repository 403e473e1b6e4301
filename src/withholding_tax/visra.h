// VISRA "Visualizzazione registrazioni ritenute d'acconto": the entries between two dates in a
// grid of eight columns, with the total of the tax withheld; Esc closes it.
#pragma once

#include <QWidget>

class QLabel;
class QTreeWidget;

namespace platform {
class MaskedEdit;
}

namespace withholding {

class VISRA : public QWidget {
    Q_OBJECT
public:
    explicit VISRA(QWidget* parent = nullptr);

    QLabel* Label1;  // "Dalla data:"
    platform::MaskedEdit* text1;
    QLabel* Label2;  // "Alla data:"
    platform::MaskedEdit* text2;
    QTreeWidget* XPLV1;
    QLabel* Label4;  // "Totale rit.acconto:"
    QLabel* Label3;  // the total

    void formLoad();
    void SetUpWithholdingColumns();
    void text1LostFocus();
    void text2LostFocus();
    void ListWithholdingEntries();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace withholding
