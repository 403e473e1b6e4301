// The program's name and version as the user sees them.
#pragma once

inline constexpr char kProductName[] = "Vemla";
inline constexpr char kProgramVersion[] = "7.0.9";
