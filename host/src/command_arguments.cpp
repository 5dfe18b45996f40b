/*
 * Reads typed values out of one command's JSON argument object and words each refusal in
 * Portuguese, naming the command, the key path and what arrived. Required readers look the key up
 * directly. Optional readers go through given, which treats null like a missing key. Refusals go
 * through wrong, which names the JSON type found, or through refuse, which takes a description.
 * objects_or_none makes child readers that borrow elements of the same Json and extend the key
 * prefix.
 */
#include "command_arguments.h"

#include <algorithm>

namespace gastrovia {
namespace {

// Every numeric kind, and any type not listed, is reported as "número".
std::string_view json_type_name(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "nulo";
    case Json::value_t::boolean:
        return "verdadeiro/falso";
    case Json::value_t::string:
        return "texto";
    case Json::value_t::array:
        return "lista";
    case Json::value_t::object:
        return "objeto";
    default:
        return "número";
    }
}

// Integers as JSON carries them: unsigned values above the signed range and fractions are not
// integers a command can use.
bool fits_signed(const Json& value) {
    // Unsigned values are checked first because is_number_integer also accepts them. 2.5 fails as
    // not an integer, and 18446744073709551615 fails as above the signed maximum.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    }
    return value.is_number_integer();
}

} // namespace

CommandArguments::CommandArguments(std::string_view command, const Json& object)
    : m_command(command), m_object(object) {}

CommandArguments::CommandArguments(std::string_view command, const Json& object, std::string prefix)
    : m_command(command), m_object(object), m_prefix(std::move(prefix)) {}

Failure CommandArguments::wrong(std::string_view key, std::string_view expected) const {
    auto found = m_object.find(key);
    // A missing key leaves `came` empty, which refuse words as "not sent". A present key names its
    // type, so a null sent for a required text reads "mas veio nulo".
    return refuse(key, expected,
                  found == m_object.end() ? std::string_view() : json_type_name(*found));
}

Failure CommandArguments::refuse(std::string_view key, std::string_view expected,
                                 std::string_view came) const {
    std::string text = "Argumento inválido no comando \"" + std::string(m_command) + "\": \"" +
                       m_prefix + std::string(key) + "\" deve ser " + std::string(expected);
    if (came.empty()) {
        return fail(text + " e não foi enviado.");
    }
    return fail(text + ", mas veio " + std::string(came) + ".");
}

const Json* CommandArguments::given(std::string_view key) const {
    auto found = m_object.find(key);
    return found == m_object.end() || found->is_null() ? nullptr : &*found;
}

Result<std::string> CommandArguments::text(std::string_view key) const {
    auto found = m_object.find(key);
    // Unlike the optional readers, this reader refuses a null value instead of defaulting it.
    if (found == m_object.end() || !found->is_string()) {
        return wrong(key, "texto");
    }
    return found->get<std::string>();
}

Result<Json> CommandArguments::object(std::string_view key) const {
    auto found = m_object.find(key);
    if (found == m_object.end() || !found->is_object()) {
        return wrong(key, "objeto");
    }
    return *found;
}

Result<std::string> CommandArguments::text_or(std::string_view key, std::string fallback) const {
    const Json* value = given(key);
    if (value == nullptr) {
        return fallback;
    }
    return value->is_string() ? Result<std::string>(value->get<std::string>())
                              : wrong(key, "texto");
}

Result<bool> CommandArguments::flag_or(std::string_view key, bool fallback) const {
    const Json* value = given(key);
    if (value == nullptr) {
        return fallback;
    }
    return value->is_boolean() ? Result<bool>(value->get<bool>()) : wrong(key, "verdadeiro/falso");
}

Result<std::int64_t> CommandArguments::integer_or(std::string_view key, std::int64_t fallback,
                                                  IntegerRange range) const {
    const Json* value = given(key);
    if (value == nullptr) {
        return fallback;
    }
    // Only the default range is worded without bounds. With range {1, 10} and 12 sent, the text is
    // "... deve ser número inteiro de 1 a 10, mas veio 12."
    bool full_range = range.least == std::numeric_limits<std::int64_t>::min() &&
                      range.most == std::numeric_limits<std::int64_t>::max();
    std::string expected = full_range ? "número inteiro"
                                      : "número inteiro de " + std::to_string(range.least) + " a " +
                                            std::to_string(range.most);
    if (!value->is_number()) {
        return wrong(key, expected);
    }
    if (!fits_signed(*value)) {
        // The value's own JSON text describes it, e.g. "2.5".
        return refuse(key, expected, value->dump());
    }
    auto number = value->get<std::int64_t>();
    if (number < range.least || number > range.most) {
        return refuse(key, expected, std::to_string(number));
    }
    return number;
}

Result<std::vector<std::string>> CommandArguments::texts_or_none(std::string_view key) const {
    const Json* value = given(key);
    std::vector<std::string> texts;
    if (value == nullptr) {
        return texts;
    }
    // One non-string item refuses the whole list; no partial list is returned.
    if (!value->is_array() || !std::all_of(value->begin(), value->end(),
                                           [](const Json& item) { return item.is_string(); })) {
        return wrong(key, "lista de textos");
    }
    for (const auto& item : *value) {
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

Result<std::vector<CommandArguments>>
CommandArguments::objects_or_none(std::string_view key) const {
    const Json* value = given(key);
    std::vector<CommandArguments> objects;
    if (value == nullptr) {
        return objects;
    }
    if (!value->is_array() || !std::all_of(value->begin(), value->end(),
                                           [](const Json& item) { return item.is_object(); })) {
        return wrong(key, "lista de objetos");
    }
    for (std::size_t index = 0; index < value->size(); ++index) {
        // Each child refers to an element of this reader's Json and shares its command view, so it
        // must not outlive them. A bad "nome" in the second item of "itens" is refused as
        // "itens[1].nome".
        objects.push_back(
            CommandArguments(m_command, (*value)[index],
                             m_prefix + std::string(key) + "[" + std::to_string(index) + "]."));
    }
    return objects;
}

} // namespace gastrovia
