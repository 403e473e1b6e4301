// The help text of the communication window's tab "Guida".
#pragma once

#include <QString>

namespace vatcomm {

QString CommunicationHelpText();

}  // namespace vatcomm
