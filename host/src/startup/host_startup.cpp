/*
 * backend_choice gathers the environment variable and the saved settings for choose_backend.
 * build_configuration_on_large_stack runs build_host_configuration on its own 8 MiB thread and
 * blocks until that thread finishes.
 */
#include "startup/host_startup.h"

#include <cstdlib>
#include <iostream>
#include <pthread.h>

namespace gastrovia {

BackendChoice backend_choice(const HostServices& services, const std::string& built) {
    const char* environment = std::getenv("GASTROVIA_BACKEND_URL");
    auto folder = services.data_folder();
    // A missing variable or a missing data folder passes nothing, leaving the choice to the other
    // sources.
    return choose_backend(environment != nullptr ? std::optional<std::string>(environment)
                                                 : std::nullopt,
                          folder ? saved_backend(*folder) : std::nullopt, built);
}

HostConfiguration build_configuration_on_large_stack(EmbeddedSite site,
                                                     const DeploymentValues& values) {
    struct Work {
        EmbeddedSite site;
        // The reference and the result stay valid because this function waits for the thread
        // before returning.
        const DeploymentValues& values;
        HostConfiguration configuration;
    } work{site, values, {}};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 8 * 1024 * 1024);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer that pthread_create takes.
    auto body = [](void* argument) -> void* {
        auto& task = *static_cast<Work*>(argument);
        task.configuration = build_host_configuration(task.site, task.values);
        return nullptr;
    };
    if (pthread_create(&thread, &attributes, body, &work) != 0) {
        std::cerr << "unable to create thread with 8MiB stack\n";
        std::exit(1);
    }
    pthread_attr_destroy(&attributes);
    pthread_join(thread, nullptr);
    return work.configuration;
}

} // namespace gastrovia
