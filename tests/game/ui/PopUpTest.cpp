/*
 * Checks the pop-up on its own, without scenes. DisplayPopup activates the root and keeps both
 * buttons closed while the panel scales from zero to full size; after that a press raises the
 * validate or cancel event and hides the root. Hiding drops the listeners, so every showing needs
 * its own. MakePopUp builds the parts, Listen records the events in `heard`, and the tests step
 * the frames themselves to hit the exact moment the buttons open.
 */
#include "game/ui/PopUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"
#include "engine/ui/ui.h"
#include "tests/game/ui/UiRig.h"

namespace {

class PopUpTest : public ui_testing::UiTest {
  protected:
    // 0.25 s of popping at 1/64 s per frame: the buttons answer from the 17th frame on.
    static constexpr int kFramesToPop = 17;

    // Builds a hidden pop-up of type T with its panel and two buttons. `next` and `back` are
    // shared by the fixture and point to the buttons of the pop-up made last, so an earlier one
    // can no longer be pressed through them.
    template <class T = PopUp>
    T& MakePopUp() {
        T* made = nullptr;
        Construct([&] {
            auto& canvas = engine::Entity::Create("Canvas");
            canvas.AddComponent<engine::Canvas>();
            auto& rootEntity = engine::Entity::Create("Quit Pop-up", &canvas);
            auto& rootRect = rootEntity.AddComponent<engine::RectTransform>();
            auto& panel = engine::Entity::Create("Panel", &rootEntity);
            auto& panelRect = panel.AddComponent<engine::RectTransform>();
            next = &engine::Entity::Create("Yes", &panel).AddComponent<engine::Button>();
            back = &engine::Entity::Create("No", &panel).AddComponent<engine::Button>();
            made = &rootEntity.AddComponent<T>();
            made->root = &rootRect;
            made->popUp = &panelRect;
            made->_btnNext = next;
            made->_btnBack = back;
            rootEntity.SetActive(false);
        });
        Tick();
        return *made;
    }
    // Stores the kind of event together with the sender's name, which shows both what was raised
    // and by which pop-up. The name is read when the event comes, so a test may rename the entity
    // after building it.
    void Listen(PopUp& popUp) {
        popUp.ValidateButtonClicked.Add(
            [this](PopUp& sender) { heard.push_back("validate " + sender.entity().name); });
        popUp.CancelButtonClicked.Add(
            [this](PopUp& sender) { heard.push_back("cancel " + sender.entity().name); });
    }
    static bool Shown(const PopUp& popUp) { return popUp.root->entity().activeSelf(); }

