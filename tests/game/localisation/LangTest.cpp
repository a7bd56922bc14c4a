/*
 * Pins the number and the file name of each language and checks that the names read back to the
 * same values, so that reordering or renaming an entry fails here.
 */
#include "game/localisation/LangEnum.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Tarvix::Lumora::Tools::Localisation {
namespace {

TEST(LangTest, ValuesAndNamesMatchTheFiles) {
    struct Case {
        Lang lang;
        int value;
        const char* name;
    };
    const Case cases[] = {
        {Lang::en, 0, "en"}, {Lang::de, 1, "de"}, {Lang::fr, 2, "fr"}, {Lang::it, 3, "it"},
        {Lang::ko, 4, "ko"}, {Lang::jp, 5, "jp"}, {Lang::es, 6, "es"}, {Lang::cn, 7, "cn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.lang), c.value);
        EXPECT_STREQ(ToString(c.lang), c.name);
        EXPECT_EQ(engine::TryParse<Lang>(c.name), c.lang);
    }
    // One past the last value and one before the first: both give an empty name, not a null
    // pointer.
    EXPECT_STREQ(ToString(static_cast<Lang>(8)), "");
    EXPECT_STREQ(ToString(static_cast<Lang>(-1)), "");
}

TEST(LangTest, OnlyExactNamesReadBack) {
    // Case, blanks, digits and other codes for the same languages all count as unknown.
    for (const char* text : {"EN", "De", "ja", "zh", "ko ", " fr", "0", "", "english"}) {
        EXPECT_EQ(engine::TryParse<LangEnum::Lang>(text), std::nullopt) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace Tarvix::Lumora::Tools::Localisation
