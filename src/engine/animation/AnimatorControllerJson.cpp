/*
 * Turns parsed JSON into the plain controller description and, on request, compiles it. The
 * readers nest as the data does: each object reader has Object refuse non-objects and unlisted
 * keys, then pulls its fields through typed helpers that return a value, fall back or throw. A
 * path string grows on the way down, from empty at the root, so that a failure names the exact
 * field. Only shapes and types are tested here, so a transition to a state that does not exist
 * still reads without error.
 */
#include "engine/animation/AnimatorControllerJson.h"

#include "engine/math/MathUtil.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace plunge {

namespace {

using nlohmann::json;

// Being noreturn, this lets callers go straight on after a failed check, and lets ReadMode end
// without a return.
[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
    throw AnimatorControllerError(path + ": " + problem);
}

// At the root the path is empty and the key stands alone, giving `layers` rather than `.layers`.
std::string Field(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Item(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// An object whose every key is one of `known`.
const json& Object(const json& value, const std::string& path, std::initializer_list<std::string_view> known) {
    // The root's path is empty, so the word controller takes its place in the message.
    if (!value.is_object()) Fail(path.empty() ? "controller" : path, "expected an object");
    for (const auto& [key, unused] : value.items()) {
        bool listed = false;
        for (std::string_view name : known) listed = listed || key == name;
        if (!listed) Fail(Field(path, key), "unknown field");
    }
    return value;
}

// Elements of an optional array field, each read by `read(element, path)`.
template <typename T, typename Read>
std::vector<T> Array(const json& object, std::string_view key, const std::string& path, Read read) {
    std::vector<T> out;
    // An absent field reads the same as an empty array. An explicit null counts as present and
    // fails the array check below.
    if (!object.contains(key)) return out;
    const json& array = object.at(key);
    const std::string arrayPath = Field(path, key);
    if (!array.is_array()) Fail(arrayPath, "expected an array");
    // Elements keep their file order. The first bad one throws, so no partly read list reaches the
    // caller.
    for (std::size_t i = 0; i < array.size(); ++i) out.push_back(read(array[i], Item(arrayPath, i)));
    return out;
}

// An optional string that is absent comes back empty, which the description uses as a meaning of
// its own: any state for `from`, the first state for `defaultState`. A required string must be
// present but may still be empty.
std::string String(const json& object, std::string_view key, const std::string& path, bool required) {
    if (!object.contains(key)) {
        if (required) Fail(Field(path, key), "missing");
        return {};
    }
    const json& value = object.at(key);
    if (!value.is_string()) Fail(Field(path, key), "expected a string");
    return value.get<std::string>();
}

// Whole numbers pass too, so a length can be written as 1. The fallback covers absence only; a
// value of the wrong type throws.
float Number(const json& object, std::string_view key, const std::string& path, float fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_number()) Fail(Field(path, key), "expected a number");
    return value.get<float>();
}

// Goes by how the number is stored, not by its value: 2.0 is parsed as floating point and is
// refused just like 2.5.
int Integer(const json& object, std::string_view key, const std::string& path, int fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_number_integer()) Fail(Field(path, key), "expected an integer");
    return value.get<int>();
}

// Nothing is converted: 0, 1 and the string "true" are all refused.
bool Boolean(const json& object, std::string_view key, const std::string& path, bool fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_boolean()) Fail(Field(path, key), "expected true or false");
    return value.get<bool>();
}

glm::vec3 Vector(const json& object, std::string_view key, const std::string& path) {
    const std::string at = Field(path, key);
    if (!object.contains(key)) Fail(at, "missing");
    const json& value = object.at(key);
    // The size is settled first, so that the loop can index 0 to 2 within the array. A bad element
    // is then named by its own index, such as `value[1]`.
    if (!value.is_array() || value.size() != 3) Fail(at, "expected [x, y, z]");
    glm::vec3 out{0.0f};
    for (int i = 0; i < 3; ++i) {
        if (!value[i].is_number()) Fail(Item(at, i), "expected a number");
        out[i] = value[i].get<float>();
    }
    return out;
}

// A key without a time sits at 0, while a key without a value throws.
Vec3Key ReadVec3Key(const json& value, const std::string& path) {
    Object(value, path, {"time", "value"});
    return Vec3Key{Number(value, "time", path, 0.0f), Vector(value, "value", path)};
}

RotationKey ReadRotationKey(const json& value, const std::string& path) {
    Object(value, path, {"time", "value"});
    // The file's angles become a quaternion here, so sampling can slerp between keys without ever
    // handling angles.
    return RotationKey{Number(value, "time", path, 0.0f), Euler(Vector(value, "value", path))};
}

