/*
 * Keeps the channel state of one socket for Phoenix style messages. handle routes by topic and
 * event to join, leave and update_token. Each keeps m_channels, keyed by topic, in step with the
 * shared SubscriptionRegistry through feed and stop_feeding, which put or remove the entry keyed
 * by socket id and topic. A join authenticates the caller, checks bindings against the published
 * table shapes, and answers with an ok reply plus a system message. expire and next_expiry let the
 * owner pause channels whose token ran out until update_token brings a valid one. The destructor
 * removes the socket's registry entries by its id.
 */
#include "realtime/channel_protocol.h"

#include "jwt/jwt.h"

namespace gastrovia::realtime {
namespace {

using nlohmann::json;

constexpr std::string_view k_topic_prefix = "realtime:";

// The text after the platform's "<Code>: " prefix, as system messages show it.
std::string without_code(const std::string& reason) {
    // Example: "InvalidJWTToken: Token has expired" becomes "Token has expired". Text with no ": "
    // comes back whole.
    auto colon = reason.find(": ");
    return colon == std::string::npos ? reason : reason.substr(colon + 2);
}

std::string join_texts(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) {
        // Joins with "; ", so {"a", "b"} gives "a; b".
        joined += (joined.empty() ? "" : "; ") + text;
    }
    return joined;
}

} // namespace

std::string channel_name(const std::string& topic) {
    // Example: "realtime:room1" gives "room1"; a topic without the prefix is returned unchanged.
    return topic.starts_with(k_topic_prefix) ? topic.substr(k_topic_prefix.size()) : topic;
}

ChannelProtocol::ChannelProtocol(Setup setup) : m_setup(std::move(setup)) {}

ChannelProtocol::~ChannelProtocol() {
    m_setup.registry->remove_socket(m_setup.socket_id);
}

std::vector<PhoenixMessage> ChannelProtocol::handle(const PhoenixMessage& message,
                                                    SystemClock::time_point now) {
    // On the phoenix topic only heartbeats are answered; any other event there gets no reply.
    if (message.topic == "phoenix") {
        if (message.event == "heartbeat") {
            return {make_reply(message, "ok")};
        }
        return {};
    }
    // Joins are handled before the membership check, so a new topic can be joined and a joined one
    // joined again.
    if (message.event == "phx_join") {
        return join(message, now);
    }
    if (!m_channels.contains(message.topic)) {
        return {make_reply(message, "error", {{"reason", "unmatched topic"}})};
    }
    if (message.event == "phx_leave") {
        return leave(message);
    }
    if (message.event == "access_token") {
        return update_token(message, now);
    }
    return {
        make_reply(message, "error",
                   {{"reason", "UnsupportedEvent: this server only streams postgres_changes"}})};
}

std::vector<PhoenixMessage> ChannelProtocol::join(const PhoenixMessage& message,
                                                  SystemClock::time_point now) {
    auto refuse = [&message](std::string reason) {
        return std::vector<PhoenixMessage>{make_reply(message, "error", {{"reason", reason}})};
    };
    if (!message.topic.starts_with(k_topic_prefix)) {
        return refuse("TopicNameInvalid: topics start with \"realtime:\"");
    }
    const auto config = message.payload.value("config", json::object());
    // A channel asking for private access is refused outright.
    if (config.is_object() && config.value("private", false) == true) {
        return refuse(
            "Unauthorized: You do not have permissions to read from this Channel topic: " +
            channel_name(message.topic));
    }

    // The socket's caller applies unless the join carries a token that is not a key. In that case
    // the token alone decides, and the socket caller's expiry is not checked.
    Caller caller = m_setup.socket_caller;
    auto token = message.payload.value("access_token", json(nullptr));
    if (token.is_string() && !identity::is_key_not_token(token.get_ref<const std::string&>())) {
        auto outcome = identify_access_token(token.get<std::string>(), m_setup.keys, now);
        if (auto* refusal = std::get_if<Refusal>(&outcome)) {
            return refuse(refusal->reason);
        }
        caller = std::get<Caller>(std::move(outcome));
    } else if (caller.expired_at(jwt::unix_seconds(now))) {
        return refuse("InvalidJWTToken: Token has expired");
    }

    // A config that is not an object yields no bindings.
    auto parsed = parse_bindings(
        config.is_object() ? config.value("postgres_changes", json::array()) : json::array());
    auto problems = std::move(parsed.problems);
    for (auto& problem : unusable_bindings(parsed.bindings)) {
        problems.push_back(std::move(problem));
    }

    // Drops the old registry entry first, so a rejoin replaces the earlier subscription; the
    // channel entry is overwritten below.
    stop_feeding(message.topic);
    Channel channel{message.join_ref, std::move(parsed.bindings), std::move(caller), false};
    std::vector<PhoenixMessage> answers{
        make_reply(message, "ok", {{"postgres_changes", describe_bindings(channel.bindings)}})};
    // A join without bindings gets only the ok reply and is not fed. It is still recorded, so
    // later events on its topic are accepted.
    if (!channel.bindings.empty()) {
        if (problems.empty()) {
            answers.push_back(system_message(message.topic, channel, "postgres_changes", "ok",
                                             "Subscribed to PostgreSQL"));
        } else {
            // Problems are reported, but the channel is still fed for the bindings that remain.
            answers.push_back(system_message(message.topic, channel, "postgres_changes", "error",
                                             join_texts(problems)));
        }
        feed(message.topic, channel);
    }
    m_channels[message.topic] = std::move(channel);
    return answers;
}

