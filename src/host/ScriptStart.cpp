/*
 * Parses the setup lines of a script into optional fields, so an unset field means the script said
 * nothing about it. read() splits each line into words and passes it to readLine(), which checks a
 * value fully before storing it. Reading ends with success at the first other command, and nothing
 * after it is looked at. readLine() sets a bare message, and read() puts the script name and line
 * number before it. Fields set by earlier lines stay set when a later line fails.
 */
#include "host/ScriptStart.h"

#include <sstream>

#include "engine/io/JsonInput.h"
#include "engine/render/Image.h"

namespace {

// Takes digits only, so signs, blanks and decimals are refused. The limit of 10 characters keeps
// std::stoll from overflowing and still admits 4294967295.
bool toWhole(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoll(text);
    return out >= low && out <= high;
}

// What follows the command word on the line, without the blanks around it.
std::string restOf(const std::string& line, const std::string& command) {
    std::size_t at = line.find(command);
    std::string rest = at == std::string::npos ? "" : line.substr(at + command.size());
    const std::size_t first = rest.find_first_not_of(" \t");
    const std::size_t last = rest.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : rest.substr(first, last - first + 1);
}

}  // namespace

bool ScriptStart::isStartCommand(const std::string& command) {
    return command == "size" || command == "seed" || command == "method" || command == "settings";
}

bool ScriptStart::readLine(const std::vector<std::string>& w, const std::string& line, std::string& error) {
    const std::string& cmd = w.at(0);
    if (cmd == "size") {
        long long width = 0, height = 0;
        // For "800x600", x is 3 and the halves are "800" and "600". In "800x600x2" the second half
        // is "600x2", which toWhole refuses.
        const std::size_t x = w.size() == 2 ? w[1].find('x') : std::string::npos;
        if (x == std::string::npos || !toWhole(w[1].substr(0, x), 1, engine::Image::kMaxSide, width) ||
            !toWhole(w[1].substr(x + 1), 1, engine::Image::kMaxSide, height))
            return (error = "usage: size WxH, each side 1.." + std::to_string(engine::Image::kMaxSide), false);
        this->width = static_cast<int>(width);
        this->height = static_cast<int>(height);
        return true;
    }
    if (cmd == "seed") {
        long long value = 0;
        if (w.size() != 2 || !toWhole(w[1], 0, 4294967295LL, value)) return (error = "usage: seed N (0..4294967295)", false);
        seed = static_cast<unsigned>(value);
        return true;
    }
    if (cmd == "method") {
        if (w.size() < 2) return (error = "usage: method NAME [\"ANSWER\"]", false);
        std::string answer;
        if (w.size() > 2) {
            nlohmann::json text;
            std::string why;
            // Cut from the raw line, because splitting into words would break an answer that holds
            // blanks. For method getAge "9" the inner call leaves getAge "9" and the outer one
            // "9", quotes included.
            const std::string rest = restOf(restOf(line, "method"), w[1]);
            if (!engine::JsonInput::parse(rest, text, why) || !text.is_string())
                return (error = "method " + w[1] + ": the answer must be one JSON string, such as \"9\"", false);
            answer = text.get<std::string>();
        }
        methods[w[1]] = answer;
        return true;
    }
    if (cmd == "settings") {
        nlohmann::json doc;
        std::string why;
        const std::string text = restOf(line, "settings");
        if (!engine::JsonInput::parse(text, doc, why) || !doc.is_object())
            return (error = "settings wants the settings file as one line of JSON (an object)", false);
        // The text is kept as written; the parsed document serves only as the check.
        settings = text;
        return true;
    }
    return (error = "\"" + cmd + "\" is not a start line", false);
}

bool ScriptStart::read(const std::string& text, const std::string& name, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Left in place, these bytes would stick to the first word, and neither a command nor a #
        // would be recognised.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte-order mark
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) words.push_back(word);
        if (words.empty() || words[0][0] == '#') continue;
        if (!isStartCommand(words[0])) return true;  // the run begins
        if (!readLine(words, line, error)) {
            error = name + ":" + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}
