/*
 * Runs card players on game time and checks which card is up, when it came up and when the whole
 * sequence is reported as finished. A card's end starts its hide animation, the end of that
 * animation brings up the next card, and the last card stays on screen. The fixture keeps the
 * cards with their probes and counts the events, and the tests step time to just before and onto
 * the expected frame. The second fixture adds a tracker canvas and a linker, to see how the
 * sequence switches image recognition off and on.
 */
#include "game/cinematics/CardPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ar/ImageTracker.h"
#include "game/ar/TrackerCanvas.h"
#include "game/ar/TrackerHandler.h"
#include "game/ar/TrackingManager.h"
#include "game/cinematics/TrackerCanvasCardPlayerLinker.h"
#include "tests/game/cinematics/CinematicsRig.h"

namespace {

using namespace cinematics_testing;

class CardPlayerTest : public engine::testing::RuntimeTest {
  protected:
    // A cinematic entity with its player and one image card per display time, built as a scene
    // builds it; the player's first run comes with the next frame.
    CardPlayer& MakePlayer(const std::vector<float>& displayTimes, engine::AnimatorController* animations,
                           bool playerEnabled = true) {
        CardPlayer* player = nullptr;
        Construct([&] {
            auto& root = engine::Entity::Create("Cinematic");
            player = &root.AddComponent<CardPlayer>();
            player->SetEnabled(playerEnabled);
            for (std::size_t i = 0; i < displayTimes.size(); ++i) {
                cards.push_back(AddImageCard(root, "Card " + std::to_string(i), displayTimes[i], animations));
            }
        });
        // These listeners are attached once construction is over. That is early enough, because
        // the player brings up its first card only in the next frame.
        player->AllCardsPlayed.Add([this] {
            ++allPlayed;
            allPlayedAt = engine::Time::time();
        });
        // This walks everything in cards, not just what this call added. A test that calls
        // MakePlayer twice must clear cards first, or it would touch cards that are already
        // destroyed.
        for (const ProbedCard& made : cards) {
            made.card->DisplayAnimationEnded.Add([this] { ++displayAnimationEnds; });
        }
        return *player;
    }

    // Looks at the card entity's own active flag, whatever its parents are. An index out of range
    // throws instead of reading past the end.
    bool Active(std::size_t i) const { return cards.at(i).card->entity().activeSelf(); }

    std::vector<ProbedCard> cards;
    int allPlayed = 0;
    // Game time of the latest AllCardsPlayed; -1 means that it has not been raised yet.
    double allPlayedAt = -1;
    int displayAnimationEnds = 0;
};

TEST_F(CardPlayerTest, PlaysItsCardsOnceAndLeavesTheLastOneOnScreen) {
    struct Case {
        std::size_t cardCount;
        int hides;
        int allCardsPlayed;
        int lastIndex;
    };
    // With n cards there are n - 1 hides, since the last card stays: three cards give two hides
    // and end on index 2. An empty player keeps index 0 and does not report that all cards were
    // played.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 1, 0}, Case{3, 2, 1, 2}}) {
        SCOPED_TRACE(c.cardCount);
        cards.clear();
        allPlayed = 0;
        CardPlayer& player = MakePlayer(std::vector<float>(c.cardCount, 1.0f), &CardAnimations());
        int hides = 0;
        for (const ProbedCard& made : cards) {
            // The same event follows show and hide animations, so the animator's state is checked
            // to count hides only. The lambda refers to hides and to an element of cards, so
            // neither may go away while the card can still raise the event.
            made.card->DisplayAnimationEnded.Add([&hides, &made] {
                hides += made.card->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Hidden") ? 1 : 0;
            });
        }
        EXPECT_EQ(player.Cards().size(), c.cardCount);

        // The longest case needs 3 * 1 s of display plus 2 * 0.25 s of hiding, 3.5 s in all, so 20
        // s leaves room for any surplus event to appear.
        Advance(20);

        EXPECT_EQ(allPlayed, c.allCardsPlayed);
        EXPECT_EQ(hides, c.hides);
        EXPECT_EQ(player.CurrentCardIndex(), c.lastIndex);
        for (std::size_t i = 0; i < c.cardCount; ++i) {
            EXPECT_EQ(Active(i), i + 1 == c.cardCount) << "card " << i;
        }
        if (c.cardCount > 0) {
            cards.back().card->OnPlaybackEnded();
            EXPECT_EQ(allPlayed, c.allCardsPlayed) << "a second end of the last card is not a second time";
        }
        // The whole cinematic goes before the next round clears cards and before hides leaves its
        // scope, because the listeners refer to both.
        engine::Destroy(player.entity());
        Tick();
    }
}

