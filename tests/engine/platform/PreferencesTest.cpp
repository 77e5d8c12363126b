/*
 * Checks a process-wide key-value store that keeps integers, floats and strings in a JSON file
 * inside a given folder. Outside a batch, a Set or Delete that changes something writes the file
 * at once; Open loads it, and Close drops the values from memory. Most tests therefore change
 * values, close and open again, and then read what the file gave back. Others damage the file,
 * block the folder or kill a writing process, to check that stored data is not lost or
 * overwritten.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"

using engine::DateTime;
using engine::LogCapture;
using engine::LogLevel;
using engine::ManualClock;
using engine::Preferences;
using engine::TemporaryFolder;
namespace fs = std::filesystem;

namespace {

// Gives an empty text when the file is missing, so a caller that needs to tell missing from empty
// has to check that separately.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the content is in the file
    // before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Files of the folder whose name begins with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match at the very start and nowhere else, which
        // makes this a prefix test.
        if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    // The directory iterator gives names in no particular order; sorting lets a test rely on their
    // positions.
    std::sort(found.begin(), found.end());
    return found;
}

// Each test gets a new folder and a clock that stands still. The store itself is static and
// outlives the fixture, so TearDown closes it, while the folder still exists, and the next test
// starts without values.
class PreferencesTest : public testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, which would otherwise work with an empty path.
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }
    void TearDown() override { Preferences::Close(); }

    // Closing empties the memory, so values read afterwards must have come from the file.
    void Reopen() {
        Preferences::Close();
        Preferences::Open(folder.Path());
    }
    std::string PrefsFile() const { return folder.File(Preferences::FileName); }

    TemporaryFolder folder;
    // Fixes the time stamp in the names of files set aside: this moment gives "20240305-140709".
    ManualClock clock{DateTime(2024, 3, 5, 14, 7, 9)};
};

TEST_F(PreferencesTest, ValuesOfEveryKindSurviveAReopen) {
    Preferences::Open(folder.Path());
    Preferences::SetInt("currentEnergy", 7);
    Preferences::SetInt("min", INT_MIN);
    Preferences::SetInt("max", INT_MAX);
    Preferences::SetFloat("KEY_MONEY_BOOST_TIMER", 0.1f);
    Preferences::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    Preferences::SetFloat("largest", -std::numeric_limits<float>::max());
    // JSON has no number for NaN or the infinities, so these values show that the store has a form
    // of its own for them.
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("minusInfinity", -std::numeric_limits<float>::infinity());
    Preferences::SetString("LastLogin", "3/5/2024 2:07:09 PM");
    // Contains non-ASCII UTF-8, quotes and a line break; the last two must be escaped in JSON.
    Preferences::SetString("unicode", "gr\xC3\xBC\xC3\x9F \xE5\x8D\x88\xE5\x89\x8D \"quoted\"\n");
    Preferences::SetString("", "empty key");

    Reopen();

    EXPECT_EQ(Preferences::GetInt("currentEnergy"), 7);
    EXPECT_EQ(Preferences::GetInt("min"), INT_MIN);
    EXPECT_EQ(Preferences::GetInt("max"), INT_MAX);
    EXPECT_EQ(Preferences::GetFloat("KEY_MONEY_BOOST_TIMER"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(Preferences::GetFloat("largest"), -std::numeric_limits<float>::max());
    // NaN is not equal to itself, so EXPECT_EQ could not be used.
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    EXPECT_EQ(Preferences::GetFloat("minusInfinity"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Preferences::GetString("LastLogin"), "3/5/2024 2:07:09 PM");
    EXPECT_EQ(Preferences::GetString("unicode"), "gr\xC3\xBC\xC3\x9F \xE5\x8D\x88\xE5\x89\x8D \"quoted\"\n");
    EXPECT_EQ(Preferences::GetString(""), "empty key");
}

TEST_F(PreferencesTest, KindsAndDefaultsBehaveLikeAPhoneEngine) {
    Preferences::Open(folder.Path());
    EXPECT_FALSE(Preferences::HasKey("KEY_ADS_CLICKED"));
    EXPECT_EQ(Preferences::GetInt("KEY_ADS_CLICKED"), 0);
    EXPECT_EQ(Preferences::GetInt("KEY_ADS_CLICKED", 4), 4);
    EXPECT_EQ(Preferences::GetString("LastLogin", "fallback"), "fallback");

    Preferences::SetInt("k", 3);
    // Reads of another kind give the default rather than a conversion.
    EXPECT_EQ(Preferences::GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("k", "none"), "none");
    // A Set of another kind replaces the value.
    Preferences::SetString("k", "text");
    // A key holds one kind at a time: once the string is stored, the integer 3 is gone and the
    // default comes back.
    EXPECT_EQ(Preferences::GetInt("k", -1), -1);
    EXPECT_EQ(Preferences::GetString("k"), "text");
}

TEST_F(PreferencesTest, DeletionsReachTheFile) {
    Preferences::Open(folder.Path());
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    // No Save follows, so the deletion itself has to bring the file up to date.
    Preferences::DeleteKey("a");
    Reopen();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);

    Preferences::DeleteAll();
    Reopen();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, OnlyChangesRewriteTheFile) {
    Preferences::Open(folder.Path());
    Preferences::SetInt("currentEnergy", 9);
    // The file is there without a call to Save, so SetInt has already written it.
    ASSERT_TRUE(fs::exists(PrefsFile()));
    // Remove the file behind the store's back: a repeated value must not bring it back...
    fs::remove(PrefsFile());
    Preferences::SetInt("currentEnergy", 9);
    EXPECT_FALSE(fs::exists(PrefsFile()));
    // ...while a new value writes it whole.
    Preferences::SetInt("currentEnergy", 8);
    Reopen();
    EXPECT_EQ(Preferences::GetInt("currentEnergy"), 8);
}

TEST_F(PreferencesTest, ABatchWritesItsChangesAsOneFileAtItsEnd) {
    Preferences::Open(folder.Path());
    // Puts a file on the disk before the batch, so the checks inside look at real content.
    Preferences::SetFloat("KEY_MONEY_BOOST_TIMER", 0.0f);
    {
        Preferences::Batch outer;
        Preferences::SetFloat("KEY_MONEY_BOOST_TIMER", 60.0f);
        {
            // Batches nest: the end of the inner one writes nothing while the outer one is open.
            Preferences::Batch inner;
            Preferences::SetFloat("KEY_LUCKYWHEEL_BOOST_TIMER", 180.0f);
        }
        // Neither value is on the disk while any batch is open; both are readable at once.
        EXPECT_EQ(ReadFile(PrefsFile()).find("180"), std::string::npos);
        EXPECT_EQ(ReadFile(PrefsFile()).find("60"), std::string::npos);
        EXPECT_EQ(Preferences::GetFloat("KEY_LUCKYWHEEL_BOOST_TIMER"), 180.0f);
    }
    Reopen();
    EXPECT_EQ(Preferences::GetFloat("KEY_MONEY_BOOST_TIMER"), 60.0f);
    EXPECT_EQ(Preferences::GetFloat("KEY_LUCKYWHEEL_BOOST_TIMER"), 180.0f);
}

TEST_F(PreferencesTest, WriteFailuresAreReportedOnceAndRetried) {
    // A plain file where the folder should be makes every write fail.
    const std::string blocked = folder.File("blocked");
    WriteFile(blocked, "not a folder");
    LogCapture log;
    Preferences::Open(blocked);
    Preferences::SetInt("currentEnergy", 3);
    Preferences::SetInt("currentEnergy", 4);
    // Save tries again and reports the failure in its result, while the log gets no second error.
    EXPECT_FALSE(Preferences::Save());
    int writeErrors = 0;
    for (const auto& entry : log.Entries())
        if (entry.level == LogLevel::Error && entry.text.find("could not write") != std::string::npos)
            ++writeErrors;
    // Two Sets and a Save have failed by now, yet the log holds a single write error.
    EXPECT_EQ(writeErrors, 1);
    // A failed write does not undo the change in memory.
    EXPECT_EQ(Preferences::GetInt("currentEnergy"), 4);

    // Once the folder can be written, the next Set brings the file up to date, even with an unchanged value.
    fs::remove(blocked);
    fs::create_directory(blocked);
    Preferences::SetInt("currentEnergy", 4);
    EXPECT_TRUE(Preferences::Save());
    Preferences::Close();
    Preferences::Open(blocked);
    EXPECT_EQ(Preferences::GetInt("currentEnergy"), 4);
}

TEST_F(PreferencesTest, WithoutAFolderValuesStayInMemory) {
    Preferences::SetInt("k", 5);
    EXPECT_EQ(Preferences::GetInt("k"), 5);
    // Without a folder there is nothing to write, which counts as success.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_FALSE(Preferences::IsOpen());
    Preferences::Close();
    EXPECT_FALSE(Preferences::HasKey("k"));
}

// A killed process keeps every change that returned, and the file is never torn, whenever the kill lands.
TEST_F(PreferencesTest, AKillNeverLosesOrTearsTheFile) {
    // The pipe tells the parent when the child has made enough changes, so the kill does not
    // depend on a guessed delay.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences::Open(folder.Path());
        // A long string makes the file bigger, so that a write cut short would be more likely to
        // show.
        Preferences::SetString("LastLogin", std::string(2000, 'x'));
        // Runs until the child is killed, so the kill can land at any point of a write.
        for (int i = 1;; ++i) {
            Preferences::SetInt("counter", i);
            Preferences::SetFloat("timer", static_cast<float>(i));
            // Sent after both Sets of round 50 have returned, which is why the parent may expect a
            // counter of at least 50. The `!` keeps compilers from warning about the unused
            // result.
            if (i == 50) (void)!write(ready[1], "r", 1);
        }
    }
    // With the parent's copy of the write end closed, the read below ends if the child dies early,
    // instead of waiting forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // SIGKILL cannot be caught, so the child has no chance to finish a write or clean up.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so it cannot write while the parent opens the same
    // file.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture log;
    Preferences::Open(folder.Path());
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Preferences"));
    EXPECT_GE(Preferences::GetInt("counter"), 50);
    // Both keys come from one whole file: the timer is the counter of its write or the one before.
    const int counter = Preferences::GetInt("counter");
    const float timer = Preferences::GetFloat("timer");
    // The counter is set before the timer, and each Set writes the file. A kill between the two
    // leaves, for example, counter 73 with timer 72; a wider gap would mean that a finished write
    // was lost.
    EXPECT_TRUE(timer == static_cast<float>(counter) || timer == static_cast<float>(counter - 1));
    EXPECT_EQ(Preferences::GetString("LastLogin"), std::string(2000, 'x'));
}

// A file that cannot be used is kept aside untouched; the game starts with empty preferences.
TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndNotOverwritten) {
    // The last entry gives its length explicitly, because it begins with a zero byte that would
    // otherwise end the string at once.
    const std::string cases[] = {
        "",                               // empty
        "{\"int\": {\"a\": 1}",           // cut short
        "[1, 2, 3]",                      // not an object
        "{\"int\": 5}",                   // a section of the wrong shape
        std::string("\x00\xff\xfe{", 4),  // binary junk
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(testing::PrintToString(content));
        // A folder for each case keeps the names apart: the clock stands still, so the files set
        // aside would otherwise share one time stamp.
        TemporaryFolder caseFolder;
        const std::string file = caseFolder.File(Preferences::FileName);
        WriteFile(file, content);

        LogCapture log;
        Preferences::Open(caseFolder.Path());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences: could not read " + file));
        EXPECT_FALSE(Preferences::HasKey("a"));

        const std::string aside = file + ".corrupt-20240305-140709";
        EXPECT_EQ(ReadFile(aside), content);
        // The bad file was moved rather than copied, which leaves the usual name free for a new
        // file.
        EXPECT_FALSE(fs::exists(file));

        // The next change writes a fresh file and leaves the kept one alone.
        Preferences::SetInt("currentEnergy", 10);
        Preferences::Close();
        EXPECT_EQ(ReadFile(aside), content);
        Preferences::Open(caseFolder.Path());
        EXPECT_EQ(Preferences::GetInt("currentEnergy"), 10);
        // Closes the store before caseFolder goes out of scope at the end of the round.
        Preferences::Close();
    }
}

// Whatever is not a regular file in the file's place is set aside at once, never waited on.
TEST_F(PreferencesTest, AFifoInTheFilesPlaceIsSetAsideWithoutBlocking) {
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open in
    // Preferences would hang this test.
    ASSERT_EQ(::mkfifo(PrefsFile().c_str(), 0644), 0);
    LogCapture log;
    Preferences::Open(folder.Path());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a regular file"));
    Preferences::SetInt("currentEnergy", 3);
    Reopen();
    EXPECT_EQ(Preferences::GetInt("currentEnergy"), 3);
    EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.json.corrupt-").size(), 1u);
}

TEST_F(PreferencesTest, ATemporaryFileLeftByAKillIsRemovedAtOpen) {
    // Half-written JSON under the temporary name; Open removes it and does not take it for the
    // preferences.
    WriteFile(PrefsFile() + ".tmp", "{\"int\": {\"half\": ");
    Preferences::Open(folder.Path());
    EXPECT_FALSE(fs::exists(PrefsFile() + ".tmp"));
}

TEST_F(PreferencesTest, TwoBadFilesInOneSecondAreBothKept) {
    WriteFile(PrefsFile(), "first");
    Preferences::Open(folder.Path());
    Preferences::Close();
    // The clock has not moved, so this file would get the same time stamp as the first one. It
    // needs a different name, or it would replace the file already kept.
    WriteFile(PrefsFile(), "second");
    Preferences::Open(folder.Path());
    const std::vector<std::string> kept = FilesStartingWith(folder.Path(), "prefs.json.corrupt-");
    ASSERT_EQ(kept.size(), 2u);
    // The expected order relies on the sorted names: the file kept first must sort before the
    // later one.
    EXPECT_EQ(ReadFile(folder.File(kept[0])), "first");
    EXPECT_EQ(ReadFile(folder.File(kept[1])), "second");
}

TEST_F(PreferencesTest, EntriesOfTheWrongKindAreSkippedOthersKept) {
    // Under "int", one entry is a string, 3000000000 is above the largest 32-bit integer,
    // 2147483647, and 1.5 is not whole. An array is no float, and a bare 5 is no string.
    WriteFile(PrefsFile(), R"({"int": {"good": 2, "text": "x", "huge": 3000000000, "fraction": 1.5},
                               "float": {"timer": 12.5, "bad": [1]},
                               "string": {"LastLogin": "1/2/2024 3:04:05 AM", "number": 5},
                               "comment": "unknown sections are ignored"})");
    LogCapture log;
    Preferences::Open(folder.Path());
    // Bad entries are no reason to reject the file; they cause warnings, and the good entries are
    // loaded.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Preferences"));
    EXPECT_EQ(Preferences::GetInt("good"), 2);
    EXPECT_EQ(Preferences::GetFloat("timer"), 12.5f);
    EXPECT_EQ(Preferences::GetString("LastLogin"), "1/2/2024 3:04:05 AM");
    for (const char* skipped : {"text", "huge", "fraction", "bad", "number"}) {
        EXPECT_FALSE(Preferences::HasKey(skipped)) << skipped;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("skipping key \"") + skipped + "\""))
            << skipped;
    }
}

}  // namespace
