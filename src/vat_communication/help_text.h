// The help text of the communication window's tab "Guida".
#pragma once

#include <QString>

namespace vat_communication {

QString CommunicationHelpText();

}  // namespace vat_communication
