/*
 * Tests the realtime change feed against a real embedded cluster. Once per suite it creates a
 * database with roles, a published notes table under row-level security, and the capture schema.
 * listen starts a ChangeListener whose callback appends each batch to m_changes under m_mutex and
 * signals m_arrived, so wait_for_changes can block until enough events have arrived. The tests
 * cover commit order and whole rows, replay after the listener's session is killed, the
 * missed-changes callback, and capture triggers following the publication. They also cover
 * VisibilityCheck applying the policies for each identity, and ChangeFanOut sending each
 * subscription only the rows its caller may read.
 */
#include "cluster/embedded_cluster.h"
#include "db/connection.h"
#include "realtime/capture_schema.h"
#include "realtime/change_fan_out.h"
#include "realtime/change_listener.h"
#include "realtime/table_shapes.h"
#include "realtime/visibility_check.h"
#include "support/temp_folder.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace gastrovia;
using namespace gastrovia::realtime;
using nlohmann::json;

// Stands in for the store: notes belong to a team, and a user reads the
// notes of the teams they are a member of.
constexpr const char* k_fixture_sql = R"sql(
do $$
begin
  if not exists (select from pg_roles where rolname = 'anon') then create role anon nologin; end if;
  if not exists (select from pg_roles where rolname = 'authenticated') then
    create role authenticated nologin;
  end if;
  if not exists (select from pg_roles where rolname = 'service_role') then
    create role service_role nologin bypassrls;
  end if;
end
$$;
create publication supabase_realtime;
create table members (user_id text primary key, team_id text not null);
create table notes (id bigint generated always as identity primary key,
                    team_id text not null, body text not null);
create table drafts (id bigint primary key, body text);
alter table notes enable row level security;
create policy members_read on notes for select to authenticated
  using (team_id in (select m.team_id from members m
                     where m.user_id = current_setting('request.jwt.claims', true)::jsonb->>'sub'));
grant select on notes, members to authenticated;
grant select on notes, drafts to service_role;
alter publication supabase_realtime add table notes;
insert into members values ('user-a', 'a'), ('user-b', 'b');
)sql";

// Parses every delivered text as JSON and keeps it, so tests can read the messages after deliver
// returns. It has no lock of its own.
class CollectingSink : public ChangeSink {
public:
    void deliver(std::shared_ptr<const std::string> text) override {
        m_messages.push_back(json::parse(*text));
    }
    std::vector<json> m_messages;
};

class RealtimeFeed : public ::testing::Test {
protected:
    // The realtime_feed database and its fixture are made once and shared by every test, so rows
    // written by one test are still there for the next. Each test therefore counts only the
    // changes its own listener receives.
    static void SetUpTestSuite() {
        s_folder = std::make_unique<test_support::TempFolder>();
        s_cluster = std::make_unique<cluster::EmbeddedCluster>(s_folder->path() / "data");
        db::Connection admin(s_cluster->connection_string());
        admin.exec("create database realtime_feed");
        db::Connection setup(conninfo());
        setup.exec(k_fixture_sql);
        install_capture_schema(setup);
    }
    static void TearDownTestSuite() {
        s_cluster.reset();
        s_folder.reset();
    }
    static std::string conninfo() {
        return s_cluster->connection_string() + " dbname=realtime_feed";
    }

    // Starts a listener that collects every batch it hands over.
    void listen() {
        // The callback takes m_mutex before appending, because wait_for_changes reads m_changes
        // under the same lock.
        m_listener = std::make_unique<ChangeListener>(
            conninfo(), m_tables, [this](const std::vector<ChangeEvent>& batch) {
                std::lock_guard lock(m_mutex);
                m_changes.insert(m_changes.end(), batch.begin(), batch.end());
                m_arrived.notify_all();
            });
        m_listener->start();
    }

    std::vector<ChangeEvent> wait_for_changes(std::size_t count) {
        std::unique_lock lock(m_mutex);
        // Gives up after 10 seconds even if count was not reached, and returns a copy of
        // everything received so far. Callers therefore check the size themselves.
        m_arrived.wait_for(lock, std::chrono::seconds(10),
                           [&] { return m_changes.size() >= count; });
        return m_changes;
    }

