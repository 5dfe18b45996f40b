/*
 * Checks the image commands through the command fixture. save_image downloads a URL into the
 * images folder under the data folder, get_image reads a stored file back as base64, and both
 * refuse file names that could leave that folder. clear_data removes that folder and keeps stored
 * items.
 */
#include "command_fixture.h"
#include "local_http_server.h"

namespace gastrovia {
namespace {

namespace fs = std::filesystem;
using ImageCommands = test::CommandFixture;

// The length is given explicitly because the bytes contain zeros, and a string built from a plain
// character pointer would stop at the first one.
const std::string k_png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);

TEST_F(ImageCommands, DownloadsStoresAndReadsBackAsBase64) {
    test::LocalHttpServer server;
    server.route("/logo.png", {200, k_png});
    EXPECT_EQ(answer("save_image", {{"fileName", "logo.png"}, {"url", server.url("/logo.png")}}),
              nullptr);
    EXPECT_EQ(test::read_file(data() / "images" / "logo.png"), k_png);
    EXPECT_EQ(answer("get_image", {{"fileName", "logo.png"}}), "iVBORw0KGgoAAAANSUhEUg==");
}

TEST_F(ImageCommands, AnHttpErrorStoresNothingAndNamesTheStatus) {
    test::LocalHttpServer server;
    // The server has no route for this path, so it answers 404, and that status appears in the
    // error text.
    EXPECT_EQ(error("save_image", {{"fileName", "gone.png"}, {"url", server.url("/gone.png")}}),
              "O endereço da imagem respondeu HTTP 404; nada foi salvo.");
    EXPECT_FALSE(fs::exists(data() / "images" / "gone.png"));
}

TEST_F(ImageCommands, TransportFailuresAndForeignSchemesAreRefused) {
    // Port 1 on the loopback address is expected to refuse the connection, which gives a transport
    // failure rather than an HTTP status.
    auto refused = error("save_image", {{"fileName", "a.png"}, {"url", "http://127.0.0.1:1/a"}});
    EXPECT_TRUE(refused.starts_with("Falha ao baixar o endereço: ")) << refused;
    // A file URL fails with the same download prefix as a refused connection, and no image file is
    // written for it.
    auto local_file = error("save_image", {{"fileName", "a.png"}, {"url", "file:///etc/hostname"}});
    EXPECT_TRUE(local_file.starts_with("Falha ao baixar o endereço: ")) << local_file;
    EXPECT_FALSE(fs::exists(data() / "images" / "a.png"));
}

TEST_F(ImageCommands, EmptyAndMissingImages) {
    fs::create_directories(data() / "images");
    test::write_file(data() / "images" / "empty.png", "");
    EXPECT_EQ(answer("get_image", {{"fileName", "empty.png"}}), "");
    EXPECT_EQ(error("get_image", {{"fileName", "missing.png"}}), "Image not found");
}

TEST_F(ImageCommands, RefusesFileNamesOutsideTheImagesFolder) {
    test::LocalHttpServer server;
    server.route("/x", {200, "x"});
    // Separators of either kind, an empty name and parent references are refused by both commands;
    // the first would otherwise reach the configuration file beside the images folder.
    for (const char* name : {"../printer_config.json", "a/b.png", "", "..", "..\\x"}) {
        auto text = error("save_image", {{"fileName", name}, {"url", server.url("/x")}});
        EXPECT_TRUE(text.starts_with("Nome de arquivo inválido")) << name << ": " << text;
        EXPECT_TRUE(error("get_image", {{"fileName", name}}).starts_with("Nome de arquivo"));
    }
    EXPECT_FALSE(fs::exists(data() / "printer_config.json"));
}

TEST_F(ImageCommands, ClearDataRemovesOnlyTheImages) {
    // Clearing succeeds even when the images folder does not exist yet.
    EXPECT_EQ(answer("clear_data"), nullptr);
    fs::create_directories(data() / "images" / "nested");
    test::write_file(data() / "images" / "nested" / "a.png", "a");
    answer("set_storage_item", {{"key", "k"}, {"value", "v"}});
    EXPECT_EQ(answer("clear_data"), nullptr);
    EXPECT_FALSE(fs::exists(data() / "images"));
    EXPECT_EQ(answer("get_storage_item", {{"key", "k"}}), "v");
}

} // namespace
} // namespace gastrovia
