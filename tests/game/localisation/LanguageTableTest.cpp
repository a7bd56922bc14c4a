// The flat key-to-text table: what a map of keys to texts would answer, whatever its size.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/localisation/LanguageTable.h"

namespace Tarvix::Lumora::Tools::Localisation {
namespace {

TEST(LanguageTableTest, AnswersLikeAMapOfKeysToTexts) {
    // Four entries make three, since Title comes twice. The empty key is stored like any other.
    LanguageTable table{{"Title", "Lumora"}, {"Door", "A door"}, {"Title", "ignored"}, {"", ""}};
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("Title"), "Lumora") << "a repeated key keeps its first text";
    EXPECT_EQ(table.find("Door")->second, "A door");
    EXPECT_TRUE(table.contains(""));
    // Lookups respect case: Door is there, door is not.
    EXPECT_EQ(table.find("door"), table.end());
    EXPECT_THROW(table.at("Nothing"), std::out_of_range);
    // The two iterators come from different empty tables and still have to compare equal.
    EXPECT_EQ(LanguageTable{}.find("Title"), LanguageTable{}.end());

    // A key already present yields its old entry and false, and the new text is dropped.
    const auto [at, added] = table.try_emplace("Door", "again");
    EXPECT_FALSE(added);
    EXPECT_EQ(at->second, "A door");
}

TEST(LanguageTableTest, EqualTablesHoldTheSameEntriesInAnyOrder) {
    const LanguageTable a{{"a", "A"}, {"b", "B"}};
    EXPECT_EQ(a, (LanguageTable{{"b", "B"}, {"a", "A"}}));
    EXPECT_FALSE(a == (LanguageTable{{"a", "A"}, {"b", "C"}}));
    EXPECT_FALSE(a == (LanguageTable{{"a", "A"}}));
    // Same size and same texts, but one key differs.
    EXPECT_FALSE(a == (LanguageTable{{"a", "A"}, {"c", "B"}}));
}

TEST(LanguageTableTest, GrowsPastWhatWasReservedAndFindsEveryKey) {
    LanguageTable table;
    table.reserve(3);
    constexpr int kCount = 5000;
    // Zero to 18 letters and one to four digits make keys of 1 to 22 characters, and the number at
    // the end keeps them distinct.
    for (int i = 0; i < kCount; ++i) {
        // Keys of every length around the hash's eight-byte steps.
        const std::string key = std::string(static_cast<std::size_t>(i % 19), 'k') + std::to_string(i);
        ASSERT_TRUE(table.try_emplace(key, "text " + std::to_string(i)).second) << key;
    }
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kCount));
    // A second pass, after all the growth, finds entries that went in when the table was still
    // small.
    for (int i = 0; i < kCount; ++i) {
        const std::string key = std::string(static_cast<std::size_t>(i % 19), 'k') + std::to_string(i);
        ASSERT_EQ(table.at(key), "text " + std::to_string(i)) << key;
    }
    EXPECT_EQ(table.begin()->first, "0") << "entries stay in the order they came";
}

}  // namespace
}  // namespace Tarvix::Lumora::Tools::Localisation
