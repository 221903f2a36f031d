// The string table: one name and one text for each id, and a language that replaces every text
// at once, the data model's descriptions included, and gives the English back exactly.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "RePattern.h"
#include "Strings.h"

namespace {

TEST(StringTable, EachIdHasOneNameAndReadsItsText) {
    std::map<unsigned, std::string> names;
    std::set<std::string> seen;
    for (const Strings::Entry& e : Strings::Table()) {
        SCOPED_TRACE(e.name);
        const auto [other, added] = names.emplace(e.id, e.name);
        EXPECT_TRUE(added) << "id " << e.id << " is named " << other->second << " too";
        EXPECT_TRUE(seen.insert(e.name).second);
        EXPECT_EQ(std::string(e.name).rfind("IDS_", 0), 0u);
        EXPECT_FALSE(std::string(e.text).empty());
        EXPECT_EQ(Strings::Load(e.id), e.text);
    }
    EXPECT_EQ(Strings::Load(StringId(1)), "");
}

// Stands in for a translation for the test's length.
class Language {
public:
    explicit Language(const Strings::Translator& translate) { Strings::SetTranslator(translate); }
    ~Language() { Strings::SetTranslator(nullptr); }
};

TEST(StringTable, ALanguageSaysEveryTextAndTheEnglishComesBackExactly) {
    const std::string& before = Strings::Load(IDS_DAILY_DESC);
    {
        const Language shouting([](const char* english, const char* place) {
            std::string text = std::string("<") + english + ">";
            if (place) text += std::string("@") + place;
            return text;
        });
        for (const Strings::Entry& e : Strings::Table()) {
            std::string expected = std::string("<") + e.text + ">";
            if (e.place) expected += std::string("@") + e.place;
            EXPECT_EQ(Strings::Load(e.id), expected) << e.name;
        }
        // One English word, told apart by its place.
        EXPECT_EQ(Strings::Load(IDS_VIEW_DAILY), "<Daily>@view name");
        EXPECT_EQ(Strings::Load(IDS_DAILY), "<Daily>");
        EXPECT_EQ(Strings::Format(IDS_FILE_NOT_FOUND, "Evnt.est"), "<Evnt.est was not found.>");
        // A text read before the change stays readable.
        EXPECT_EQ(before, "Every %d Days");
    }
    for (const Strings::Entry& e : Strings::Table()) EXPECT_EQ(Strings::Load(e.id), e.text) << e.name;
}

TEST(StringTable, PatternDescriptionsAreSaidInTheLanguage) {
    const Language german([](const char* english, const char*) {
        const std::map<std::string, std::string> words = {
            {"Every %1 days", "Alle %1 Tage"}, {"Every %1 months on the %2", "Alle %1 Monate am %2"}, {"%1th", "%1."}};
        const auto it = words.find(english);
        return it == words.end() ? std::string(english) : it->second;
    });
    CDailyRePattern daily;
    daily.SetInterval(3);
    EXPECT_EQ(daily.GetDescription(), "Alle 3 Tage");
    CMonthlyRePattern monthly;
    monthly.SetMode(1);
    monthly.SetDayOfMonth(15);
    monthly.SetInterval(2);
    EXPECT_EQ(monthly.GetDescription(), "Alle 2 Monate am 15.");
}

}  // namespace
