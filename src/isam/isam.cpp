// Placeholder translation unit; the library's implementation replaces it.
#include "isam/isam.h"