    // The sub claim is what the notes policy compares with members.user_id.
    static pool::RequestIdentity user(const std::string& id) {
        return {pool::RequestRole::Authenticated, {{"role", "authenticated"}, {"sub", id}}};
    }

    static inline std::unique_ptr<test_support::TempFolder> s_folder;
    static inline std::unique_ptr<cluster::EmbeddedCluster> s_cluster;
    // Table shapes shared with the listener and the fan-out. current() reads the present set and
    // replace() swaps it.
    std::shared_ptr<PublishedTables> m_tables = std::make_shared<PublishedTables>();
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<ChangeEvent> m_changes;
    std::unique_ptr<ChangeListener> m_listener;
};

// early writes first inside an open transaction, while late's 20000-character insert commits at
// once, so late's row is change 0 and early's is change 1. The rolled-back insert produces no
// change. With the update and the delete that makes four changes.
TEST_F(RealtimeFeed, ChangesArriveInCommitOrderWholeAndOnlyWhenCommitted) {
    listen();
    db::Connection early(conninfo());
    db::Connection late(conninfo());
    // The first transaction to write commits last: commit order wins.
    early.exec("begin");
    early.exec("insert into notes (team_id, body) values ('a', 'written first, committed last')");
    late.exec("insert into notes (team_id, body) values ('a', repeat('x', 20000))");
    early.exec("commit");
    late.exec("begin");
    late.exec("insert into notes (team_id, body) values ('a', 'rolled back')");
    late.exec("rollback");
    late.exec("update notes set body = 'changed' where body = 'written first, committed last'");
    late.exec("delete from notes where body = 'changed'");

    auto changes = wait_for_changes(4);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].type, ChangeType::Insert);
    // The 20000-character body arrives whole.
    EXPECT_EQ(changes[0].new_row["body"].get<std::string>().size(), 20000u);
    EXPECT_EQ(changes[1].new_row["body"], "written first, committed last");
    EXPECT_EQ(changes[2].type, ChangeType::Update);
    EXPECT_EQ(changes[2].old_row["body"], "written first, committed last");
    EXPECT_EQ(changes[2].new_row["body"], "changed");
    EXPECT_EQ(changes[3].type, ChangeType::Delete);
    EXPECT_EQ(changes[3].old_row["body"], "changed");
    EXPECT_TRUE(changes[3].new_row.is_null());
    for (const auto& change : changes) {
        EXPECT_EQ(change.schema, "public");
        EXPECT_EQ(change.table, "notes");
        // 24 characters ending in Z fits year-month-day, T, hours:minutes:seconds, a dot, three
        // fraction digits and Z: 10 + 1 + 8 + 1 + 3 + 1 = 24.
        EXPECT_EQ(change.commit_timestamp.size(), 24u) << change.commit_timestamp;
        EXPECT_EQ(change.commit_timestamp.back(), 'Z');
    }

    auto shapes = m_tables->current();
    ASSERT_TRUE(shapes->contains("public.notes"));
    const auto& notes = shapes->at("public.notes");
    EXPECT_EQ(notes.columns, json::parse(R"([{"name":"id","type":"int8"},
        {"name":"team_id","type":"text"},{"name":"body","type":"text"}])"));
    // old_record reduces the deleted row's old image to its id column alone.
    EXPECT_EQ(notes.old_record(changes[3].old_row), json({{"id", changes[3].old_row["id"]}}));
}

// Ends every other session on the test database, the listener's among them.
void cut_off_listeners(db::Connection& admin) {
    // pg_backend_pid() excludes the admin session, so only the other sessions on realtime_feed are
    // terminated.
    admin.exec("select pg_terminate_backend(pid) from pg_stat_activity"
               " where datname = 'realtime_feed' and pid <> pg_backend_pid()");
}

