/*
 * Exercises a log that keeps written text as a bounded list of single lines in memory and can pass
 * the same lines on to a callback, to stderr and to a file. Each test builds its own Log, so no
 * lines carry over between tests. Order matters for two outputs: stderr receives the lines already
 * kept when echoing is switched on, while the callback is tested only with lines written after it
 * is set. The last test also works on disk, in a temporary folder that it removes before and
 * after.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Log;

TEST(Log, EachEventStaysOneLine) {
    Log log;
    log.Write("first\nsecond\r\nthird");
    log.Debug("coins ", 5, " x=", 1.5f, "\n", 'c');
    ASSERT_EQ(log.Lines().size(), 2u);
    // Every line-break character becomes one space, so "\n" leaves one space and "\r\n" leaves
    // two.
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
    log.SetSink([&](std::string_view line) { forwarded.emplace_back(line); });
    log.Write("a\nb");
    log.Debug("n=", 3);
    // An empty function removes the sink. The next write is still kept, which makes three lines
    // against two forwarded.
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
    // Switching the echo on first prints the lines kept so far, so setup messages are not lost.
    log.EchoToStderr(true);
    log.Write("loud\nline");
    log.EchoToStderr(false);
    log.Write("quiet again");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "said while setting up\nloud line\n");
}

TEST(Log, FileKeepsEarlierLinesAndStaysBoundedWithOnePreviousFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vexmoor-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::filesystem::path file = folder / "sub" / "vexmoor.log";
    {
        // The inner scope destroys the log before its files are measured and read.
        Log log;
        log.Write("before the file");
        std::string why;
        ASSERT_TRUE(log.OpenFile(file, why, 1000)) << why;
        // These lines come to about 4,890 bytes, more than two files of 1,000 can hold, so the
        // file has to be rolled over repeatedly.
        for (int i = 0; i < 100; ++i) log.Write("line " + std::to_string(i) + " " + std::string(40, 'x'));
    }
    std::filesystem::path previous = file;
    // += appends to the file name itself, where / would add a path component.
    previous += ".1";
    ASSERT_TRUE(std::filesystem::exists(previous));
    EXPECT_LE(std::filesystem::file_size(file), 1000u);
    EXPECT_LE(std::filesystem::file_size(previous), 1000u);
    std::ifstream in(file);
    std::string last, line;
    while (std::getline(in, line)) last = line;
    EXPECT_EQ(last.rfind("line 99 ", 0), 0u) << last;

    Log refused;
    std::string why;
    // A regular file stands where a folder is needed, so the open fails and must explain itself in
    // why.
    EXPECT_FALSE(refused.OpenFile(file / "not-a-folder.log", why));
    EXPECT_NE(why.find("cannot open log file"), std::string::npos) << why;
    refused.Write("goes on without a file");
    std::filesystem::remove_all(folder);
}

}  // namespace
