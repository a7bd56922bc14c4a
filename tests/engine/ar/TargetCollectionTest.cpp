/*
 * Feeds literal texts to TargetCollection::Parse and checks both outcomes: a collection with an
 * empty error, or no collection but a message and a line number. No file is read, as the name
 * passed in just prefixes the messages. The last test looks targets up in a parsed collection.
 */
#include "engine/ar/TargetCollection.h"

#include <gtest/gtest.h>

namespace engine::ar {
namespace {

using Target = TargetCollection::Target;

TEST(TargetCollectionTest, ReadsTargetsSkippingCommentsAndBlankLines) {
    struct Case {
        const char* label;
        const char* text;
        std::vector<Target> targets;
    };
    // A # ends the content even right after a token, so "BooksPile 6#x" gives id 6. Comments and
    // blank lines may precede the header, id 0 is valid, and a header alone gives an empty
    // collection, not an error.
    const Case cases[] = {
        {"plain", "lumora-targets 1\nNightStand 1\nPaint 2\n", {{"NightStand", 1}, {"Paint", 2}}},
        {"comments, blanks, tabs and CRLF",
         "# markers of the game set\r\n\r\nlumora-targets 1 # format\r\n  Mirror\t4  \r\n\n# Clock "
         "5\nBooksPile 6#x\r\n",
         {{"Mirror", 4}, {"BooksPile", 6}}},
        {"byte-order mark, no final newline", "\xEF\xBB\xBFlumora-targets 1\nTutorial 0", {{"Tutorial", 0}}},
        {"header only", "lumora-targets 1\n", {}},
        {"UTF-8 names", "lumora-targets 1\nCheminée 3\n", {{"Cheminée", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto result = TargetCollection::Parse(c.text, "targets.txt");
        // Must stop the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(result.collection.has_value()) << result.error;
        EXPECT_EQ(result.collection->targets(), c.targets);
        EXPECT_EQ(result.error, "");
    }
}

TEST(TargetCollectionTest, ErrorsNameTheFileAndTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* error;
    };
    const Case cases[] = {
        {"", 1, "targets.txt line 1: expected header 'lumora-targets 1'"},
        {"# only a comment\n\n", 3, "targets.txt line 3: expected header 'lumora-targets 1'"},
        {"NightStand 1\nlumora-targets 1\n", 1, "targets.txt line 1: expected header 'lumora-targets 1'"},
        {"lumora-targets 2\n", 1, "targets.txt line 1: unsupported version '2', expected 1"},
        {"lumora-targets 1\nNightStand 1\nPaint\n", 3, "targets.txt line 3: expected 'name id'"},
        {"lumora-targets 1\nNight Stand 1\n", 2, "targets.txt line 2: expected 'name id'"},
        {"lumora-targets 1\n\nPaint two\n", 3, "targets.txt line 3: marker id 'two' is not a whole number"},
        {"lumora-targets 1\nPaint -2\n", 2, "targets.txt line 2: marker id '-2' is not a whole number"},
        {"lumora-targets 1\nPaint 2\n# again\nPaint 3\n", 4,
         "targets.txt line 4: duplicate target name 'Paint' (first on line 2)"},
        {"lumora-targets 1\nPaint 2\nMirror 2\n", 3,
         "targets.txt line 3: duplicate marker id 2 (first on line 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = TargetCollection::Parse(c.text, "targets.txt");
        EXPECT_FALSE(result.collection.has_value());
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(TargetCollectionTest, FindsTargetsByNameAndId) {
    const auto result = TargetCollection::Parse("lumora-targets 1\nNightStand 1\nPaint 2\n", "t");
    ASSERT_TRUE(result.collection.has_value());
    const TargetCollection& targets = *result.collection;
    ASSERT_NE(targets.FindByName("Paint"), nullptr);
    EXPECT_EQ(targets.FindByName("Paint")->id, 2);
    ASSERT_NE(targets.FindById(1), nullptr);
    EXPECT_EQ(targets.FindById(1)->name, "NightStand");
    // Name lookup is case-sensitive, and a miss by name or id gives a null pointer.
    EXPECT_EQ(targets.FindByName("paint"), nullptr);
    EXPECT_EQ(targets.FindById(3), nullptr);
}

}  // namespace
}  // namespace engine::ar
