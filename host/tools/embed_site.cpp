// Build-time generator: writes every file of the built interface into a C++ source file,
// compressed with brotli (or, with --uncompressed, as it is, for builds that have no brotli
// decoder), and records the SHA-256 digest of each inline script of its HTML pages so the
// content-security policy can allow exactly those scripts.
//
// usage: gastrovia-embed-site [--uncompressed] SITE_FOLDER OUTPUT.cpp FUNCTION_NAME

#include <algorithm>
#include <brotli/encode.h>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <openssl/evp.h>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string brotli(const std::string& input) {
    std::string output(BrotliEncoderMaxCompressedSize(input.size()) + 16, '\0');
    std::size_t size = output.size();
    if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                               input.size(), reinterpret_cast<const uint8_t*>(input.data()), &size,
                               reinterpret_cast<uint8_t*>(output.data()))) {
        throw std::runtime_error("brotli compression failed");
    }
    output.resize(size);
    return output;
}

std::string sha256_base64(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    std::string encoded(4 * ((length + 2) / 3) + 1, '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), digest,
                                  static_cast<int>(length));
    encoded.resize(static_cast<std::size_t>(written));
    return encoded;
}

std::string lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Scripts written into the page, not loaded by address. Data blocks (JSON) are not executed,
// so the policy need not name them.
std::vector<std::string> inline_scripts(const std::string& html) {
    const std::string folded = lower(html);
    std::vector<std::string> found;
    std::size_t position = 0;
    while ((position = folded.find("<script", position)) != std::string::npos) {
        auto tag_end = folded.find('>', position);
        auto close = folded.find("</script", tag_end);
        if (tag_end == std::string::npos || close == std::string::npos) {
            break;
        }
        const std::string attributes = folded.substr(position + 7, tag_end - position - 7);
        bool loads_address = attributes.find("src=") != std::string::npos ||
                             attributes.find("src =") != std::string::npos;
        bool data_block = attributes.find("json") != std::string::npos;
        if (!loads_address && !data_block) {
            found.push_back(html.substr(tag_end + 1, close - tag_end - 1));
        }
        position = close;
    }
    return found;
}

void write_literal(std::ostream& out, const std::string& bytes) {
    out << '"';
    std::size_t column = 0;
    for (unsigned char byte : bytes) {
        char octal[5];
        std::snprintf(octal, sizeof octal, "\\%03o", byte);
        out << octal;
        if (++column % 40 == 0) {
            out << "\"\n\"";
        }
    }
    out << '"';
}

std::string escaped_key(const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '"' || c == '\\') {
            escaped.push_back('\\');
        }
        escaped.push_back(c);
    }
    return escaped;
}

} // namespace

int main(int argc, char** argv) {
    const bool uncompressed = argc > 1 && std::string_view(argv[1]) == "--uncompressed";
    if (uncompressed) {
        --argc;
        ++argv;
    }
    if (argc != 4) {
        std::cerr << "usage: gastrovia-embed-site [--uncompressed] SITE_FOLDER OUTPUT.cpp "
                     "FUNCTION_NAME\n";
        return 2;
    }
    const fs::path site(argv[1]);
    if (!fs::exists(site / "index.html")) {
        std::cerr << "gastrovia-embed-site: " << site
                  << " has no index.html; build the pages first (cd web && npm ci && npm run "
                     "build)\n";
        return 1;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(site)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::vector<std::pair<std::string, fs::path>> keyed;
    for (const auto& file : files) {
        std::string key(1, '/');
        key += fs::relative(file, site).generic_string();
        keyed.emplace_back(std::move(key), file);
    }
    std::sort(keyed.begin(), keyed.end());

    std::ostringstream out;
    out << "// Generated by gastrovia-embed-site from the built interface. Do not edit.\n"
        << "#include \"site/" << (uncompressed ? "embedded_file.h" : "brotli_file.h")
        << "\"\n\nnamespace gastrovia {\nnamespace {\n\n"
        << "using namespace std::string_view_literals;\n\n";
    std::set<std::string> digests;
    for (std::size_t index = 0; index < keyed.size(); ++index) {
        std::string content = read_file(keyed[index].second);
        if (keyed[index].first.ends_with(".html")) {
            for (const auto& script : inline_scripts(content)) {
                digests.insert(sha256_base64(script));
            }
        }
        out << "constexpr std::string_view k_file_" << index << " = ";
        write_literal(out, uncompressed ? content : brotli(content));
        out << "sv;\nconstexpr std::size_t k_size_" << index << " = " << content.size() << ";\n\n";
    }
    out << "constexpr EmbeddedFile k_files[] = {\n";
    for (std::size_t index = 0; index < keyed.size(); ++index) {
        out << "    {\"" << escaped_key(keyed[index].first) << "\", k_file_" << index << ", k_size_"
            << index << "},\n";
    }
    out << "};\n\nconstexpr std::string_view k_digests[] = {\n";
    for (const auto& digest : digests) {
        out << "    \"" << digest << "\",\n";
    }
    if (digests.empty()) {
        out << "    \"\",\n";
    }
    out << "};\n\n} // namespace\n\nEmbeddedSite " << argv[3] << "() {\n"
        << "    return EmbeddedSite{k_files, std::span(k_digests, " << digests.size() << "), "
        << (uncompressed ? "stored_uncompressed" : "brotli_decompressed")
        << "};\n}\n\n} // namespace gastrovia\n";

    std::ofstream output(argv[2], std::ios::binary);
    output << out.str();
    return output ? 0 : 1;
}
