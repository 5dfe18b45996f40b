#pragma once

#include "command_dispatcher.h"
#include "commands/host_services.h"
#include "windows_services.h"

namespace gastrovia {

// Opens the window and runs it until it closes; answers the exit code. Built from
// webview2_entry.cpp when the WebView2 SDK is at hand, else from no_window_entry.cpp, which
// says that this build has no window.
int open_window(CommandDispatcher commands, WindowsServices& machine, const HostServices& services);

} // namespace gastrovia
