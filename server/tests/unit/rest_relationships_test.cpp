/*
 * Tests find_relationship, which works out how a child relation is embedded from a parent using
 * the schema's unique keys and foreign keys. It returns a many-to-one, one-to-many or one-to-one
 * link through one key, or a many-to-many link through a junction table, whose key to the child is
 * junction_to_child. When several paths fit it throws PGRST201, listing each candidate; when none
 * fits, it throws PGRST200. A hint naming a foreign key, a column or a junction table picks among
 * the paths.
 */
#include "rest/relationships.h"
#include "rest/rest_error.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia::rest;

// Builds a relation with only a name and its unique keys; its other fields keep their defaults.
RelationInfo relation(const std::string& name, std::vector<std::vector<std::string>> unique_keys) {
    RelationInfo info;
    info.name = name;
    info.unique_keys = std::move(unique_keys);
    return info;
}

// Single-column foreign key named table_column_fkey that always references the target's id column.
ForeignKey key(const std::string& table, const std::string& column,
               const std::string& referenced_table) {
    return {table + "_" + column + "_fkey", table, {column}, referenced_table, {"id"}, false};
}

// Students and courses meet through enrolments (a composite primary key) and
// seat plans (a surrogate key with a unique pair); attendance points at both
// but repeats pairs, and bookings pair a course with a room under a unique key
// that leaves the room out. Courses also name their home room directly.
SchemaSnapshot school() {
    SchemaSnapshot schema;
    // Each relation lists its unique keys. seat_plans and bookings also have a second key beside
    // their surrogate id.
    for (auto info :
         {relation("students", {{"id"}}), relation("courses", {{"id"}}),
          relation("rooms", {{"id"}}), relation("enrolments", {{"student_id", "course_id"}}),
          relation("attendance", {{"id"}}),
          relation("seat_plans", {{"id"}, {"room_id", "course_id", "seat"}}),
          relation("bookings", {{"id"}, {"course_id", "day"}})}) {
        schema.relations.emplace(info.name, info);
    }
    // courses_home_room_id_fkey gives courses a direct path to rooms besides seat_plans, which is
    // what makes an unhinted courses-rooms lookup ambiguous.
    schema.foreign_keys = {
        key("enrolments", "student_id", "students"), key("enrolments", "course_id", "courses"),
        key("attendance", "student_id", "students"), key("attendance", "course_id", "courses"),
        key("seat_plans", "course_id", "courses"),   key("seat_plans", "room_id", "rooms"),
        key("bookings", "course_id", "courses"),     key("bookings", "room_id", "rooms"),
        key("courses", "home_room_id", "rooms"),
    };
    return schema;
}

// The relationship as one line, or the error code it was refused with.
std::string resolve(const SchemaSnapshot& schema, const std::string& parent,
                    const std::string& child, const std::string& hint) {
    try {
        auto found = find_relationship(schema, parent, child, hint);
        switch (found.cardinality) {
        case Relationship::Cardinality::ManyToOne:
            return "many-to-one " + found.key->name;
        case Relationship::Cardinality::OneToMany:
            return "one-to-many " + found.key->name;
        case Relationship::Cardinality::OneToOne:
            return "one-to-one " + found.key->name;
        case Relationship::Cardinality::ManyToMany:
            // For many-to-many, key is the junction's key to the parent and junction_to_child is
            // its key to the child, so both names appear in that order.
            return "many-to-many " + found.key->name + " " + found.junction_to_child->name;
        }
    } catch (const RestError& error) {
        return error.code();
    }
    // Reached only if cardinality held a value outside the four cases.
    return "unreachable";
}

TEST(RestRelationships, JunctionsLinkBothWaysAndHintsPickAmongSeveralPaths) {
    struct Case {
        std::string parent;
        std::string child;
        std::string hint;
        std::string expected;
    };
    // Enrolments link students and courses in both directions. Attendance, hinted as a junction,
    // is refused with PGRST200, and students and rooms share no path. Courses and rooms are
    // ambiguous in either direction (PGRST201), while the key name, the column home_room_id or the
    // junction seat_plans each pick one. bookings, whose unique key leaves out room_id, is refused
    // as a junction.
    const Case cases[] = {
        {"students", "courses", "",
         "many-to-many enrolments_student_id_fkey enrolments_course_id_fkey"},
        {"courses", "students", "",
         "many-to-many enrolments_course_id_fkey enrolments_student_id_fkey"},
        {"students", "enrolments", "", "one-to-many enrolments_student_id_fkey"},
        {"enrolments", "courses", "", "many-to-one enrolments_course_id_fkey"},
        {"students", "courses", "attendance", "PGRST200"},
        {"students", "rooms", "", "PGRST200"},
        {"courses", "rooms", "", "PGRST201"},
        {"rooms", "courses", "", "PGRST201"},
        {"courses", "rooms", "courses_home_room_id_fkey", "many-to-one courses_home_room_id_fkey"},
        {"courses", "rooms", "home_room_id", "many-to-one courses_home_room_id_fkey"},
        {"rooms", "courses", "home_room_id", "one-to-many courses_home_room_id_fkey"},
        {"courses", "rooms", "seat_plans",
         "many-to-many seat_plans_course_id_fkey seat_plans_room_id_fkey"},
        {"courses", "rooms", "bookings", "PGRST200"},
    };
    auto schema = school();
    for (const auto& c : cases) {
        EXPECT_EQ(resolve(schema, c.parent, c.child, c.hint), c.expected)
            << c.parent << " -> " << c.child << "!" << c.hint;
    }
}

TEST(RestRelationships, AmbiguityListsEveryCandidateWithTheHintThatPicksIt) {
    auto schema = school();
    try {
        find_relationship(schema, "courses", "rooms", "");
        // Reached only if no exception was thrown.
        FAIL() << "courses reach rooms both directly and through seat plans";
    } catch (const RestError& error) {
        // Ambiguity is answered with 300 Multiple Choices rather than a 400.
        EXPECT_EQ(error.status(), gastrovia::http::Status::multiple_choices);
        auto body = nlohmann::json::parse(error.body());
        // details lists the direct key first and then the junction, each with its cardinality and
        // the columns it joins; the order is part of the comparison.
        auto expected = nlohmann::json::parse(R"json([
            {"cardinality": "many-to-one", "embedding": "courses with rooms",
             "relationship": "courses_home_room_id_fkey using courses(home_room_id) and rooms(id)"},
            {"cardinality": "many-to-many", "embedding": "courses with rooms",
             "relationship":
               "seat_plans using seat_plans_course_id_fkey(course_id) and seat_plans_room_id_fkey(room_id)"}
        ])json");
        EXPECT_EQ(body["details"], expected);
        // The hint rewrites each candidate into the rooms!name form that would select it.
        EXPECT_EQ(body["hint"], "Try changing 'rooms' to one of the following: "
                                "'rooms!courses_home_room_id_fkey', 'rooms!seat_plans'. Find the "
                                "desired relationship in the 'details' key.");
    }
}

} // namespace