TEST_F(RealtimeFeed, ChangesMadeWhileTheListenerWasCutOffAreReplayedInOrder) {
    listen();
    db::Connection admin(conninfo());
    admin.exec("insert into notes (team_id, body) values ('a', 'before')");
    // Waiting for "before" first makes sure the listener is connected and caught up before its
    // session is cut.
    ASSERT_EQ(wait_for_changes(1).size(), 1u);
    cut_off_listeners(admin);
    for (int n = 1; n <= 10; ++n) {
        admin.exec("insert into notes (team_id, body) values ('a', 'meanwhile " +
                   std::to_string(n) + "')");
    }
    auto changes = wait_for_changes(11);
    ASSERT_EQ(changes.size(), 11u);
    // Indices 1 to 10 follow "before" at index 0, so the order of the replayed inserts is checked
    // directly.
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(changes[n].new_row["body"], "meanwhile " + std::to_string(n));
    }
    admin.exec("insert into notes (team_id, body) values ('a', 'after')");
    changes = wait_for_changes(12);
    // "after" must be the twelfth change, showing that no replayed change came twice.
    ASSERT_EQ(changes.size(), 12u) << "nothing is handed over twice";
    EXPECT_EQ(changes[11].new_row["body"], "after");
}

TEST_F(RealtimeFeed, AListenerAwayLongerThanChangesAreKeptTellsSubscribersToReload) {
    std::atomic<int> missed = 0;
    // Batches are ignored. The last argument is zero seconds, so any time away counts as longer
    // than changes are kept, and the missed callback should run.
    ChangeListener listener(
        conninfo(), m_tables, [](const std::vector<ChangeEvent>&) {}, [&] { ++missed; },
        std::chrono::seconds(0));
    listener.start();
    db::Connection admin(conninfo());
    cut_off_listeners(admin);
    // Polls up to 200 times 50 ms, that is 10 seconds, and stops as soon as missed is set. Exactly
    // one call is expected.
    for (int i = 0; i < 200 && missed == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(missed, 1);
}

// drafts starts outside the publication. The capture trigger appears only after the table is added
// and sync_capture_triggers runs, and it goes again after the table is dropped and sync runs
// again. Changing the publication alone does not touch the trigger.
TEST_F(RealtimeFeed, CaptureFollowsThePublication) {
    db::Connection connection(conninfo());
    auto has_trigger = [&] {
        auto result = connection.exec("select count(*) from pg_trigger "
                                      "where tgname = 'gastrovia_realtime_capture' "
                                      "and tgrelid = 'drafts'::regclass");
        return std::string(PQgetvalue(result.get(), 0, 0)) == "1";
    };
    EXPECT_FALSE(has_trigger());
    connection.exec("alter publication supabase_realtime add table drafts");
    sync_capture_triggers(connection);
    EXPECT_TRUE(has_trigger());
    EXPECT_TRUE(load_table_shapes(connection).contains("public.drafts"));
    connection.exec("alter publication supabase_realtime drop table drafts");
    sync_capture_triggers(connection);
    EXPECT_FALSE(has_trigger());
}

TEST_F(RealtimeFeed, RowsAreShownOnlyToThoseThePoliciesLetReadThemNow) {
    // VisibilityCheck runs its queries on this pool of one connection.
    pool::ConnectionPool pool(conninfo(), {1});
    VisibilityCheck check(pool);
    // One image of the notes table with two rows, one for team a and one for team b.
    std::vector<ImagesOfTable> images{
        {"public", "notes",
         json::array({{{"id", 1}, {"team_id", "a"}, {"body", "x"}},
                      {{"id", 2}, {"team_id", "b"}, {"body", "y"}}})}};
    struct Case {
        pool::RequestIdentity identity;
        std::vector<bool> visible;
    };
    // user-a sees only team a's row and user-b only team b's. A user with no membership sees
    // nothing, and so does the anonymous identity, since the fixture gives anon neither a policy
    // nor a grant. The service identity has the grant and bypasses row security, so it sees both
    // rows. at(0) is the result for the first table image.
    for (const auto& [identity, visible] : std::vector<Case>{
             {user("user-a"), {true, false}},
             {user("user-b"), {false, true}},
             {user("stranger"), {false, false}},
             {pool::RequestIdentity::anonymous(), {false, false}},
             {pool::RequestIdentity::service(), {true, true}},
         }) {
        EXPECT_EQ(check.visible(identity, images).at(0), visible) << identity.claims.dump();
    }

    db::Connection admin(conninfo());
    // Removing user-b's membership hides row 2 on the very next check, so visibility follows the
    // data at check time. The membership is put back afterwards for the later tests.
    admin.exec("delete from members where user_id = 'user-b'");
    EXPECT_EQ(check.visible(user("user-b"), images).at(0), (std::vector<bool>{false, false}));
    admin.exec("insert into members values ('user-b', 'b')");
}

TEST_F(RealtimeFeed, FanOutSendsEachChannelOnlyTheRowsItsCallerMayRead) {
    db::Connection connection(conninfo());
    // The shapes are loaded straight from the database, because no listener runs in this test.
    m_tables->replace(load_table_shapes(connection));
    auto registry = std::make_shared<SubscriptionRegistry>();
    // Two bindings: every event on notes, and INSERT on notes filtered to body eq hello.
    auto bindings = parse_bindings(json::parse(
                                       R"([{"event":"*","schema":"public","table":"notes"},
                                           {"event":"INSERT","schema":"public","table":"notes",
                                            "filter":"body=eq.hello"}])"))
                        .bindings;
    std::map<std::string, std::shared_ptr<CollectingSink>> sinks;
    // Incremented for each subscription, so every registry key {socket, topic} is distinct.
    std::uint64_t socket = 0;
    for (const auto& [name, identity] : std::vector<std::pair<std::string, pool::RequestIdentity>>{
             {"a", user("user-a")},
             {"b", user("user-b")},
             {"anon", pool::RequestIdentity::anonymous()}}) {
        auto sink = std::make_shared<CollectingSink>();
        sinks[name] = sink;
        auto subscription = std::make_shared<ChannelSubscription>();
        subscription->sink = sink;
        subscription->topic = "realtime:" + name;
        subscription->bindings = bindings;
        subscription->caller = Caller{identity, std::nullopt};
        registry->put({++socket, subscription->topic}, subscription);
    }

    pool::ConnectionPool pool(conninfo(), {1});
    VisibilityCheck check(pool);
    ChangeFanOut fan_out(registry, m_tables, check);
    ChangeEvent hello{1,
                      "public",
                      "notes",
                      ChangeType::Insert,
                      "2024-05-01T10:15:02.123Z",
                      {{"id", 5}, {"team_id", "a"}, {"body", "hello"}},
                      nullptr};
    ChangeEvent gone{2,
                     "public",
                     "notes",
                     ChangeType::Delete,
                     "2024-05-01T10:15:03.000Z",
                     nullptr,
                     {{"id", 6}, {"team_id", "b"}, {"body", "bye"}}};
    // Both events go in one batch: an insert in team a and a delete in team b.
    fan_out.deliver({hello, gone});

    // a reads team a, so it gets only the insert. Both bindings match it, so ids lists both. The
    // message is an array with the topic at index 2, the event name at 3 and the payload at 4.
    ASSERT_EQ(sinks["a"]->m_messages.size(), 1u);
    const auto& message = sinks["a"]->m_messages[0];
    EXPECT_EQ(message[2], "realtime:a");
    EXPECT_EQ(message[3], "postgres_changes");
    EXPECT_EQ(message[4]["ids"], json({bindings[0].id, bindings[1].id}));
    EXPECT_EQ(message[4]["data"]["record"]["body"], "hello");

    // b gets only the delete, which matches just the wildcard binding, with old_record reduced to
    // the id. The anonymous caller may read neither row and gets nothing.
    ASSERT_EQ(sinks["b"]->m_messages.size(), 1u);
    EXPECT_EQ(sinks["b"]->m_messages[0][4]["ids"], json({bindings[0].id}));
    EXPECT_EQ(sinks["b"]->m_messages[0][4]["data"]["old_record"], json({{"id", 6}}));
    EXPECT_TRUE(sinks["anon"]->m_messages.empty());
}

} // namespace
