#pragma once

#include "command_dispatcher.h"
#include "facilities/desktop.h"
#include "system_info.h"
#include "updater/updater.h"

namespace gastrovia {

// Registers the standard services pages call as "facility:operation" (dialogs, the opener,
// application and system facts, process control, the updater) in the same table as the native
// commands. Only these operations exist; any other name is refused.
void add_standard_facilities(CommandDispatcher& table, Desktop& desktop, const SystemInfo& system,
                             Updater& updater);

} // namespace gastrovia
