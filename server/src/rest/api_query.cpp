/*
 * Parses the query-string grammar of table and procedure requests into an ApiQuery: select lists
 * with aliases, casts, JSON paths and embedded relations, filter conditions, nested and/or groups,
 * order terms, paging and name lists. A small Cursor walks one parameter value, and the
 * recursive-descent functions built on it throw SyntaxError on anything they cannot read. parsed()
 * turns each SyntaxError into the PGRST100 refusal naming the parameter and its value.
 * parse_api_query routes each parameter by its key, and split_key decides which embed level a
 * filter, order or paging key belongs to.
 */
#include "rest/api_query.h"

#include "http/top_level_split.h"
#include "rest/rest_error.h"

#include <algorithm>
#include <charconv>

namespace gastrovia::rest {
namespace {

// Declared in the anonymous namespace, so it never leaves this file except as the RestError that
// parsed() builds from it.
class SyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bytes of 0x80 and above count as name characters, so UTF-8 encoded names can be written
// unquoted. Any other character outside letters, digits, _ and $ ends a bare name.
bool is_name_char(char c) {
    auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '_' || c == '$' || byte >= 0x80;
}

// Reads names, punctuation and quoted texts from one parameter value.
class Cursor {
public:
    // Holds a view, so the text must outlive the cursor. Every reader advances m_position and
    // reports errors by what sits at it.
    explicit Cursor(std::string_view text) : m_text(text) {}

