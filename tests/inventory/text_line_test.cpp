// The text line: a line shows with its voice and clears after the clip's length; a new line
// replaces a running one; a line started while the voice still plays comes without its clip.

#include "inventory_level.h"

namespace gloam::test {
namespace {

struct TextLine : InventoryLevel {
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) frame();
    }
    AudioSource& voice() { return *line->_audioSourse; }
};

TEST_F(TextLine, ALineClearsAfterItsClipsLength) {
    line->CarutineControle("hello", clip("hello voice", 1));
    EXPECT_EQ(line->myText->text, "hello");
    EXPECT_TRUE(line->CarutineTextActive);
    EXPECT_TRUE(voice().isPlaying());
    run(0.9f);
    EXPECT_EQ(line->myText->text, "hello");
    run(0.2f);
    EXPECT_EQ(line->myText->text, "");
    EXPECT_FALSE(line->CarutineTextActive);
}

TEST_F(TextLine, ANewLineReplacesTheRunningOneAndRestartsTheVoice) {
    line->CarutineControle("first", clip("short", 1));
    run(0.5f);
    line->CarutineControle("second", clip("long", 3));
    EXPECT_EQ(line->myText->text, "second");
    run(1.0f); // past the end of the first line: its sequence no longer clears the text
    EXPECT_EQ(line->myText->text, "second");
    EXPECT_TRUE(voice().isPlaying()); // the new clip plays, not the rest of the old one
    run(2.1f);
    EXPECT_EQ(line->myText->text, "");
    EXPECT_FALSE(line->CarutineTextActive);
}

TEST_F(TextLine, ALineStartedWhileTheVoicePlaysComesWithoutItsClip) {
    voice().playOneShot(clip("other voice", 1));
    run(0.2f);
    line->startLine("phone", clip("phone voice", 3));
    EXPECT_EQ(line->myText->text, "phone");
    run(1.2f);
    EXPECT_FALSE(voice().isPlaying()); // only the first voice was heard
    EXPECT_EQ(line->myText->text, "phone");
    run(2.0f);
    EXPECT_EQ(line->myText->text, "");
}

TEST_F(TextLine, TextNullClearsAndTheTelephoneLineIsColoured) {
    line->DialogTelephone("ring", 1);
    EXPECT_EQ(line->myText->text, "ring");
    EXPECT_NE(line->myText->color, Color::white());
    line->DialogTelephone("ring", 0);
    EXPECT_EQ(line->myText->color, Color::white());
    line->CarutineControle("x", clip("x", 1));
    line->TextNull();
    EXPECT_EQ(line->myText->text, "");
    EXPECT_FALSE(line->CarutineTextActive);
}

} // namespace
} // namespace gloam::test
