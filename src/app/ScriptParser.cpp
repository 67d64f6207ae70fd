/*
 * Turns script text into commands timed in whole frames, refusing the first line that is wrong
 * with an error naming the source and line. The text is cut into lines and each line into words; a
 * LineParser then reads one line's words into a command by itself. What depends on earlier lines,
 * namely that times do not run backwards, that the total stays within the longest run and that
 * nothing follows `end`, is checked in ScriptParser::Parse.
 */
#include "app/ScriptParser.h"

#include "app/LaunchOptions.h"
#include "app/StartError.h"
#include "app/TraceMatch.h"
#include "engine/text/Quoted.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace plunge {

namespace {

// No time of a script may pass the longest run, so every frame count stays far inside its type.
constexpr long long kLatestFrame = static_cast<long long>(LaunchOptions::kLongestRun) * Script::kFramesPerSecond;
const std::string kLongestRun = std::to_string(static_cast<long long>(LaunchOptions::kLongestRun));
const std::string kLargestSide = std::to_string(LaunchOptions::kMaximumScreenSide);

// One line cut into words, with where each word starts so `when` can keep the rest verbatim.
struct Words {
    // These are views into the script's text, which must outlive them.
    std::vector<std::string_view> words;
    std::vector<std::size_t> starts;
};

// Counting '\r' as space lets files with Windows line endings parse like others.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string Seconds(long long frames) {
    char buffer[32];
    // %g drops trailing zeros, so 90 frames read "1.5".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(frames) / Script::kFramesPerSecond);
    return buffer;
}

// A `#` that starts a word starts a comment; one inside a word is part of it.
Words Split(std::string_view line) {
    // An empty or comment-only line gives no words, which the caller takes as nothing to parse.
    Words result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        if (i >= line.size() || line[i] == '#') break;
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        result.words.push_back(line.substr(start, i - start));
        result.starts.push_back(start);
    }
    return result;
}

// Reads the words of one line, which must hold at least one. Each form checks its exact word count
// after reading its values, so a missing value is reported by name and a surplus word by the usage
// text.
class LineParser {
public:
    LineParser(const Script& script, int line, Words words, std::string_view text)
        : _script(script), _line(line), _words(std::move(words)), _text(text) {}

    ScriptCommand Parse() {
        ScriptCommand command;
        command.line = _line;
        const std::string_view keyword = _words.words[0];
        if (keyword == "at" || keyword == "after") {
            command.timing = keyword == "at" ? ScriptCommand::Timing::At : ScriptCommand::Timing::After;
            command.frames = Frames(1);
            ParseAction(command, 2);
        } else if (keyword == "end") {
            command.timing = ScriptCommand::Timing::End;
            command.frames = Frames(1);
            ExpectCount(2, "end takes one time: end T");
        } else if (keyword == "when") {
            command.timing = ScriptCommand::Timing::When;
            ParseWhen(command);
        } else {
            throw Error("unknown command " + Quoted(keyword) + " (expected at, after, when or end)");
        }
        return command;
    }

    StartError Error(const std::string& what) const { return StartError(_script.Where(_line) + ": " + what); }

private:
    std::string_view Word(std::size_t index, const std::string& missing) const {
        if (index >= _words.words.size()) throw Error(missing);
        return _words.words[index];
    }

    void ExpectCount(std::size_t count, const std::string& usage) const {
        if (_words.words.size() != count) throw Error(usage);
    }

