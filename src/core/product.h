// The program's name and version as the user sees them.
#pragma once

namespace core {

inline constexpr char kProductName[] = "Vemla";
inline constexpr char kProgramVersion[] = "7.0.9";

}  // namespace core
