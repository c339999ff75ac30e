#pragma once
// The tunables of the battle's templates (content/tunables.toml): per template, by its name, the
// numbers a designer tunes on its components (health, score, speeds, damage, gravity).

#include <string>
#include <vector>

/// One number set on a template.
struct TunableValue {
    /// The component field it sets ("Heath", "speed", ...).
    std::string field;
    double value = 0;
    /// Written as an integer in the file.
    bool integer = false;
    /// Its line in the file, for messages.
    int line = 0;
};

/// The numbers of one template.
struct TemplateTunables {
    /// The template's name in the battle scene ("ChickenRed", "PlayerBullet0", ...).
    std::string name;
    /// The line of its table, for messages.
    int line = 0;
    std::vector<TunableValue> values;
};

/// Everything content/tunables.toml sets.
struct Tunables {
    /// The file's name, for messages.
    std::string file;
    std::vector<TemplateTunables> templates;
};
