#pragma once

#include <functional>

namespace gastrovia {

// Runs `work` on the window's thread at its next turn; safe to call from any thread.
void post_to_main_thread(std::function<void()> work);

// Runs `work` on a new background thread; several may run at once.
void run_in_background(std::function<void()> work);

} // namespace gastrovia
