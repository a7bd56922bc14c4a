/*
 * Plays the diary puzzle through simulated taps and drags: leafing through pages, closing and
 * reopening, and completing it by putting a torn page back. OpenDiary builds the game, the view
 * and the drop target, and returns a Diary of pointers that the tests use to touch and inspect
 * them. Completion travels through a flag: the drop sets BookEnigmaCompleted, the book reacts by
 * standing by for a short cool-down, then closes and shows its reward. Opening needs the InEnigma
 * flag and an active view, which Open takes care of, and it then empties the logs so that the
 * checks see later events alone.
 */
#include "game/enigmas/BookEnigma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/BasicItem.h"
#include "game/gameplay/ConditionCollection.h"
#include "game/gameplay/Interaction.h"
#include "game/gameplay/catalogue/Conditions.h"
#include "game/gameplay/catalogue/FlagReactions.h"
#include "tests/game/enigmas/EnigmaRig.h"

namespace {

using engine::InputSimulator;
using enigma_testing::Flag;
using Tarvix::Lumora::BookEnigma;
using Tarvix::Lumora::Item;

// The diary as the main interface builds it: three double pages, the page-turn buttons bound to the
// book, a close button, and on the last page the torn page's drop target, which takes the paper
// and completes the book. Beside the view, on the same canvas, the paper as the inventory shows it.
struct Diary {
    BookEnigma* book = nullptr;
    std::vector<engine::Entity*> pages;
    engine::Entity* next = nullptr;
    engine::Entity* previous = nullptr;
    engine::Entity* close = nullptr;
    engine::Entity* tornPage = nullptr;
    engine::Entity* paper = nullptr;
    Item* reward = nullptr;

    // Returns the index of the one active page, -1 if none is active and -2 if several are. With
    // pages 0 and 2 active, shown goes from -1 to 0 and then to -2, where any further active page
    // keeps it.
    int ShownPage() const {
        int shown = -1;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i]->activeSelf()) {
                shown = shown == -1 ? static_cast<int>(i) : -2;
            }
        }
        return shown;
    }
};

class BookEnigmaTest : public enigma_testing::PuzzleTest {
  protected:
    // The position and size are fixed here because the simulated taps and drags need a place on
    // the canvas to aim at.
    static engine::Entity& UiElement(const std::string& name, engine::Entity& parent, engine::Vector2 at,
                                     engine::Vector2 size) {
        auto& entity = engine::Entity::Create(name, &parent);
        auto& rect = entity.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        entity.AddComponent<engine::CanvasRenderer>();
        entity.AddComponent<engine::Image>();
        return entity;
    }

    // The operation is bound to the book as a persistent listener, so a tap takes the same path as
    // calling the method. The listener refers to that book, which sits on the view the button is a
    // child of.
    static engine::Entity& UiButton(const std::string& name, engine::Entity& parent, engine::Vector2 at,
                                    BookEnigma& book, void (BookEnigma::*operation)()) {
        engine::Entity& entity = UiElement(name, parent, at, {160, 120});
        entity.AddComponent<engine::Button>().onClick.AddPersistentListener(&book, operation);
        return entity;
    }

