/*
 * Exercises a key-value store of ints and strings, first in memory and then backed by one text
 * file. The file-based tests share a pattern: put bytes or an odd object at file_, construct a
 * store, which reads the file at once, then compare values, log lines, notices and the names left
 * in the folder. A live store holds the file against later ones, so scopes and reset() decide
 * which store may save. The last part forks child processes that save numbered versions built by
 * Fill, then rebuilds the version found on disk and compares hashes to prove it is whole.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "support/OddFiles.h"
#include "tests/engine/prefs/PrefsFiles.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PreferenceStore;
using namespace prefs_test;

// Reading with the wrong type gives the caller's default rather than a converted value, so an int
// 250 read as a string yields "none".
TEST(PreferenceStore, MissingKeysAndOtherTypesReadTheCallersDefault) {
    PreferenceStore store;
    EXPECT_EQ(store.GetInt("coins", 7), 7);
    EXPECT_EQ(store.GetString("name", "Pilot"), "Pilot");
    EXPECT_FALSE(store.HasKey("coins"));

    store.SetInt("coins", 250);
    store.SetString("name", "Ann");
    EXPECT_EQ(store.GetInt("coins", 7), 250);
    EXPECT_EQ(store.GetString("coins", "none"), "none");
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_EQ(store.GetString("name"), "Ann");

    store.SetString("coins", "many");  // a key can change type
    EXPECT_EQ(store.GetInt("coins", 3), 3);
    EXPECT_EQ(store.GetString("coins"), "many");
    // A stored 0 must stay distinct from a missing key, hence the default of 3 in the next check.
    store.SetInt("coins", 0);
    EXPECT_EQ(store.GetInt("coins", 3), 0);

    store.DeleteKey("coins");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(store.HasKey("name"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_EQ(store.GetString("name", "Pilot"), "Pilot");
    // Save() on a store without a file reports success, so callers need no special case for it.
    EXPECT_TRUE(store.Save());  // memory-only: nothing to write
    EXPECT_TRUE(store.File().empty());
}

// Deletions that remove nothing are not changes: neither the absent key nor DeleteAll() on an
// empty store may set the flag.
TEST(PreferenceStore, DirtyMeansChangedSinceLastSave) {
    PreferenceStore store;
    EXPECT_FALSE(store.Dirty());
    store.DeleteKey("nothing");
    store.DeleteAll();
    EXPECT_FALSE(store.Dirty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Dirty());
}

TEST_F(PreferenceStoreFile, DirtyClearsOnSaveAndStaysClearForUnchangedWrites) {
    PreferenceStore store(file_);
    store.SetInt("a", 1);
    store.SetString("b", "x");
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.Dirty());
    // Writing the value a key already holds leaves the store clean, so repeating the same settings
    // gives no reason to save again.
    store.SetInt("a", 1);
    store.SetString("b", "x");
    EXPECT_FALSE(store.Dirty());
    // The type is part of the value: int 1 replaced by string "1" counts as a change.
    store.SetString("a", "1");
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.Save());
    store.DeleteKey("b");
    EXPECT_TRUE(store.Dirty());
}

// Both stores end with the same three entries, though b sets them in another order and overwrites
// "Bob" on the way. The hash may depend on neither.
TEST(PreferenceStore, HashFollowsContentsNotHistory) {
    PreferenceStore a, b;
    a.SetInt("coins", 250);
    a.SetString("name", "Ann");
    a.SetInt("level", -3);
    b.SetString("name", "Bob");
    b.SetInt("level", -3);
    b.SetInt("coins", 250);
    b.SetString("name", "Ann");
    EXPECT_EQ(a.Hash(), b.Hash());
    // Pinned so that run hashes can be compared between builds and machines.
    EXPECT_EQ(a.Hash(), 0x9ebf5de5bd679275ULL);

    // Entries must not run together in the hash. Int 1 and string "1" differ by type alone, and
    // "ab" with "c" joins to the same "abc" as "a" with "bc", so the boundary between key and
    // value has to count too.
    PreferenceStore asInt, asString, split1, split2;
    asInt.SetInt("k", 1);
    asString.SetString("k", "1");
    EXPECT_NE(asInt.Hash(), asString.Hash());
    split1.SetString("ab", "c");
    split2.SetString("a", "bc");
    EXPECT_NE(split1.Hash(), split2.Hash());
    EXPECT_NE(PreferenceStore().Hash(), asInt.Hash());
}

TEST_F(PreferenceStoreFile, MissingFileIsAnEmptyStoreWithoutComplaint) {
    Log log;
    PreferenceStore store(file_, &log);
    EXPECT_EQ(store.File(), file_);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(store.Notice().empty());
    EXPECT_FALSE(store.InMemoryOnly());
    // Opening takes the lock file even when there is no store file yet; the store file itself is
    // not created by reading.
    EXPECT_EQ(Names(folder_), std::set<std::string>{"prefs.txt.lock"});
}

TEST_F(PreferenceStoreFile, WritesReachTheDiskOnlyOnSave) {
    PreferenceStore store(file_);
    store.SetInt("coins", 250);
    EXPECT_FALSE(fs::exists(file_));

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(OnDisk(file_).GetInt("coins"), 250);

    store.SetInt("coins", 300);
    store.SetInt("gems", 2);
    // The file still holds 250 and no gems, because the two later sets live in memory until the
    // next Save().
    EXPECT_EQ(OnDisk(file_).GetInt("coins"), 250);
    EXPECT_FALSE(OnDisk(file_).HasKey("gems"));
    // The exact set of names also shows that the finished save left no temporary file behind.
    EXPECT_EQ(Names(folder_), (std::set<std::string>{"prefs.txt", "prefs.txt.lock"}));
    EXPECT_EQ(store.SaveErrors(), 0);
}

// The folders a and b do not exist when the store is constructed, so by the time Save() returns
// they must have been made.
TEST_F(PreferenceStoreFile, SaveCreatesMissingFolders) {
    const fs::path nested = folder_ / "a" / "b" / "prefs.txt";
    PreferenceStore store(nested);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(OnDisk(nested).GetInt("coins"), 1);
}

TEST_F(PreferenceStoreFile, AnyKeyAndValueRoundTrips) {
    std::string allBytes;
    // One string with each of the 256 byte values, so no byte can be lost or altered by the
    // escaping unnoticed.
    for (int c = 0; c < 256; ++c) allBytes.push_back(static_cast<char>(c));
    // These pick on the file format: the separator '=', the escape sign '%', line breaks, NUL
    // bytes, and text that looks like the header, a checksum line or the start of an int entry.
    // The explicit lengths 7 and 4 keep the NULs, which would otherwise end the literals.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"", "value of the empty key"},
        {"empty value", ""},
        {" ", "  leading and trailing  "},
        {"=", "a=b==c="},
        {"%", "%41 is not A"},
        {"line\nbreak", "\r\n\n\r"},
        {"tab\tkey", "\t"},
        {"unicode \xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x90\x94 chicken"},
        {std::string("nul\0key", 7), std::string("\0\0x\0", 4)},
        {"every byte", allBytes},
        {"checksum 0000000000000000", "vexmoor-prefs 1"},
        {"int a", "1"},
        {"long", std::string(100000, 'z')},
    };
    // The limits of int must survive the trip through text, and the key "string a=b" must not be
    // taken for a string entry.
    const std::vector<std::pair<std::string, int>> ints = {
        {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"minus one", -1}, {"string a=b", 7}};

    Log log;
    std::uint64_t savedHash = 0;
    {
        // The inner scope ends this store before the next one opens the file; while it lived, the
        // second would run in memory only.
        PreferenceStore store(file_, &log);
        for (const auto& [key, value] : strings) store.SetString(key, value);
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        ASSERT_TRUE(store.Save());
        savedHash = store.Hash();
    }
    PreferenceStore loaded(file_, &log);
    // Neither "missing" nor 42 occurs among the saved values, so a lost key cannot pass as a
    // match.
    for (const auto& [key, value] : strings) EXPECT_EQ(loaded.GetString(key, "missing"), value) << key;
    for (const auto& [key, value] : ints) EXPECT_EQ(loaded.GetInt(key, 42), value) << key;
    EXPECT_EQ(loaded.Hash(), savedHash);
    EXPECT_FALSE(loaded.Dirty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreFile, FileIsReadableTextAndHandMadeFilesLoad) {
    {
        PreferenceStore store(file_);
        store.SetInt("coins", 250);
        store.SetString("name", "Ann Lee");
        ASSERT_TRUE(store.Save());
        // The exact bytes are pinned: a header line, one line per entry, and a space in a value
        // written as %20.
        EXPECT_EQ(ReadBytes(file_), WithChecksum("vexmoor-prefs 1\nint coins=250\nstring name=Ann%20Lee\n"));
    }
    // Hex digits in escapes are accepted in either case, so %3d%3D reads as "==". The last entry
    // has both an empty key and an empty value, which is valid.
    WriteBytes(file_, WithChecksum("vexmoor-prefs 1\nint level=-3\nstring x=%3d%3D\nstring =\n"));
    Log log;
    PreferenceStore edited(file_, &log);
    EXPECT_EQ(edited.GetInt("level"), -3);
    EXPECT_EQ(edited.GetString("x"), "==");
    EXPECT_TRUE(edited.HasKey(""));
    EXPECT_TRUE(log.Lines().empty());
}

// One damaged file, with the name of its test and the reason the log must give.
struct CorruptCase {
    const char* name;
    std::string bytes;
    const char* why;  // part of the logged reason
};

// A small store that loads without complaint. Other tests rely on its contents: CorruptCases edits
// the texts "250" and "Ann", and several tests expect coins to read 250.
std::string ValidFile() {
    return WithChecksum("vexmoor-prefs 1\nint coins=250\nstring name=Ann\nint level=12\n");
}

std::vector<CorruptCase> CorruptCases() {
    std::string garbage;
    // The fixed seed gives the same garbage bytes on each run, so a failure can be repeated.
    engine::Random random(99);
    for (int i = 0; i < 300; ++i) garbage.push_back(static_cast<char>(random.Range(0, 256)));
    std::string flipped = ValidFile();
    // 250 becomes 350, still a well-formed integer, so the line parses and the checksum alone can
    // show the change.
    flipped[flipped.find("250")] = '3';
    std::string nulled = ValidFile();
    nulled[nulled.find("Ann")] = '\0';
    return {
        {"garbage", garbage, "header"},
        {"empty", "", "empty"},
        {"nul_bytes", std::string(4096, '\0'), "header"},
        {"truncated", ValidFile().substr(0, ValidFile().size() / 2), "truncated"},
        {"truncated_before_last_newline", ValidFile().substr(0, ValidFile().size() - 1), "truncated"},
        {"header_only", "vexmoor-prefs 1\n", "truncated"},
        {"bad_checksum", flipped, "checksum"},
        {"nul_in_a_value", nulled, "checksum"},
        {"wrong_header", WithChecksum("vexmoor-prefs 2\nint coins=250\n"), "header"},
        {"unknown_type", WithChecksum("vexmoor-prefs 1\nfloat coins=2.5\n"), "line 2"},
        {"bad_integer", WithChecksum("vexmoor-prefs 1\nint coins=250\nint level=12x\n"), "line 3"},
        {"integer_too_big", WithChecksum("vexmoor-prefs 1\nint coins=2147483648\n"), "line 2"},
        {"bad_escape", WithChecksum("vexmoor-prefs 1\nstring name=A%G1\n"), "line 2"},
        {"raw_space", WithChecksum("vexmoor-prefs 1\nstring name=Ann Lee\n"), "line 2"},
        {"duplicate_key", WithChecksum("vexmoor-prefs 1\nint coins=1\nstring coins=x\n"), "duplicate"},
    };
}

class PreferenceStoreCorrupt : public PreferenceStoreFile, public testing::WithParamInterface<CorruptCase> {};

TEST_P(PreferenceStoreCorrupt, IsSetAsideLoggedAndTheGameStartsFromDefaults) {
    const CorruptCase& c = GetParam();
    // The bytes must be in place before the store is constructed, since the constructor is what
    // reads them.
    WriteBytes(file_, c.bytes);
    Log log;
    PreferenceStore store(file_, &log);

    EXPECT_EQ(store.GetInt("coins", -1), -1);
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_FALSE(fs::exists(file_));
    ASSERT_TRUE(fs::exists(Sibling(".unreadable")));
    // Setting aside is a move that keeps the bytes exactly, so the player's data can still be
    // examined or repaired.
    EXPECT_EQ(ReadBytes(Sibling(".unreadable")), c.bytes);
    // A single line has to carry everything: the original path, the path it was moved to, and the
    // reason.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(file_.string()));
    EXPECT_TRUE(log.Contains(Sibling(".unreadable").string()));
    EXPECT_TRUE(log.Contains(c.why)) << log.Lines().front();
    EXPECT_EQ(store.NoticeCount(), 1);
    // Moving the bad file away frees its place, so this store still owns the file and may save,
    // unlike one that refused what it found.
    EXPECT_FALSE(store.InMemoryOnly());

    // The game goes on and saves a fresh store in its place.
    store.SetInt("coins", 5);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(OnDisk(file_).GetInt("coins"), 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreferenceStoreCorrupt, testing::ValuesIn(CorruptCases()),
                         [](const testing::TestParamInfo<CorruptCase>& param) {
                             // This becomes the last part of the test's name. GoogleTest accepts
                             // only letters, digits and underscores there and needs each name to
                             // be unique, which the case names must respect.
                             return std::string(param.param.name);
                         });

// A store cut short at any byte (a disk that lost the end of a write) never loads as a smaller
// store: it is set aside whole.
TEST_F(PreferenceStoreFile, EveryTruncationIsSetAsideNeverHalfLoaded) {
    const std::string valid = ValidFile();
    // Lengths run from 0 to one byte short of the whole file, so the last round lacks just the
    // final newline.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        // The folder is emptied each round so that the file set aside gets the plain name
        // .unreadable; with older ones present it would be numbered.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        WriteBytes(file_, valid.substr(0, length));
        Log log;
        PreferenceStore store(file_, &log);
        EXPECT_FALSE(store.HasKey("coins")) << "length " << length;
        EXPECT_FALSE(store.HasKey("level")) << "length " << length;
        EXPECT_EQ(ReadBytes(Sibling(".unreadable")), valid.substr(0, length)) << "length " << length;
        EXPECT_EQ(log.Lines().size(), 1u) << "length " << length;
    }
}

TEST_F(PreferenceStoreFile, SetAsideKeepsTheLatestFiveAndNeverStopsSaving) {
    // Names from earlier runs beyond the old limit of the naming scheme must not block anything.
    WriteBytes(Sibling(".unreadable-9999"), "older");
    // Numbering goes on from the highest number present: after 9999 come 10000 to 10007, one for
    // each round. Each store is destroyed at the end of its round, which lets the next one own the
    // file.
    for (int i = 0; i < 8; ++i) {
        WriteBytes(file_, "broken " + std::to_string(i));
        Log log;
        PreferenceStore store(file_, &log);
        EXPECT_TRUE(log.Contains(Sibling(".unreadable-" + std::to_string(10000 + i)).string()))
            << log.Lines().front();
        store.SetInt("run", i);
        ASSERT_TRUE(store.Save()) << i;
        ASSERT_EQ(OnDisk(file_).GetInt("run", -1), i);
    }
    std::set<std::string> expected = {"prefs.txt", "prefs.txt.lock"};
    // Nine files were set aside in all, counting the older one. The five with the highest numbers
    // stay, 10003 to 10007, holding "broken 3" to "broken 7"; 9999 and 10000 to 10002 are gone.
    for (int n = 10003; n <= 10007; ++n) {
        expected.insert("prefs.txt.unreadable-" + std::to_string(n));
        EXPECT_EQ(ReadBytes(Sibling(".unreadable-" + std::to_string(n))),
                  "broken " + std::to_string(n - 10000));
    }
    EXPECT_EQ(Names(folder_), expected);
}

TEST_F(PreferenceStoreFile, LaterUnreadableFilesNeverReplaceEarlierOnes) {
    const std::vector<std::string> broken = {"first broken", "second broken", "third broken"};
    // The first name has no number and the second is -2; there is no -1. Three files stay under
    // the limit of five, so none is removed here.
    const std::vector<std::string> names = {".unreadable", ".unreadable-2", ".unreadable-3"};
    for (std::size_t i = 0; i < broken.size(); ++i) {
        WriteBytes(file_, broken[i]);
        Log log;
        PreferenceStore store(file_, &log);
        EXPECT_TRUE(log.Contains(Sibling(names[i]).string())) << i;
    }
    // Read back only after all three rounds, so that a later round overwriting an earlier file
    // would show.
    for (std::size_t i = 0; i < broken.size(); ++i) EXPECT_EQ(ReadBytes(Sibling(names[i])), broken[i]);
}

TEST_F(PreferenceStoreFile, FailedSavesAreSaidOnceAndCountedUntilOneWorksAgain) {
    // A regular file where a folder is needed makes creating the path fail, even for root, whom
    // permissions would not stop.
    WriteBytes(folder_ / "blocker", "a regular file, not a folder");
    const fs::path impossible = folder_ / "blocker" / "sub" / "prefs.txt";
    Log log;
    PreferenceStore store(impossible, &log);
    EXPECT_TRUE(log.Lines().empty());  // not there is not an error
    for (int i = 0; i < 3; ++i) {
        store.SetInt("coins", 250 + i);
        EXPECT_FALSE(store.Save());
    }
    // A failed save must not clear the flag, or the values still waiting to be written would look
    // saved.
    EXPECT_TRUE(store.Dirty());
    EXPECT_EQ(store.SaveErrors(), 3);
    // Three failures give one log line and one notice, so a game that saves often does not flood
    // either; SaveErrors() still counts each.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot save"));
    EXPECT_TRUE(log.Contains(impossible.string()));
    EXPECT_EQ(store.NoticeCount(), 1);
    // rfind with position 0 can only match at the start, so this tests the prefix and leaves the
    // system's reason free.
    EXPECT_EQ(store.Notice().rfind("Progress could not be saved: ", 0), 0u) << store.Notice();
    EXPECT_EQ(store.GetInt("coins"), 252);  // the values are kept for a later try

    // With the file out of the way, Save() can create the folders itself. Success ends the run of
    // failures and logs a second line with their number.
    fs::remove(folder_ / "blocker");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("again after 3 failed saves"));
    EXPECT_EQ(OnDisk(impossible).GetInt("coins"), 252);

    // A new run of failures is said again.
    fs::remove_all(folder_ / "blocker");
    // The working save turned blocker into a folder, so it had to be removed whole before a file
    // could take its name again.
    WriteBytes(folder_ / "blocker", "in the way again");
    store.SetInt("coins", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(store.NoticeCount(), 2);
}

// A medium that keeps the file only later (a browser's storage): written saves are neither done nor
// failed until it says, a loss counts each save it covers once, and only a kept one ends the run.
TEST_F(PreferenceStoreFile, SavesConfirmedLaterAreCountedWhenTheMediumAnswers) {
    Log log;
    PreferenceStore store(file_, &log);
    // From here a Save() that returns true only means written; SavesLost and SavesKept later
    // settle its fate. Both take a save's number, counted from 1, and cover the saves up to it.
    store.ConfirmLater();
    for (int i = 1; i <= 3; ++i) {
        store.SetInt("coins", i);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(store.SavesWritten(), 3);
    EXPECT_EQ(store.SaveErrors(), 0);

    // Save 2 lost means 1 and 2 are both lost, so the error count goes from 0 to 2. The first text
    // is for the log, the second for the player's notice.
    store.SavesLost(2, "QuotaExceededError: full", "the browser's storage is full");
    EXPECT_EQ(store.SaveErrors(), 2);
    EXPECT_TRUE(store.Dirty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("QuotaExceededError: full")) << log.Lines().front();
    EXPECT_EQ(store.NoticeCount(), 1);
    EXPECT_EQ(store.Notice(), "Progress could not be saved: the browser's storage is full");
    // Saves 1 and 2 are already settled, so this adds nothing. The next call asks for 9 but is
    // held to the 3 written, so it adds just save 3 and the total becomes 3.
    store.SavesLost(2, "again", "again");    // already counted
    store.SavesLost(9, "beyond", "beyond");  // only the three written exist
    EXPECT_EQ(store.SaveErrors(), 3);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(store.NoticeCount(), 1);

    // A write that worked is not yet a save that lasted: the run of failures goes on until one is kept.
    store.SetInt("coins", 4);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(log.Lines().size(), 1u);
    // Save 4 is the first one kept, so the recovery line appears now and not when Save() returned.
    // SaveErrors() is a running total and stays at 3.
    store.SavesKept(4);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("again after 3 failed saves"));
    EXPECT_EQ(store.SaveErrors(), 3);
    EXPECT_EQ(OnDisk(file_).GetInt("coins"), 4);

    store.SetInt("coins", 5);
    ASSERT_TRUE(store.Save());
    // Only save 5 is newly lost, taking the total from 3 to 4. Since a kept save ended the earlier
    // run, this loss gets its own log line and notice.
    store.SavesLost(5, "gone", "gone");  // a new run is said again
    EXPECT_EQ(store.SaveErrors(), 4);
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(store.NoticeCount(), 2);
}

TEST_F(PreferenceStoreFile, NoFileKeepsWhatWasReadAndCountsEverySave) {
    {
        PreferenceStore first(file_);
        first.SetInt("coins", 70);
        ASSERT_TRUE(first.Save());
    }
    Log log;
    PreferenceStore store(file_, &log);
    // Called after the file was read, so coins keeps its 70, but from now on each Save() fails and
    // the file is not touched. The second text becomes the notice word for word, without the
    // prefix used for failed saves.
    store.NoFile("another tab keeps them", "Progress will not be saved: another tab is using it");
    EXPECT_EQ(store.GetInt("coins"), 70);
    EXPECT_EQ(store.Notice(), "Progress will not be saved: another tab is using it");
    store.SetInt("coins", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.SaveErrors(), 1);
    EXPECT_EQ(OnDisk(file_).GetInt("coins"), 70);
    EXPECT_TRUE(log.Contains("another tab keeps them"));
}

// Whatever sits in the store's place that no store can be is refused and left exactly where it is;
// the game runs on defaults in memory and never saves over it.
struct RefusedCase {
    const char* name;
    // A plain function pointer, so the lambdas below must not capture anything.
    void (*make)(const fs::path& file);
    const char* why;
};

std::vector<RefusedCase> RefusedCases() {
    return {
        {"folder", [](const fs::path& f) { fs::create_directories(f / "keep"); }, "a folder"},
        {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "a FIFO"},
        // A device node of the test's own (the suite touches nothing in /dev), reached by a link.
        {"link_to_device",
         [](const fs::path& f) {
             // The skip returns from this lambda alone, so the test body has to check for it after
             // calling make.
             if (!odd_files::Make(odd_files::Kind::Device, f.parent_path() / "node"))
                 GTEST_SKIP() << "cannot make a device node here";
             fs::create_symlink(f.parent_path() / "node", f);
         },
         "character device"},
        {"socket", [](const fs::path& f) { ASSERT_TRUE(odd_files::Make(odd_files::Kind::Socket, f)); },
         "a socket"},
        {"oversized", [](const fs::path& f) { WriteBytes(f, std::string((1u << 20) + 1, 'x')); },
         "larger than"},
    };
}

class PreferenceStoreRefused : public PreferenceStoreFile, public testing::WithParamInterface<RefusedCase> {};

TEST_P(PreferenceStoreRefused, IsLeftInPlaceAndTheStoreRunsInMemory) {
    const RefusedCase& c = GetParam();
    c.make(file_);
    // A skip or a failed assertion inside make does not stop this function; without this check a
    // skipped case would go on with nothing in place.
    if (testing::Test::IsSkipped()) return;
    // Both snapshots are taken before the store is constructed, since construction is the step
    // that might move, replace or add something.
    const auto before = odd_files::Take(file_);
    const auto namesBefore = Names(folder_);
    // Opening a FIFO for reading normally waits until a writer appears. The game must not hang on
    // start, so construction has to finish within a second.
    const auto start = std::chrono::steady_clock::now();
    Log log;
    PreferenceStore store(file_, &log);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(store.InMemoryOnly());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(c.why)) << log.Lines().front();
    EXPECT_TRUE(log.Contains("left in place")) << log.Lines().front();
    EXPECT_EQ(store.NoticeCount(), 1);

    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
    // Each refused save is counted, but the refusal was already logged when the store opened, so
    // the log stays at one line.
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.SaveErrors(), 2);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(odd_files::Take(file_), before);
    if (std::string_view(c.name) == "oversized") {  // a regular file, only too big: its lock is taken
        EXPECT_EQ(fs::file_size(file_), (1u << 20) + 1);
        EXPECT_FALSE(fs::exists(Sibling(".unreadable")));
    } else {
        EXPECT_EQ(Names(folder_), namesBefore) << "no lock, temporary or log file beside it";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreferenceStoreRefused, testing::ValuesIn(RefusedCases()),
                         [](const testing::TestParamInfo<RefusedCase>& param) {
                             return std::string(param.param.name);
                         });

// A store that cannot be opened is not a corrupt one: with no descriptors left the file stays as it
// is, the game runs in memory, and a later run reads it whole.
TEST_F(PreferenceStoreFile, ReadErrorLeavesTheFileUntouched) {
    WriteBytes(file_, ValidFile());
    // Descriptors are used up in a child process, so the test runner keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Duplicates descriptor 0 until the limit is reached and dup fails; after this the store
        // cannot open anything.
        while (::dup(0) >= 0) {
        }
        Log log;
        PreferenceStore store(file_, &log);
        store.SetInt("coins", 1);
        const bool saved = store.Save();
        // The child cannot report through the parent's test results, so it folds all its checks
        // into one exit code: 0 if each held, 1 otherwise. _exit leaves without running the test
        // program's own cleanup.
        const bool said = log.Contains("left untouched") && log.Contains("Too many open files");
        ::_exit(store.InMemoryOnly() && !saved && said && !store.HasKey("level") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadBytes(file_), ValidFile());
    EXPECT_FALSE(fs::exists(Sibling(".unreadable")));
    Log log;
    // With descriptors available again the same file loads without a log line, which shows the
    // failed run neither moved nor changed it.
    PreferenceStore later(file_, &log);
    EXPECT_EQ(later.GetInt("coins"), 250);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreFile, PermissionDeniedIsAReadErrorNotCorruption) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not apply";
    WriteBytes(file_, ValidFile());
    fs::permissions(file_, fs::perms::none);
    Log log;
    PreferenceStore store(file_, &log);
    EXPECT_TRUE(store.InMemoryOnly());
    EXPECT_TRUE(log.Contains("Permission denied"));
    EXPECT_FALSE(store.Save());
    // Access is given back first, because the test itself could not read the file otherwise.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(file_), ValidFile());
}

TEST_F(PreferenceStoreFile, OneWriterAtATimeTheOtherRunsInMemory) {
    Log firstLog, secondLog;
    // Held by pointer so that it can be destroyed halfway through, which is what hands the file to
    // a later store.
    auto first = std::make_unique<PreferenceStore>(file_, &firstLog);
    first->SetInt("coins", 10);
    ASSERT_TRUE(first->Save());

    PreferenceStore second(file_, &secondLog);
    EXPECT_TRUE(second.InMemoryOnly());
    EXPECT_TRUE(secondLog.Contains("another running game")) << secondLog.Lines().front();
    EXPECT_EQ(second.NoticeCount(), 1);
    EXPECT_EQ(second.GetInt("coins"), 10) << "it plays from what the file holds";
    second.SetInt("coins", 99);
    // The second store has 99 in memory but must not write it; the first one's later save of 11 is
    // what the file ends up with.
    EXPECT_FALSE(second.Save());
    first->SetInt("coins", 11);
    EXPECT_TRUE(first->Save());
    EXPECT_EQ(OnDisk(file_).GetInt("coins"), 11);
    EXPECT_TRUE(firstLog.Lines().empty());

    first.reset();  // the first game quits: the next one gets the file
    Log thirdLog;
    PreferenceStore third(file_, &thirdLog);
    EXPECT_FALSE(third.InMemoryOnly());
    EXPECT_EQ(third.GetInt("coins"), 11);

    // A file in use that this game cannot take is left to its writer: defaults here, nothing set aside.
    WriteBytes(file_, "not a store");
    Log fourthLog;
    // The third store is still alive and holds the file. A store that owned it would set these
    // bytes aside, but this one may not move a file that belongs to another.
    PreferenceStore fourth(file_, &fourthLog);
    EXPECT_TRUE(fourth.InMemoryOnly());
    EXPECT_FALSE(fourth.HasKey("coins"));
    EXPECT_EQ(ReadBytes(file_), "not a store");
    EXPECT_FALSE(fs::exists(Sibling(".unreadable")));
}

TEST_F(PreferenceStoreFile, TemporaryFilesLeftByKilledRunsAreRemovedByTheWriter) {
    WriteBytes(file_, ValidFile());
    // Both the bare .tmp and the numbered form count as leftovers. The name ending in .tmpfoo
    // merely starts the same way and must survive.
    WriteBytes(Sibling(".tmp"), "half");
    WriteBytes(Sibling(".tmp-4242-7"), "half");
    WriteBytes(folder_ / "prefs.txt.tmpfoo", "not ours");
    {
        PreferenceStore writer(file_);
        EXPECT_EQ(writer.GetInt("coins"), 250);
        EXPECT_EQ(Names(folder_), (std::set<std::string>{"prefs.txt", "prefs.txt.lock", "prefs.txt.tmpfoo"}));
        // A second game must not touch the writer's files.
        WriteBytes(Sibling(".tmp-1-1"), "the writer's own, mid-save");
        // The writer is still in scope, so this store runs without the lock and must leave the
        // temporary file alone; removing it could break a save in progress.
        PreferenceStore reader(file_);
        EXPECT_TRUE(fs::exists(Sibling(".tmp-1-1")));
    }
}

TEST_F(PreferenceStoreFile, ALinkIsFollowedAndSavesWriteThroughToItsTarget) {
    const fs::path real = folder_ / "real" / "store.txt";
    fs::create_directories(real.parent_path());
    WriteBytes(real, ValidFile());
    // The link's target is relative, so it has to be resolved from the folder holding the link and
    // not from the working directory.
    fs::create_symlink(fs::path("real") / "store.txt", file_);
    {
        Log log;
        PreferenceStore store(file_, &log);
        EXPECT_EQ(store.GetInt("coins"), 250);
        store.SetInt("coins", 300);
        ASSERT_TRUE(store.Save());
        EXPECT_TRUE(log.Lines().empty());
    }
    // Replacing file_ itself with a new file would have turned the link into a regular file and
    // left the target at 250.
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(OnDisk(real).GetInt("coins"), 300);

    // A corrupt target is set aside beside the target; the link stays.
    WriteBytes(real, "broken");
    Log log;
    PreferenceStore store(file_, &log);
    // The name is built from the target, store.txt, not from the link, prefs.txt.
    EXPECT_EQ(ReadBytes(folder_ / "real" / "store.txt.unreadable"), "broken");
    EXPECT_TRUE(fs::is_symlink(file_));
}

// ---- Kill test: a save interrupted at any moment leaves the old store or the new one. ----

// A few hundred kills in the suite; scripts/stress sets thousands.
int KillRounds() {
    const char* rounds = std::getenv("VEXMOOR_KILL_ROUNDS");
    // Text that is not a number makes atoi return 0, which is raised to 1 so that the test still
    // does one round.
    return rounds ? std::max(1, std::atoi(rounds)) : 200;
}

// The largest number of keys Fill can ask for: 300 plus 15 for each step of version % 7, at most
// 6, which gives 390.
constexpr int kMaxKeys = 300 + 6 * 15;

// Built once per process on first use, so that Fill does not make 390 key strings again for each
// version.
const std::vector<std::string>& KeyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kMaxKeys; ++i) out.push_back("key " + std::to_string(i));
        return out;
    }();
    return names;
}

// Version v of the store: every value and the number of keys change with v, so a file that
// mixed two versions, or was cut short, could not pass for either. Cheap to build, so the
// saver spends most of its time inside Save() where the kills should land.
void Fill(PreferenceStore& store, int version) {
    // Version 6 has 390 keys, version 7 drops back to 300 and version 8 has 315, so both growing
    // and shrinking stores get saved.
    const int keys = 300 + (version % 7) * 15;
    std::string value;
    for (int i = 0; i < kMaxKeys; ++i) {
        const std::string& key = KeyNames()[static_cast<std::size_t>(i)];
        // Keys beyond this version's count are deleted, because the store may still hold them from
        // the version before. The contents then depend on the version alone, which comparing with
        // a freshly filled store requires.
        if (i >= keys) {
            store.DeleteKey(key);
            continue;
        }
        value = "v" + std::to_string(version) + " item " + std::to_string(i) + " ";
        // The padding is 20 to 59 letters long. Version 3, item 5 gives "v3 item 5 " followed by
        // 20 + 8 = 28 times 'f'.
        value.append(static_cast<std::size_t>(20 + (i + version) % 40), static_cast<char>('a' + i % 26));
        store.SetString(key, value);
    }
    // Stored with the data so that a reader can tell which version to rebuild for comparison.
    store.SetInt("version", version);
}

// Body of the child process, which runs until it is killed. If it cannot own the file it exits
// with 4, and on a failed save with 3; the parent treats either as a test failure, since it
// expects death by signal.
[[noreturn]] void SaveForever(const fs::path& file, int firstVersion) {
    PreferenceStore store(file);
    if (store.InMemoryOnly()) ::_exit(4);
    for (int version = firstVersion;; ++version) {
        Fill(store, version);
        if (!store.Save()) ::_exit(3);
    }
}

TEST_F(PreferenceStoreFile, KilledWhileSavingLeavesAWholeVersion) {
    const int rounds = KillRounds();
    engine::Random random(1234);
    // -1 stands for nothing saved yet, so the first child starts at version 0.
    int lastVersion = -1;
    int killsDuringWrite = 0;
    int totalVersions = 0;
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // Each child goes on from the version last found on disk, so versions on disk can stay
        // equal or rise but not fall.
        if (child == 0) SaveForever(file_, lastVersion + 1);

        // Waits up to about five seconds; without a first file the check for version >= 0 below
        // would fail through timing alone.
        if (round == 0) {  // let the first version land so there is always something to check
            for (int i = 0; i < 5000 && !fs::exists(file_); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(200, 6000)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped on its own: exit " << WEXITSTATUS(status);
        // Must be counted before the store is opened below, because opening it removes the
        // temporary files.
        for (const std::string& name : Names(folder_))
            if (name.find(".tmp") != std::string::npos) ++killsDuringWrite;

        Log log;
        PreferenceStore loaded(file_, &log);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        ASSERT_FALSE(fs::exists(Sibling(".unreadable"))) << "round " << round;
        const int version = loaded.GetInt("version", -1);
        ASSERT_GE(version, 0) << "round " << round;
        // Equal is allowed: a child killed before its first save landed leaves the previous
        // version in place.
        EXPECT_GE(version, lastVersion);
        PreferenceStore expected;
        Fill(expected, version);
        // The hash covers all keys and values, so a file mixing two versions would not match even
        // if its version entry were intact.
        ASSERT_EQ(loaded.Hash(), expected.Hash()) << "round " << round << ", version " << version;
        // The loader, now the writer, cleared what the killed saver left.
        EXPECT_EQ(Names(folder_), (std::set<std::string>{"prefs.txt", "prefs.txt.lock"}))
            << "round " << round;
        // Adds the versions gained this round: going from 12 to 15 adds 3. Starting from -1 makes
        // version 0 count as one.
        totalVersions += version - lastVersion;
        lastVersion = version;
    }
    // How often a kill landed with a temporary file on disk: shows the test reached the
    // dangerous window, though the count depends on timing.
    RecordProperty("versions_saved", totalVersions);
    RecordProperty("kills_with_tmp_file", killsDuringWrite);
    std::printf("[ kill test ] %d kills, %d versions saved, %d kills left a temporary file\n", rounds,
                totalVersions, killsDuringWrite);
}

// Two games saving one store at once: the first keeps the file, the second runs in memory, and
// the file is always a whole version of the first.
TEST_F(PreferenceStoreFile, TwoProcessesSavingOneStoreNeverTearIt) {
    // The pipe is a starting gate: each child blocks in read until the parent writes, so neither
    // gets a head start from being forked first.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[1]);
            char go;
            if (::read(pipeFds[0], &go, 1) != 1) ::_exit(5);  // both start together
            PreferenceStore store(file_);
            // Failures are counted to tell clean runs from mixed ones. Exit 10 is a store in
            // memory whose 200 saves all failed, 20 a writer whose saves all worked; 11 and 21
            // mean that some saves went the other way.
            int failed = 0;
            // The first child writes versions 0 to 199 and the second 100000 to 100199, so the
            // number in the file shows who wrote it.
            for (int version = i * 100000; version < i * 100000 + 200; ++version) {
                Fill(store, version);
                failed += store.Save() ? 0 : 1;
            }
            ::_exit(store.InMemoryOnly() ? (failed == 200 ? 10 : 11) : (failed == 0 ? 20 : 21));
        }
        children.push_back(child);
    }
    ::close(pipeFds[0]);
    // Two bytes, one for each child to read.
    ASSERT_EQ(::write(pipeFds[1], "gg", 2), 2);
    ::close(pipeFds[1]);
    // A multiset, because either child may win the file and the exit codes can come in either
    // order.
    std::multiset<int> codes;
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        codes.insert(WEXITSTATUS(status));
    }
    // Either one wrote while the other ran in memory, or they took turns (each its whole run).
    const bool oneWriter = codes == std::multiset<int>{10, 20};
    const bool turns = codes == std::multiset<int>{20, 20};
    EXPECT_TRUE(oneWriter || turns) << *codes.begin() << " " << *codes.rbegin();
    PreferenceStore loaded(file_);
    const int version = loaded.GetInt("version", -1);
    PreferenceStore expected;
    Fill(expected, version);
    EXPECT_EQ(loaded.Hash(), expected.Hash()) << version;
    // The last writer finished its whole run, so the file must hold the final version of one child
    // or the other and nothing in between.
    EXPECT_TRUE(version == 199 || version == 100199) << version;
}

}  // namespace
