/*
 * Turns TOML text into a Tunables value, or into a list of errors and no value. ParseTunables
 * takes each top-level table as one template and each entry in it as one numeric field, and
 * carries on past a bad entry so that one run can report several problems. LoadTunablesFile adds
 * the reading of the file and passes on its bare name for the messages.
 */
#include "game/content/TunablesLoader.h"

#include <algorithm>
#include <cmath>

#include "game/content/LevelLoader.h"
#include "game/content/TomlReader.h"

std::optional<Tunables> ParseTunables(std::string_view text, std::string_view fileName,
                                      ContentErrors& errors) {
    // The caller's list may already hold errors, so success means that it did not grow, not that
    // it is empty.
    const std::size_t before = errors.size();
    toml::table root;
    if (!ParseToml(text, fileName, root, errors)) return std::nullopt;
    Tunables tunables;
    tunables.file = std::string(fileName);
    TomlReader r(root, "", tunables.file, errors);
    for (const auto& [key, value] : root) {
        const std::string name(key.str());
        r.Node(name);
        const auto* table = value.as_table();
        if (!table) {
            r.Error(&value, name + " must be a table ([" + name + "]) of the template's numbers");
            continue;
        }
        TemplateTunables t;
        t.name = name;
        t.line = LineOf(*table);
        TomlReader fields(*table, name, tunables.file, errors);
        for (const auto& [fieldKey, fieldValue] : *table) {
            const std::string field(fieldKey.str());
            fields.Node(field);
            TunableValue v;
            v.field = field;
            v.line = LineOf(fieldValue);
            // Keeps 3 apart from 3.0, which look the same once stored as a number.
            v.integer = fieldValue.is_integer();
            if (!NumberOf(fieldValue, v.value)) {
                fields.Error(&fieldValue, field + " must be a number");
                continue;
            }
            if (std::fabs(v.value) > kMaxContentMagnitude) {
                fields.Error(&fieldValue, field + " is out of range (at most 1e+06 either way)");
                continue;
            }
            t.values.push_back(std::move(v));
        }
        tunables.templates.push_back(std::move(t));
    }
    if (errors.size() == before) return tunables;
    // The loops visit keys in the tables' sorted order, so the errors are put into line order
    // here. Only those added by this call move, and two on the same line keep their order.
    std::stable_sort(errors.begin() + std::ptrdiff_t(before), errors.end(),
                     [](const ContentError& a, const ContentError& b) { return a.line < b.line; });
    return std::nullopt;
}

std::optional<Tunables> LoadTunablesFile(const std::filesystem::path& path, ContentErrors& errors) {
    std::string text;
    if (!ReadContentFile(path, text, errors)) return std::nullopt;
    return ParseTunables(text, path.filename().string(), errors);
}
