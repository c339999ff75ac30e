// The one rule for the game's files: only a regular file is written or read; at a path that is (or
// links to) a FIFO, a device, a socket or a folder every way of writing is refused at once, with
// one line, leaving what is there as it was and nothing beside it; a write that fails leaves the
// old contents.

#include "engine/core/SafeFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "support/OddFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::SafeFile;
using odd_files::Kind;

// Runs SafeFile against real objects made in the fixture's folder_. The first test crosses a table
// of access routes with the odd kinds, each reached directly and through a symlink, and compares
// snapshots taken before and after the call. The later tests cover a bad parent folder, writes
// abandoned or overtaken before Commit, writing through a link, appending and renaming. Snapshots
// have to be taken after the set-up is complete, since they are the baseline for "nothing
// changed".
class SafeFileOdd : public odd_files::Folder {};

struct Way {
    const char* name;
    // True when the write went through (it must not).
    std::function<bool(const fs::path&, std::string& why)> write;
};

// Reduces calls with different result types to one bool, so a single loop can check them all.
// Reading is in the table too and counts as through on any result but Refused, so a mere failure
// to find the file would not pass as a refusal.
std::vector<Way> Ways() {
    return {
        {"Write", [](const fs::path& p, std::string& why) { return SafeFile(p).Write("new", why); }},
        {"Lock", [](const fs::path& p,
                    std::string& why) { return SafeFile(p).Lock(why) == SafeFile::LockResult::Taken; }},
        {"OpenForAppend",
         [](const fs::path& p, std::string& why) {
             const int fd = SafeFile(p).OpenForAppend(why);
             // The descriptor belongs to the caller, so it is closed here even though getting one
             // already means the test fails.
             if (fd >= 0) ::close(fd);
             return fd >= 0;
         }},
        {"Begin",
         [](const fs::path& p, std::string& why) {
             SafeFile file(p);
             auto pending = file.Begin(why);
             // Begin's result is tested before it is dereferenced; a refusal at any of the three
             // stages makes the whole expression false.
             return pending && pending->Append("new") && pending->Commit(why);
         }},
        {"Read",
         [](const fs::path& p, std::string& why) {
             std::string text;
             return SafeFile(p).Read(text, why) != SafeFile::ReadResult::Refused;
         }},
    };
}

TEST_F(SafeFileOdd, EveryWayIsRefusedAtOnceAndLeavesWhatIsThere) {
    for (const Kind kind : odd_files::AllKinds()) {
        for (const bool viaLink : {false, true}) {
            for (const Way& way : Ways()) {
                const std::string what =
                    std::string(odd_files::Name(kind)) + (viaLink ? " via link, " : ", ") + way.name;
                SCOPED_TRACE(what);
                const fs::path place = folder_ / "case";
                // Each round starts from an empty folder, so names left by the previous kind or
                // route cannot disturb the comparison.
                fs::remove_all(place);
                fs::create_directories(place);
                const fs::path odd = place / "odd";
                if (!odd_files::Make(kind, odd)) {
                    // Creating a device node usually needs privileges, so that kind is skipped
                    // when it cannot be made; failing to make any other kind ends the test.
                    ASSERT_EQ(kind, Kind::Device) << "only a device node may be beyond this machine";
                    continue;
                }
                const fs::path path = viaLink ? place / "file" : odd;
                // The link is made before the names are listed, so the expected listing via a link
                // holds both "odd" and "file".
                if (viaLink) fs::create_symlink(odd, path);
                const auto namesBefore = odd_files::Names(place);
                const auto oddBefore = odd_files::Take(odd);
                const auto pathBefore = odd_files::Take(path);

                // Fresh for every round, so an earlier message cannot satisfy the checks on the
                // text.
                std::string why;
                const auto start = std::chrono::steady_clock::now();
                EXPECT_FALSE(way.write(path, why));
                EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
                    << "nothing blocks";
                EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
                EXPECT_EQ(why.find('\n'), std::string::npos) << why;
                EXPECT_EQ(odd_files::Take(odd), oddBefore);
                EXPECT_EQ(odd_files::Take(path), pathBefore);
                EXPECT_EQ(odd_files::Names(place), namesBefore) << "nothing made beside it";
                EXPECT_NE(SafeFile(path).Refusal(), "");
            }
        }
    }
}