// The full timeline from t0 is: card 0 ends at 1 and is hidden at 1.25, card 1 ends at 1.75 and is
// hidden at 2, card 2 ends at 4. These times are whole multiples of the 1/64 s frame, so the sums
// are exact in binary and can be compared with EXPECT_EQ.
TEST_F(CardPlayerTest, EachCardComesUpWhenTheHideAnimationOfTheOneBeforeEnds) {
    CardPlayer& player = MakePlayer({1, 0.5f, 2}, &CardAnimations());
    Tick();
    const double t0 = cards[0].probe->enabledAt;
    ASSERT_GE(t0, 0) << "the first card came up with the player's first run";
    EXPECT_FALSE(Active(1));

    // Card 0 ends at t0 + 1; its hide animation takes 0.25 s.
    Advance(t0 + 1.25 - kFrame - engine::Time::time());
    // One frame before the hide is over the old card is still up, and the next frame swaps both
    // cards at the same game time.
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    Tick();
    EXPECT_FALSE(Active(0));
    EXPECT_EQ(cards[0].probe->disabledAt, t0 + 1.25);
    EXPECT_EQ(cards[1].probe->enabledAt, t0 + 1.25);
    EXPECT_EQ(player.CurrentCardIndex(), 1);

    // Advance takes a duration, so the current time is subtracted to land on t0 + 4.
    Advance(t0 + 4 - engine::Time::time());
    EXPECT_EQ(cards[2].probe->enabledAt, t0 + 2) << "card 1 showed 0.5 s, then hid 0.25 s";
    EXPECT_EQ(allPlayedAt, t0 + 4);
    EXPECT_EQ(allPlayed, 1);
    EXPECT_TRUE(Active(2));
    for (const ProbedCard& made : cards) {
        EXPECT_EQ(made.probe->enables, 1);
    }
}

// The player moves on only when a hide reports its end. There is no timeout: 30 s after a 1 s card
// it still stands on index 0.
TEST_F(CardPlayerTest, AHideAnimationThatNeverEndsHoldsThePlayerOnItsCard) {
    CardPlayer& player = MakePlayer({1, 1}, &SilentHideAnimations());
    Advance(30);
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    EXPECT_EQ(player.CurrentCardIndex(), 0);
    EXPECT_EQ(allPlayed, 0);
}

// Without an animator there is no animation end to wait for, so the next card comes up at t0 + 1
// and not at t0 + 1.25.
TEST_F(CardPlayerTest, CardsWithoutAnimatorHideAtOnce) {
    CardPlayer& player = MakePlayer({1, 1}, nullptr);
    Tick();
    const double t0 = cards[0].probe->enabledAt;
    Advance(1);
    EXPECT_EQ(cards[1].probe->enabledAt, t0 + 1);
    EXPECT_EQ(player.CurrentCardIndex(), 1);
    Advance(1);
    EXPECT_EQ(allPlayed, 1);
}

TEST_F(CardPlayerTest, AnyCardsEndMovesTheCurrentCardOnButOnlyOncePerHide) {
    CardPlayer& player = MakePlayer({5, 5, 5}, &CardAnimations());
    Tick();
    // Card 2 is not the current one, yet its end starts the hide of card 0. The second end arrives
    // during that hide and must not add another step, or the index would become 2. At 5 s per
    // card, no card ends by itself within the half second.
    cards[2].card->OnPlaybackEnded();
    cards[0].card->OnPlaybackEnded();
    Advance(0.5);
    EXPECT_EQ(player.CurrentCardIndex(), 1) << "two ends during one hide move on by one card";
    EXPECT_TRUE(Active(1));
    EXPECT_FALSE(Active(0));
    EXPECT_FALSE(Active(2));
}

TEST_F(CardPlayerTest, FindsItsCardsInHierarchyOrderInactiveOnesIncluded) {
    CardPlayer* player = nullptr;
    std::vector<Card*> expected;
    Construct([&] {
        auto& root = engine::Entity::Create("Cinematic");
        player = &root.AddComponent<CardPlayer>();
        auto& a = AddImageCard(root, "A", 1, nullptr).card->entity();
        auto& page = engine::Entity::Create("Page", &root);
        // B sits below an inactive page, so a search that skips inactive entities would miss it.
        page.SetActive(false);
        auto* nested = AddImageCard(page, "B", 1, nullptr).card;
        auto* child = AddImageCard(a, "A1", 1, nullptr).card;
        auto* last = AddImageCard(root, "C", 1, nullptr).card;
        // The order is depth first: A1 is created after B but comes before it, because it is a
        // child of A.
        expected = {a.GetComponent<ImageCard>(), child, nested, last};
    });
    std::vector<Card*> found;
    for (const auto& card : Must(player).Cards()) {
        found.push_back(card.Get());
    }
    EXPECT_EQ(found, expected);
}