    Diary OpenDiary(int pageCount = 3) {
        // The game must exist first: opening the diary below uses its flags and audio.
        BuildGame();
        Diary diary;
        Item& paper = enigma_testing::MakeReward("Paper");
        // The callback fills the diary and uses the paper by reference, so it has to finish inside
        // BuildView; Open already needs the book it yields.
        diary.book = &BuildView<BookEnigma>("BookEnigma", [&](BookEnigma& book) {
            engine::Entity& view = book.entity();
            view.GetComponent<engine::RectTransform>()->sizeDelta = {1080, 1920};
            book._sceneName = "Orlith - Book";
            book._pageSwitchSound = &engine::Assets::Create<engine::AudioClip>("sfx_page", 0.01f);
            book._solutionSound = &engine::Assets::Create<engine::AudioClip>("sfx_reward", 1.0f);
            diary.reward = &enigma_testing::MakeReward("LetterA");
            book.reward = diary.reward;
            for (int i = 1; i <= pageCount; ++i) {
                auto& page = engine::Entity::Create("Pages" + std::to_string(i), &view);
                page.AddComponent<engine::RectTransform>().sizeDelta = {1000, 1200};
                diary.pages.push_back(&page);
                // The names count from 1 but the book's pages from 0, so "Pages1" is page 0.
                book._pagePairs.emplace_back(&page);
            }
            diary.next = &UiButton("BookNextButton", view, {400, -800}, book, &BookEnigma::SwitchNextPage);
            diary.previous =
                &UiButton("BookPreviousButton", view, {-400, -800}, book, &BookEnigma::SwitchPreviousPage);
            // The book opens on page 0, where there is nothing to go back to, so this button
            // starts hidden.
            diary.previous->SetActive(false);
            // The book gets the button entities as well as their clicks because it hides and shows
            // them at either end of the pages.
            book._buttonNext = diary.next;
            book._buttonPrevious = diary.previous;
            diary.close = &UiButton("BookCloseButton", view, {400, 850}, book, &BookEnigma::QuitEnigma);

            // [Use(Paper)] -> [FS(BookEnigmaCompleted, T)]
            auto& usePaper = engine::Assets::Create<Tarvix::Lumora::UseItem>("Use Paper");
            usePaper.Item = &paper;
            auto& complete = engine::Assets::Create<Tarvix::Lumora::FlagSet>("Book Completed");
            complete.flag = Flag::BookEnigmaCompleted;
            complete.value = Tarvix::Lumora::FlagValue::Value::True;
            auto& collection = engine::Assets::Create<Tarvix::Lumora::ConditionCollection>("TornPage Paper");
            collection.requiredConditions = {&usePaper};
            collection.reactionCollection._reactions = {&complete};
            auto& drop = engine::Assets::Create<Tarvix::Lumora::Interaction>("TornPage drop");
            // Dropping the paper meets the Use condition, and the reaction then sets the flag. The
            // book is not called directly, which is why setting the flag elsewhere completes it
            // too.
            drop._conditionCollections = {&collection};
            // As a child of the last page, the target can be reached only while that page is
            // shown; with three pages that takes two taps on next.
            diary.tornPage = &UiElement("TornPage", *diary.pages.back(), {0, 200}, {300, 300});
            diary.tornPage->AddComponent<Tarvix::Lumora::BasicItem>()._dragInteraction = &drop;

            // The paper hangs on the view's parent, so turning pages or hiding the view does not
            // hide it.
            engine::Entity& canvas = view.transform().parent()->entity();
            diary.paper = &UiElement("Paper Slot", canvas, {-400, 850}, {120, 120});
            diary.paper->AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            diary.paper->AddComponent<Tarvix::Lumora::BasicItem>().SetItem(&paper);
        });
        Open(diary);
        return diary;
    }

    // What the diary's click does: InEnigma set, the view shown.
    void Open(const Diary& diary) {
        game.flags->SetFlag(Flag::InEnigma, true);
        diary.book->entity().SetActive(true);
        Tick();
        // Cleared after the tick, so that messages and sounds caused by the opening itself do not
        // enter the tests' counts.
        log.Clear();
        game.audio->Clear();
    }

    void Tap(engine::Entity* entity) {
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its next
        // line.
        ASSERT_TRUE(InputSimulator::Tap(*entity));
        Frames(InputSimulator::kTapFrames);
    }

    void DropPaperOnTheTornPage(const Diary& diary) {
        // The 4 must agree with the one given to DragFrames below, or the wait would not match the
        // length of the drag.
        ASSERT_TRUE(InputSimulator::Drag(*diary.paper, *diary.tornPage, 4));
        Frames(InputSimulator::DragFrames(4));
    }
};

