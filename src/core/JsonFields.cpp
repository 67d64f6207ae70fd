/*
 * Reads JSON fields one by one and collects every problem in the caller's error list instead of
 * stopping. Reads by key go through Field, which notes the key as asked for, finds the value and
 * reports a missing one; the caller then checks type and range and falls back to a default.
 * Object, Array and At return readers for deeper nodes that share the same error list. A node that
 * could not be read is replaced by kAbsent, recognised by its address, so reads below it stay
 * silent. RefuseUnknown has to come after the reads, since it compares the object's fields with
 * the keys noted so far.
 */
#include "core/JsonFields.h"

#include "engine/http/HttpAddress.h"
#include "engine/io/BoundedFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace plunge {

namespace {

// What a missing or broken node reads as: nothing, with no further errors.
const nlohmann::json kAbsent;

// Integers count as numbers too, so they are tested first: 3 gives "an integer", 2.5 "a number".
std::string KindOf(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_array()) return "an array";
    return "an object";
}

std::string NumberText(double value) {
    char text[32];
    // Six significant digits at most: 0.5 stays "0.5", 1234567 becomes "1.23457e+06". The longest
    // result fits the buffer easily.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// For 0 and 10 this gives "from 0 to 10", or "above 0 and at most 10" with aboveMin.
std::string RangeText(JsonFields::Range range) {
    return (range.aboveMin ? "above " + NumberText(range.min) + " and at most " : "from " + NumberText(range.min) + " to ") +
           NumberText(range.max);
}

// A number as the message shows what the file holds: integers exactly.
std::string GotText(const nlohmann::json& value) {
    if (value.is_number()) return value.dump();
    return KindOf(value);
}

}  // namespace

// Keeps the addresses of `node` and `errors`, so both must outlive this reader and the readers
// made from it.
JsonFields::JsonFields(std::string fileName, const nlohmann::json& node, std::vector<std::string>& errors, std::string path)
    : _fileName(std::move(fileName)), _node(&node), _errors(&errors), _path(std::move(path)) {}

std::optional<std::string> JsonFields::ReadFile(const std::filesystem::path& dir, const std::string& fileName,
                                                std::vector<std::string>& errors) {
    const std::filesystem::path path = dir / fileName;
    BoundedFile::Contents contents = BoundedFile::Read(path, kMaxFileBytes);
    if (!contents.Ok()) {
        errors.push_back(path.string() + ": cannot be read: " + contents.reason);
        return std::nullopt;
    }
    // The text is a member of a local, so without std::move it would be copied into the optional.
    return std::move(contents.text);
}

std::optional<nlohmann::json> JsonFields::ParseText(std::string_view text, const std::string& fileName,
                                                    std::vector<std::string>& errors) {
    JsonText::Parsed<nlohmann::json> parsed = JsonText::ParseUnique(text, fileName);
    if (!parsed.Ok()) {
        // The parser was given the file name and words the whole line, so no prefix is added here.
        errors.push_back(parsed.error);
        return std::nullopt;
    }
    return std::move(parsed.value);
}

// The child starts with an empty list of asked keys. Two calls of Object for the same key
// therefore give readers that do not know of each other's reads, and RefuseUnknown must be called
// on the one that did the reading.
JsonFields JsonFields::Child(const nlohmann::json& node, std::string path) const {
    JsonFields child(_fileName, node, *_errors, std::move(path));
    child._label = _label;
    return child;
}

// Still the same node, so the keys asked so far are copied along. From then on the two readers
// keep separate lists.
JsonFields JsonFields::Labelled(std::string label) const {
    JsonFields labelled = Child(*_node, _path);
    labelled._label = std::move(label);
    labelled._asked = _asked;
    return labelled;
}

// Below "maps[1]", the key "key" gives "maps[1].key" and the key "[2]" gives "maps[1][2]". At the
// top level the key stands alone.
std::string JsonFields::PathOf(std::string_view key) const {
    if (_path.empty()) return std::string(key);
    if (!key.empty() && key.front() == '[') return _path + std::string(key);
    return _path + "." + std::string(key);
}

void JsonFields::Report(std::string_view where, std::string_view what) const {
    std::string line = _fileName + ": ";
    if (!_label.empty()) line += _label + ": ";
    _errors->push_back(line + std::string(where) + ": " + std::string(what));
}

// Keeps each key once, in the order of first reading, which is also the order RefuseUnknown lists
// them in.
void JsonFields::Ask(std::string_view key) const {
    if (std::find(_asked.begin(), _asked.end(), key) == _asked.end()) _asked.emplace_back(key);
}

// `expected` continues the word "expected", so callers append what was found, as in "a boolean,
// got null".
void JsonFields::Fail(std::string_view key, std::string_view expected) const {
    Report(PathOf(key), "expected " + std::string(expected));
}