    bool done() const { return m_position >= m_text.size(); }
    // Returns '\0' at the end, so lookahead never reads past the text.
    char peek() const { return done() ? '\0' : m_text[m_position]; }
    // substr clamps at the end, so a token longer than what remains simply does not match.
    bool looking_at(std::string_view token) const {
        return m_text.substr(m_position, token.size()) == token;
    }
    bool accept(std::string_view token) {
        if (!looking_at(token)) {
            return false;
        }
        m_position += token.size();
        return true;
    }
    void expect(std::string_view token) {
        if (!accept(token)) {
            throw SyntaxError(describe_unexpected() + " expecting \"" + std::string(token) + "\"");
        }
    }
    // A bare name or one in double quotes (where \" and \\ are escapes).
    std::string name() {
        // A quoted name skips the bare-name character check, so it may hold dots, commas or
        // spaces.
        if (peek() == '"') {
            return quoted();
        }
        auto start = m_position;
        while (!done() && is_name_char(peek())) {
            ++m_position;
        }
        // An empty bare name is a syntax error, for example when the text starts with "." or ",".
        if (start == m_position) {
            throw SyntaxError(describe_unexpected() + " expecting a name");
        }
        return std::string(m_text.substr(start, m_position - start));
    }
    // Any character after a backslash is taken literally, not only \" and \\. A text missing its
    // closing quote fails at the final expect with "unexpected end of input".
    std::string quoted() {
        expect("\"");
        std::string value;
        while (!done() && peek() != '"') {
            char c = m_text[m_position++];
            if (c == '\\' && !done()) {
                c = m_text[m_position++];
            }
            value.push_back(c);
        }
        expect("\"");
        return value;
    }
    std::string describe_unexpected() const {
        return done() ? "unexpected end of input" : "unexpected \"" + std::string(1, peek()) + "\"";
    }
    // Precondition: not done(). Callers test that before each take.
    char take() { return m_text[m_position++]; }
    // Whatever follows the cursor; it hands a condition's operator and value to condition()
    // unparsed.
    std::string_view rest() const { return m_text.substr(std::min(m_position, m_text.size())); }

private:
    std::string_view m_text;
    std::size_t m_position = 0;
};

// Reads zero or more steps. "->>" must be tried before "->", which is its prefix, or the ">" would
// be left for name() to reject. Example: "data->a->>b" gives step a (json) and step b (text).
std::vector<JsonStep> json_path(Cursor& cursor) {
    std::vector<JsonStep> path;
    while (cursor.looking_at("->")) {
        JsonStep step;
        step.as_text = cursor.accept("->>");
        if (!step.as_text) {
            cursor.expect("->");
        }
        step.key = cursor.name();
        path.push_back(std::move(step));
    }
    return path;
}

Field field_at(Cursor& cursor) {
    Field field;
    field.column = cursor.name();
    field.path = json_path(cursor);
    return field;
}

std::vector<SelectItem> select_list(Cursor& cursor);

// A lone "*" returns the default item, whose kind is Star.
SelectItem select_item(Cursor& cursor) {
    SelectItem item;
    if (cursor.accept("*")) {
        return item;
    }
    if (cursor.looking_at("...")) {
        throw SyntaxError("spreading an embedded resource is not supported");
    }
    std::string first = cursor.name();
    // One colon introduces an alias ("label:name"), while "::" is a cast and must not be mistaken
    // for one.
    if (cursor.looking_at(":") && !cursor.looking_at("::")) {
        cursor.expect(":");
        item.alias = std::move(first);
        first = cursor.name();
    }
    // A "!" or "(" after the name makes it an embed. For example,
    // "items:order_items!inner(id,qty)" gives alias items, relation order_items, the inner flag,
    // and children id and qty.
    if (cursor.looking_at("!") || cursor.looking_at("(")) {
        item.kind = SelectItem::Kind::Embed;
        item.relation = std::move(first);
        while (cursor.accept("!")) {
            auto hint = cursor.name();
            // "inner" sets the join flag. "left" is dropped, since it is what inner=false already
            // means. Any other word is kept as the hint, and a later one replaces an earlier one.
            if (hint == "inner") {
                item.inner = true;
            } else if (hint != "left") {
                item.hint = std::move(hint);
            }
        }
        cursor.expect("(");
        // Empty parentheses leave children empty rather than failing on a missing name.
        if (!cursor.looking_at(")")) {
            item.children = select_list(cursor);
        }
        cursor.expect(")");
        return item;
    }
    item.kind = SelectItem::Kind::Column;
    item.field.column = std::move(first);
    item.field.path = json_path(cursor);
    // The cast follows the JSON path, as in "data->>price::numeric".
    if (cursor.accept("::")) {
        item.cast = cursor.name();
    }
    return item;
}

std::vector<SelectItem> select_list(Cursor& cursor) {
    std::vector<SelectItem> items;
    // At least one item is required, so an empty select value fails in select_item at name().
    do {
        items.push_back(select_item(cursor));
    } while (cursor.accept(","));
    return items;
}

// Searched linearly by condition(). Names must match exactly, so "isdistinct" is never confused
// with "is".
const std::pair<std::string_view, Operator> k_operators[] = {
    {"eq", Operator::Eq},
    {"neq", Operator::Neq},
    {"gt", Operator::Gt},
    {"gte", Operator::Gte},
    {"lt", Operator::Lt},
    {"lte", Operator::Lte},
    {"like", Operator::Like},
    {"ilike", Operator::Ilike},
    {"match", Operator::Match},
    {"imatch", Operator::Imatch},
    {"in", Operator::In},
    {"is", Operator::Is},
    {"cs", Operator::Contains},
    {"cd", Operator::ContainedIn},
    {"ov", Operator::Overlaps},
    {"isdistinct", Operator::IsDistinct},
    {"fts", Operator::FullText},
    {"plfts", Operator::PlainText},
    {"phfts", Operator::PhraseText},
    {"wfts", Operator::WebText},
};

bool is_text_search(Operator op) {
    return op == Operator::FullText || op == Operator::PlainText || op == Operator::PhraseText ||
           op == Operator::WebText;
}

// `(a,"b,c")` for `in`, `{a*,b*}` for `like(any)`: items end at a comma or
// the closing bracket unless double-quoted.
std::vector<std::string> item_list(std::string_view text, char open, char close) {
    // Serves both `in` lists and like(any|all) pattern sets. The whole value must be the bracketed
    // list; anything after the closing bracket is an error.
    Cursor cursor(text);
    const std::string opening(1, open);
    const std::string closing(1, close);
    cursor.expect(opening);
    std::vector<std::string> items;
    // "()" yields an empty list, while "(a,)" yields "a" and an empty item.
    if (cursor.accept(closing)) {
        return items;
    }
    do {
        // A quoted item goes through Cursor::quoted, which keeps commas and brackets inside it.
        // The continue still evaluates the loop condition, so a comma after the item moves on to
        // the next one.
        if (cursor.peek() == '"') {
            items.push_back(cursor.quoted());
            continue;
        }
        std::string item;
        // Unquoted items are taken verbatim, including spaces and backslashes.
        while (!cursor.done() && cursor.peek() != ',' && cursor.peek() != close) {
            item.push_back(cursor.take());
        }
        items.push_back(std::move(item));
    } while (cursor.accept(","));
    cursor.expect(closing);
    if (!cursor.done()) {
        throw SyntaxError(cursor.describe_unexpected() + " after the list");
    }
    return items;
}

// Strips quotes only when the whole value is a single quoted text. "\"a,b\"" becomes a,b, but
// "\"a\"b\"" stays as given, because the cursor is not done after the first closing quote.
std::string unquote_value(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        Cursor cursor(value);
        auto inner = cursor.quoted();
        if (cursor.done()) {
            return inner;
        }
    }
    return value;
}

// Parses "[not.]op[(modifier)].value", the part that follows the field. inside_logic is true for
// conditions inside and/or groups, where values may be double-quoted to protect commas and
// parentheses.
FilterNode condition(const Field& field, std::string_view text, bool inside_logic) {
    FilterNode node;
    node.field = field;
    if (text.substr(0, 4) == "not.") {
        node.negated = true;
        text.remove_prefix(4);
    }
    // The operator ends at the first dot, so "eq.a.b" compares with "a.b". Text with no dot at all
    // is reported as an unknown operator even when the name is valid.
    auto dot = text.find('.');
    auto name = text.substr(0, dot);
    // `like(any)`, `fts(english)`: a modifier in parentheses after the name.
    std::string_view modifier;
    // Example "like(any)": open is 4, modifier is "any", name is "like". A name with "(" that does
    // not end in ")" keeps the parenthesis and fails the lookup.
    if (auto open = name.find('('); open != std::string_view::npos && name.back() == ')') {
        modifier = name.substr(open + 1, name.size() - open - 2);
        name = name.substr(0, open);
    }
    auto found = std::find_if(std::begin(k_operators), std::end(k_operators),
                              [&](const auto& entry) { return entry.first == name; });
    if (found == std::end(k_operators) || dot == std::string_view::npos) {
        throw SyntaxError("unknown operator \"" + std::string(name) +
                          "\" (use eq, neq, gt, gte, lt, lte, like, ilike, in, is, …)");
    }
    node.op = found->second;
    std::string value(text.substr(dot + 1));
    if (node.op == Operator::In) {
        // An `in` value must be a parenthesised list and returns here; item_list handles quoting
        // item by item, so the value is never unquoted as a whole.
        node.list = item_list(value, '(', ')');
        return node;
    }
    if (!modifier.empty()) {
        if ((node.op == Operator::Like || node.op == Operator::Ilike) &&
            (modifier == "any" || modifier == "all")) {
            node.quantifier =
                modifier == "any" ? FilterNode::Quantifier::Any : FilterNode::Quantifier::All;
            // Patterns use "*" as the wildcard, just like a plain like value, and each is
            // converted to %.
            node.list = item_list(value, '{', '}');
            for (auto& pattern : node.list) {
                std::replace(pattern.begin(), pattern.end(), '*', '%');
            }
            return node;
        }
        // Any other modifier on like or ilike, or any modifier on an operator that is not a text
        // search, is refused here.
        if (!is_text_search(node.op)) {
            throw SyntaxError("\"" + std::string(name) + "\" takes no \"(" + std::string(modifier) +
                              ")\" (only like(any|all), ilike(any|all) " +
                              "and the text searches take one)");
        }
        node.language = std::string(modifier);
    }
    if (inside_logic) {
        value = unquote_value(std::move(value));
    }
    // is values are lowercased before the check and stored that way, so "NULL" becomes "null".
    if (node.op == Operator::Is) {
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (value != "null" && value != "true" && value != "false" && value != "unknown") {
            throw SyntaxError("is takes null, true, false or unknown, not \"" + value + "\"");
        }
    }
    if (node.op == Operator::Like || node.op == Operator::Ilike) {
        // For example, "like.*pizza*" becomes the pattern %pizza%.
        std::replace(value.begin(), value.end(), '*', '%');
    }
    node.value = std::move(value);
    return node;
}

// The list split at its top-level commas; unbalanced parentheses are a syntax error.
std::vector<std::string_view> split_top_level(std::string_view text) {
    // Delegates the bracket-aware split and maps its two faults to the same wording that Cursor
    // errors use.
    auto split = http::split_top_level(text);
    switch (split.fault) {
    case http::TopLevelSplit::Fault::StrayClose:
        throw SyntaxError("unexpected \")\"");
    case http::TopLevelSplit::Fault::Unclosed:
        throw SyntaxError("unexpected end of input expecting \")\"");
    case http::TopLevelSplit::Fault::None:
        break;
    }
    return std::move(split.parts);
}

FilterNode logic_item(std::string_view text);

std::vector<FilterNode> logic_children(std::string_view text) {
    // The text still carries its own brackets, as in "(a.eq.1,b.gt.2)"; both are stripped before
    // splitting.
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') {
        throw SyntaxError("a logic group is written (condition,condition,…)");
    }
    std::vector<FilterNode> children;
    for (auto part : split_top_level(text.substr(1, text.size() - 2))) {
        children.push_back(logic_item(part));
    }
    return children;
}

