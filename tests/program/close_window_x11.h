// Closes a window the way a window manager's close button does: the WM_DELETE_WINDOW message.
#pragma once

#include <string>

namespace programtest {

// False when there is no display or no window of that title (yet).
bool CloseWindowTitled(const std::string& title);

}  // namespace programtest