    // The number at `index`, from `lowest` to `highest`; `what` names it and its range.
    template <typename Number>
    Number Read(std::size_t index, const std::string& what, Number lowest, Number highest) const {
        // A word that is not there is reported as missing, apart from one that is there but does
        // not read as a number.
        const std::string_view text = Word(index, "missing " + what);
        Number value{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // Leftover characters are refused, as in "12px". The range test is written as a negated
        // "inside", so a NaN, which compares false with everything, fails it too.
        if (error != std::errc() || stop != end || !(value >= lowest && value <= highest)) {
            throw Error("expected " + what + ", got " + Quoted(text));
        }
        return value;
    }

    float Pixel(std::size_t index, const char* axis) const {
        return static_cast<float>(Read(index, std::string(axis) + " in pixels from 0 to " + kLargestSide, 0.0,
                                       static_cast<double>(LaunchOptions::kMaximumScreenSide)));
    }

    long long Frames(std::size_t index) const {
        const double seconds = Read(index, "a time in seconds from 0 to " + kLongestRun, 0.0, LaunchOptions::kLongestRun);
        // Rounds to the nearest frame: 0.51 s is 30.6 frames and becomes 31, while 0.02 s is 1.2
        // and becomes 1.
        return std::llround(seconds * Script::kFramesPerSecond);
    }

    // `at` is the index of the action's word, and its values follow. In "at 1.5 down 100 200" it
    // is 2, X and Y are words 3 and 4, and the line must have 2 + 3 = 5 words.
    void ParseAction(ScriptCommand& command, std::size_t at) const {
        const std::string_view action = Word(at, "missing action after " + Quoted(_words.words[0]) + " T");
        if (action == "down" || action == "move") {
            command.action = action == "down" ? ScriptCommand::Action::Down : ScriptCommand::Action::Move;
            command.position = {Pixel(at + 1, "X"), Pixel(at + 2, "Y")};
            ExpectCount(at + 3, std::string(action) + " takes two numbers: " + std::string(action) + " X Y");
        } else if (action == "tap") {
            command.action = ScriptCommand::Action::Tap;
            command.element = Word(at + 1, "tap needs an element name: tap NAME");
            ExpectCount(at + 2, "tap takes one element name: tap NAME");
        } else if (action == "up" || action == "pause" || action == "resume") {
            command.action = action == "up"      ? ScriptCommand::Action::Up
                             : action == "pause" ? ScriptCommand::Action::Pause
                                                 : ScriptCommand::Action::Resume;
            ExpectCount(at + 1, std::string(action) + " takes nothing after it");
        } else if (action == "stage") {
            command.action = ScriptCommand::Action::Stage;
            // The int bounds make Read parse a whole number, so "1.5" stops at the point and is
            // refused.
            command.stage = Read(at + 1, "a stage index, a whole number from 0 to " + std::to_string(std::numeric_limits<int>::max()), 0,
                                 std::numeric_limits<int>::max());
            ExpectCount(at + 2, "stage takes one number: stage N");
        } else {
            throw Error("unknown action " + Quoted(action) + " (expected down, move, up, tap, pause, resume or stage)");
        }
    }

    void ParseWhen(ScriptCommand& command) const {
        const std::string_view kind = Word(1, "when needs an event kind and a value: when KIND VALUE");
        // Checked here so that a misspelt kind stops the parse instead of leaving a wait for an
        // event of no known kind.
        if (!TraceMatch::KnowsKind(kind)) throw Error("unknown event kind " + Quoted(kind));
        if (_words.words.size() < 3) throw Error("when needs a value after the kind: when KIND VALUE");
        const std::size_t valueStart = _words.starts[2];
        const std::size_t lastWord = _words.words.size() - 1;
        // The value runs from the third word to the end of the last and is cut from the line
        // itself, so spaces inside it survive. In "when KIND a  b # note" it covers positions 10
        // to 14, giving "a  b" with both spaces and without the comment.
        const std::size_t valueEnd = _words.starts[lastWord] + _words.words[lastWord].size();
        command.eventKind = kind;
        command.eventValue = _text.substr(valueStart, valueEnd - valueStart);
    }

    // Used for the source name in messages; the script must outlive the parser.
    const Script& _script;
    int _line;
    Words _words;
    std::string_view _text;
};

}  // namespace

Script ScriptParser::Parse(std::string_view text, const std::string& source) {
    Script script;
    // Set before any line is parsed, because error messages take the name from here.
    script.source = source;
    // The earliest frame the previous command can run at; `at` may not go back before it.
    long long earliest = 0;
    bool ended = false;
    int lineNumber = 0;
    std::size_t position = 0;
    while (position <= text.size()) {
        // The last line may lack a newline: find then gives npos, which min turns into the text's
        // end. The next position is past the end, so the loop stops.
        const std::size_t newline = std::min(text.find('\n', position), text.size());
        const std::string_view line = text.substr(position, newline - position);
        position = newline + 1;
        // Counted before blank lines are skipped, so messages give the line number an editor
        // shows.
        ++lineNumber;
        Words words = Split(line);
        if (words.words.empty()) continue;
        LineParser parser(script, lineNumber, std::move(words), line);
        // Tested before parsing, so even a malformed line after `end` gets this message. Blank and
        // comment lines never come this far and are allowed.
        if (ended) throw parser.Error("nothing may follow end");
        ScriptCommand command = parser.Parse();
        switch (command.timing) {
            case ScriptCommand::Timing::At:
            case ScriptCommand::Timing::End:
                // An equal time passes, so several commands can share a frame.
                if (command.frames < earliest) {
                    throw parser.Error(Quoted(Trimmed(line)) + " is earlier than the previous command (" +
                                       Seconds(earliest) + " s)");
                }
                earliest = command.frames;
                ended = command.timing == ScriptCommand::Timing::End;
                break;
            case ScriptCommand::Timing::After:
                // After "at 1" and "after 0.5" the earliest is 60 + 30 = 90 frames; "at 1.2",
                // frame 72, would then be refused as earlier than 1.5 s.
                earliest += command.frames;
                // Read limits each time by itself, but a chain of `after` lines can add up past
                // the limit, so the sum is checked here.
                if (earliest > kLatestFrame) {
                    throw parser.Error("the script runs past " + kLongestRun + " s, the longest run, at " + Quoted(Trimmed(line)));
                }
                break;
            case ScriptCommand::Timing::When:
                // When the event will come is not known while parsing, so the bound stays as it
                // was and later times are checked against the last timed command.
                break;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace plunge
