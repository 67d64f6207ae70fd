#pragma once

// What emscripten's libc++ (13) lacks of C++20 and the game uses, given under std as the
// standard names it; the browser build includes this before every file (cmake/PlungeWeb.cmake).
// <coroutine> comes from compat/coroutine beside it.

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace plunge::web {

template <typename Float>
bool ReadsBack(const char* text, Float value) {
    if constexpr (sizeof(Float) == 4) {
        return std::strtof(text, nullptr) == value;
    } else {
        return std::strtod(text, nullptr) == value;
    }
}

// The fewest significant digits of a positive finite `value` that read back as it, and the
// decimal exponent of the first: of that many digits the nearest, as printf rounds them, else
// (just above or below a power of two, where the values around are spaced unevenly) a neighbour
// of it that reads back.
template <typename Float>
void ShortestDigits(Float value, std::string& digits, int& exponent) {
    constexpr int kMostDigits = sizeof(Float) == 4 ? 9 : 17;
    char text[48];
    for (int count = 1; count <= kMostDigits; ++count) {
        std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
        const char* e = std::strchr(text, 'e');
        digits.clear();
        for (const char* c = text; c != e; ++c) {
            if (*c != '.') digits += *c;
        }
        exponent = std::atoi(e + 1);
        if (ReadsBack(text, value)) return;
        const std::uint64_t nearest = std::strtoull(digits.c_str(), nullptr, 10);
        for (const std::uint64_t neighbour : {nearest + 1, nearest - 1}) {
            std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(neighbour), exponent - count + 1);
            if (neighbour == 0 || !ReadsBack(text, value)) continue;
            std::string found = std::to_string(neighbour);
            exponent += static_cast<int>(found.size()) - count;
            while (found.size() > 1 && found.back() == '0') found.pop_back();
            digits = found;
            return;
        }
    }
}

// The shortest decimal that reads back as `value`, printed as std::to_chars prints it: fixed or
// scientific, whichever is shorter, fixed on a tie.
template <typename Float>
std::to_chars_result ShortestToChars(char* first, char* last, Float value) {
    char text[64];
    int length = 0;
    if (std::isnan(value)) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        length = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else if (value == 0) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-0" : "0");
    } else {
        const bool negative = std::signbit(value);
        std::string digitText;
        int exponent = 0;
        ShortestDigits(std::fabs(value), digitText, exponent);
        char scientific[48];
        std::snprintf(scientific, sizeof scientific, "%s%c%s%se%c%02d", negative ? "-" : "", digitText[0],
                      digitText.size() > 1 ? "." : "", digitText.c_str() + 1, exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        const int count = static_cast<int>(digitText.size());
        std::string fixed = negative ? "-" : "";
        if (exponent >= count - 1) {
            // A whole number is written out exactly, as printf's %.0f has it, not padded with zeros.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
            fixed = whole;
        } else if (exponent >= 0) {
            fixed += digitText.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                     digitText.substr(static_cast<std::size_t>(exponent + 1));
        } else {
            fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digitText;
        }
        const int fixedLength = static_cast<int>(fixed.size());
        const int scientificLength = static_cast<int>(std::strlen(scientific));
        const char* chosen = fixedLength <= scientificLength ? fixed.c_str() : scientific;
        length = std::snprintf(text, sizeof text, "%s", chosen);
    }
    if (last - first < length) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc{}};
}

// The length of the number std::from_chars reads at `first` (general format): [-]digits[.digits]
// [e[+-]digits], [-]inf, [-]infinity, [-]nan[(chars)]; 0 when there is none.
inline std::size_t FloatTextLength(const char* first, const char* last) {
    const char* cursor = first;
    if (cursor != last && *cursor == '-') ++cursor;
    const auto startsWith = [&](const char* word) {
        const std::size_t size = std::strlen(word);
        if (static_cast<std::size_t>(last - cursor) < size) return false;
        for (std::size_t i = 0; i < size; ++i) {
            if ((cursor[i] | 0x20) != word[i]) return false;
        }
        return true;
    };
    if (startsWith("infinity")) return static_cast<std::size_t>(cursor + 8 - first);
    if (startsWith("inf")) return static_cast<std::size_t>(cursor + 3 - first);
    if (startsWith("nan")) {
        cursor += 3;
        if (cursor != last && *cursor == '(') {
            const char* close = cursor + 1;
            while (close != last && (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_')) ++close;
            if (close != last && *close == ')') cursor = close + 1;
        }
        return static_cast<std::size_t>(cursor - first);
    }
    const auto digitsFrom = [&](const char* at) {
        while (at != last && *at >= '0' && *at <= '9') ++at;
        return at;
    };
    const char* integerEnd = digitsFrom(cursor);
    const char* end = integerEnd;
    if (end != last && *end == '.') end = digitsFrom(end + 1);
    if (end - cursor == 0 || (integerEnd == cursor && end - cursor == 1)) return 0;  // no digit
    if (end != last && (*end == 'e' || *end == 'E')) {
        const char* exponent = end + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        const char* exponentEnd = digitsFrom(exponent);
        if (exponentEnd != exponent) end = exponentEnd;
    }
    return static_cast<std::size_t>(end - first);
}

template <typename Float>
std::from_chars_result FloatFromChars(const char* first, const char* last, Float& value) {
    const std::size_t length = FloatTextLength(first, last);
    if (length == 0) return {first, std::errc::invalid_argument};
    const std::string text(first, length);
    errno = 0;
    const Float parsed = sizeof(Float) == 4 ? static_cast<Float>(std::strtof(text.c_str(), nullptr))
                                            : static_cast<Float>(std::strtod(text.c_str(), nullptr));
    // Too large, or too small for any subnormal; a subnormal reads as itself (C's ERANGE for it
    // is not an error here).
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {first + length, std::errc::result_out_of_range};
    value = parsed;
    return {first + length, std::errc{}};
}

}  // namespace plunge::web

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
    return plunge::web::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return plunge::web::ShortestToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return plunge::web::FloatFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return plunge::web::FloatFromChars(first, last, value);
}

// A thread joined when it goes, without stop tokens (nothing here asks for one).
class jthread {
public:
    jthread() noexcept = default;
    template <typename Function, typename... Args>
    explicit jthread(Function&& function, Args&&... args)
        : _thread(std::forward<Function>(function), std::forward<Args>(args)...) {}
    ~jthread() {
        if (_thread.joinable()) _thread.join();
    }
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept {
        if (_thread.joinable()) _thread.join();
        _thread = std::move(other._thread);
        return *this;
    }

    bool joinable() const noexcept { return _thread.joinable(); }
    void join() { _thread.join(); }
    void detach() { _thread.detach(); }
    thread::id get_id() const noexcept { return _thread.get_id(); }

private:
    thread _thread;
};

// The same bits read as another type of the same size (the compiler's builtin, as libc++'s own).
template <typename To, typename From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace std