std::vector<std::string>
ChannelProtocol::unusable_bindings(const std::vector<ChangeBinding>& bindings) const {
    auto tables = m_setup.tables->current();
    std::vector<std::string> problems;
    for (const auto& binding : bindings) {
        // Bindings already marked unusable and bindings without a table are not checked against
        // the table shapes.
        if (!binding.usable) {
            continue;
        }
        if (!binding.table) {
            continue;
        }
        // Looks the table up in one snapshot of the published shapes, taken once for all bindings.
        auto found = tables->find(qualified_name(binding.schema, *binding.table));
        if (found == tables->end()) {
            problems.push_back("Unable to subscribe to changes with given parameters. The table " +
                               binding.schema + "." + *binding.table +
                               " does not publish its changes");
            continue;
        }
        // Each filter column the table lacks adds its own problem.
        for (const auto& condition : binding.filter.conditions()) {
            if (!found->second.has_column(condition.column)) {
                problems.push_back("Error parsing `filter` params: column " + condition.column +
                                   " does not exist in " + binding.schema + "." + *binding.table);
            }
        }
    }
    return problems;
}

std::vector<PhoenixMessage> ChannelProtocol::leave(const PhoenixMessage& message) {
    stop_feeding(message.topic);
    m_channels.erase(message.topic);
    return {make_reply(message, "ok")};
}

std::vector<PhoenixMessage> ChannelProtocol::update_token(const PhoenixMessage& message,
                                                          SystemClock::time_point now) {
    auto token = message.payload.value("access_token", json(nullptr));
    // Keys of the new format are not tokens; the platform ignores them too.
    if (!token.is_string() || identity::is_key_not_token(token.get_ref<const std::string&>())) {
        return {};
    }
    // at() cannot miss: handle only routes here for joined topics.
    auto& channel = m_channels.at(message.topic);
    auto outcome = identify_access_token(token.get<std::string>(), m_setup.keys, now);
    if (auto* refusal = std::get_if<Refusal>(&outcome)) {
        // A refused token ends the channel: a system error, then phx_close carrying the join ref
        // as both refs. The channel is removed and no longer fed.
        auto notice = system_message(message.topic, channel, "system", "error",
                                     without_code(refusal->reason));
        PhoenixMessage close{channel.join_ref, channel.join_ref, message.topic, "phx_close",
                             json::object()};
        stop_feeding(message.topic);
        m_channels.erase(message.topic);
        return {std::move(notice), std::move(close)};
    }
    channel.caller = std::get<Caller>(std::move(outcome));
    // A channel without bindings only keeps the new caller.
    if (channel.bindings.empty()) {
        return {};
    }
    std::vector<PhoenixMessage> answers;
    // A channel paused by expire() resumes and tells the client again that it is subscribed.
    // feed() then registers the new caller in both cases.
    if (channel.paused) {
        channel.paused = false;
        answers.push_back(system_message(message.topic, channel, "postgres_changes", "ok",
                                         "Subscribed to PostgreSQL"));
    }
    feed(message.topic, channel);
    return answers;
}

std::vector<PhoenixMessage> ChannelProtocol::expire(SystemClock::time_point now) {
    auto seconds = jwt::unix_seconds(now);
    std::vector<PhoenixMessage> notices;
    for (auto& [topic, channel] : m_channels) {
        // Only channels that are fed and whose caller has expired are paused. Example: expires_at
        // 1000 and now 1030 give "Token has expired 30 seconds ago".
        if (channel.paused || channel.bindings.empty() || !channel.caller.expired_at(seconds)) {
            continue;
        }
        channel.paused = true;
        stop_feeding(topic);
        notices.push_back(system_message(topic, channel, "system", "error",
                                         "Token has expired " +
                                             std::to_string(seconds - *channel.caller.expires_at) +
                                             " seconds ago"));
    }
    return notices;
}

std::optional<std::int64_t> ChannelProtocol::next_expiry() const {
    std::optional<std::int64_t> earliest;
    for (const auto& [topic, channel] : m_channels) {
        // Paused and unfed channels do not count; nullopt when no fed channel has an expiry.
        if (channel.paused || channel.bindings.empty() || !channel.caller.expires_at) {
            continue;
        }
        if (!earliest || *channel.caller.expires_at < *earliest) {
            earliest = channel.caller.expires_at;
        }
    }
    return earliest;
}

void ChannelProtocol::feed(const std::string& topic, const Channel& channel) {
    // Each call builds a new subscription holding copies of the bindings and caller. Later changes
    // to the channel reach delivery only through another feed().
    auto subscription = std::make_shared<ChannelSubscription>();
    subscription->sink = m_setup.sink;
    subscription->topic = topic;
    subscription->framing = m_setup.framing;
    subscription->bindings = channel.bindings;
    subscription->caller = channel.caller;
    m_setup.registry->put({m_setup.socket_id, topic}, std::move(subscription));
}

void ChannelProtocol::stop_feeding(const std::string& topic) {
    m_setup.registry->remove({m_setup.socket_id, topic});
}

PhoenixMessage ChannelProtocol::system_message(const std::string& topic, const Channel& channel,
                                               std::string_view extension, std::string_view status,
                                               std::string text) const {
    // System messages carry the channel's join ref and no ref of their own.
    return {channel.join_ref,
            std::nullopt,
            topic,
            "system",
            {{"extension", std::string(extension)},
             {"status", std::string(status)},
             {"message", std::move(text)},
             {"channel", channel_name(topic)}}};
}

} // namespace gastrovia::realtime
