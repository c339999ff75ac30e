// The command line refuses what could hang or poison a run, each time with one line that names
// the option, and takes the edge values that are fine.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// What one command line led to: code is -1 when the run may go ahead and above 0 when an option
// was refused, and err is all that was written to stderr meanwhile.
struct Parsed {
    int code;
    std::string err;
    AppOptions options;
};

Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "vexmoor");
    std::vector<const char*> argv;
    // These pointers lead into the strings of args, so they are taken only after the program name
    // has been inserted, and args must stay untouched until the parse is done.
    for (const std::string& a : args) argv.push_back(a.c_str());
    Parsed p;
    testing::internal::CaptureStderr();
    p.code = ParseOptions(int(argv.size()), argv.data(), p.options);
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

TEST(OptionChecks, RefusalsAreOneLineNamingTheOption) {
    // A path that exists but is a folder, for the --input and --prefs cases at the end of the
    // table.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vexmoor-options-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    struct Bad {
        std::vector<std::string> args;
        const char* option;
    };
    // Many values lie just past a limit whose own value the next test accepts: 0.0500001 against
    // 0.05, 604801 against 604800. The seed 18446744073709551616 is 2 to the 64th, one more than
    // 64 bits hold, and must be refused rather than wrap round to 0.
    const std::vector<Bad> cases = {
        {{"--dt", "1e8"}, "--dt"},
        {{"--dt", "nan"}, "--dt"},
        {{"--dt", "inf"}, "--dt"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "-0.01"}, "--dt"},
        {{"--dt", "1.0000001"}, "--dt"},
        {{"--dt", "0.0500001"}, "--dt"},  // past what the game plays the same at
        {{"--dt", "0.5"}, "--dt"},
        {{"--dt", "0.00009"}, "--dt"},
        {{"--past-end", "nan"}, "--past-end"},
        {{"--past-end", "-1"}, "--past-end"},
        {{"--past-end", "3600.001"}, "--past-end"},
        {{"--past-end", "1.6e16"}, "--past-end"},  // frames past the end would overflow
        {{"--ad-delay", "nan"}, "--ad-delay"},
        {{"--ad-delay", "inf"}, "--ad-delay"},
        {{"--ad-delay", "-0.5"}, "--ad-delay"},
        {{"--ad-delay", "1e300"}, "--ad-delay"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "604801"}, "--seconds"},
        {{"--progress", "0"}, "--progress"},
        {{"--progress", "-nan"}, "--progress"},
        {{"--dt", "1/60"}, "--dt"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "0x10"}, "--seed"},
        {{"--seed", "1e3"}, "--seed"},
        {{"--frames", "1e400"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "100000001"}, "--frames"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--frames", "2.5"}, "--frames"},
        {{"--input", folder.string()}, "--input"},
        {{"--prefs", folder.string()}, "--prefs"},
    };
    for (const Bad& b : cases) {
        const Parsed p = Parse(b.args);
        const std::string what = b.args[0] + " " + b.args[1];
        EXPECT_GT(p.code, 0) << what;
        EXPECT_NE(p.err.find(b.option), std::string::npos) << what << ": " << p.err;
        // Has to come before the newline check: with an empty text, size() - 1 wraps to the same
        // value find returns for no match, and that check would pass.
        ASSERT_FALSE(p.err.empty()) << what;
        // The first newline is also the last character, so there is exactly one line and it is
        // ended.
        EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << what << ": one line, not " << p.err;
        EXPECT_LT(p.err.size(), 200u) << what << ": " << p.err;
    }
    std::filesystem::remove_all(folder);
}

TEST(OptionChecks, EdgeValuesThatAreFineAreTaken) {
    // The upper limits, all in one command line.
    Parsed p = Parse({"--dt", "0.05", "--seed", "18446744073709551615", "--frames", "100000000", "--past-end",
                      "3600", "--ad-delay", "3600", "--seconds", "604800", "--progress", "3600"});
    ASSERT_EQ(p.code, -1) << p.err;
    // Exact comparison is fine, as the option and the literal are the same decimal number read to
    // the nearest double.
    EXPECT_EQ(p.options.run.dt, 0.05);
    EXPECT_EQ(p.options.run.pastEnd, 3600.0);
    EXPECT_EQ(p.options.run.adDelay, 3600.0);
    EXPECT_EQ(p.options.run.seconds, 604800.0);
    EXPECT_EQ(p.options.run.seed, 18446744073709551615ULL);
    EXPECT_EQ(p.options.run.frames, 100000000);
    // The lower limits. No frames at all is a valid run, and a preferences file need not exist
    // yet, though a folder in its place is refused. The whole Parsed is replaced, so nothing is
    // left over from the first command line.
    p = Parse({"--dt", "1e-4", "--seed", "0", "--frames", "0", "--prefs", "not-yet-there.prefs", "--past-end",
               "0", "--ad-delay", "0"});
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.options.run.dt, 1e-4);
    EXPECT_EQ(p.options.run.frames, 0);
}

}  // namespace