// Null means there is nothing to read and the caller should return its default without reporting
// again.
const nlohmann::json* JsonFields::Field(std::string_view key, std::string_view expected) const {
    // Compares addresses, not values: a null written in the file is another node and is still
    // reported.
    if (_node == &kAbsent) return nullptr;
    Ask(key);
    if (!_node->is_object()) {
        // Said once per node, by its first read.
        if (_asked.size() == 1 && _asked.front() == key) Report(_path.empty() ? "top level" : _path, "expected an object, got " + KindOf(*_node));
        return nullptr;
    }
    auto it = _node->find(key);
    if (it == _node->end()) {
        Fail(key, std::string(expected) + ", the field is missing");
        return nullptr;
    }
    return &*it;
}

// If "a" and "b" were asked for and the object holds "a" and "c", this reports "c" as unknown and
// lists "a, b" as known.
void JsonFields::RefuseUnknown() const {
    if (_node == &kAbsent || !_node->is_object()) return;
    std::string known;
    for (const std::string& key : _asked) known += (known.empty() ? "" : ", ") + key;
    for (const auto& [key, value] : _node->items()) {
        if (std::find(_asked.begin(), _asked.end(), key) != _asked.end()) continue;
        Report(PathOf(JsonText::Printable(key)), "unknown field (known here: " + known + ")");
    }
}

// On failure the returned reader still carries the path but stands on kAbsent, so the caller can
// read on without a check and gets defaults.
JsonFields JsonFields::Object(std::string_view key) const {
    const nlohmann::json* value = Field(key, "an object");
    if (value == nullptr) return Child(kAbsent, PathOf(key));
    if (!value->is_object()) {
        Fail(key, "an object, got " + KindOf(*value));
        return Child(kAbsent, PathOf(key));
    }
    return Child(*value, PathOf(key));
}

JsonFields JsonFields::Array(std::string_view key, std::size_t maxCount) const {
    const nlohmann::json* value = Field(key, "an array");
    if (value == nullptr) return Child(kAbsent, PathOf(key));
    if (!value->is_array()) {
        Fail(key, "an array, got " + KindOf(*value));
        return Child(kAbsent, PathOf(key));
    }
    // An array that is too long is refused whole, not cut: five elements with a maxCount of 4 give
    // one error and a Size() of 0, so a loop over it does not run.
    if (value->size() > maxCount) {
        Fail(key, "at most " + std::to_string(maxCount) + " elements, found " + std::to_string(value->size()));
        return Child(kAbsent, PathOf(key));
    }
    return Child(*value, PathOf(key));
}

JsonFields JsonFields::At(std::size_t index) const {
    // Both branches are const lvalues, so the conditional yields a reference and no copy; the
    // address test for kAbsent depends on that. On a real array `index` must be below Size(), as
    // at() throws past the end.
    return Child(_node == &kAbsent ? kAbsent : _node->at(index), _path + "[" + std::to_string(index) + "]");
}

std::size_t JsonFields::Size() const { return _node == &kAbsent ? 0 : _node->size(); }

bool JsonFields::Has(std::string_view key) const {
    if (_node == &kAbsent) return false;
    Ask(key);
    // A field given as null counts as present, so a typed read after this reports its kind.
    return _node->is_object() && _node->contains(key);
}

// A failed read gives `min`.
int JsonFields::Int(std::string_view key, int min, int max) const {
    const std::string expected = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
    const nlohmann::json* value = Field(key, expected);
    if (value == nullptr) return min;
    // Compared before any conversion: 4294967297 must not read as 1.
    std::optional<std::int64_t> whole;
    // Tested first because is_number_integer is also true for unsigned values. One too large for
    // int64 leaves `whole` empty and is refused below.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) whole = static_cast<std::int64_t>(number);
    } else if (value->is_number_integer()) {
        whole = value->get<std::int64_t>();
    }
    // A fraction leaves `whole` empty, and so does 3.0, which JSON parsing keeps as a
    // floating-point number.
    if (!whole || *whole < min || *whole > max) {
        Fail(key, expected + ", got " + GotText(*value));
        return min;
    }
    return static_cast<int>(*whole);
}

std::optional<double> JsonFields::Number(const nlohmann::json& value, std::string_view key, Range range) const {
    const std::string expected = "a number " + RangeText(range);
    if (!value.is_number()) {
        Fail(key, expected + ", got " + KindOf(value));
        return std::nullopt;
    }
    const double number = value.get<double>();
    // Checked as the float the game keeps: 1e-50 is not above 0 once it is a float.
    const double kept = std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max()
                            ? static_cast<double>(static_cast<float>(number))
                            : std::numeric_limits<double>::quiet_NaN();
    // `kept` is NaN when the number does not fit a float, such as 1e39. NaN fails these
    // comparisons, so it is refused without a test of its own.
    const bool inside = (range.aboveMin ? kept > range.min : kept >= range.min) && kept <= range.max;
    if (!inside) {
        // Shows the file's number, not the rounded one: a 1e-50 refused for becoming 0 is reported
        // as 1e-50.
        Fail(key, expected + ", got " + (std::isfinite(number) ? NumberText(number) : "a number out of range"));
        return std::nullopt;
    }
    return kept;
}

