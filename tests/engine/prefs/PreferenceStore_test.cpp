#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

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

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's last line: FNV-1a 64 of everything before it, so hand-made files can pass the check
// and reach the line parser.
std::string WithChecksum(std::string body) {
    std::uint64_t h = 14695981039346656037ULL;
    for (char c : body) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return body + "checksum " + hex + "\n";
}

class PreferenceStoreFile : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        folder_ = fs::temp_directory_path() / ("vexmoor-prefs-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "prefs.txt";
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Sibling(std::string_view suffix) const {
        fs::path p = file_;
        p += std::string(suffix);
        return p;
    }

    fs::path folder_;
    fs::path file_;
};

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
    store.SetInt("coins", 0);
    EXPECT_EQ(store.GetInt("coins", 3), 0);

    store.DeleteKey("coins");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(store.HasKey("name"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_EQ(store.GetString("name", "Pilot"), "Pilot");
    EXPECT_TRUE(store.Save());  // memory-only: nothing to write
    EXPECT_TRUE(store.File().empty());
}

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
    store.SetInt("a", 1);
    store.SetString("b", "x");
    EXPECT_FALSE(store.Dirty());
    store.SetString("a", "1");
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.Save());
    store.DeleteKey("b");
    EXPECT_TRUE(store.Dirty());
}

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
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(PreferenceStoreFile, WritesReachTheDiskOnlyOnSave) {
    PreferenceStore store(file_);
    store.SetInt("coins", 250);
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_FALSE(PreferenceStore(file_).HasKey("coins"));

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file_).GetInt("coins"), 250);

    store.SetInt("coins", 300);
    store.SetInt("gems", 2);
    EXPECT_EQ(PreferenceStore(file_).GetInt("coins"), 250);
    EXPECT_FALSE(PreferenceStore(file_).HasKey("gems"));
    EXPECT_FALSE(fs::exists(Sibling(".tmp")));
}

TEST_F(PreferenceStoreFile, SaveCreatesMissingFolders) {
    const fs::path nested = folder_ / "a" / "b" / "prefs.txt";
    PreferenceStore store(nested);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(nested).GetInt("coins"), 1);
}

TEST_F(PreferenceStoreFile, AnyKeyAndValueRoundTrips) {
    std::string allBytes;
    for (int c = 0; c < 256; ++c) allBytes.push_back(static_cast<char>(c));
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
    const std::vector<std::pair<std::string, int>> ints = {
        {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"minus one", -1}, {"string a=b", 7}};

    Log log;
    PreferenceStore store(file_, &log);
    for (const auto& [key, value] : strings) store.SetString(key, value);
    for (const auto& [key, value] : ints) store.SetInt(key, value);
    ASSERT_TRUE(store.Save());

    PreferenceStore loaded(file_, &log);
    for (const auto& [key, value] : strings) EXPECT_EQ(loaded.GetString(key, "missing"), value) << key;
    for (const auto& [key, value] : ints) EXPECT_EQ(loaded.GetInt(key, 42), value) << key;
    EXPECT_EQ(loaded.Hash(), store.Hash());
    EXPECT_FALSE(loaded.Dirty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreFile, FileIsReadableTextAndHandMadeFilesLoad) {
    PreferenceStore store(file_);
    store.SetInt("coins", 250);
    store.SetString("name", "Ann Lee");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadBytes(file_), WithChecksum("vexmoor-prefs 1\nint coins=250\nstring name=Ann%20Lee\n"));

    WriteBytes(file_, WithChecksum("vexmoor-prefs 1\nint level=-3\nstring x=%3d%3D\nstring =\n"));
    Log log;
    PreferenceStore edited(file_, &log);
    EXPECT_EQ(edited.GetInt("level"), -3);
    EXPECT_EQ(edited.GetString("x"), "==");
    EXPECT_TRUE(edited.HasKey(""));
    EXPECT_TRUE(log.Lines().empty());
}

struct CorruptCase {
    const char* name;
    std::string bytes;
    const char* why;  // part of the logged reason
};

std::string ValidFile() {
    return WithChecksum("vexmoor-prefs 1\nint coins=250\nstring name=Ann\nint level=12\n");
}

