#pragma once

#include "core/DataFileError.h"

#include <filesystem>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace plunge {

// Typed reads of the fields of a designer file's JSON, each failing with a DataFileError that
// names the file, the field path (`maps[1].stages[3].key`) and what was expected.
class JsonFields {
public:
    JsonFields(std::string fileName, const nlohmann::json& node, std::string path = "")
        : _fileName(std::move(fileName)), _node(&node), _path(std::move(path)) {}

    // The text of `dir`/`fileName`; throws a DataFileError when it cannot be read.
    static std::string ReadFile(const std::filesystem::path& dir, const std::string& fileName);
    // `parse` of the text of `dir`/`fileName`; a file that cannot be read gives a Result whose
    // `error` says so.
    template <typename Result, typename Parse>
    static Result LoadFile(const std::filesystem::path& dir, const std::string& fileName, Parse parse) {
        try {
            return parse(ReadFile(dir, fileName));
        } catch (const DataFileError& e) {
            Result result;
            result.error = e.what();
            return result;
        }
    }
    // The JSON of `text`; throws a DataFileError naming `fileName` when it is not JSON.
    static nlohmann::json ParseText(std::string_view text, const std::string& fileName);

    // The object under `key`, or the element at `index` of this array.
    JsonFields Object(std::string_view key) const;
    JsonFields Array(std::string_view key) const;
    JsonFields At(std::size_t index) const;
    std::size_t Size() const { return _node->size(); }
    bool Has(std::string_view key) const { return _node->contains(key); }

    int Int(std::string_view key) const;
    float Float(std::string_view key) const;
    bool Bool(std::string_view key) const;
    std::string String(std::string_view key) const;
    // A 3-vector written as [x, y, z].
    glm::vec3 Vec3(std::string_view key) const;

    std::string PathOf(std::string_view key) const;
    // Throws for the field `key` of this node.
    [[noreturn]] void Fail(std::string_view key, std::string_view expected) const;

private:
    const nlohmann::json& Field(std::string_view key, std::string_view expected) const;

    std::string _fileName;
    const nlohmann::json* _node;
    std::string _path;
};

}  // namespace plunge
