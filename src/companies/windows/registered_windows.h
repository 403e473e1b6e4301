// Registers the windows of the company and year functions with the main window's dispatch.
#pragma once

namespace companies {

void RegisterWindows();

}  // namespace companies