TEST_F(SafeFileOdd, AFolderInTheWayOfTheFoldersIsRefusedToo) {
    odd_files::Make(Kind::Fifo, folder_ / "not-a-folder");
    std::string why;
    EXPECT_FALSE(SafeFile(folder_ / "not-a-folder" / "file").Write("x", why));
    EXPECT_NE(why.find("not a folder"), std::string::npos) << why;
    EXPECT_EQ(odd_files::Names(folder_), std::set<std::string>{"not-a-folder"});
}

TEST_F(SafeFileOdd, AWriteThatFailsLeavesTheOldContents) {
    const fs::path file = folder_ / "kept.txt";
    std::string why;
    ASSERT_TRUE(SafeFile(file).Write("old contents", why)) << why;
    const auto before = odd_files::Take(file);

    {  // ended without Commit: the temporary file goes, the old contents stay
        SafeFile safe(file);
        auto pending = safe.Begin(why);
        ASSERT_TRUE(pending) << why;
        ASSERT_TRUE(pending->Append("half of the new"));
        // Two names: kept.txt and the temporary file of the pending write.
        EXPECT_EQ(odd_files::Names(folder_).size(), 2u) << "its temporary file beside it";
    }
    EXPECT_EQ(odd_files::Take(file), before);
    EXPECT_EQ(odd_files::Names(folder_), std::set<std::string>{"kept.txt"});

    // Something that is not a file put in its place while the new contents were written: kept.
    SafeFile safe(file);
    // Begin succeeds because the path still holds a regular file; the swap below happens
    // afterwards, so only Commit can notice it.
    auto pending = safe.Begin(why);
    ASSERT_TRUE(pending) << why;
    pending->Append("new contents");
    fs::remove(file);
    ASSERT_TRUE(odd_files::Make(Kind::Fifo, file));
    const auto fifo = odd_files::Take(file);
    EXPECT_FALSE(pending->Commit(why));
    EXPECT_NE(why.find("FIFO"), std::string::npos) << why;
    EXPECT_EQ(odd_files::Take(file), fifo);
    // pending is still alive here, so the failed Commit itself has removed the temporary file.
    EXPECT_EQ(odd_files::Names(folder_), std::set<std::string>{"kept.txt"});

    // A regular file is written through its link, the link kept.
    fs::remove(file);
    const fs::path target = folder_ / "target.txt";
    ASSERT_TRUE(SafeFile(target).Write("before", why));
    fs::create_symlink(target, file);
    ASSERT_TRUE(SafeFile(file).Write("after", why)) << why;
    EXPECT_EQ(odd_files::Take(target).bytes, "after");
    // Renaming new contents over the link's own path would have turned it into a regular file.
    EXPECT_TRUE(fs::is_symlink(file));
}

TEST_F(SafeFileOdd, AppendingAndRenamingKeepToRegularFiles) {
    const fs::path log = folder_ / "a.log";
    std::string why;
    int fd = SafeFile(log).OpenForAppend(why);
    ASSERT_GE(fd, 0) << why;
    ASSERT_EQ(::write(fd, "one\n", 4), 4);
    ::close(fd);
    // A second, separate open: had it truncated the file or started at offset 0, "one\n" would be
    // lost.
    fd = SafeFile(log).OpenForAppend(why);
    ASSERT_GE(fd, 0) << why;
    ASSERT_EQ(::write(fd, "two\n", 4), 4);
    ::close(fd);
    EXPECT_EQ(odd_files::Take(log).bytes, "one\ntwo\n");

    const fs::path previous = folder_ / "a.log.1";
    ASSERT_TRUE(odd_files::Make(Kind::Fifo, previous));
    // A plain POSIX rename would silently replace the FIFO, so the destination has to be checked
    // as well as the source.
    EXPECT_FALSE(SafeFile(log).RenameTo(previous, why));
    EXPECT_NE(why.find("FIFO"), std::string::npos) << why;
    EXPECT_EQ(odd_files::Take(log).bytes, "one\ntwo\n");
    EXPECT_EQ(odd_files::Take(previous).type, mode_t(S_IFIFO));
    fs::remove(previous);
    // The same call succeeds once the FIFO is gone, which shows the destination alone caused the
    // refusal.
    EXPECT_TRUE(SafeFile(log).RenameTo(previous, why)) << why;
    EXPECT_EQ(odd_files::Take(previous).bytes, "one\ntwo\n");
    EXPECT_FALSE(fs::exists(log));
}

}  // namespace