FilterNode logic_item(std::string_view text) {
    // Groups may nest: "not.and(a.eq.1,or(b.eq.2,c.eq.3))" yields a negated And whose second child
    // is an Or. Using prefix.size() - 1 keeps the "(" so that logic_children sees the brackets.
    bool negated = text.substr(0, 4) == "not.";
    auto body = negated ? text.substr(4) : text;
    for (auto [prefix, kind] : {std::pair{std::string_view("and("), FilterNode::Kind::And},
                                std::pair{std::string_view("or("), FilterNode::Kind::Or}}) {
        if (body.substr(0, prefix.size()) == prefix) {
            FilterNode group;
            group.kind = kind;
            group.negated = negated;
            group.children = logic_children(body.substr(prefix.size() - 1));
            return group;
        }
    }
    // Not a group, so this is a plain condition "column[->path].op.value". Its negation comes
    // after the column and is handled by condition().
    Cursor cursor(text);
    Field field = field_at(cursor);
    cursor.expect(".");
    return condition(field, cursor.rest(), true);
}

// from_chars rejects a leading "+", spaces, trailing text and values too large for long long.
// Negative numbers parse and are refused by the sign check.
long long non_negative(const std::string& text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        throw SyntaxError("expecting a whole number of 0 or more");
    }
    return value;
}

