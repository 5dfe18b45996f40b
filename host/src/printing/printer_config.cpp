/*
 * Converts between the printer record and JSON. Reading checks three required keys, then three
 * optional ones, in a fixed order, and stops at the first bad one. Writing emits all six keys in
 * that same order. The file functions wrap this with JSON text, and every reading failure gets the
 * file-name prefix, whether the syntax or a key was wrong.
 */
#include "printer_config.h"

namespace gastrovia {
namespace {

Result<std::string> required_text(const Json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end()) {
        return fail(std::string("falta a chave \"") + key + "\"");
    }
    if (!found->is_string()) {
        return fail(std::string("a chave \"") + key + "\" deve ser texto");
    }
    return found->get<std::string>();
}

Result<std::optional<std::string>> optional_text(const Json& object, const char* key) {
    auto found = object.find(key);
    // A missing key and an explicit null both mean absent; an empty string stays a present value.
    if (found == object.end() || found->is_null()) {
        return std::optional<std::string>();
    }
    if (!found->is_string()) {
        return fail(std::string("a chave \"") + key + "\" deve ser texto ou null");
    }
    return std::optional<std::string>(found->get<std::string>());
}

// Absent values are written as null rather than left out, so reading the written object gives back
// the same record.
Json text_or_null(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

} // namespace

Result<PrinterConfig> printer_config_from_json(const Json& object) {
    if (!object.is_object()) {
        return fail("a configuração da impressora deve ser um objeto JSON");
    }
    PrinterConfig config;
    // Each pair points at the field it fills, so a failure names the first bad key in this order.
    for (auto [key, target] :
         {std::pair{"name", &config.name}, std::pair{"printer_type", &config.printer_type},
          std::pair{"connection", &config.connection}}) {
        auto value = required_text(object, key);
        if (!value) {
            return value.failure();
        }
        *target = std::move(*value);
    }
    for (auto [key, target] : {std::pair{"port", &config.port}, std::pair{"ip", &config.ip},
                               std::pair{"paper_width", &config.paper_width}}) {
        auto value = optional_text(object, key);
        if (!value) {
            return value.failure();
        }
        *target = std::move(*value);
    }
    return config;
}

Json printer_config_to_json(const PrinterConfig& config) {
    Json object = Json::object();
    object["name"] = config.name;
    object["printer_type"] = config.printer_type;
    object["connection"] = config.connection;
    object["port"] = text_or_null(config.port);
    object["ip"] = text_or_null(config.ip);
    object["paper_width"] = text_or_null(config.paper_width);
    return object;
}

std::string printer_config_file_text(const PrinterConfig& config) {
    return printer_config_to_json(config).dump(2);
}

Result<PrinterConfig> parse_printer_config_file(const std::string& text) {
    Json object;
    try {
        object = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The parser's own message follows the prefix, so the user sees where the syntax broke.
        return fail(std::string("printer_config.json inválido: ") + error.what());
    }
    auto config = printer_config_from_json(object);
    if (!config) {
        // The key reasons are lowercase fragments that read as a sentence only after this prefix.
        return fail("printer_config.json inválido: " + config.error());
    }
    return config;
}

} // namespace gastrovia