// A failed read gives range.min even when aboveMin excludes that value, so a caller that relies on
// the open end has to look at ErrorCount first.
float JsonFields::Float(std::string_view key, Range range) const {
    const nlohmann::json* value = Field(key, "a number " + RangeText(range));
    if (value == nullptr) return static_cast<float>(range.min);
    const std::optional<double> number = Number(*value, key, range);
    return static_cast<float>(number.value_or(range.min));
}

bool JsonFields::Bool(std::string_view key) const {
    const nlohmann::json* value = Field(key, "a boolean");
    if (value == nullptr) return false;
    // Neither 0 and 1 nor the text "true" is converted.
    if (!value->is_boolean()) {
        Fail(key, "a boolean, got " + KindOf(*value));
        return false;
    }
    return value->get<bool>();
}

std::string JsonFields::Name(std::string_view key) const {
    return Text(key, "a name of 1 to " + std::to_string(kMaxNameLength) + " printable characters",
        [](const std::string& name) {
            // Accepts 0x20 to 0x7e, space included. Bytes of non-ASCII UTF-8 fail whether char is
            // signed (negative, below 0x20) or unsigned (above 0x7f). An empty result therefore
            // always means a failed read.
            return !name.empty() && name.size() <= kMaxNameLength &&
                   std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
        });
}

std::string JsonFields::Address(std::string_view key) const {
    return Text(key,
        "an http:// or https:// address of at most " + std::to_string(kMaxAddressLength) + " characters, without spaces",
        [](const std::string& address) {
            // The length comes first, so IsWebAddress is not run on an overlong text.
            return address.size() <= kMaxAddressLength && HttpAddress::IsWebAddress(address);
        });
}

// `fits` sees only real strings. Failure returns an empty text, which callers can tell from a good
// value only if `fits` refuses the empty one.
std::string JsonFields::Text(std::string_view key, const std::string& expected,
    const std::function<bool(const std::string&)>& fits) const {
    const nlohmann::json* value = Field(key, expected);
    if (value == nullptr) return {};
    if (!value->is_string()) {
        Fail(key, expected + ", got " + KindOf(*value));
        return {};
    }
    const std::string& text = value->get_ref<const std::string&>();
    if (!fits(text)) {
        Fail(key, expected + ", got \"" + JsonText::Printable(text) + "\"");
        return {};
    }
    return text;
}

glm::vec3 JsonFields::Vec3(std::string_view key, Range range) const {
    const std::string expected = "[x, y, z] of three numbers " + RangeText(range);
    const nlohmann::json* value = Field(key, expected);
    if (value == nullptr) return glm::vec3(static_cast<float>(range.min));
    // The size must be exactly 3 before the loop indexes the array, since operator[] on a const
    // array does not check bounds.
    if (!value->is_array() || value->size() != 3) {
        Fail(key, expected + ", got " + (value->is_array() ? std::to_string(value->size()) + " elements" : KindOf(*value)));
        return glm::vec3(static_cast<float>(range.min));
    }
    glm::vec3 vector(static_cast<float>(range.min));
    for (int i = 0; i < 3; ++i) {
        // Each component is checked and reported by itself. With a range from 0, [1, "x", 3] gives
        // (1, 0, 3) and one error for the element [1] of the field.
        const std::optional<double> number = Number((*value)[i], std::string(key) + "[" + std::to_string(i) + "]", range);
        if (number) vector[i] = static_cast<float>(*number);
    }
    return vector;
}

glm::vec3 JsonFields::Color(std::string_view key) const {
    constexpr std::size_t kDigits = 6;
    // The cast to unsigned char is needed because isxdigit is undefined for negative values.
    const std::string text = Text(key, "a colour \"#rrggbb\" of six hexadecimal digits", [](const std::string& value) {
        return value.size() == kDigits + 1 && value.front() == '#' &&
               std::all_of(value.begin() + 1, value.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    });
    // An accepted colour has seven characters, so empty means Text has already reported the
    // failure; the result is black.
    if (text.empty()) return glm::vec3(0.0f);
    glm::vec3 color(0.0f);
    for (int channel = 0; channel < 3; ++channel) {
        const std::string pair = text.substr(1 + 2 * static_cast<std::size_t>(channel), 2);
        // "#ff8000" splits into "ff", "80" and "00", giving 1, 128/255 (about 0.502) and 0.
        // std::stoi cannot throw here, as the digits were checked above.
        color[channel] = static_cast<float>(std::stoi(pair, nullptr, 16)) / 255.0f;
    }
    return color;
}

}  // namespace plunge
