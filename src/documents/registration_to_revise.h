// What the registration browser hands to the revision window it opens, through the window
// registry: the registration to revise, by its eight-digit number. The document revision
// windows (MCFA2, mcfv2...) and the receipts revision (mcco2) take it; the window's kind says
// the register.
//
//   main_window::ShowModal("MCFA2", documents::RegistrationToRevise{"00000058"});
#pragma once

#include <QString>

namespace documents {

struct RegistrationToRevise {
    QString number;
};

}  // namespace documents
