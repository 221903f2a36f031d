// Which event type a type name on the command line stands for.

#include <gtest/gtest.h>

#include <string>

#include "EventTypeList.h"
#include "TypeChoice.h"

namespace {

// Types with their ids, in this list order.
void Fill(CEventTypeList& list, std::initializer_list<std::pair<uint32_t, const char*>> types) {
    // Add is called in the order of the braces, which the tests of list order rely on. A failed
    // ASSERT leaves only Fill, and the calling test goes on with a shorter list.
    for (const auto& [id, name] : types) {
        CEventType t;
        t.SetId(id);
        t.SetName(name);
        ASSERT_NE(list.Types().Add(t, false), nullptr) << name;
    }
}

TEST(TypeChoice, TheExactNameWinsElseTheOneNameThatDiffersOnlyInLetterCase) {
    CEventTypeList types;
    // Two names differ only in case, so "Meeting" and "meeting" are each found exactly, while
    // "MEETING" fits both and is refused. The last name ends in a lone byte that is no UTF-8.
    Fill(types, {{9, "Meeting"}, {3, "meeting"}, {5, "Ärzte"}, {7, "Phone Call"}, {8, "ΣΟΦΙΑ"}, {2, "caf\xe9"}});
    const struct {
        std::string name;
        uint32_t id;  // 0: none is taken
        std::string problem;
    } cases[] = {
        {"Meeting", 9, ""},
        {"meeting", 3, ""},
        {"MEETING", 0, "\"MEETING\" could be any of \"Meeting\", \"meeting\""},
        {"phone call", 7, ""},
        {"PHONE CALL", 7, ""},
        {"Phone  Call", 0, "no event type is named \"Phone  Call\""},
        {"Phone", 0, "no event type is named \"Phone\""},
        {"ärzte", 5, ""},
        {"ÄRZTE", 5, ""},
        {"σοφια", 8, ""},
        {"caf\xe9", 2, ""},
        // A byte that is no UTF-8 matches only itself.
        {"CAF\xe9", 2, ""},
        {"caf\xc3\xa9", 0, "no event type is named \"café\""},
        {"", 0, "no event type is named \"\""},
    };
    for (const auto& c : cases) {
        CEventType found;
        std::string problem;
        // Success is expected just where the row has an id, so 0 must not be the id of a type in
        // the list.
        EXPECT_EQ(TypeChoice::Named(types, c.name, found, problem), c.id != 0) << c.name;
        if (c.id != 0) {
            EXPECT_EQ(found.GetId(), c.id) << c.name;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
        }
    }
}

TEST(TypeChoice, TheFirstTypeIsTheFirstInListOrderWhateverItsId) {
    CEventTypeList types;
    CEventType first;
    // An empty list has no first type, and First says so by returning false.
    EXPECT_FALSE(TypeChoice::First(types, first));
    Fill(types, {{12, "Zeta"}, {4, "Alpha"}});
    ASSERT_TRUE(TypeChoice::First(types, first));
    // Id 12 is neither the lowest id nor the first name by alphabet, so sorting by either would
    // give Alpha and fail here.
    EXPECT_EQ(first.GetId(), 12u);
    EXPECT_EQ(first.GetName(), "Zeta");
}

}  // namespace
