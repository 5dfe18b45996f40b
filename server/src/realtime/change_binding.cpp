/*
 * Reads the postgres_changes list of a channel join into ChangeBinding values and decides which
 * captured changes each binding matches. parse_bindings keeps one binding per requested entry, in
 * the client's order. An entry it cannot read gets a message and is marked unusable rather than
 * dropped, so describe_bindings still echoes it with its id in the join reply.
 */
#include "realtime/change_binding.h"

namespace gastrovia::realtime {
namespace {

using nlohmann::json;

// A missing or non-string field reads as "", so an absent field and a wrongly typed one are
// treated alike.
std::string text_field(const json& object, const char* name) {
    auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

ChangeBinding read_binding(const json& requested, std::vector<std::string>& problems) {
    ChangeBinding binding;
    binding.requested = requested.is_object() ? requested : json::object();
    binding.id = binding_id(binding.requested);
    if (!requested.is_object()) {
        binding.usable = false;
        problems.push_back("Invalid postgres_changes binding: " + requested.dump());
        return binding;
    }
    auto event = text_field(requested, "event");
    // "*" leaves event unset, which listens to every event. Any other text, an absent field
    // included, must be exactly INSERT, UPDATE or DELETE, or the binding becomes unusable.
    if (event != "*") {
        binding.event = change_type_from_name(event);
        if (!binding.event) {
            binding.usable = false;
            problems.push_back("Invalid event in postgres_changes binding: \"" + event +
                               "\"; use *, INSERT, UPDATE or DELETE");
        }
    }
    binding.schema = text_field(requested, "schema");
    if (binding.schema.empty()) {
        binding.schema = "public";
    }
    auto table = text_field(requested, "table");
    // An empty or "*" table leaves table unset, which listens to every table of the schema.
    if (!table.empty() && table != "*") {
        binding.table = table;
    }
    auto filter = text_field(requested, "filter");
    if (!filter.empty()) {
        auto parsed = parse_row_filter(filter);
        if (auto* failure = std::get_if<FilterParseError>(&parsed)) {
            binding.usable = false;
            problems.push_back(failure->message);
        } else {
            binding.filter = std::get<RowFilter>(std::move(parsed));
        }
    }
    return binding;
}

} // namespace

bool ChangeBinding::listens_to(const std::string& change_schema,
                               const std::string& change_table) const {
    // An unusable binding never listens, so it matches no change.
    return usable && schema == change_schema && (!table || *table == change_table);
}

bool ChangeBinding::matches(const ChangeEvent& change) const {
    if (!listens_to(change.schema, change.table)) {
        return false;
    }
    if (event && *event != change.type) {
        return false;
    }
    return filter.matches(change.judged_row());
}

ParsedBindings parse_bindings(const json& postgres_changes) {
    ParsedBindings parsed;
    // Anything other than an array yields no bindings and no problems.
    if (!postgres_changes.is_array()) {
        return parsed;
    }
    for (const auto& requested : postgres_changes) {
        parsed.bindings.push_back(read_binding(requested, parsed.problems));
    }
    return parsed;
}

std::int64_t binding_id(const json& requested) {
    // FNV-1a over the canonical text (nlohmann sorts object keys).
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : requested.dump()) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    // Keeping the low 53 bits gives a value from 0 to 2^53 − 1, so the cast never yields a
    // negative number.
    return static_cast<std::int64_t>(hash & ((std::uint64_t{1} << 53) - 1));
}

json describe_bindings(const std::vector<ChangeBinding>& bindings) {
    auto described = json::array();
    for (const auto& binding : bindings) {
        auto entry = binding.requested;
        // An "id" the client put in its request is overwritten with the computed one.
        entry["id"] = binding.id;
        described.push_back(std::move(entry));
    }
    return described;
}

} // namespace gastrovia::realtime