// Every field is optional. Keys stay in file order, and SpanAround's binary search needs that
// order to be ascending in time.
PoseTrack ReadTrack(const json& value, const std::string& path) {
    Object(value, path, {"path", "position", "rotation", "scale"});
    PoseTrack track;
    track.path = String(value, "path", path, false);
    track.position = Array<Vec3Key>(value, "position", path, ReadVec3Key);
    track.rotation = Array<RotationKey>(value, "rotation", path, ReadRotationKey);
    track.scale = Array<Vec3Key>(value, "scale", path, ReadVec3Key);
    return track;
}

AnimatorStateDesc ReadState(const json& value, const std::string& path) {
    Object(value, path, {"name", "length", "loop", "speed", "tracks"});
    AnimatorStateDesc state;
    state.name = String(value, "name", path, true);
    // The struct's own initial values serve as fallbacks, which keeps these defaults in one place:
    // a state with just a name lasts 1 second, does not loop and runs at speed 1.
    state.length = Number(value, "length", path, state.length);
    state.loop = Boolean(value, "loop", path, state.loop);
    state.speed = Number(value, "speed", path, state.speed);
    state.tracks = Array<PoseTrack>(value, "tracks", path, ReadTrack);
    return state;
}

// Takes the whole condition object rather than the string, so that a missing or non-text mode is
// reported under the condition's path. Names match by exact case.
AnimatorConditionMode ReadMode(const json& value, const std::string& path) {
    const std::string mode = String(value, "mode", path, true);
    if (mode == "If") return AnimatorConditionMode::If;
    if (mode == "Equals") return AnimatorConditionMode::Equals;
    if (mode == "NotEquals") return AnimatorConditionMode::NotEquals;
    if (mode == "Greater") return AnimatorConditionMode::Greater;
    if (mode == "Less") return AnimatorConditionMode::Less;
    Fail(Field(path, "mode"), "expected If, Equals, NotEquals, Greater or Less, not '" + mode + "'");
}

// A threshold given alongside If is read and kept, not refused.
AnimatorConditionDesc ReadCondition(const json& value, const std::string& path) {
    Object(value, path, {"parameter", "mode", "threshold"});
    return AnimatorConditionDesc{String(value, "parameter", path, true), ReadMode(value, path),
                                 Integer(value, "threshold", path, 0)};
}

AnimatorTransitionDesc ReadTransition(const json& value, const std::string& path) {
    Object(value, path, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
    AnimatorTransitionDesc transition;
    transition.from = String(value, "from", path, false);
    transition.to = String(value, "to", path, true);
    transition.conditions = Array<AnimatorConditionDesc>(value, "conditions", path, ReadCondition);
    // Presence is tested first because no exit time and an exit time of 0 are different things; a
    // fallback value alone would turn the first into the second.
    if (value.contains("exitTime")) transition.exitTime = Number(value, "exitTime", path, 0.0f);
    transition.canTransitionToSelf = Boolean(value, "canTransitionToSelf", path, false);
    return transition;
}

AnimatorLayerDesc ReadLayer(const json& value, const std::string& path) {
    Object(value, path, {"name", "defaultState", "states", "transitions"});
    AnimatorLayerDesc layer;
    layer.name = String(value, "name", path, false);
    layer.defaultState = String(value, "defaultState", path, false);
    layer.states = Array<AnimatorStateDesc>(value, "states", path, ReadState);
    layer.transitions = Array<AnimatorTransitionDesc>(value, "transitions", path, ReadTransition);
    return layer;
}

AnimatorParameterDesc ReadParameter(const json& value, const std::string& path) {
    Object(value, path, {"name", "type", "default"});
    AnimatorParameterDesc parameter;
    parameter.name = String(value, "name", path, true);
    const std::string type = String(value, "type", path, true);
    if (type == "int") {
        parameter.type = AnimatorParameterType::Int;
    } else if (type == "trigger") {
        parameter.type = AnimatorParameterType::Trigger;
        // Tested before the shared read below, which would take the number without complaint. Even
        // a default of 0 is refused.
        if (value.contains("default")) Fail(Field(path, "default"), "a trigger has no default");
    } else {
        Fail(Field(path, "type"), "expected int or trigger, not '" + type + "'");
    }
    // A trigger has no such field by this point, so it gets 0.
    parameter.defaultValue = Integer(value, "default", path, 0);
    return parameter;
}

}  // namespace

// Starts with the empty path that Field and Object treat as the root. Parameters are read before
// layers, so with faults in both, the parameter's is the one reported.
AnimatorControllerDesc AnimatorControllerDescFromJson(const json& value) {
    Object(value, "", {"parameters", "layers"});
    AnimatorControllerDesc desc;
    desc.parameters = Array<AnimatorParameterDesc>(value, "parameters", "", ReadParameter);
    desc.layers = Array<AnimatorLayerDesc>(value, "layers", "", ReadLayer);
    return desc;
}

std::shared_ptr<const AnimatorController> AnimatorControllerFromJson(const json& value) {
    // The argument is built first, so a reading error is thrown before any controller is
    // constructed.
    return std::make_shared<const AnimatorController>(AnimatorControllerDescFromJson(value));
}

}  // namespace plunge
