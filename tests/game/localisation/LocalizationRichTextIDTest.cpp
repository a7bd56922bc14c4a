/*
 * Checks the component that treats a rich text label's content as a key and replaces it with the
 * translation from the language manager. The fixture writes an English and a Korean file, a test
 * creates the manager and then the label, and the label's text is compared after creation, after a
 * language switch or after TextChange. The manager has to exist before the label; the last test
 * leaves it out on purpose to check the failure path.
 */
#include "game/localisation/LocalizationRichTextID.h"

#include <gtest/gtest.h>

#include "engine/render/RichTextLabel.h"
#include "tests/game/localisation/LocalizedTextRig.h"

namespace Tarvix::Lumora::Tools::Localisation {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

// Some expected messages have a space after this prefix and others do not, and the comparisons are
// exact.
const std::string kTag = LocalizationRichTextID::DEBUG_PREFIX;

class LocalizationRichTextIDTest : public testing::LocalizedTextTest {
  protected:
    void SetUp() override {
        LocalizedTextTest::SetUp();
        // The bold tags check that markup reaches the label unchanged. Both files must be written
        // before a test creates its manager.
        WriteLanguage(Lang::en, {{"door", "The <b>door</b> is locked"}, {"sink", "A dripping sink"}});
        WriteLanguage(Lang::ko, {{"door", "문이 잠겨 있다"}, {"sink", "물이 새는 싱크대"}});
    }

    // Builds a label whose translation is already shown when this returns. The content, both sizes
    // and the resize flag are set inside the callback, and the label is added before the component
    // that needs it. Size 40 becomes the component's default size.
    LocalizationRichTextID& MakeLabel(const std::string& content, bool resize = false) {
        LocalizationRichTextID* id = nullptr;
        Construct([&](engine::Entity& root) {
            root.name = "Door Label";
            auto& label = root.AddComponent<engine::RichTextLabel>();
            label.text = content;
            label.fontSize = 40;
            label.fontSizeMax = 72;
            id = &root.AddComponent<LocalizationRichTextID>();
            id->_useResizeOnLangChanged = resize;
        });
        return *id;
    }
    static engine::RichTextLabel& Label(const LocalizationRichTextID& id) {
        return testing::Must(id.GetComponent<engine::RichTextLabel>());
    }
    // The trailing space belongs to the message, which appears both on the label and in the log.
    static std::string Missing(const std::string& key) {
        return "missing translation for key \"" + key + "\" ";
    }
};

// The translation overwrites the text that held the key, so the component has to remember the key
// itself; otherwise the switch to Korean would look up the English sentence.
TEST_F(LocalizationRichTextIDTest, TheLabelShowsItsTranslationAndFollowsEveryChangeOfLanguage) {
    LocalizationManager& manager = MakeManager(Lang::en);
    LocalizationRichTextID& door = MakeLabel("door");
    EXPECT_EQ(Label(door).text, "The <b>door</b> is locked");
    SwitchTo(manager, Lang::ko);
    EXPECT_EQ(Label(door).text, "문이 잠겨 있다");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[LocalizationID] Update translation for door"));

    // Written by code, a new key is taken with TextChange.
    Label(door).text = "sink";
    // Reads the label's text as the new key and translates it into the current language, here
    // Korean.
    door.TextChange();
    EXPECT_EQ(Label(door).text, "물이 새는 싱크대");
    EXPECT_EQ(door.Key(), "sink");
}

TEST_F(LocalizationRichTextIDTest, MarkersAndMissesBehaveAsOnInterfaceTexts) {
    // With markers switched on, a key is written behind "@-", so "@-door" stands for the key
    // "door".
    MakeManager(Lang::en, true, u'@');
    LocalizationRichTextID& door = MakeLabel("@-door");
    EXPECT_EQ(door.Key(), "door");
    EXPECT_EQ(Label(door).text, "The <b>door</b> is locked");

    log.Clear();
    // Without the marker the key counts as invalid and is logged, yet the label still shows the
    // translation of "door".
    LocalizationRichTextID& plain = MakeLabel("door");
    EXPECT_FALSE(plain.IsValidKey());
    EXPECT_EQ(Label(plain).text, "The <b>door</b> is locked");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (Strings{kTag + "door: does not start with the right key marker"}));
    EXPECT_EQ(log.Texts(LogLevel::Error), (Strings{kTag + "Trying to update translation on an invalid key"}));

