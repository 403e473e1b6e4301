/*
 * Defines program-wide values for a new deadline; the amount starts at 0.
 */
#include "deadlines/new_deadline_proposal.h"

namespace deadlines {

QString gNewDeadlinePartyType;
QString gNewDeadlineParty;
double gNewDeadlineAmount = 0;
QString gNewDeadlineDocNumber;
QString gNewDeadlineDocDate;
QString gNewDeadlineDueDate;

}  // namespace deadlines
