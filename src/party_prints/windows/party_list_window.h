// sps "Stampa parametrica clienti" and spsforn "Stampa parametrica fornitori": one window for
// the two parametric party lists (see party_list.h for the differences and the print).
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "party_prints/party_list.h"

namespace core {
class PrintChoice;
}  // namespace core
class QCheckBox;
class QLabel;
class QPushButton;

namespace party_prints {

class PartyListWindow : public QWidget {
    Q_OBJECT
public:
    explicit PartyListWindow(const PartyListKind& kind, QWidget* parent = nullptr);

    // The column boxes by index; 11 and 12 do not exist (nullptr).
    std::array<QCheckBox*, 14> Check2{};
    QLabel* Label13;        // the line width
    QCheckBox* Check1;      // "Anteprima di stampa"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    std::int16_t lineWidth = 0;

    void UpdateLineWidth();
    void PrintPartyList();
    void command1Click();
    void Command2Click();

private:
    const PartyListKind& kind_;
    core::PrintChoice* choice_;
};

}  // namespace party_prints