TEST_F(BookEnigmaTest, ThePlayerLeafsThroughTheDoublePagesWithTheTwoButtons) {
    Diary diary = OpenDiary();
    EXPECT_EQ(diary.book->NumberOfPages(), 3);
    EXPECT_EQ(diary.ShownPage(), 0);
    // The marker tracker stays off while the diary is open and comes back on when it closes.
    EXPECT_FALSE(game.tracker->IsEnabled());

    Tap(diary.next);
    EXPECT_EQ(diary.ShownPage(), 1);
    EXPECT_TRUE(diary.previous->activeSelf());
    EXPECT_TRUE(diary.next->activeSelf());
    Tap(diary.next);
    EXPECT_EQ(diary.ShownPage(), 2);
    EXPECT_FALSE(diary.next->activeSelf()) << "no page after the last";
    EXPECT_EQ(game.audio->Count("play", "sfx_page"), 2);

    // Past the last page nothing turns and nothing sounds.
    diary.book->SwitchNextPage();
    EXPECT_EQ(diary.book->ActualPage(), 2);
    EXPECT_EQ(game.audio->Count("play", "sfx_page"), 2);

    Tap(diary.previous);
    EXPECT_EQ(diary.ShownPage(), 1);
    EXPECT_TRUE(diary.next->activeSelf());
    Tap(diary.previous);
    EXPECT_EQ(diary.ShownPage(), 0);
    EXPECT_FALSE(diary.previous->activeSelf());
    // The button is hidden on the first page, so the book is called directly. The sound count
    // stays at 4: two turns forward and two back.
    diary.book->SwitchPreviousPage();
    EXPECT_EQ(diary.book->ActualPage(), 0);
    EXPECT_EQ(game.audio->Count("play", "sfx_page"), 4);

    // Closed on the second page, the diary opens on it again.
    Tap(diary.next);
    Tap(diary.close);
    EXPECT_FALSE(diary.book->entity().activeSelf());
    EXPECT_TRUE(game.tracker->IsEnabled());
    Open(diary);
    // The page is kept across closing; a reset on opening would show 0 here.
    EXPECT_EQ(diary.ShownPage(), 1);
    EXPECT_FALSE(diary.book->IsResolved());
}

TEST_F(BookEnigmaTest, ABookOfOnePageTurnsNeitherWay) {
    Diary diary = OpenDiary(1);
    // With one page, index 0 is both first and last, so both calls stop at the bounds without a
    // sound.
    diary.book->SwitchNextPage();
    diary.book->SwitchPreviousPage();
    EXPECT_EQ(diary.ShownPage(), 0);
    EXPECT_TRUE(game.audio->Summary().empty());
}

TEST_F(BookEnigmaTest, PuttingTheTornPageBackCompletesTheBookAndGivesTheLetter) {
    Diary diary = OpenDiary();
    Tap(diary.next);
    Tap(diary.next);
    DropPaperOnTheTornPage(diary);
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::BookEnigmaCompleted));
    // Completed is not yet resolved: during the stand-by the book ignores its close button, and
    // the reward follows only at the end.
    EXPECT_TRUE(diary.book->IsStandedBy());
    Tap(diary.close);
    EXPECT_TRUE(diary.book->entity().activeSelf()) << "no leaving during the cool-down";

    // Enough for the cool-down to end; the view then closes, InEnigma is cleared and the letter is
    // shown.
    Advance(1.25);
    EXPECT_FALSE(diary.book->entity().activeSelf());
    EXPECT_TRUE(diary.book->IsResolved());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[BookEnigma] Resolved"));
    EXPECT_EQ(game.audio->Count("play", "sfx_reward"), 1);
    EXPECT_EQ(game.ui->ShownItem(), diary.reward);
    EXPECT_TRUE(game.tracker->IsEnabled());
}

TEST_F(BookEnigmaTest, CompletedWhileItsViewIsClosedTheBookResolvesWhenNextShown) {
    Diary diary = OpenDiary();
    Tap(diary.close);
    ASSERT_FALSE(diary.book->entity().activeSelf());

    // Completed from elsewhere (a debug cheat) while the diary is closed.
    game.flags->SetFlag(Flag::BookEnigmaCompleted, true);
    // Longer than the 1.25 s in which an open book resolves, so an unresolved book here means that
    // the hidden view did not start its cool-down.
    Advance(2);
    EXPECT_FALSE(diary.book->IsResolved());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(game.ui->ShownItem(), nullptr);

    Open(diary);
    // Opening finds the flag already set and starts the same stand-by as a drop would.
    EXPECT_TRUE(diary.book->IsStandedBy());
    Advance(1.25);
    EXPECT_TRUE(diary.book->IsResolved());
    EXPECT_FALSE(diary.book->entity().activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[BookEnigma] Resolved"));
    EXPECT_EQ(game.ui->ShownItem(), diary.reward);
}

}  // namespace
