/*
 * Serves GET and HEAD for public objects under a fixed path prefix. The rest of the path is
 * percent-decoded and split at its first slash into bucket and key. file_in_bucket maps these to a
 * file under the root folder, and when that gives no readable file, the database's public buckets
 * are asked, but only if a pool was given. The object's version becomes a quoted ETag that a
 * matching If-None-Match answers with 304, and a `download` query parameter adds an attachment
 * Content-Disposition.
 */
#include "storage/public_storage.h"

#include "gastrovia/content_type.h"
#include "http/query_string.h"
#include "http/waited_too_long.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace gastrovia::storage {
namespace fs = std::filesystem;
namespace {

using http::Status;

// Compared against the raw path before decoding, so a percent-encoded prefix does not match.
constexpr std::string_view k_prefix = "/storage/v1/object/public/";

struct StoredObject {
    std::string bytes;
    std::string content_type;
    // Used for folder files; database objects carry their own cache_control column.
    std::string cache_control = "max-age=3600";
    std::string version; // changes whenever the bytes do
};

// One body serves a wrong prefix, a missing key and an absent object alike, so a caller cannot
// tell them apart.
http::Response not_found(const http::Request& request) {
    return http::json_response(
        request, Status::not_found,
        R"({"statusCode":"404","error":"not_found","message":"Object not found"})");
}

// Rejects empty segments (as in "a//b"), dot segments, NUL and backslash. Callers split on '/', so
// a segment never holds one.
bool safe_segment(std::string_view segment) {
    return !segment.empty() && segment != "." && segment != ".." &&
           segment.find('\0') == std::string_view::npos &&
           segment.find('\\') == std::string_view::npos;
}

// A missing path or a folder gives nothing, which lets the database be asked next. The version
// joins the size and the write-time ticks, e.g. a 1200-byte file gives "1200-<ticks>", so changing
// either changes the ETag.
std::optional<StoredObject> from_folder(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto content = bytes.str();
    auto modified = fs::last_write_time(file, error).time_since_epoch().count();
    auto version = std::to_string(content.size()) + "-" + std::to_string(modified);
    return StoredObject{std::move(content), std::string(content_type_for(file.string())),
                        "max-age=3600", std::move(version)};
}

// Only rows of buckets flagged public match. A pool timeout from acquire propagates to handle, and
// an absent row gives nothing.
std::optional<StoredObject> from_database(pool::ConnectionPool& pool, const std::string& bucket,
                                          const std::string& key) {
    auto lease = pool.acquire();
    auto result = lease->exec("select encode(o.content, 'hex'), o.content_type, o.cache_control,"
                              " extract(epoch from o.updated_at)::text || '-' || length(o.content)"
                              " from storage.objects o join storage.buckets b on b.id = o.bucket_id"
                              " where b.public and b.id = $1 and o.name = $2",
                              {bucket, key});
    if (PQntuples(result.get()) == 0) {
        return std::nullopt;
    }
    // The bytes travel as hex so a text-format result can carry any of them.
    std::string_view hex = PQgetvalue(result.get(), 0, 0);
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    // Two hex digits make one byte, e.g. "ff00" gives 0xff and 0x00; a trailing odd digit is
    // dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return StoredObject{std::move(bytes), PQgetvalue(result.get(), 0, 1),
                        PQgetvalue(result.get(), 0, 2), PQgetvalue(result.get(), 0, 3)};
}

// No parameter gives "" (no attachment); an empty value gives the " " marker, meaning the key's
// last segment is used; anything else is the file name.
std::string download_name(std::string_view target) {
    auto value = http::query_value(target, "download");
    if (!value) {
        return "";
    }
    return value->empty() ? " " : *value;
}

} // namespace

