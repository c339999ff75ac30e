#pragma once
// Files and folders for the preference store's tests: a fresh folder per test, raw bytes in and
// out, and a look at what is on disk without taking the store's lock.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace prefs_test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's last line: FNV-1a 64 of everything before it, so hand-made files can pass the check
// and reach the line parser.
inline std::string WithChecksum(std::string body) {
    std::uint64_t h = 14695981039346656037ULL;
    for (char c : body) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return body + "checksum " + hex + "\n";
}

// What the file holds, read as a store would read it but without the lock a live store holds.
inline engine::PreferenceStore OnDisk(const fs::path& file) {
    engine::PreferenceStore store;
    std::string why;
    EXPECT_TRUE(store.FromText(ReadBytes(file), why)) << file << ": " << why;
    return store;
}

// The names in a folder, for checks of what a store left beside its file.
inline std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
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
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path Sibling(std::string_view suffix) const {
        fs::path p = file_;
        p += std::string(suffix);
        return p;
    }

    fs::path folder_;
    fs::path file_;
};

}  // namespace prefs_test
