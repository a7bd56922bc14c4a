/*
 * Checks a button component that opens a web address chosen by the current language. MakeRedirect
 * creates the pair of links and the component pointing to it, and the test application records
 * which addresses were requested and which were opened. The cases run from links that open,
 * through empty ones that are ignored, to others that are refused with a warning. Further tests
 * change the language between two clicks and leave the links unset.
 */
#include "game/core/UrlRedirect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Services.h"
#include "engine/platform/TestApplication.h"
#include "game/localisation/LocalizedData.h"
#include "tests/game/ui/UiRig.h"

namespace Tarvix::Games::Escape::Orlith {
namespace {

using engine::Entity;
using engine::LogLevel;
using Lumora::Tools::Localisation::Lang;
using Lumora::Tools::Localisation::Data::LocalizedStringData;

class UrlRedirectTest : public ui_testing::UiTest {
  protected:
    UrlRedirect& MakeRedirect(const std::string& english, const std::string& french) {
        auto& links = engine::Assets::Create<LocalizedStringData>("Shop Links");
        links._en = english;
        links._fr = french;
        auto& redirect = Entity::Create("Shop Button").AddComponent<UrlRedirect>();
        redirect._url = &links;
        return redirect;
    }
    const engine::TestApplication& App() const { return *engine::Services::testApplication(); }
};

TEST_F(UrlRedirectTest, OpensTheWebAddressOfTheCurrentLanguageAndNothingElse) {
    struct Case {
        const char* name;
        // Only the French link varies; the English one stays a valid address, so picking the wrong
        // language would show up in the opened list.
        std::string french;
        std::vector<std::string> opened;
        std::vector<std::string> warnings;
    };
    // The message names the language but does not repeat the refused address.
    const std::string refusal =
        "<color=orange>[UrlRedirect]</color> Refused the link for language fr: only http:// and https:// "
        "addresses "
        "are opened.";
    const std::vector<Case> cases = {
        {"web page", "https://lumora.example/fr?ref=app", {"https://lumora.example/fr?ref=app"}, {}},
        {"plain http", "http://lumora.example/fr", {"http://lumora.example/fr"}, {}},
        {"blanks around", " \thttps://lumora.example/fr\n", {"https://lumora.example/fr"}, {}},
        {"missing translation", "", {}, {}},
        {"only white space", " \t\r\n ", {}, {}},
        {"local file", "file:///etc/passwd", {}, {refusal}},
        {"script", "javascript:alert(1)", {}, {refusal}},
        {"shell text", "https://x.example/; rm -rf ~", {}, {refusal}},
        {"no host", "https://", {}, {refusal}},
    };
    ForEachCase(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        // The language is written before the manager that is to use it is made; the test below
        // keeps the same order.
        WriteLanguage(Lang::fr, {{"Play", "Jouer"}});
        MakeManager(Lang::fr);
        UrlRedirect& redirect = MakeRedirect("https://lumora.example/en", c.french);

        redirect.Redirect();
        // What is refused never reaches the platform.
        EXPECT_EQ(App().requestedUrls(), c.opened);
        EXPECT_EQ(App().openedUrls(), c.opened);
        EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings);
    });
}

TEST_F(UrlRedirectTest, FollowsTheLanguageAndFallsBackToEnglishWithoutALocalizationManager) {
    // One component serves both clicks, which shows that the language is looked up at each click
    // and not stored at creation.
    UrlRedirect& redirect = MakeRedirect("https://lumora.example/en", "https://lumora.example/fr");
    redirect.Redirect();
    EXPECT_EQ(App().openedUrls(), std::vector<std::string>{"https://lumora.example/en"});

    WriteLanguage(Lang::fr, {{"Play", "Jouer"}});
    MakeManager(Lang::fr);
    redirect.Redirect();
    // The application's list keeps growing, so the second check expects the English address from
    // the first click as well.
    EXPECT_EQ(App().openedUrls(),
              (std::vector<std::string>{"https://lumora.example/en", "https://lumora.example/fr"}));
}

TEST_F(UrlRedirectTest, WarnsWhenNoLinksAreConfigured) {
    // With _url left null the click warns, unlike an empty translation, which is silent.
    auto& redirect = Entity::Create("Shop Button").AddComponent<UrlRedirect>();
    redirect.Redirect();
    EXPECT_TRUE(App().requestedUrls().empty());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"<color=orange>[UrlRedirect]</color> No link is configured."});
}

}  // namespace
}  // namespace Tarvix::Games::Escape::Orlith