// Runs parse and turns a SyntaxError into the PGRST100 refusal naming the parameter and value.
// Other exceptions pass through unchanged, and the return type follows parse's.
template <typename Parse>
auto parsed(const std::string& parameter, const std::string& value, Parse parse)
    -> decltype(parse()) {
    try {
        return parse();
    } catch (const SyntaxError& error) {
        throw errors::unreadable_query(
            "\"failed to parse " + parameter + " parameter (" + value + ")\"", error.what());
    }
}

// "a.b.order" → {"a.b", "order"}; the embed path ends before the last dot
// that precedes any JSON arrow.
std::pair<std::string, std::string> split_key(const std::string& key) {
    // Only the part before the first "->" is searched for dots, since JSON keys after it may
    // contain dots. For example, "child.data->a.b" gives {"child", "data->a.b"}.
    auto arrow = key.find("->");
    auto head = key.substr(0, arrow);
    // Negated groups contain a dot of their own, so they are matched as whole suffixes first.
    // "child.not.or" gives {"child", "not.or"} instead of {"child.not", "or"}.
    for (const char* negated_group : {"not.or", "not.and"}) {
        std::string suffix = std::string(".") + negated_group;
        if (head == negated_group) {
            return {"", key};
        }
        if (head.size() > suffix.size() &&
            head.compare(head.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return {head.substr(0, head.size() - suffix.size()), negated_group};
        }
    }
    auto dot = head.rfind('.');
    if (dot == std::string::npos) {
        return {"", key};
    }
    return {key.substr(0, dot), key.substr(dot + 1)};
}

} // namespace

// The alias wins, then an embed's relation name, then the last JSON key; "data->a->>b" is output
// as b. A Star item yields its empty column name.
std::string SelectItem::output_name() const {
    if (!alias.empty()) {
        return alias;
    }
    if (kind == Kind::Embed) {
        return relation;
    }
    return field.path.empty() ? field.column : field.path.back().key;
}

// Returns nullptr when no parameter addressed that path. The pointer stays valid as long as the
// query's map is not changed.
const LevelModifiers* ApiQuery::level(const std::string& path) const {
    auto found = levels.find(path);
    return found == levels.end() ? nullptr : &found->second;
}

namespace {

std::vector<SelectItem> read_select(const std::string& text) {
    Cursor cursor(text);
    auto items = select_list(cursor);
    // The whole value must be consumed, so "a,b)" fails at ")".
    if (!cursor.done()) {
        throw SyntaxError(cursor.describe_unexpected() + " expecting \",\" or the end");
    }
    return items;
}

Field read_field(const std::string& text) {
    Cursor cursor(text);
    auto field = field_at(cursor);
    if (!cursor.done()) {
        throw SyntaxError(cursor.describe_unexpected() + " in a column name");
    }
    return field;
}

FilterNode read_condition(const Field& field, const std::string& text) {
    return condition(field, text, false);
}

std::vector<FilterNode> read_logic_list(const std::string& text) {
    return logic_children(text);
}

std::vector<OrderTerm> read_order(const std::string& text) {
    std::vector<OrderTerm> terms;
    for (auto part : split_top_level(text)) {
        Cursor cursor(part);
        OrderTerm term;
        term.field = field_at(cursor);
        // Modifiers can repeat, and a later one overrides an earlier one. "name.desc.nullslast"
        // sets both; "name" alone stays ascending with default nulls.
        while (cursor.accept(".")) {
            auto word = cursor.name();
            if (word == "asc" || word == "desc") {
                term.descending = word == "desc";
            } else if (word == "nullsfirst" || word == "nullslast") {
                term.nulls =
                    word == "nullsfirst" ? OrderTerm::Nulls::First : OrderTerm::Nulls::Last;
            } else {
                throw SyntaxError("unexpected \"" + word +
                                  "\" expecting asc, desc, nullsfirst or nullslast");
            }
        }
        if (!cursor.done()) {
            throw SyntaxError(cursor.describe_unexpected() + " in an order term");
        }
        terms.push_back(std::move(term));
    }
    return terms;
}

std::vector<std::string> read_name_list(const std::string& text) {
    Cursor cursor(text);
    std::vector<std::string> names;
    do {
        // Names may be quoted, and an empty value fails at the first name().
        names.push_back(cursor.name());
    } while (cursor.accept(","));
    if (!cursor.done()) {
        throw SyntaxError(cursor.describe_unexpected() + " expecting \",\" or the end");
    }
    return names;
}

} // namespace

