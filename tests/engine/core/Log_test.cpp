/*
 * Checks the log's kept lines and the three places it can pass them on to: a sink, stderr and a
 * file. Text is made into a single line first, and the kept lines and the sink both get that form.
 * The file has a size cap and rolls over into one previous file, named with ".1" added. The file
 * tests also cover places that can't be opened, where the log must carry on in memory.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <algorithm>
#include <string>
#include <vector>

#include "support/OddFiles.h"

namespace {

using engine::Log;

TEST(Log, EachEventStaysOneLine) {
    Log log;
    log.Write("first\nsecond\r\nthird");
    log.Debug("coins ", 5, " x=", 1.5f, "\n", 'c');
    ASSERT_EQ(log.Lines().size(), 2u);
    // Each line break character becomes one space, so "\r\n" leaves two.
    EXPECT_EQ(log.Lines()[0], "first second  third");
    EXPECT_EQ(log.Lines()[1], "coins 5 x=1.5 c");
}

TEST(Log, ContainsSearchesInsideKeptLines) {
    Log log;
    log.Write("level 7 won");
    log.Write("coins 250");
    EXPECT_TRUE(log.Contains("7 won"));
    EXPECT_TRUE(log.Contains("coins 250"));
    EXPECT_FALSE(log.Contains("won coins"));  // never across two lines
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(log.Contains("coins"));
}

TEST(Log, KeepsOnlyTheMostRecentLines) {
    Log log;
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < Log::kMaxLines + extra; ++i) log.Debug("line ", i);
    ASSERT_EQ(log.Lines().size(), Log::kMaxLines);
    EXPECT_EQ(log.Lines().front(), "line " + std::to_string(extra));
    EXPECT_EQ(log.Lines().back(), "line " + std::to_string(Log::kMaxLines + extra - 1));
    EXPECT_FALSE(log.Contains("line 0"));
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "line 4"), 0);
}

TEST(Log, SinkGetsEveryLineAsWrittenAndCanBeRemoved) {
    Log log;
    std::vector<std::string> forwarded;
    // The view is copied into a string, since what it points to need not outlive the call.
    log.SetSink([&](std::string_view line) { forwarded.emplace_back(line); });
    log.Write("a\nb");
    log.Debug("n=", 3);
    // An empty function removes the sink; "after" is then kept in memory but not forwarded.
    log.SetSink({});
    log.Write("after");
    EXPECT_EQ(forwarded, (std::vector<std::string>{"a b", "n=3"}));
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(Log, EchoesToStderrOnlyWhenAskedFromWhatWasKeptOn) {
    Log log;
    testing::internal::CaptureStderr();
    log.Write("said while setting up");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    // Turning the echo on first prints what was kept before, which is why the setup line shows up
    // in the second capture and not in the first.
    log.EchoToStderr(true);
    log.Write("loud\nline");
    log.EchoToStderr(false);
    log.Write("quiet again");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "said while setting up\nloud line\n");
}

TEST(Log, FileKeepsEarlierLinesAndStaysBoundedWithOnePreviousFile) {
    // The process id keeps test runs going on side by side out of each other's folder; what an
    // earlier run with the same id left is cleared first.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vexmoor-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // The folder "sub" does not exist yet, so OpenFile has to create it.
    const std::filesystem::path file = folder / "sub" / "vexmoor.log";
    {
        // The inner scope ends the log before the files are measured and read.
        Log log;
        log.Write("before the file");
        std::string why;
        ASSERT_TRUE(log.OpenFile(file, why, 1000)) << why;
        // About 4,800 bytes of text against a cap of 1000, so the file must roll over several
        // times and still leave both files within the cap.
        for (int i = 0; i < 100; ++i) log.Write("line " + std::to_string(i) + " " + std::string(40, 'x'));
    }
    std::filesystem::path previous = file;
    previous += ".1";
    ASSERT_TRUE(std::filesystem::exists(previous));
    EXPECT_LE(std::filesystem::file_size(file), 1000u);
    EXPECT_LE(std::filesystem::file_size(previous), 1000u);
    std::ifstream in(file);
    std::string last, line;
    while (std::getline(in, line)) last = line;
    // rfind from position 0 matches only at the start of the line. The newest line must be in the
    // current file, not in the previous one.
    EXPECT_EQ(last.rfind("line 99 ", 0), 0u) << last;

    Log refused;
    std::string why;
    // The path goes through a regular file as if it were a folder, so the open must fail and give
    // its reason.
    EXPECT_FALSE(refused.OpenFile(file / "not-a-folder.log", why));
    EXPECT_NE(why.find("cannot open log file"), std::string::npos) << why;
    refused.Write("goes on without a file");
    std::filesystem::remove_all(folder);
}

class LogFile : public odd_files::Folder {};

// A FIFO or a device where the log goes (or where its previous file goes) is left alone: the log
// goes on without the file, at once, and nothing is created beside it.
TEST_F(LogFile, WhatIsNotAFileIsLeftAloneAndNothingBlocks) {
    for (const odd_files::Kind kind : {odd_files::Kind::Fifo, odd_files::Kind::Device}) {
        SCOPED_TRACE(odd_files::Name(kind));
        const auto place = folder_ / odd_files::Name(kind);
        std::filesystem::create_directories(place);
        // A kind that can't be made here is skipped, as making a device usually needs special
        // rights.
        if (!odd_files::Make(kind, place / "game.log")) continue;
        const auto before = odd_files::Take(place / "game.log");
        Log log;
        std::string why;
        // A plain open of a FIFO for writing waits until somebody reads it, and nobody does here;
        // the time limit shows that OpenFile did not wait.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(log.OpenFile(place / "game.log", why));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
        log.Write("goes on");
        EXPECT_EQ(odd_files::Take(place / "game.log"), before);
        EXPECT_EQ(odd_files::Names(place), std::set<std::string>{"game.log"});
    }

    // The previous file's name taken by a FIFO: the log stops at its cap instead of replacing it.
    const auto file = folder_ / "capped.log";
    // The FIFO sits where the full log would be moved, so opening still works and trouble starts
    // only at the cap. The notice goes to stderr although the echo was never turned on.
    ASSERT_TRUE(odd_files::Make(odd_files::Kind::Fifo, folder_ / "capped.log.1"));
    testing::internal::CaptureStderr();
    {
        Log log;
        std::string why;
        ASSERT_TRUE(log.OpenFile(file, why, 1000)) << why;
        for (int i = 0; i < 100; ++i) log.Write("line " + std::to_string(i) + " " + std::string(40, 'x'));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no longer written"), std::string::npos) << err;
    EXPECT_LE(std::filesystem::file_size(file), 1000u);
    EXPECT_EQ(odd_files::Take(folder_ / "capped.log.1").type, mode_t(S_IFIFO));
}

// One huge line is cut, so the file's cap holds (a 30 MB line made a 31 MB file past its 512 KiB cap).
TEST_F(LogFile, AHugeLineIsCutAndTheCapHolds) {
    const auto file = folder_ / "game.log";
    Log log;
    std::string why;
    ASSERT_TRUE(log.OpenFile(file, why)) << why;
    log.Write("start");
    log.Write(std::string(30u << 20, 'y'));
    log.Write("end");
    // Closed before the sizes are taken, so they are final.
    log.CloseFile();
    const auto previous = folder_ / "game.log.1";
    std::uintmax_t total = std::filesystem::file_size(file);
    if (std::filesystem::exists(previous)) total += std::filesystem::file_size(previous);
    // Counts both files, as the long line may have caused a rollover. The 100 spare bytes leave
    // room for the short lines and the note about the cut.
    EXPECT_LE(total, Log::kMaxFileBytes + Log::kMaxLineBytes + 100);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_LE(log.Lines()[1].size(), Log::kMaxLineBytes + 40);
    // The note gives the full length less kMaxLineBytes, so exactly that many bytes of the text
    // count as kept.
    EXPECT_NE(log.Lines()[1].find(std::to_string((30u << 20) - Log::kMaxLineBytes) + " more bytes cut"),
              std::string::npos);
    EXPECT_EQ(log.Lines()[2], "end");
}

}  // namespace
