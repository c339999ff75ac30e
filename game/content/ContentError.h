#pragma once
// A problem found in a content file, with its place, so a level designer can go straight to it.

#include <string>
#include <vector>

/// One problem in one content file.
struct ContentError {
    /// The file's name as shown in messages ("Level7.toml").
    std::string file;
    /// 1-based line of the offending value (or of its table when the value is missing); 0 for the file.
    int line = 0;
    /// What is wrong and what was expected ("turn 3, spawner 2: timeSpawn must be a number >= 0").
    std::string message;

    /// "file:line: message" ("file: message" without a line).
    std::string Text() const {
        return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
    }
};

/// Every problem found, in file then line order once sorted.
using ContentErrors = std::vector<ContentError>;
