// VARPROT "Variazione numero di protocollo registro iva acquisti": the protocol to free and
// "&Varia", which renumbers (protocol_renumbering.h) and tells a refusal.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace platform {
class NumberEdit;
}  // namespace platform

namespace documents {

class VARPROT : public QWidget {
    Q_OBJECT
public:
    explicit VARPROT(QWidget* parent = nullptr);

    QLabel* Label1;
    platform::NumberEdit* text1;
    QPushButton* command1;   // "&Varia"
    QPushButton* command2;   // "&Annulla"

    void command1Click();
};

}  // namespace documents
