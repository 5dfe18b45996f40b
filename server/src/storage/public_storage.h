#pragma once

#include "http/router.h"
#include "pool/connection_pool.h"

#include <filesystem>
#include <memory>

namespace gastrovia::storage {

// `/storage/v1/object/public/<bucket>/<key>`: public files, read without any
// key. A bucket is a folder of the storage folder; objects the release
// process stored in the database's public buckets are served too. A request
// can never reach a file outside its bucket's folder.
class PublicStorage {
public:
    PublicStorage(std::filesystem::path root, std::shared_ptr<pool::ConnectionPool> pool);

    http::Response handle(const http::Request& request, const http::RequestContext& context);

private:
    std::filesystem::path m_root;
    std::shared_ptr<pool::ConnectionPool> m_pool;
};

// The file a bucket and key name inside `root`, or nothing when the key
// would leave the bucket's folder (.., absolute parts, links pointing out).
std::optional<std::filesystem::path> file_in_bucket(const std::filesystem::path& root,
                                                    const std::string& bucket,
                                                    const std::string& key);

} // namespace gastrovia::storage
