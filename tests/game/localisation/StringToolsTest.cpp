/*
 * Runs one table of names through the FormatPropertyName of both StringTools and StringExtensions,
 * so the two entry points must give the same label.
 */
#include "game/localisation/StringTools.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarvix::Lumora::Tools {
namespace {

TEST(StringToolsTest, FormatPropertyNameMakesDisplayLabels) {
    struct Case {
        std::string name;
        std::string label;
    };
    // A space goes before a capital or digit that follows a lower-case letter and before a capital
    // after a digit, so "item12Name" gives "Item 12 Name"; leading underscores go unless nothing
    // else is left.
    const Case cases[] = {
        {"", ""},
        {"myFieldName2", "My Field Name 2"},
        {"ABCValue", "ABCValue"},
        {"gameTime", "Game Time"},
        {"Already Spaced", "Already Spaced"},
        {"level 12", "Level 12"},
        {"item12Name", "Item 12 Name"},
        {"x", "X"},
        {"7seas", "7seas"},
        {"élanVital", "Élan Vital"},
        {"caféÉté", "Café Été"},
        {"_gameLang", "Game Lang"},
        {"__useMarkerForID", "Use Marker For ID"},
        {"_", "_"},
        {"___", "___"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringTools::FormatPropertyName(c.name), c.label);
        EXPECT_EQ(Extensions::StringExtensions::FormatPropertyName(c.name), c.label);
    }
}

}  // namespace
}  // namespace Tarvix::Lumora::Tools