// The grammar's entry points, each answering a text it cannot read with the
// platform's PGRST100 refusal.
std::vector<SelectItem> parse_select(const std::string& text) {
    return parsed("select", text, [&] { return read_select(text); });
}

Field parse_field(const std::string& text) {
    return parsed("column", text, [&] { return read_field(text); });
}

FilterNode parse_condition(const Field& field, const std::string& text) {
    return parsed("filter", text, [&] { return read_condition(field, text); });
}

std::vector<FilterNode> parse_logic_list(const std::string& text) {
    return parsed("logic", text, [&] { return read_logic_list(text); });
}

std::vector<OrderTerm> parse_order(const std::string& text) {
    return parsed("order", text, [&] { return read_order(text); });
}

std::vector<std::string> parse_name_list(const std::string& text) {
    return parsed("columns", text, [&] { return read_name_list(text); });
}

// Keys are checked in a fixed order: select, columns and on_conflict first, then procedure
// argument names, so an argument called select is taken as the select list. Every other key is
// split by split_key into an embed path and a modifier.
ApiQuery parse_api_query(const std::vector<http::QueryParameter>& parameters,
                         const std::set<std::string>& argument_names) {
    ApiQuery query;
    for (const auto& parameter : parameters) {
        const auto& key = parameter.first;
        const auto& value = parameter.second;
        if (key == "select") {
            query.select = parsed(key, value, [&] { return read_select(value); });
            query.select_given = true;
            continue;
        }
        if (key == "columns") {
            query.columns = parsed(key, value, [&] { return read_name_list(value); });
            continue;
        }
        if (key == "on_conflict") {
            query.on_conflict = parsed(key, value, [&] { return read_name_list(value); });
            continue;
        }
        if (argument_names.count(key)) {
            query.arguments.emplace_back(key, value);
            continue;
        }
        auto [path, name] = split_key(key);
        const auto& last = name;
        // Creates the level on first use, so any key routed here makes level(path) non-null.
        auto& level = query.levels[path];
        if (last == "order") {
            auto terms = parsed(key, value, [&] { return read_order(value); });
            // Repeated order parameters append rather than replace, while a repeated limit or
            // offset keeps the last value.
            level.order.insert(level.order.end(), terms.begin(), terms.end());
        } else if (last == "limit") {
            level.limit = parsed(key, value, [&] { return non_negative(value); });
        } else if (last == "offset") {
            level.offset = parsed(key, value, [&] { return non_negative(value); });
        } else if (last == "or" || last == "and" || last == "not.or" || last == "not.and") {
            FilterNode group;
            group.negated = last.rfind("not.", 0) == 0;
            // The group kind comes from the last letter: "or" and "not.or" end in r, "and" and
            // "not.and" in d.
            group.kind = last.back() == 'r' ? FilterNode::Kind::Or : FilterNode::Kind::And;
            group.children = parsed(key, value, [&] { return read_logic_list(value); });
            level.filters.push_back(std::move(group));
        } else {
            // Any other key is a filter. The key's last part is read as the column with its JSON
            // path, and a failure there names the key itself as both parameter and value.
            auto field = parsed(key, key, [&] { return read_field(last); });
            level.filters.push_back(
                parsed("filter", value, [&] { return read_condition(field, value); }));
        }
    }
    // Without a select parameter the top level selects "*"; an explicit select is used as given.
    if (!query.select_given) {
        query.select.push_back(SelectItem{});
    }
    return query;
}

} // namespace gastrovia::rest