    engine::Button* next = nullptr;
    engine::Button* back = nullptr;
    std::vector<std::string> heard;
};

TEST_F(PopUpTest, ScalesInOverItsTimeThenAcceptsItsButtons) {
    PopUp& popUp = MakePopUp();
    popUp.DisplayPopup();
    EXPECT_TRUE(Shown(popUp));
    EXPECT_FALSE(next->interactable);
    EXPECT_FALSE(back->interactable);
    // The scale is zero as soon as DisplayPopup returns, before any frame has passed, so the panel
    // never flashes at full size.
    EXPECT_EQ(popUp.popUp->localScale(), engine::Vector3(0, 0, 0));
    Frames(8);
    // 8 frames of 1/64 s are 0.125 s, half of the 0.25 s, and the scale grows linearly to 0.5.
    EXPECT_EQ(popUp.popUp->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    Frames(8);
    EXPECT_EQ(popUp.popUp->localScale(), engine::Vector3(1, 1, 1));
    // Full size comes with frame 16, but the buttons open one frame later.
    EXPECT_FALSE(next->interactable);
    Tick();
    EXPECT_TRUE(next->interactable);
    EXPECT_TRUE(back->interactable);
    EXPECT_EQ(popUp.popUp->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(PopUpTest, APressWhilePoppingIsIgnored) {
    PopUp& popUp = MakePopUp();
    Listen(popUp);
    popUp.DisplayPopup();
    // Presses both buttons before each of the first 16 frames; the tick after the loop is the
    // 17th, which opens them.
    for (int frame = 0; frame < kFramesToPop - 1; ++frame) {
        next->Press();
        back->Press();
        Tick();
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Shown(popUp));
    Tick();
    next->Press();
    EXPECT_EQ(heard, std::vector<std::string>{"validate Quit Pop-up"});
    EXPECT_FALSE(Shown(popUp));
}

TEST_F(PopUpTest, EachButtonRaisesItsEventOnceAndHidesThePopUp) {
    struct Case {
        bool validate;
        const char* heard;
    };
    ForEachCase({Case{true, "validate Ouija Pop-up"}, Case{false, "cancel Ouija Pop-up"}},
                [&](const Case& c) {
                    heard.clear();
                    OuijaPopUp& popUp = MakePopUp<OuijaPopUp>();
                    popUp.entity().name = "Ouija Pop-up";
                    popUp.DisplayPopup();
                    Listen(popUp);
                    Frames(kFramesToPop);
                    (c.validate ? next : back)->Press();
                    EXPECT_EQ(heard, std::vector<std::string>{c.heard});
                    EXPECT_FALSE(Shown(popUp));
                    // Hidden, its buttons no longer reach it.
                    (c.validate ? next : back)->Press();
                    EXPECT_EQ(heard.size(), 1u);
                    // Click handlers left on the buttons would add up with those of the next
                    // showing, and one press would be answered twice.
                    EXPECT_FALSE(next->onClick.HasListeners());
                    EXPECT_FALSE(back->onClick.HasListeners());
                });
}

TEST_F(PopUpTest, ListenersOfOneShowingDoNotHearTheNext) {
    PopUp& popUp = MakePopUp();
    int firstShowing = 0;
    int secondShowing = 0;
    popUp.DisplayPopup();
    popUp.ValidateButtonClicked.Add([&](PopUp&) { ++firstShowing; });
    Frames(kFramesToPop);
    next->Press();
    EXPECT_EQ(firstShowing, 1);

    popUp.DisplayPopup();
    popUp.ValidateButtonClicked.Add([&](PopUp&) { ++secondShowing; });
    Frames(kFramesToPop);
    next->Press();
    EXPECT_EQ(firstShowing, 1);
    EXPECT_EQ(secondShowing, 1);

    // Hiding without an answer drops them too.
    popUp.DisplayPopup();
    // Counts into firstShowing again, so the final check would find 2 if HidePopup had kept this
    // listener.
    popUp.CancelButtonClicked.Add([&](PopUp&) { ++firstShowing; });
    popUp.HidePopup();
    popUp.DisplayPopup();
    Frames(kFramesToPop);
    back->Press();
    EXPECT_EQ(firstShowing, 1);
}

TEST_F(PopUpTest, ResetEventsCallbacksDropsEveryListener) {
    PopUp& popUp = MakePopUp();
    popUp.DisplayPopup();
    Listen(popUp);
    popUp.ResetEventsCallbacks();
    Frames(kFramesToPop);
    next->Press();
    EXPECT_TRUE(heard.empty());
    // Only the outside listeners are gone: the pop-up still handles its own buttons, so the press
    // hides it.
    EXPECT_FALSE(Shown(popUp));
}

TEST_F(PopUpTest, FramesLongerThanThePoppingTimeStillEndAtFullSize) {
    PopUp& popUp = MakePopUp();
    popUp.DisplayPopup();
    // A slow device: two half-second frames against a quarter of a second of popping.
    runtime().Tick(0.5);
    // One such frame is twice the popping time, so the scale has to stop at 1 instead of running
    // on to 2; the second frame opens the buttons.
    runtime().Tick(0.5);
    EXPECT_EQ(popUp.popUp->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_TRUE(next->interactable);
}

TEST_F(PopUpTest, WithNoPoppingTimeItShowsWholeOnTheNextFrame) {
    PopUp& popUp = MakePopUp();
    // With zero time there is no growth to step through: the panel is whole as soon as it is
    // displayed, yet the buttons still wait for a frame.
    popUp.timeToPop = 0;
    popUp.DisplayPopup();
    EXPECT_EQ(popUp.popUp->localScale(), engine::Vector3(1, 1, 1));
    Tick();
    EXPECT_TRUE(next->interactable);
}

}  // namespace
