#pragma once

#include <nlohmann/json.hpp>

namespace gastrovia {

// Objects keep their keys in insertion order: the answers and the printer file have a fixed key
// order that the pages and people reading the file rely on.
using Json = nlohmann::ordered_json;

} // namespace gastrovia