    log.Clear();
    // A well-marked key that is not in the table puts the missing-translation message on the label
    // and logs two warnings.
    LocalizationRichTextID& unknown = MakeLabel("@-window");
    EXPECT_EQ(Label(unknown).text, Missing("window"));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (Strings{kTag + Missing("window"),
                       kTag + "The given key 'window' was not present in the dictionary."}));
}

// Empty text, spaces, tabs and line breaks all count as no key.
TEST_F(LocalizationRichTextIDTest, AnyBlankTextHasNoKeyAtCreationAndOnTextChange) {
    MakeManager(Lang::en);
    for (const std::string blank : {"", " ", "\t", "  \n"}) {
        log.Clear();
        LocalizationRichTextID& label = MakeLabel(blank);
        EXPECT_FALSE(label.IsValidKey()) << "'" << blank << "'";
        // Only the first error is compared, since creation with a blank text may log more;
        // TextChange below must log exactly this one.
        EXPECT_EQ(log.Texts(LogLevel::Error).front(), kTag + "Door Label has no key id");

        LocalizationRichTextID& later = MakeLabel("door");
        log.Clear();
        Label(later).text = blank;
        later.TextChange();
        EXPECT_EQ(log.Texts(LogLevel::Error), (Strings{kTag + "Door Label has no key id"}))
            << "'" << blank << "'";
        // A blank text is refused without discarding the earlier key, so "door" stays valid.
        EXPECT_TRUE(later.IsValidKey());
    }
}

TEST_F(LocalizationRichTextIDTest, AutoSizingKeepsTheMaximumAtTheDefaultSizeUnlessTheLabelIsSmaller) {
    LocalizationManager& manager = MakeManager(Lang::en);
    struct Case {
        float currentSize;
        float maximum;
    };
    // The default size is 40. A label at 40 or 41 gets 40 as its maximum, while one at 30, below
    // the default, keeps the 72 it had.
    for (const Case& c : {Case{40, 40}, Case{30, 72}, Case{41, 40}}) {
        LocalizationRichTextID& door = MakeLabel("door", true);
        EXPECT_EQ(door.DefaultFontSize(), 40.0f);
        EXPECT_TRUE(Label(door).enableAutoSizing);
        Label(door).fontSize = c.currentSize;
        // Set anew after creation, so that the value checked below results from the language
        // switch alone.
        Label(door).fontSizeMax = 72;
        SwitchTo(manager, Lang::ko);
        EXPECT_TRUE(Label(door).enableAutoSizing);
        EXPECT_EQ(Label(door).fontSizeMax, c.maximum) << c.currentSize;
        // Returns to English so that the next case's switch to Korean is a real change, and the
        // destroyed label takes no part in it.
        SwitchTo(manager, Lang::en);
        engine::DestroyImmediate(&door.entity());
    }
}

TEST_F(LocalizationRichTextIDTest, WithoutAManagerTheLabelShowsTheMissAndNeverSubscribes) {
    LocalizationRichTextID& door = MakeLabel("door");
    EXPECT_FALSE(door.IsInitialized());
    EXPECT_EQ(Label(door).text, Missing("door"));
    // The texts are compared letter by letter, so their spelling has to stay the same as in the
    // component.
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        (Strings{kTag + " Couldn't initialize localizationID component for game object Door Label. Missig "
                        "reference for text or localization manager components.",
                 kTag + " Trying to update translation on an unitialized component.",
                 kTag + "Trying to update translation on an invalid key"}));
    // A manager that arrives later does not revive the label: nothing subscribes, and the text
    // stays as it was.
    LocalizationManager& manager = MakeManager(Lang::ko);
    EXPECT_FALSE(manager.OnLanguageChanged.HasListeners());
    EXPECT_EQ(Label(door).text, Missing("door"));
}

}  // namespace
}  // namespace Tarvix::Lumora::Tools::Localisation
