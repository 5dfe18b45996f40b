/*
 * Delivers a batch of captured changes in three passes. First it pairs each change with each live
 * subscription that has matching bindings, grouping the row images by caller and table. Then it
 * asks the visibility check once per caller. Finally it sends one message per pair whose image
 * passed, encoding each change's data at most once. report_missed instead sends a phx_error to
 * every channel whose sink still exists.
 */
#include "realtime/change_fan_out.h"

#include "jwt/jwt.h"
#include "realtime/change_message.h"

#include <map>
#include <optional>

namespace gastrovia::realtime {
namespace {

// One channel that wants one change, if its caller may read the row.
struct Candidate {
    std::size_t change = 0;
    const ChannelSubscription* subscription = nullptr;
    std::vector<std::int64_t> ids;
    std::string caller_key;
    // These two index into the caller's verdicts: first by table slot, then by image slot within
    // that table.
    std::size_t table_slot = 0;
    std::size_t image_slot = 0;
};

// The row images one caller must be judged on, grouped by table.
struct CallerQuestions {
    const pool::RequestIdentity* identity = nullptr;
    std::vector<ImagesOfTable> tables;
    std::map<std::string, std::size_t> table_slots;
    // Keyed by table slot and change index, so a change that several subscriptions of one caller
    // match is sent for checking only once.
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> image_slots; // (table, change)
    std::vector<std::vector<bool>> verdicts;
};

// Callers with the same role and identical claims get the same key and share one visibility check;
// a newline separates the role name from the claims JSON.
std::string caller_key(const pool::RequestIdentity& identity) {
    return std::string(pool::role_name(identity.role)) + "\n" + identity.claims.dump();
}

std::vector<std::int64_t> matching_ids(const ChannelSubscription& subscription,
                                       const ChangeEvent& change) {
    std::vector<std::int64_t> ids;
    for (const auto& binding : subscription.bindings) {
        if (binding.matches(change)) {
            ids.push_back(binding.id);
        }
    }
    return ids;
}

} // namespace

void ChangeFanOut::deliver(const std::vector<ChangeEvent>& changes) {
    auto subscriptions = m_registry->snapshot();
    if (subscriptions.empty() || changes.empty()) {
        return;
    }
    auto now = jwt::unix_seconds(SystemClock::now());

    std::vector<Candidate> candidates;
    std::map<std::string, CallerQuestions> questions;
    // Changes form the outer loop, so candidates, and the messages built from them, stay in commit
    // order for every channel.
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const auto& change = changes[c];
        for (const auto& subscription : subscriptions) {
            // A token that ran out stops delivery at once, even before the
            // socket's timer has told the client.
            if (subscription->caller.expired_at(now)) {
                continue;
            }
            auto ids = matching_ids(*subscription, change);
            if (ids.empty()) {
                continue;
            }
            auto key = caller_key(subscription->caller.identity);
            // For example, two subscriptions of one caller that both match a change to
            // public.orders produce one table slot, one image and two candidates pointing at them.
            auto& asked = questions[key];
            asked.identity = &subscription->caller.identity;
            auto table = qualified_name(change.schema, change.table);
            auto [table_entry, new_table] =
                asked.table_slots.try_emplace(table, asked.tables.size());
            if (new_table) {
                asked.tables.push_back({change.schema, change.table, nlohmann::json::array()});
            }
            auto& images = asked.tables[table_entry->second].images;
            auto [image_entry, new_image] =
                asked.image_slots.try_emplace({table_entry->second, c}, images.size());
            if (new_image) {
                images.push_back(change.judged_row());
            }
            candidates.push_back({c, subscription.get(), std::move(ids), key, table_entry->second,
                                  image_entry->second});
        }
    }

    for (auto& [key, asked] : questions) {
        // One check per caller for the whole batch; verdicts[t][i] tells whether image i of table
        // t passed.
        asked.verdicts = m_check.visible(*asked.identity, asked.tables);
    }

    auto shapes = m_tables->current();
    std::vector<std::optional<std::string>> data(changes.size());
    for (const auto& candidate : candidates) {
        const auto& asked = questions.at(candidate.caller_key);
        if (!asked.verdicts[candidate.table_slot][candidate.image_slot]) {
            continue;
        }
        auto sink = candidate.subscription->sink.lock();
        // A sink that no longer exists (its weak pointer has expired) is skipped, along with its
        // candidates.
        if (!sink) {
            continue;
        }
        const auto& change = changes[candidate.change];
        if (!data[candidate.change]) {
            // A table without a known shape is encoded with nullptr. The data is built once per
            // change and reused; only the topic, binding ids and framing differ between messages.
            auto shape = shapes->find(qualified_name(change.schema, change.table));
            data[candidate.change] =
                encode_change_data(change, shape == shapes->end() ? nullptr : &shape->second);
        }
        sink->deliver(std::make_shared<const std::string>(
            encode_change_message(candidate.subscription->topic, candidate.ids,
                                  *data[candidate.change], candidate.subscription->framing)));
    }
}

void ChangeFanOut::report_missed() {
    for (const auto& subscription : m_registry->snapshot()) {
        auto sink = subscription->sink.lock();
        if (!sink) {
            continue;
        }
        PhoenixMessage error{std::nullopt,
                             std::nullopt,
                             subscription->topic,
                             "phx_error",
                             {{"reason", "changes may have been missed; join again to reload"}}};
        sink->deliver(
            std::make_shared<const std::string>(encode_message(error, subscription->framing)));
    }
}

} // namespace gastrovia::realtime
