#include "core/JsonFields.h"

#include "core/DataFileError.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace plunge {

namespace {

std::string KindOf(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_array()) return "an array";
    return "an object";
}

}  // namespace

std::string JsonFields::ReadFile(const std::filesystem::path& dir, const std::string& fileName) {
    std::ifstream in(dir / fileName);
    if (!in) throw DataFileError(fileName + ": cannot be read from " + dir.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json JsonFields::ParseText(std::string_view text, const std::string& fileName) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) throw DataFileError(fileName + ": not valid JSON");
    return root;
}

std::string JsonFields::PathOf(std::string_view key) const {
    if (_path.empty()) return std::string(key);
    if (!key.empty() && key.front() == '[') return _path + std::string(key);
    return _path + "." + std::string(key);
}

void JsonFields::Fail(std::string_view key, std::string_view expected) const {
    throw DataFileError(_fileName + ": " + PathOf(key) + ": expected " + std::string(expected));
}

const nlohmann::json& JsonFields::Field(std::string_view key, std::string_view expected) const {
    if (!_node->is_object()) throw DataFileError(_fileName + ": " + (_path.empty() ? "top level" : _path) + ": expected an object");
    auto it = _node->find(key);
    if (it == _node->end()) Fail(key, std::string(expected) + ", the field is missing");
    return *it;
}

JsonFields JsonFields::Object(std::string_view key) const {
    const nlohmann::json& value = Field(key, "an object");
    if (!value.is_object()) Fail(key, "an object, got " + KindOf(value));
    return JsonFields(_fileName, value, PathOf(key));
}

JsonFields JsonFields::Array(std::string_view key) const {
    const nlohmann::json& value = Field(key, "an array");
    if (!value.is_array()) Fail(key, "an array, got " + KindOf(value));
    return JsonFields(_fileName, value, PathOf(key));
}

JsonFields JsonFields::At(std::size_t index) const {
    return JsonFields(_fileName, _node->at(index), _path + "[" + std::to_string(index) + "]");
}

int JsonFields::Int(std::string_view key) const {
    const nlohmann::json& value = Field(key, "an integer");
    if (!value.is_number_integer()) Fail(key, "an integer, got " + KindOf(value));
    return value.get<int>();
}

float JsonFields::Float(std::string_view key) const {
    const nlohmann::json& value = Field(key, "a number");
    if (!value.is_number()) Fail(key, "a number, got " + KindOf(value));
    return value.get<float>();
}

bool JsonFields::Bool(std::string_view key) const {
    const nlohmann::json& value = Field(key, "a boolean");
    if (!value.is_boolean()) Fail(key, "a boolean, got " + KindOf(value));
    return value.get<bool>();
}

std::string JsonFields::String(std::string_view key) const {
    const nlohmann::json& value = Field(key, "a text");
    if (!value.is_string()) Fail(key, "a text, got " + KindOf(value));
    return value.get<std::string>();
}

glm::vec3 JsonFields::Vec3(std::string_view key) const {
    const nlohmann::json& value = Field(key, "[x, y, z]");
    const bool ok = value.is_array() && value.size() == 3 &&
                    std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); });
    if (!ok) Fail(key, "[x, y, z] of three numbers, got " + KindOf(value));
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}


}  // namespace plunge
