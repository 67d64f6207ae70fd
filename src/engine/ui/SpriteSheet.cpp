/*
 * Builds a sprite sheet from JSON and looks sprites up by name. Load reads a file of limited size,
 * parses its text and hands the result to Parse, which checks each entry through ParseSprite and
 * Numbers. The first error throws, so a caller never receives a half-filled sheet. Sprites keep
 * the order of the description, and each carries a copy of the sheet's texture name.
 */
#include "engine/ui/SpriteSheet.h"

#include "engine/io/BoundedFile.h"
#include "engine/io/JsonText.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace plunge {

namespace {

using nlohmann::json;

// A sheet lists a few hundred sprites at the most.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// Does not return, so callers can use an iterator or a value straight after the check that calls
// it.
[[noreturn]] void Fail(std::string_view source, const std::string& what) {
    throw std::runtime_error(std::string(source) + ": " + what);
}

// A JSON array of `count` finite numbers, each at least `minimum`.
std::vector<float> Numbers(const json& value, std::size_t count, float minimum, std::string_view source,
    const std::string& field) {
    const std::string expected = field + " must be " + std::to_string(count) + " numbers of at least " +
        std::to_string(static_cast<int>(minimum));
    // The exact count is required, which lets callers index the result without checking its
    // length.
    if (!value.is_array() || value.size() != count) Fail(source, expected);
    std::vector<float> numbers;
    for (const json& item : value) {
        // The type is tested first, as get<float> on a string would throw the library's own
        // exception. Finiteness is tested after conversion, so 1e39, too large for a float, is
        // refused.
        if (!item.is_number() || !std::isfinite(item.get<float>()) || item.get<float>() < minimum) Fail(source, expected);
        numbers.push_back(item.get<float>());
    }
    return numbers;
}

Sprite ParseSprite(const json& entry, const std::string& texture, std::string_view source, std::size_t index) {
    const std::string field = "sprites[" + std::to_string(index) + "]";
    if (!entry.is_object()) Fail(source, field + " must be an object");
    const auto name = entry.find("name");
    // The end test must come first: the iterator may not be dereferenced when the key is absent.
    // An empty name is refused because Sprite::Empty goes by the name.
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
        Fail(source, field + ".name must be a non-empty string");
    }
    const auto rect = entry.find("rect");
    if (rect == entry.end()) Fail(source, field + ".rect is missing");
    const std::vector<float> r = Numbers(*rect, 4, 0.0f, source, field + ".rect");
    // The native size starts as the rect's width and height; an entry with rect [0, 0, 512, 256]
    // and no size gets 512 x 256.
    Sprite sprite{name->get<std::string>(), texture, glm::vec4(r[0], r[1], r[2], r[3]), glm::vec2(r[2], r[3])};
    if (const auto size = entry.find("size"); size != entry.end()) {
        const std::vector<float> s = Numbers(*size, 2, 0.0f, source, field + ".size");
        sprite.size = glm::vec2(s[0], s[1]);
    }
    return sprite;
}

}  // namespace

SpriteSheet SpriteSheet::Parse(const json& description, std::string_view source) {
    if (!description.is_object()) Fail(source, "a sprite sheet must be a JSON object");
    SpriteSheet sheet;
    sheet._source = std::string(source);
    const auto texture = description.find("texture");
    if (texture == description.end() || !texture->is_string()) Fail(source, "texture must be a string");
    sheet._texture = texture->get<std::string>();
    const auto sprites = description.find("sprites");
    if (sprites == description.end() || !sprites->is_array()) Fail(source, "sprites must be an array");
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        Sprite sprite = ParseSprite((*sprites)[i], sheet._texture, source, i);
        // Checked before the sprite is added, so it is compared with the earlier entries only and
        // cannot match itself.
        if (sheet.Find(sprite.name) != nullptr) {
            Fail(source, "sprites[" + std::to_string(i) + "].name \"" + sprite.name + "\" is used twice");
        }
        sheet._sprites.push_back(std::move(sprite));
    }
    return sheet;
}

SpriteSheet SpriteSheet::Load(const std::filesystem::path& file) {
    const std::string source = file.string();
    const BoundedFile::Contents contents = BoundedFile::Read(file, kMaxFileBytes);
    if (!contents.Ok()) Fail(source, "cannot be read: " + contents.reason);
    const JsonText::Parsed<json> parsed = JsonText::Parse(contents.text, source);
    // The parser was given the source too, so its error is thrown without Fail's prefix.
    if (!parsed.Ok()) throw std::runtime_error(parsed.error);
    return Parse(parsed.value, source);
}

const Sprite* SpriteSheet::Find(std::string_view name) const {
    for (const Sprite& sprite : _sprites) {
        // Exact match, case included. The pointer leads into this sheet's vector and must not
        // outlive it.
        if (sprite.name == name) return &sprite;
    }
    return nullptr;
}

const Sprite& SpriteSheet::Get(std::string_view name) const {
    if (const Sprite* sprite = Find(name)) return *sprite;
    Fail(_source, "has no sprite \"" + std::string(name) + "\"");
}

}  // namespace plunge