std::vector<CorruptCase> CorruptCases() {
    std::string garbage;
    engine::Random random(99);
    for (int i = 0; i < 300; ++i) garbage.push_back(static_cast<char>(random.Range(0, 256)));
    std::string flipped = ValidFile();
    flipped[flipped.find("250")] = '3';
    return {
        {"garbage", garbage, "header"},
        {"empty", "", "empty"},
        {"truncated", ValidFile().substr(0, ValidFile().size() / 2), "truncated"},
        {"truncated_before_last_newline", ValidFile().substr(0, ValidFile().size() - 1), "truncated"},
        {"header_only", "vexmoor-prefs 1\n", "truncated"},
        {"bad_checksum", flipped, "checksum"},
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
    WriteBytes(file_, c.bytes);
    Log log;
    PreferenceStore store(file_, &log);

    EXPECT_EQ(store.GetInt("coins", -1), -1);
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_FALSE(fs::exists(file_));
    ASSERT_TRUE(fs::exists(Sibling(".unreadable")));
    EXPECT_EQ(ReadBytes(Sibling(".unreadable")), c.bytes);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(file_.string()));
    EXPECT_TRUE(log.Contains(Sibling(".unreadable").string()));
    EXPECT_TRUE(log.Contains(c.why)) << log.Lines().front();

    // The game goes on and saves a fresh store in its place.
    store.SetInt("coins", 5);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file_).GetInt("coins"), 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreferenceStoreCorrupt, testing::ValuesIn(CorruptCases()),
                         [](const testing::TestParamInfo<CorruptCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(PreferenceStoreFile, LaterUnreadableFilesNeverReplaceEarlierOnes) {
    const std::vector<std::string> broken = {"first broken", "second broken", "third broken"};
    const std::vector<std::string> names = {".unreadable", ".unreadable-2", ".unreadable-3"};
    for (std::size_t i = 0; i < broken.size(); ++i) {
        WriteBytes(file_, broken[i]);
        Log log;
        PreferenceStore store(file_, &log);
        EXPECT_TRUE(log.Contains(Sibling(names[i]).string())) << i;
    }
    for (std::size_t i = 0; i < broken.size(); ++i) EXPECT_EQ(ReadBytes(Sibling(names[i])), broken[i]);
}

TEST_F(PreferenceStoreFile, SaveThatCannotWriteReturnsFalseAndLogs) {
    WriteBytes(folder_ / "blocker", "a regular file, not a folder");
    const fs::path impossible = folder_ / "blocker" / "sub" / "prefs.txt";
    Log log;
    PreferenceStore store(impossible, &log);
    EXPECT_TRUE(log.Lines().empty());  // not there is not an error
    store.SetInt("coins", 250);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.Dirty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot save"));
    EXPECT_TRUE(log.Contains(impossible.string()));
    EXPECT_EQ(store.GetInt("coins"), 250);  // the values are kept for a later try
}

TEST_F(PreferenceStoreFile, FolderInPlaceOfTheFileIsLeftAloneAndSavingFails) {
    fs::create_directories(file_ / "keep");
    Log log;
    PreferenceStore store(file_, &log);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("folder"));
    store.SetInt("coins", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(fs::is_directory(file_ / "keep"));
    EXPECT_FALSE(fs::exists(Sibling(".tmp")));
    EXPECT_FALSE(fs::exists(Sibling(".unreadable")));
}

// ---- Kill test: a save interrupted at any moment leaves the old store or the new one. ----

constexpr int kKillRounds = 30;
constexpr int kMaxKeys = 3000 + 6 * 150;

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
    const int keys = 3000 + (version % 7) * 150;
    std::string value;
    for (int i = 0; i < kMaxKeys; ++i) {
        const std::string& key = KeyNames()[static_cast<std::size_t>(i)];
        if (i >= keys) {
            store.DeleteKey(key);
            continue;
        }
        value = "v" + std::to_string(version) + " item " + std::to_string(i) + " ";
        value.append(static_cast<std::size_t>(20 + (i + version) % 40), static_cast<char>('a' + i % 26));
        store.SetString(key, value);
    }
    store.SetInt("version", version);
}

[[noreturn]] void SaveForever(const fs::path& file, int firstVersion) {
    PreferenceStore store(file);
    for (int version = firstVersion;; ++version) {
        Fill(store, version);
        if (!store.Save()) ::_exit(3);
    }
}

TEST_F(PreferenceStoreFile, KilledWhileSavingLeavesAWholeVersion) {
    engine::Random random(1234);
    int lastVersion = -1;
    int killsDuringWrite = 0;
    int totalVersions = 0;
    for (int round = 0; round < kKillRounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(file_, lastVersion + 1);

        if (round == 0) {  // let the first version land so there is always something to check
            for (int i = 0; i < 5000 && !fs::exists(file_); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(1000, 20000)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped on its own: exit " << WEXITSTATUS(status);
        if (fs::exists(Sibling(".tmp"))) ++killsDuringWrite;

        Log log;
        PreferenceStore loaded(file_, &log);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        ASSERT_FALSE(fs::exists(Sibling(".unreadable"))) << "round " << round;
        const int version = loaded.GetInt("version", -1);
        ASSERT_GE(version, 0) << "round " << round;
        EXPECT_GE(version, lastVersion);
        PreferenceStore expected;
        Fill(expected, version);
        EXPECT_EQ(loaded.Hash(), expected.Hash()) << "round " << round << ", version " << version;
        totalVersions += version - lastVersion;
        lastVersion = version;
    }
    // How often a kill landed with a temporary file on disk: shows the test reached the
    // dangerous window, though the count depends on timing.
    RecordProperty("versions_saved", totalVersions);
    RecordProperty("kills_with_tmp_file", killsDuringWrite);
    std::printf("[ kill test ] %d rounds, %d versions saved, %d kills left a .tmp file\n", kKillRounds,
                totalVersions, killsDuringWrite);
}

}  // namespace
