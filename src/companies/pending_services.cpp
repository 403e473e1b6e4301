/*
 * Answers true at once, without prompting or keeping any state.
 */
#include "companies/pending_services.h"
namespace pending {
bool AskCompanyPassword() { return true; }
}  // namespace pending
