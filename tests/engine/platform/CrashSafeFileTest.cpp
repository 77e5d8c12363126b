/*
 * Checks that a file written twice can be told apart from one whose second write was cut short.
 * The tests write through the class, then overwrite the file's bytes behind its back and read it
 * again through a new object. A mix of the two known contents must be reported as an interrupted
 * write, with the new content still first in the journal, while anything else is returned
 * unchanged. The last test covers how the file's size is chosen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/CrashSafeFile.h"
#include "engine/platform/TemporaryFolder.h"
#include "support/FileBytes.h"

namespace engine {
namespace {

using support::ReadBytes;
using support::WriteBytes;

// Puts a digit at every 37th byte, such as '7' at 37 and '4' at 74, so shifted or misplaced pieces
// do not compare equal. Two contents with different fills still share these digits at the same
// offsets.
std::string Content(char fill, std::size_t size) {
    std::string text(size, fill);
    for (std::size_t i = 0; i < size; i += 37) text[i] = static_cast<char>('0' + i % 10);
    return text;
}

class CrashSafeFileTest : public ::testing::Test {
protected:
    // Each call makes a new object on the same path, so what it reads has to come from disk and
    // not from an earlier object's memory.
    CrashSafeFile Open() { return CrashSafeFile(folder.File("save"), CrashSafeFile::Options{false}); }
    // Writes `before` then `after`; returns the file's path.
    std::string WriteTwice(const std::string& before, const std::string& after) {
        CrashSafeFile file = Open();
        std::string error;
        EXPECT_TRUE(file.Write(before, error)) << error;
        EXPECT_TRUE(file.Write(after, error)) << error;
        return file.path();
    }
    engine::TemporaryFolder folder;
};

TEST_F(CrashSafeFileTest, KeepsTheLastTwoWritesInItsJournal) {
    const std::string before = Content('b', 1280), after = Content('a', 1280);
    WriteTwice(before, after);
    const CrashSafeFile::Content content = Open().Read();
    EXPECT_TRUE(content.readable);
    EXPECT_EQ(content.bytes, after);
    EXPECT_FALSE(content.interruptedWrite);
    ASSERT_EQ(content.journal.size(), 2u);
    // Newest first.
    EXPECT_EQ(content.journal[0], after);
    EXPECT_EQ(content.journal[1], before);
}

TEST_F(CrashSafeFileTest, RecognisesEveryMixOfThePreviousAndTheNewContent) {
    const std::string before = Content('b', 1024), after = Content('a', 1536);
    const std::string path = WriteTwice(before, after);
    std::vector<std::string> torn;
    // Cut 0 is the old content untouched and cut 1536 the complete new one. Past 1024 there is no
    // old tail left, so the offset is capped to keep `substr` from throwing.
    for (std::size_t cut = 0; cut <= after.size(); cut += 64)  // the write stopped at `cut`
        torn.push_back(after.substr(0, cut) + before.substr(std::min(cut, before.size())));
    // Sectors written back in any order after a power loss, past the old end as zeros.
    for (int mask = 0; mask < 8; ++mask) {
        // The old content is filled up to three sectors of 512 bytes. Bit n of the mask puts the
        // new sector n in place: mask 5 gives new, old, new.
        std::string mixed = before + std::string(512, '\0');
        for (int sector = 0; sector < 3; ++sector)
            if (mask & (1 << sector)) mixed.replace(sector * 512, 512, after.substr(sector * 512, 512));
        torn.push_back(mixed);
    }
    for (const std::string& file : torn) {
        // Replaces only the file's own bytes; the journal still knows both writes.
        WriteBytes(path, file);
        const CrashSafeFile::Content content = Open().Read();
        // Only the complete new content counts as finished. Even the untouched old content is an
        // interrupted write, because the journal already holds a newer one.
        EXPECT_EQ(content.interruptedWrite, file != after);
        EXPECT_EQ(content.journal.at(0), after);
    }
}

TEST_F(CrashSafeFileTest, AnyOtherContentIsTakenAsItIs) {
    const std::string before = Content('b', 1024), after = Content('a', 1024);
    const std::string path = WriteTwice(before, after);
    std::string other = after;
    other[700] = 'x';  // in neither write
    // A changed byte, a short file, foreign content of the right size and an empty file. The 1000
    // byte piece is no mix either: a write that stopped there would have left the last 24 old
    // bytes in place.
    for (const std::string& file : {other, after.substr(0, 1000), Content('c', 1024), std::string()}) {
        WriteBytes(path, file);
        const CrashSafeFile::Content content = Open().Read();
        EXPECT_FALSE(content.interruptedWrite);
        EXPECT_EQ(content.bytes, file);
    }
}

TEST_F(CrashSafeFileTest, TheFileNeverShrinksUnlessItIsFarTooLarge) {
    CrashSafeFile file = Open();
    // Nothing has been written yet, so the size depends on the request alone.
    EXPECT_EQ(file.SizeFor(1000), 1024u);
    std::string error;
    ASSERT_TRUE(file.Write(Content('a', 1024), error));
    EXPECT_EQ(file.SizeFor(10), 1024u);    // padded, not truncated
    EXPECT_EQ(file.SizeFor(1100), 1280u);  // grows in steps
    WriteBytes(file.path(), Content('a', 100000));
    EXPECT_EQ(file.SizeFor(1000), 1024u);  // replaced at its own size
    ASSERT_TRUE(file.Write(Content('z', 1024), error));
    // Comparing the whole file also proves its length: none of the 100000 bytes are left behind
    // the new 1024.
    EXPECT_EQ(ReadBytes(file.path()), Content('z', 1024));
}

}  // namespace
}  // namespace engine
