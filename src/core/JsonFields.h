#pragma once

#include "engine/io/JsonText.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

// Typed, range-checked reads of the fields of a designer file's JSON. Every problem is listed
// in `errors` as one line naming the file, the stage where there is one, the field path
// (`maps[1].stages[3].key`) and what was expected, and reading goes on, so one pass lists them
// all. A read that fails gives the field's default; a node that is missing reads as empty.
class JsonFields {
public:
    // Data files are a few hundred KiB at the most a catalogue can grow to.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    // The longest name (of a prefab, a clip) a file may give.
    static constexpr std::size_t kMaxNameLength = 64;
    static constexpr std::size_t kMaxAddressLength = 2048;

    // The closed range a number must lie in; `aboveMin` makes the lower end open.
    struct Range {
        double min;
        double max;
        bool aboveMin = false;
    };

    JsonFields(std::string fileName, const nlohmann::json& node, std::vector<std::string>& errors, std::string path = "");

    // The text of `dir`/`fileName` (at most kMaxFileBytes), or nothing and an error naming
    // the file as `dir`/`fileName`.
    static std::optional<std::string> ReadFile(const std::filesystem::path& dir, const std::string& fileName,
                                               std::vector<std::string>& errors);
    // The JSON of `text` (depth-limited, no field given twice), or nothing and a
    // "FILE:LINE:COLUMN: ..." error.
    static std::optional<nlohmann::json> ParseText(std::string_view text, const std::string& fileName,
                                                   std::vector<std::string>& errors);

    // A node whose errors also name `label` ("stage 3"), for the nodes below it too.
    JsonFields Labelled(std::string label) const;

    // The object under `key`; the array under `key` of at most `maxCount` elements; the element
    // at `index` of this array.
    JsonFields Object(std::string_view key) const;
    JsonFields Array(std::string_view key, std::size_t maxCount) const;
    JsonFields At(std::size_t index) const;
    std::size_t Size() const;
    // Whether the optional field `key` is present; it counts as a known field.
    bool Has(std::string_view key) const;

    // An integer that fits [min, max] exactly (no fractions, no wrap-around).
    int Int(std::string_view key, int min, int max) const;
    // A finite number within `range`, read as a float without narrowing past it.
    float Float(std::string_view key, Range range) const;
    bool Bool(std::string_view key) const;
    // A text of 1 to kMaxNameLength printable characters.
    std::string Name(std::string_view key) const;
    // An http:// or https:// address of at most kMaxAddressLength characters that a request
    // line could carry.
    std::string Address(std::string_view key) const;
    // [x, y, z], each within `range`.
    glm::vec3 Vec3(std::string_view key, Range range) const;
    // A colour written "#rrggbb", as red, green and blue from 0 to 1.
    glm::vec3 Color(std::string_view key) const;

    // Records that the field `key` of this node is not what is expected.
    void Fail(std::string_view key, std::string_view expected) const;
    // Records every field of this object that no read of this node asked for.
    void RefuseUnknown() const;
    // How many problems the file has so far: checks across fields run only when it did not grow.
    std::size_t ErrorCount() const { return _errors->size(); }
    // Where this node is in the file: `maps[1].stages[3]`.
    const std::string& Path() const { return _path; }

private:
    JsonFields Child(const nlohmann::json& node, std::string path) const;
    void Ask(std::string_view key) const;
    std::string PathOf(std::string_view key) const;
    void Report(std::string_view where, std::string_view what) const;
    const nlohmann::json* Field(std::string_view key, std::string_view expected) const;
    std::optional<double> Number(const nlohmann::json& value, std::string_view key, Range range) const;
    // A string field that `fits` takes; else a failure saying it expected `expected`.
    std::string Text(std::string_view key, const std::string& expected,
        const std::function<bool(const std::string&)>& fits) const;

    std::string _fileName;
    const nlohmann::json* _node;
    std::vector<std::string>* _errors;
    std::string _path;
    std::string _label;
    mutable std::vector<std::string> _asked;  // the fields read, for RefuseUnknown
};

}  // namespace plunge
