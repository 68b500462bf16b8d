/*
 * Turns script text into a list of actions, or into one message about the first line that cannot
 * be read. Each line is split into words, and a fresh Reader picks the action by the first word,
 * checks how many words follow and converts them. The result is all or nothing: a bad line
 * discards the actions read before it. Loading from a file only adds the path to the message.
 */
#include "engine/script/UserScript.hpp"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int y, int m, int d) {
    // Years are counted from March, so a leap day comes last and January and February belong to
    // the year before. For 1970-01-01 that gives y 1969, era 4, yoe 369, doy 306 and doe 135080,
    // and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy =
        (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::optional<std::int64_t> parseDateTime(const std::string& date, const std::string& time) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char rest = 0;
    // The %c must find nothing: anything typed after the day makes a fourth conversion, and the
    // count is no longer 3.
    if (std::sscanf(date.c_str(), "%d-%d-%d%c", &y, &mo, &d, &rest) != 3) return std::nullopt;
    if (std::sscanf(time.c_str(), "%d:%d:%d%c", &h, &mi, &s, &rest) != 3) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59)
        return std::nullopt;
    return daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    // std::from_chars accepts a leading minus but no plus, so the plus is stepped over: "+90"
    // gives 90.
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // Stopping short of the end is a failure too, so "5s" is no number.
    return ec == std::errc{} && ptr == end;
}

// What follows the first two words of a line, as typed: `type` may type spaces.
std::string restAfterTwoWords(const std::string& line) {
    // Each round passes one word and the blanks after it: for "type Name Ann  Lee" two rounds end
    // at "Ann  Lee", its inner blanks kept.
    std::size_t at = line.find_first_not_of(" \t");
    for (int word = 0; word < 2 && at != std::string::npos; ++word) {
        at = line.find_first_of(" \t", at);
        if (at != std::string::npos) at = line.find_first_not_of(" \t", at);
    }
    if (at == std::string::npos) return {};
    return line.substr(at);
}

struct Reader {
    ScriptAction action;
    std::vector<std::string> words;
    std::string error;

    // Counts the words after the verb. `words` must not be empty or the subtraction wraps round;
    // parse() skips blank lines before it gets here.
    bool wants(std::size_t least, std::size_t most, const char* form) {
        if (words.size() - 1 >= least && words.size() - 1 <= most) return true;
        error = std::string("takes ") + form;
        return false;
    }
    // An empty word means the argument was left out and takes the fallback. The comparison with 0
    // turns away NaN as well as negative numbers.
    bool seconds(const std::string& word, double fallback) {
        action.seconds = fallback;
        if (word.empty()) return true;
        if (parseNumber(word, action.seconds) && action.seconds >= 0) return true;
        error = "'" + word + "' is not a number of seconds";
        return false;
    }
    bool read(const std::string& line) {
        using K = ScriptAction::Kind;
        const std::string& verb = words[0];
        auto word = [this](std::size_t i) { return i < words.size() ? words[i] : std::string(); };
        if (verb == "press") {
            action.kind = K::Press;
            action.target = word(1);
            return wants(1, 1, "a control's name");
        }
        if (verb == "type") {
            action.kind = K::Type;
            action.target = word(1);
            action.text = restAfterTwoWords(line);
            // A name alone passes and leaves the text empty.
            return wants(1, 1000, "an input's name and the text to type");
        }
        if (verb == "wait") {
            action.kind = K::Wait;
            return wants(1, 1, "a number of seconds") && seconds(word(1), 0);
        }
        if (verb == "until-scene" || verb == "until-shown") {
            action.kind = verb == "until-scene" ? K::UntilScene : K::UntilShown;
            action.target = word(1);
            return wants(1, 2, "a name and at most a number of seconds") &&
                   seconds(word(2), verb == "until-scene" ? 600 : 60);
        }
        if (verb == "clock") return readClock();
        if (verb == "screenshot") {
            action.kind = K::Screenshot;
            action.target = word(1);
            return wants(1, 1, "a file name");
        }
        if (verb == "quit") {
            action.kind = K::Quit;
            return wants(0, 0, "nothing");
        }
        error = "'" + verb + "' is no action (press, type, wait, until-scene, until-shown, " +
                "clock, screenshot, quit)";
        return false;
    }
    bool readClock() {
        // Only a sign marks a move: "clock -90" moves by -90, while "clock 90" ends in the error
        // below.
        if (words.size() == 2 && (words[1][0] == '+' || words[1][0] == '-')) {
            action.kind = ScriptAction::Kind::MoveClock;
            if (parseNumber(words[1], action.clock)) return true;
            error = "'" + words[1] + "' is not a whole number of seconds";
            return false;
        }
        action.kind = ScriptAction::Kind::SetClock;
        if (words.size() == 3)
            if (auto at = parseDateTime(words[1], words[2])) {
                action.clock = *at;
                return true;
            }
        error = "takes a date and time (YYYY-MM-DD HH:MM:SS) or +SECONDS";
        return false;
    }
};

}  // namespace

std::optional<UserScript> UserScript::parse(const std::string& text, std::string* error) {
    UserScript script;
    std::istringstream lines(text);
    std::string line;
    // Skipped lines are counted too, so the number in a message is the line's place in the whole
    // text.
    for (int number = 1; std::getline(lines, line); ++number) {
        // std::getline leaves the carriage return of a CRLF line, and `type` would take it as part
        // of its text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Reader r;
        std::istringstream words(line);
        for (std::string w; words >> w;) r.words.push_back(w);
        if (r.words.empty() || r.words[0][0] == '#') continue;
        r.action.line = number;
        if (!r.read(line)) {
            if (error)
                *error = "line " + std::to_string(number) + ": " + r.words[0] + " " + r.error;
            return std::nullopt;
        }
        script.actions.push_back(std::move(r.action));
    }
    return script;
}

std::optional<UserScript> UserScript::fromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the script '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // parse() reports into a local string, so the path can go in front and `error` stays untouched
    // on success.
    std::string why;
    auto script = parse(text.str(), &why);
    if (!script && error) *error = path + ": " + why;
    return script;
}

}  // namespace engine
