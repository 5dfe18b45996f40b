#pragma once

#include "realtime/change_event.h"
#include "realtime/subscription_registry.h"
#include "realtime/table_shapes.h"
#include "realtime/visibility_check.h"

#include <memory>
#include <vector>

namespace gastrovia::realtime {

// Sends a batch of changes, in commit order, to every fed channel with a
// binding that matches and whose caller may read the row. Each change's data
// is written once; access is checked once per caller and table per batch.
class ChangeFanOut {
public:
    ChangeFanOut(std::shared_ptr<SubscriptionRegistry> registry,
                 std::shared_ptr<PublishedTables> tables, VisibilityCheck& check)
        : m_registry(std::move(registry)), m_tables(std::move(tables)), m_check(check) {}

    void deliver(const std::vector<ChangeEvent>& changes);

    // Tells every fed channel that changes may have been lost (a channel
    // error), so its client joins again and reloads instead of showing a
    // kitchen queue with an order missing.
    void report_missed();

private:
    std::shared_ptr<SubscriptionRegistry> m_registry;
    std::shared_ptr<PublishedTables> m_tables;
    VisibilityCheck& m_check;
};

} // namespace gastrovia::realtime
