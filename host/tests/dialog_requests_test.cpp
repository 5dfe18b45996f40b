/*
 * Tests how dialog command arguments become file and message dialog requests, reading through
 * CommandArguments so that errors name the command. File dialogs take a title, a default path, a
 * multiple flag, filters, and a directory flag that turns an open into a folder choice. Message
 * dialogs need a message and map their kind.
 */
#include "facilities/dialog_requests.h"

#include <gtest/gtest.h>

namespace gastrovia {
namespace {

TEST(DialogRequests, FileDialogsReadTheirOptionsAndFilters) {
    Json sent = {{"title", "Exportar"},
                 {"defaultPath", "/tmp/backup.json"},
                 {"multiple", true},
                 {"filters", {{{"name", "Backup"}, {"extensions", {"json", "bak"}}}}}};
    // The same arguments are read as a save dialog, which ignores "multiple".
    auto save =
        read_file_dialog_request(CommandArguments("dialog:save", sent), FileDialogKind::Save);
    ASSERT_TRUE(save.ok()) << save.error();
    EXPECT_EQ(save->title, "Exportar");
    EXPECT_EQ(save->default_path, "/tmp/backup.json");
    // Several files are chosen only when opening.
    EXPECT_FALSE(save->multiple);
    ASSERT_EQ(save->filters.size(), 1u);
    EXPECT_EQ(save->filters[0].extensions, (std::vector<std::string>{"json", "bak"}));

    Json folder = {{"directory", true}};
    // "directory" turns an open request into a folder choice, and a missing title reads as empty.
    auto open =
        read_file_dialog_request(CommandArguments("dialog:open", folder), FileDialogKind::Open);
    ASSERT_TRUE(open.ok());
    EXPECT_EQ(open->kind, FileDialogKind::OpenFolder);
    EXPECT_TRUE(open->title.empty());
}

TEST(DialogRequests, MessagesNeedATextAndUnknownKindsShowAsInformation) {
    Json sent = {{"message", "Sem papel"}, {"kind", "warning"}};
    auto warning =
        read_message_dialog_request(CommandArguments("dialog:message", sent), MessageButtons::Ok);
    ASSERT_TRUE(warning.ok());
    EXPECT_EQ(warning->kind, MessageKind::Warning);
    Json other = {{"message", "Pronto"}, {"kind", "celebration"}};
    // A kind that isn't recognised falls back to Info rather than being refused.
    EXPECT_EQ(
        read_message_dialog_request(CommandArguments("dialog:ask", other), MessageButtons::YesNo)
            ->kind,
        MessageKind::Info);
    // The error names the command given to CommandArguments.
    EXPECT_EQ(read_message_dialog_request(CommandArguments("dialog:ask", Json::object()),
                                          MessageButtons::YesNo)
                  .error(),
              "Argumento inválido no comando \"dialog:ask\": \"message\" deve ser texto e não "
              "foi enviado.");
}

} // namespace
} // namespace gastrovia
