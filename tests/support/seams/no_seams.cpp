// The test programs below core's windows: nothing to set up.
#include "support/test_seams.h"

void StartTestSeams() {}
