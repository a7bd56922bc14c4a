#include "game/ui/TextWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"

namespace {

class TextWriterTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto& entity = engine::Entity::Create("Epilogue Text");
        label = &entity.AddComponent<engine::Text>();
        writer = &entity.AddComponent<TextWriter>();
        writer->OnFinish.Add([this] { ++finished; });
    }
    // The label after each of `frames` frames.
    std::vector<std::string> Shown(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            Tick();
            shown.push_back(label->text);
        }
        return shown;
    }

    engine::Text* label = nullptr;
    TextWriter* writer = nullptr;
    int finished = 0;
};

TEST_F(TextWriterTest, TypesOneCharacterEachTimeItsTimeHasPassed) {
    // 3/64 s per character at 1/64 s per frame. The timer starts at zero, so the first character
    // comes at once and leaves 2/64 s before the second.
    writer->timePerCharacter = 3.0f / 64.0f;
    writer->AddWriter(label, "Abcd");
    EXPECT_EQ(Shown(10),
              (std::vector<std::string>{"A", "A", "Ab", "Ab", "Ab", "Abc", "Abc", "Abc", "Abcd", "Abcd"}));
    EXPECT_EQ(writer->characterIndex, 4);
}

TEST_F(TextWriterTest, AtMostOneCharacterPerFrameWhenFramesAreLongerThanACharacter) {
    writer->timePerCharacter = 1.0f / 256.0f;
    writer->AddWriter(label, "Tarvix");
    EXPECT_EQ(Shown(7), (std::vector<std::string>{"T", "Ta", "Tar", "Tarv", "Tarvi", "Tarvix", "Tarvix"}));
}

TEST_F(TextWriterTest, CountsCharactersNotBytes) {
    writer->timePerCharacter = 1.0f / 64.0f;
    writer->AddWriter(label, "Été 기억");
    EXPECT_EQ(Shown(7),
              (std::vector<std::string>{"É", "Ét", "Été", "Été ", "Été 기", "Été 기억", "Été 기억"}));
    EXPECT_EQ(finished, 2);
}

TEST_F(TextWriterTest, FinishIsRaisedOnEveryFrameOnceTheTextIsComplete) {
    writer->timePerCharacter = 1.0f / 64.0f;
    writer->uiText = label;  // a label set in the scene is not a text to write
    Frames(3);
    EXPECT_EQ(finished, 0);  // nothing before a text is given

    writer->AddWriter(label, "Hi");
    Tick();
    EXPECT_EQ(finished, 0);
    Tick();
    EXPECT_EQ(label->text, "Hi");
    EXPECT_EQ(finished, 1);
    Frames(3);
    EXPECT_EQ(finished, 4);
}

TEST_F(TextWriterTest, SkipShowsEverythingAndFinishesOnTheNextFrame) {
    writer->timePerCharacter = 1.0f;
    writer->AddWriter(label, "The end");
    Tick();
    EXPECT_EQ(label->text, "T");
    writer->Skip();
    EXPECT_EQ(label->text, "The end");
    EXPECT_EQ(finished, 0);
    Tick();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(label->text, "The end");
}

TEST_F(TextWriterTest, ANewTextStartsAgainAndKeepsTheTimer) {
    writer->timePerCharacter = 0.5f;
    writer->AddWriter(label, "One");
    Tick();  // "O"; 0.5 - 1/64 left
    EXPECT_EQ(label->text, "O");
    writer->AddWriter(label, "Two");
    EXPECT_EQ(writer->characterIndex, 0);
    Tick();
    EXPECT_EQ(label->text, "O");  // the timer still runs down from the first text
    Advance(0.5 - 3.0 / 64.0);
    EXPECT_EQ(label->text, "O");
    Tick();
    EXPECT_EQ(label->text, "T");
}

TEST_F(TextWriterTest, AnEmptyTextIsFinishedAtOnce) {
    writer->AddWriter(label, "");
    label->text = "untouched";
    Tick();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(label->text, "untouched");
}

}  // namespace