TEST_F(CardPlayerTest, ADisabledPlayerKeepsItsFirstCardUntilEnabled) {
    CardPlayer& player = MakePlayer({1}, &CardAnimations(), false);
    // Three seconds exceed the card's display time of 1 s, so a display time that ran while the
    // player was disabled would be noticed.
    Advance(3);
    EXPECT_FALSE(Active(0));
    player.SetEnabled(true);
    EXPECT_FALSE(Active(0)) << "the first card waits for the player's first run";
    Tick();
    EXPECT_TRUE(Active(0));
    Advance(1);
    EXPECT_EQ(allPlayed, 1);
}

TEST_F(CardPlayerTest, ADestroyedPlayerStopsListeningToItsCards) {
    CardPlayer& player = MakePlayer({1, 1}, &CardAnimations());
    Tick();
    EXPECT_TRUE(cards[0].card->PlaybackEnded.HasListeners());
    // Only the component is destroyed, not its entity, so the cards survive and can still be asked
    // for listeners. MakePlayer itself listens to DisplayAnimationEnded, not to PlaybackEnded, and
    // so does not disturb the check.
    engine::Destroy(&player);
    Tick();
    for (const ProbedCard& made : cards) {
        EXPECT_FALSE(made.card->PlaybackEnded.HasListeners());
    }
}

// A screen with a tracker canvas, a card player of two cards and the linker between them, in a
// scene whose one image tracker recognises.
class TrackerCanvasCardPlayerLinkerTest : public CardPlayerTest {
  protected:
    engine::Entity& MakeScreen(bool autoDisable, bool autoEnable) {
        engine::Entity::Create("Tracking Manager").AddComponent<TrackingManager>();
        engine::Entity* screen = nullptr;
        Construct([&] {
            auto& trackerEntity = engine::Entity::Create("Image Tracker");
            tracker = &trackerEntity.AddComponent<engine::ar::ImageTracker>();
            // The tracker has to be on before the screen opens; otherwise switching it off could
            // not be observed.
            trackerEntity.AddComponent<TrackerHandler>()._disableTrackerAtInit = false;

            screen = &engine::Entity::Create("Cinematic Screen");
            // The screen is inactive before it gets its components, so opening it remains a step
            // that the test takes itself.
            screen->SetActive(false);
            screen->AddComponent<TrackerCanvas>();
            player = &screen->AddComponent<CardPlayer>();
            auto& linker = screen->AddComponent<TrackerCanvasCardPlayerLinker>();
            linker._autoDisable = autoDisable;
            linker._autoEnable = autoEnable;
            cards.push_back(AddImageCard(*screen, "Card 0", 1, &CardAnimations()));
            cards.push_back(AddImageCard(*screen, "Card 1", 1, &CardAnimations()));
        });
        Must(player).AllCardsPlayed.Add([this] { ++allPlayed; });
        return *screen;
    }

    bool Recognising() const { return Must(tracker).IsEnabled(); }

    engine::ar::ImageTracker* tracker = nullptr;
    CardPlayer* player = nullptr;
};

TEST_F(TrackerCanvasCardPlayerLinkerTest, RecognitionStaysOffWhileTheCardsPlay) {
    struct Case {
        bool autoDisable;
        bool autoEnable;
        bool whilePlaying;
        bool afterCards;
        bool afterClose;
    };
    // The second row shows that closing the screen does not bring recognition back when autoEnable
    // is off. In the third row nothing was switched off, so recognition stays on throughout.
    const Case cases[] = {
        {true, true, false, true, true},
        {true, false, false, false, false},
        {false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.autoDisable << c.autoEnable);
        // Each case starts from a fresh runtime. The pointers in cards belong to the previous one
        // and must be dropped before MakeScreen adds new ones.
        engine::Runtime::Instance().Reset();
        cards.clear();
        allPlayed = 0;
        engine::Entity& screen = MakeScreen(c.autoDisable, c.autoEnable);
        Tick();
        ASSERT_TRUE(Recognising());

        screen.SetActive(true);
        EXPECT_EQ(Recognising(), c.whilePlaying);
        // The cards need 1 + 0.25 + 1 s plus the frame before the first one comes up. The eight
        // checks up to 2 s therefore fall within playback, and the 0.5 s after the loop passes its
        // end.
        for (double t = 0; t < 2; t += 0.25) {
            Advance(0.25);
            EXPECT_EQ(Recognising(), c.whilePlaying) << "at " << t;
        }
        Advance(0.5);
        ASSERT_EQ(allPlayed, 1);
        EXPECT_EQ(Recognising(), c.afterCards);

        screen.SetActive(false);
        EXPECT_EQ(Recognising(), c.afterClose);
    }
}

}  // namespace
