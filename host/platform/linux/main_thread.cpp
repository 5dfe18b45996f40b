/*
 * Queues work on GLib's default main loop as a one-shot idle source that owns a heap copy of the
 * work and deletes it when removed, or runs work on a detached thread.
 */
#include "main_thread.h"

#include <glib.h>
#include <thread>

namespace gastrovia {

void post_to_main_thread(std::function<void()> work) {
    auto* task = new std::function<void()>(std::move(work));
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        task, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void run_in_background(std::function<void()> work) {
    std::thread(std::move(work)).detach();
}

} // namespace gastrovia
