/*
 * Keeps a note and a sound in one object and checks that each reads back exactly as given, after
 * Assign, a copy, a move and a copy assignment. The second test covers replacing the texts with
 * ones read from the same object, first directly and then through the event's setters.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "NoteAndSound.h"
#include "QvEvent.h"

namespace {

TEST(NoteAndSoundTest, KeepsEachTextWhateverTheOtherHolds) {
    const std::string longNote(300, 'n');
    // The note with a zero byte inside is built with its length, 3, so it must not be cut at the
    // zero.
    const struct {
        std::string note, sound;
    } cases[] = {{"", ""},
                 {"Bring the papers", ""},
                 {"", "/usr/share/sounds/bell.wav"},
                 {longNote, "b.wav"},
                 {std::string("a\0b", 3), "c"}};
    for (const auto& c : cases) {
        CNoteAndSound texts;
        texts.Assign(c.note, c.sound);
        EXPECT_EQ(texts.Note(), c.note);
        EXPECT_EQ(texts.Sound(), c.sound);
        const CNoteAndSound copy(texts);
        EXPECT_EQ(copy.Note(), c.note);
        EXPECT_EQ(copy.Sound(), c.sound);
        CNoteAndSound moved(std::move(texts));
        EXPECT_EQ(moved.Sound(), c.sound);
        CNoteAndSound assigned;
        assigned.Assign("old", "old");
        assigned = copy;
        EXPECT_EQ(assigned.Note(), c.note);
        EXPECT_EQ(assigned.Sound(), c.sound);
    }
}

// The event changes one text at a time, handing in the other from the block it replaces.
TEST(NoteAndSoundTest, TextsTakenFromTheBlockItselfSurviveItsReplacement) {
    CNoteAndSound texts;
    texts.Assign("the note, long enough to be on the heap", "the sound");
    // Both arguments come from the object being assigned, so Assign has to finish with them before
    // it gives up the storage they may refer to.
    texts.Assign(texts.Sound(), texts.Note());
    EXPECT_EQ(texts.Note(), "the sound");
    EXPECT_EQ(texts.Sound(), "the note, long enough to be on the heap");

    CQvEvent e;
    e.SetNote("first note");
    e.SetSound("bell.wav");
    e.SetNote("second note");
    EXPECT_EQ(e.GetNote(), "second note");
    EXPECT_EQ(e.GetSound(), "bell.wav");
    e.SetSound("");
    EXPECT_EQ(e.GetNote(), "second note");
    e.SetNote("");
    EXPECT_EQ(e.GetNote(), "");
    EXPECT_EQ(e.GetSound(), "");
}

}  // namespace
