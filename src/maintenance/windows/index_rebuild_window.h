// VALL2, "Ricostruzione indici archivi": rebuilds the indexes of the company and year in use
// and of the common archives (index_rebuild.h), lists one result line per archive, says
// whether errors were found and writes the run into the activity log. A run without errors
// closes the window; after errors it stays open with its lines, and "OK" runs again.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace maintenance {

class VALL2 : public QDialog {
    Q_OBJECT
public:
    explicit VALL2(QWidget* parent = nullptr);

    QListWidget* List1;     // the result lines
    QPushButton* command1;  // "OK": runs the rebuild
    QPushButton* Command2;  // "&Annulla"

    void command1Click();
    void Command2Click();

protected:
    void reject() override;  // not while the rebuild runs

private:
    void formLoad();
    bool running_ = false;
};

}  // namespace maintenance
