/*
 * Checks how the closing text of a game is chosen and filled with the end time. A test first
 * creates a game manager that holds a finished result, then builds the texts together with their
 * handler, and reads the outcome at once without running a frame. The order matters, because the
 * handler does its work as it is built.
 */
#include "game/localisation/LocalizationTextHandler.h"

#include <gtest/gtest.h>

#include "engine/testing.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace {

using engine::LogLevel;

// A game manager whose game has ended, as the end of a scenario leaves it.
class EndedGameManager : public GameManager {
  public:
    // Sets the inherited result fields directly, so no game has to be played to its end.
    void Finish(std::string endTime, bool exceeded) {
        _endTime = std::move(endTime);
        _hasExceededAllowedGameTime = exceeded;
    }
};

class LocalizationTextHandlerTest : public engine::testing::RuntimeTest {
  protected:
    // Plain pointers to objects owned by the engine; alternative stays null when the text is left
    // out.
    struct Epilogue {
        LocalizationTextHandler* handler = nullptr;
        engine::Text* end = nullptr;
        engine::Text* alternative = nullptr;
    };

    // Has to run before Build, since the handler looks for the game manager while it is being
    // built.
    void EndGame(const std::string& endTime, bool exceeded) {
        engine::Entity::Create("Game Manager").AddComponent<EndedGameManager>().Finish(endTime, exceeded);
    }

    // The epilogue's texts and their handler, woken together as a scene builds them.
    Epilogue Build(bool haveAlternative, bool withAlternative = true,
                   const std::string& endFormat = "You escaped in {0}") {
        Epilogue made;
        auto& prefab = engine::Assets::Create<engine::Prefab>("Epilogue", [&](engine::Entity& root) {
            auto& end = engine::Entity::Create("End Text", &root);
            made.end = &end.AddComponent<engine::Text>();
            made.end->text = endFormat;
            if (withAlternative) {
                auto& alternative = engine::Entity::Create("Alternative Text", &root);
                made.alternative = &alternative.AddComponent<engine::Text>();
                made.alternative->text = "Out of time, but you made it in {0}";
            }
            made.handler = &root.AddComponent<LocalizationTextHandler>();
            made.handler->_endText = made.end;
            made.handler->_endAlternativeText = made.alternative;
            // The wish for an alternative is separate from whether such a text exists, so a test
            // can ask for one and supply none.
            made.handler->_haveAlternativeText = haveAlternative;
        });
        // The handler has chosen and filled its text when this returns, and the callback has set
        // the pointers handed back.
        engine::Instantiate(prefab);
        return made;
    }
};

// The alternative is used only when the time was exceeded and an alternative is wanted, so one
// case in four selects it.
TEST_F(LocalizationTextHandlerTest, TheEndTimeGoesIntoTheTextThatFitsHowTheGameEnded) {
    struct Case {
        bool exceeded;
        bool haveAlternative;
        bool alternativeChosen;
    };
    for (const Case& c : {Case{false, true, false}, Case{true, true, true}, Case{true, false, false},
                          Case{false, false, false}}) {
        SCOPED_TRACE(std::string("exceeded ") + engine::ToString(c.exceeded) + ", alternative wanted " +
                     engine::ToString(c.haveAlternative));
        engine::Runtime::Instance().Reset();
        EndGame("42:17", c.exceeded);
        Epilogue epilogue = Build(c.haveAlternative);
        engine::Text* chosen = c.alternativeChosen ? epilogue.alternative : epilogue.end;
        engine::Text* other = c.alternativeChosen ? epilogue.end : epilogue.alternative;
        EXPECT_EQ(epilogue.handler->ActualText(), chosen);
        EXPECT_TRUE(chosen->entity().activeSelf());
        EXPECT_FALSE(other->entity().activeSelf());
        EXPECT_EQ(chosen->text,
                  c.alternativeChosen ? "Out of time, but you made it in 42:17" : "You escaped in 42:17");
        // The text not chosen is hidden and keeps its "{0}" unfilled.
        EXPECT_EQ(other->text,
                  c.alternativeChosen ? "You escaped in {0}" : "Out of time, but you made it in {0}");
    }
}

// The game ended in time, so the end text is due in any case; the missing alternative must cause
// neither a warning nor an error.
TEST_F(LocalizationTextHandlerTest, WithoutAnAlternativeTextTheEndTextIsFilledAndShown) {
    EndGame("1:02:03", false);
    Epilogue epilogue = Build(true, false);
    EXPECT_EQ(epilogue.handler->ActualText(), epilogue.end);
    EXPECT_EQ(epilogue.end->text, "You escaped in 1:02:03");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST_F(LocalizationTextHandlerTest, ATextThatIsNoFormatIsLeftAsItIsAndLogged) {
    EndGame("10:00", false);
    // The brace is never closed, so the time cannot be inserted; the text must stay visible and
    // unchanged.
    Epilogue epilogue = Build(true, true, "Escaped in {0");
    EXPECT_EQ(epilogue.end->text, "Escaped in {0");
    EXPECT_TRUE(epilogue.end->entity().activeSelf());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    // A result of 0 from rfind with start position 0 means that the message begins with this text.
    // The detail after the colon is left open.
    EXPECT_EQ(
        log.Texts(LogLevel::Error)[0].rfind(
            "[LocalizationTextHandler] The end text \"Escaped in {0\" is not a format for the time: ", 0),
        0u);
}

// With no game manager "{0}" is replaced by nothing, which leaves "You escaped in " with its
// trailing space. The time does not count as exceeded, so the alternative is hidden although it
// was wanted.
TEST_F(LocalizationTextHandlerTest, WithoutAGameManagerTheEndTextShowsNoTime) {
    Epilogue epilogue = Build(true);
    EXPECT_EQ(epilogue.handler->ActualText(), epilogue.end);
    EXPECT_EQ(epilogue.end->text, "You escaped in ");
    EXPECT_FALSE(epilogue.alternative->entity().activeSelf());
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        (std::vector<std::string>{"[LocalizationTextHandler] No game manager: the end text shows no time"}));
}

}  // namespace
