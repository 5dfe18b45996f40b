/*
 * Picks the server address for this run and registers the commands that report, check and save it.
 * The handlers capture the running choice by value and the services by reference, so the services
 * must outlive the table. Saving writes only the settings file. get_backend_address reads that
 * file again on each call, so it can show a saved address that differs from the running one.
 */
#include "commands/backend_commands.h"

namespace gastrovia {
namespace {

std::string_view source_name(BackendSource source) {
    switch (source) {
    case BackendSource::Environment:
        return "environment";
    case BackendSource::Settings:
        return "settings";
    case BackendSource::Build:
        break;
    }
    return "build";
}

} // namespace

BackendChoice choose_backend(const std::optional<std::string>& environment,
                             const std::optional<SavedBackend>& saved, const std::string& built) {
    // An environment variable that is set but empty is passed over. The environment choice carries
    // no key even when one is saved.
    if (environment && !environment->empty()) {
        return BackendChoice{*environment, BackendSource::Environment, {}};
    }
    if (saved) {
        return BackendChoice{saved->address, BackendSource::Settings, saved->publishable_key};
    }
    return BackendChoice{built, BackendSource::Build, {}};
}

void add_backend_commands(CommandDispatcher& table, const HostServices& services,
                          BackendChoice running) {
    table.add("get_backend_address", CommandThread::Main,
              [&services, running](const CommandArguments&) -> Result<Json> {
                  auto folder = services.data_folder();
                  if (!folder) {
                      return folder.failure();
                  }
                  auto saved = saved_backend(*folder);
                  return Json{{"address", running.address},
                              {"source", source_name(running.source)},
                              {"saved", saved ? Json(saved->address) : Json(nullptr)},
                              {"needsSetup", running.source == BackendSource::Build && !saved}};
              });
    // Both talk to the server, so they run in the background with a time limit.
    table.add("check_backend_address", CommandThread::Background,
              [](const CommandArguments& args) -> Result<Json> {
                  auto typed = args.text("address");
                  if (!typed) {
                      return typed.failure();
                  }
                  return backend_check_record(check_backend_address(*typed));
              });
    table.add("save_backend_address", CommandThread::Background,
              [&services](const CommandArguments& args) -> Result<Json> {
                  auto typed = args.text("address");
                  // Both are resolved before either is checked, so the data folder is looked up
                  // even when the address is missing.
                  auto folder = services.data_folder();
                  if (auto failure = first_failure(typed, folder)) {
                      return *failure;
                  }
                  // Only an address that answered as a Gastrovia server is kept.
                  BackendCheck check = check_backend_address(*typed);
                  if (!check.problem) {
                      if (auto saved = save_backend(
                              *folder, SavedBackend{check.address, check.publishable_key});
                          !saved) {
                          return saved.failure();
                      }
                  }
                  // A failed check still answers successfully with its record, so the page reads
                  // the problem from it; nothing is saved in that case.
                  return backend_check_record(check);
              });
}

} // namespace gastrovia