// The path is built one checked segment at a time. canonical then resolves links and fails when
// the bucket folder or the file does not exist, so a missing object also gives nothing.
std::optional<fs::path> file_in_bucket(const fs::path& root, const std::string& bucket,
                                       const std::string& key) {
    if (!safe_segment(bucket)) {
        return std::nullopt;
    }
    fs::path file = root / bucket;
    std::string_view rest = key;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        auto segment = rest.substr(0, slash);
        if (!safe_segment(segment)) {
            return std::nullopt;
        }
        file /= std::string(segment);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    // Links inside the folder must not lead out of it either.
    std::error_code error;
    auto bucket_folder = fs::canonical(root / bucket, error);
    if (error) {
        return std::nullopt;
    }
    auto resolved = fs::canonical(file, error);
    if (error) {
        return std::nullopt;
    }
    auto relative = resolved.lexically_relative(bucket_folder);
    // lexically_relative is empty when the paths share no root; a leading ".." means the resolved
    // file lies outside the bucket, e.g. a link to /other/file gives "../../other/file".
    if (relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return resolved;
}

PublicStorage::PublicStorage(fs::path root, std::shared_ptr<pool::ConnectionPool> pool)
    : m_root(std::move(root)), m_pool(std::move(pool)) {}

http::Response PublicStorage::handle(const http::Request& request, const http::RequestContext&) {
    if (request.method() != http::beast_http::verb::get &&
        request.method() != http::beast_http::verb::head) {
        return http::json_response(
            request, Status::method_not_allowed,
            R"({"statusCode":"405","error":"method_not_allowed","message":"Only GET and HEAD are served here"})");
    }
    auto path = http::path_of(request.target());
    if (path.substr(0, k_prefix.size()) != k_prefix) {
        return not_found(request);
    }
    auto decoded = http::percent_decode(path.substr(k_prefix.size()), false);
    if (!http::is_utf8(decoded) || decoded.find('\0') != std::string::npos) {
        return http::json_response(
            request, Status::bad_request,
            R"({"statusCode":"400","error":"InvalidKey","message":"The object name is not valid UTF-8 text"})");
    }
    auto slash = decoded.find('/');
    // No slash means no key, and a trailing slash means an empty key; both answer 404.
    if (slash == std::string::npos || slash + 1 == decoded.size()) {
        return not_found(request);
    }
    auto bucket = decoded.substr(0, slash);
    auto key = decoded.substr(slash + 1);

    std::optional<StoredObject> object;
    if (auto file = file_in_bucket(m_root, bucket, key)) {
        object = from_folder(*file);
    }
    // The database is tried only when the folder had no readable file and a pool exists.
    if (!object && m_pool) {
        try {
            object = from_database(*m_pool, bucket, key);
        } catch (const pool::PoolTimeout&) {
            return http::waited_too_long(request);
        }
    }
    if (!object) {
        return not_found(request);
    }

    std::string etag = "\"" + object->version + "\"";
    auto none_match = request[http::beast_http::field::if_none_match];
    // Exact string match, so a list of tags or a weak "W/" tag does not match and the full
    // response is sent.
    if (!none_match.empty() && none_match == etag) {
        http::Response unchanged{Status::not_modified, request.version()};
        unchanged.set(http::beast_http::field::etag, etag);
        unchanged.keep_alive(request.keep_alive());
        return unchanged;
    }
    // The size is taken before the bytes are moved, so HEAD reports the real length while sending
    // an empty body.
    auto size = object->bytes.size();
    auto response = http::make_response(
        request, Status::ok,
        request.method() == http::beast_http::verb::head ? std::string() : std::move(object->bytes),
        object->content_type);
    response.set(http::beast_http::field::cache_control, object->cache_control);
    response.set(http::beast_http::field::etag, etag);
    response.content_length(size);
    if (auto name = download_name(request.target()); !name.empty()) {
        std::string quoted;
        // With the " " marker, rfind gives npos when the key has no slash, and npos + 1 wraps to
        // 0, so the whole key is used. Quotes, CR and LF are dropped to keep the header on one
        // line and the quoted name intact.
        for (char c : name == " " ? key.substr(key.rfind('/') + 1) : name) {
            if (c != '"' && c != '\r' && c != '\n') {
                quoted.push_back(c);
            }
        }
        response.set(http::beast_http::field::content_disposition,
                     "attachment; filename=\"" + quoted + "\"");
    }
    return response;
}

} // namespace gastrovia::storage
