// A full disk and a read-only folder, on a small tmpfs mounted in a private mount namespace (so
// nothing outside the test sees it). Where namespaces are not permitted the tests say so and skip.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsFiles.h"

namespace {

using engine::Log;
using engine::PreferenceStore;
using namespace prefs_test;

// Exit status that means the mounts were refused. The bodies return their count of failed checks
// through the same status, so that count has to stay clear of 77.
constexpr int kNotPermitted = 77;

// Runs `body` in a child with `folder` a fresh 64 KiB tmpfs; the child's failures are printed and
// counted in its exit status.
int OnSmallDisk(const fs::path& folder, const std::function<int(const fs::path&)>& body) {
    // The new namespace is entered only in the child: the test process keeps its own view of the
    // mounts, and the small disk goes away when the child exits.
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0) ::_exit(kNotPermitted);
        // A new mount namespace starts as a copy whose mounts may still be shared with the old
        // one. Marking the whole tree private first keeps the tmpfs below from spreading back out.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(kNotPermitted);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) ::_exit(kNotPermitted);
        ::_exit(body(folder));
    }
    int status = 0;
    // A child that died from a signal has no exit status to read. It gives -1, which the callers'
    // check for 0 turns into a failure.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A gtest failure recorded in the child would be lost with the child's memory, so checks there
// print to stderr and add to a local `failures`, which the enclosing body must declare and return.
#define CHILD_CHECK(cond)                                                           \
    do {                                                                            \
        if (!(cond)) {                                                              \
            std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                                             \
        }                                                                           \
    } while (0)

// Fills the disk with one file until nothing more fits.
void Fill(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) return;
    const std::string block(4096, 'x');
    // The flush after each 4096-byte block pushes it to the file system. Without it a block could
    // sit in the stdio buffer and the full disk would show up late.
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
}

class PreferenceStoreDisk : public PreferenceStoreFile {};

TEST_F(PreferenceStoreDisk, FullDiskFailsTheSaveSaysItOnceAndKeepsTheOldStore) {
    const int result = OnSmallDisk(folder_, [](const fs::path& disk) {
        int failures = 0;
        const fs::path file = disk / "prefs.txt";
        Log log;
        PreferenceStore store(file, &log);
        store.SetInt("GOLD", 250);
        CHILD_CHECK(store.Save());
        Fill(disk / "filler");
        // The filler has taken the space that was left, so 20000 more bytes cannot be written
        // beside the old store.
        store.SetString("big", std::string(20000, 'b'));
        // Three failures in a row must count as three errors but give a single log line.
        for (int i = 0; i < 3; ++i) CHILD_CHECK(!store.Save());
        CHILD_CHECK(store.SaveErrors() == 3);
        CHILD_CHECK(log.Lines().size() == 1);
        CHILD_CHECK(log.Contains("No space left on device"));
        CHILD_CHECK(store.Notice() == "Progress could not be saved: No space left on device");
        CHILD_CHECK(OnDisk(file).GetInt("GOLD") == 250);
        CHILD_CHECK(!OnDisk(file).HasKey("big"));
        // A failed save must clean up its temporary file, which would otherwise go on taking room
        // on a disk that has none.
        for (const std::string& name : Names(disk)) CHILD_CHECK(name.find(".tmp") == std::string::npos);
        fs::remove(disk / "filler");  // room again: the next save goes through
        CHILD_CHECK(store.Save());
        CHILD_CHECK(OnDisk(file).GetString("big").size() == 20000);
        return failures;
    });
    if (result == kNotPermitted) GTEST_SKIP() << "no private mount namespace here (unshare -m not permitted)";
    EXPECT_EQ(result, 0);
}

TEST_F(PreferenceStoreDisk, ReadOnlyFolderStillLoadsAndFailedSavesAreSaid) {
    const int result = OnSmallDisk(folder_, [](const fs::path& disk) {
        int failures = 0;
        const fs::path file = disk / "prefs.txt";
        {
            // The inner scope ends this store before the next one opens the same file; two at once
            // would leave the second running in memory only.
            PreferenceStore before(file);
            before.SetInt("GOLD", 250);
            CHILD_CHECK(before.Save());
        }
        // A read-only mount stops root as well, which file permissions would not. The remount
        // keeps the 250 just saved.
        if (::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return kNotPermitted;
        Log log;
        PreferenceStore store(file, &log);
        CHILD_CHECK(store.GetInt("GOLD") == 250);  // the player's progress is there to play with
        store.SetInt("GOLD", 300);
        CHILD_CHECK(!store.Save());
        CHILD_CHECK(!store.Save());
        CHILD_CHECK(store.SaveErrors() == 2);
        CHILD_CHECK(log.Lines().size() == 1);
        CHILD_CHECK(log.Contains("Read-only file system"));
        CHILD_CHECK(OnDisk(file).GetInt("GOLD") == 250);
        return failures;
    });
    if (result == kNotPermitted) GTEST_SKIP() << "no private mount namespace here (unshare -m not permitted)";
    EXPECT_EQ(result, 0);
}

}  // namespace
