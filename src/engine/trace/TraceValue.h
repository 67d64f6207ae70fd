#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plunge {

// One value of a trace field: null (a value that is gone, as a deleted preference), a whole
// number, a number, true/false, text or a list of values. Whole numbers and numbers stay apart,
// so a count reads back as a count and a float as a number.
class TraceValue {
public:
    using List = std::vector<TraceValue>;

    TraceValue() = default;
    TraceValue(std::nullptr_t) {}
    template <std::same_as<bool> T>
    TraceValue(T flag) : _value(flag) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    TraceValue(T number) : _value(static_cast<long long>(number)) {}
    template <std::floating_point T>
    TraceValue(T number) : _value(static_cast<double>(number)) {}
    TraceValue(const char* text) : _value(std::string(text)) {}
    TraceValue(std::string_view text) : _value(std::string(text)) {}
    TraceValue(std::string text) : _value(std::move(text)) {}
    TraceValue(List items) : _value(std::move(items)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }
    bool IsInteger() const { return std::holds_alternative<long long>(_value); }
    // A whole number or a number.
    bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(_value); }
    bool IsBool() const { return std::holds_alternative<bool>(_value); }
    bool IsText() const { return std::holds_alternative<std::string>(_value); }
    bool IsList() const { return std::holds_alternative<List>(_value); }

    // Each throws std::bad_variant_access when the value is of another kind.
    long long Integer() const { return std::get<long long>(_value); }
    // A whole number widened, or the number.
    double Number() const { return IsInteger() ? static_cast<double>(Integer()) : std::get<double>(_value); }
    bool Bool() const { return std::get<bool>(_value); }
    const std::string& Text() const { return std::get<std::string>(_value); }
    const List& Items() const { return std::get<List>(_value); }

    bool operator==(const TraceValue& other) const = default;

private:
    std::variant<std::monostate, long long, double, bool, std::string, List> _value;
};

}  // namespace plunge
