/*
 * Turns script text into a list of commands or into the first error. Load hands a file's text to
 * Parse, which cuts it into lines; each line is split into words by Tokenize and becomes one
 * command in ParseLine. The helpers report a bad line by throwing LineError, which Parse catches,
 * so a result holds either a script or an error. Flags, languages, markers and keys are checked
 * while reading, but the names of entities, scenes and items are stored as written, so a misspelt
 * one gets through.
 */
#include "app/session/SessionScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "game/ar/MarkerType.h"

namespace lumora::session {
namespace {

using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Tools::Localisation::Lang;

// Valid markers are 0 to 16. The error text in ParseMarker spells out the same range, so the two
// must change together.
constexpr int kMarkerCount = 17;

// A bad line; caught by the reader, which adds the file and the line number.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The parser needs `quoted` to tell a keyword from a text that happens to read the same. In `until
// text "within" "5"` the quoted word is the entity's name and starts no time-out.
struct Token {
    std::string text;
    bool quoted = false;
};

// Words separated by blanks; a double-quoted word may hold blanks, \" and \\. '#' outside quotes
// starts a comment.
std::vector<Token> Tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The carriage return counts as a blank, so lines ending in CR LF read like any others.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A '#' that touches an unquoted word also ends up here, because the word loop stops in
        // front of it: `tap Phone#note` gives the two words tap and Phone.
        if (c == '#') {
            break;
        }
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    token.text += line[i++];
                    continue;
                }
                token.text += d;
            }
            if (!closed) {
                throw LineError("a quoted text is not closed");
            }
            // Without this check `"A"->"B"` would fall apart into words that look properly
            // separated. It also means that a comment after a quoted text needs a blank before its
            // '#'.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                throw LineError("a quoted text must be followed by a blank");
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#') {
                if (line[i] == '"') {
                    throw LineError("a quote inside a word");
                }
                token.text += line[i++];
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// `count` includes the command word itself, so 2 means one argument. `usage` finishes the sentence
// "<command> takes ...".
void ExpectCount(const std::vector<Token>& tokens, std::size_t count, const char* usage) {
    if (tokens.size() != count) {
        throw LineError(fmt::format("{} takes {}", tokens[0].text, usage));
    }
}

double ParseSeconds(const std::string& text, const char* what) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole word must be a number: "5s" leaves `ptr` before `end` and is refused. from_chars
    // also accepts "inf" and "nan", hence the isfinite test. Zero passes, so a caller that needs
    // more than zero checks that itself.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0) {
        throw LineError(fmt::format("{} must be a number of seconds, not '{}'", what, text));
    }
    return value;
}

int ParseMarker(const std::string& text) {
    std::string_view digits = text;
    // The M is dropped only in front of a digit, so "M3" reads as 3 while a marker name that
    // starts with M stays whole.
    if (digits.size() > 1 && digits[0] == 'M' && digits[1] >= '0' && digits[1] <= '9') {
        digits.remove_prefix(1);
    }
    int number = -1;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // A word that is a number is settled here and isn't tried as a name: "M17" fails with "there
    // is no marker number 17". A number too big for an int sets `ec` and goes on to the name
    // lookup.
    if (ec == std::errc() && ptr == digits.data() + digits.size()) {
        if (number < 0 || number >= kMarkerCount) {
            throw LineError(fmt::format("there is no marker number {}", number));
        }
        return number;
    }
    // The lookup takes the full text, not `digits`, and the enum's own value becomes the marker
    // number.
    if (const auto type = engine::TryParse<MarkerType>(text)) {
        return static_cast<int>(*type);
    }
    throw LineError(fmt::format("'{}' is not a marker (a MarkerType name such as Phone, or 0 to 16)", text));
}

engine::Key ParseKey(const std::string& text) {
    // Names must match exactly, capitals included. A new key needs an entry here and a mention in
    // the error text below.
    static const std::pair<const char*, engine::Key> keys[] = {{"Escape", engine::Key::Escape},
                                                               {"Enter", engine::Key::Enter},
                                                               {"Backspace", engine::Key::Backspace},
                                                               {"Space", engine::Key::Space}};
    for (const auto& [name, key] : keys) {
        if (text == name) {
            return key;
        }
    }
    throw LineError(fmt::format("'{}' is not a key (Escape, Enter, Backspace or Space)", text));
}

bool ParseBool(const std::string& text) {
    if (text == "True" || text == "true" || text == "T") {
        return true;
    }
    if (text == "False" || text == "false" || text == "F") {
        return false;
    }
    throw LineError(fmt::format("a flag is True or False, not '{}'", text));
}

// The condition in tokens[first, last).
SessionCondition ParseCondition(const std::vector<Token>& tokens, std::size_t first, std::size_t last) {
    const std::string& verb = tokens[0].text;
    // `last` leaves out a trailing `within`, so `until within 5` arrives with first and last both
    // 1 and is told that it needs a condition.
    if (first >= last) {
        throw LineError(verb + " needs a condition: flag, text, scene, item, log or unlocked");
    }
    const std::string& kind = tokens[first].text;
    // The count includes the kind word: `flag PhoneAnswered True` is 3, and `unlocked` alone is 1.
    const std::size_t count = last - first;
    SessionCondition condition;
    auto need = [&](std::size_t wanted, const char* usage) {
        if (count != wanted) {
            throw LineError(fmt::format("{} {} takes {}", verb, kind, usage));
        }
    };
    if (kind == "flag") {
        if (count != 2 && count != 3) {
            throw LineError(verb + " flag takes a flag name and optionally True or False");
        }
        const auto flag = engine::TryParse<FlagsManager::Flag>(tokens[first + 1].text);
        if (!flag) {
            throw LineError(fmt::format("'{}' is not a flag of the game", tokens[first + 1].text));
        }
        condition.kind = SessionCondition::Kind::Flag;
        condition.flag = *flag;
        // A flag without a value is expected to be True.
        condition.flagValue = count == 3 ? ParseBool(tokens[first + 2].text) : true;
    } else if (kind == "text") {
        need(3, "an entity name and a text");
        condition.kind = SessionCondition::Kind::Text;
        condition.subject = tokens[first + 1].text;
        condition.text = tokens[first + 2].text;
    } else if (kind == "scene" || kind == "item" || kind == "log") {
        need(2, kind == "scene"  ? "a scene name"
                : kind == "item" ? "an item name"
                                 : "a text to find in the log");
        condition.kind = kind == "scene"  ? SessionCondition::Kind::Scene
                         : kind == "item" ? SessionCondition::Kind::Item
                                          : SessionCondition::Kind::Log;
        condition.subject = tokens[first + 1].text;
    } else if (kind == "unlocked") {
        need(1, "nothing more");
        condition.kind = SessionCondition::Kind::Unlocked;
    } else {
        throw LineError(
            fmt::format("'{}' is not a condition (flag, text, scene, item, log or unlocked)", kind));
    }
    return condition;
}

// Needs at least one word, since tokens[0] is read unchecked; Parse skips empty lines before
// calling.
SessionCommand ParseLine(const std::vector<Token>& tokens) {
    static const std::pair<const char*, SessionCommand::Kind> verbs[] = {
        {"lang", SessionCommand::Kind::Lang},     {"show", SessionCommand::Kind::Show},
        {"hide", SessionCommand::Kind::Hide},     {"tap", SessionCommand::Kind::Tap},
        {"drag", SessionCommand::Kind::Drag},     {"dial", SessionCommand::Kind::Dial},
        {"wait", SessionCommand::Kind::Wait},     {"until", SessionCommand::Kind::Until},
        {"key", SessionCommand::Kind::Key},       {"type", SessionCommand::Kind::Type},
        {"expect", SessionCommand::Kind::Expect}, {"screenshot", SessionCommand::Kind::Screenshot}};
    const std::string& verb = tokens[0].text;
    SessionCommand command;
    // A quoted first word is never a command. The result must be tested before the switch, because
    // a new SessionCommand already has the kind Wait and an unknown word would be read as one.
    bool known = !tokens[0].quoted && [&] {
        for (const auto& [name, kind] : verbs) {
            if (verb == name) {
                command.kind = kind;
                return true;
            }
        }
        return false;
    }();
    if (!known) {
        throw LineError(fmt::format("unknown command '{}'", verb));
    }
    using Kind = SessionCommand::Kind;
    switch (command.kind) {
        case Kind::Lang: {
            ExpectCount(tokens, 2, "a language (en, de, fr, it, ko, jp, es or cn)");
            const auto lang = engine::TryParse<Lang>(tokens[1].text);
            if (!lang) {
                throw LineError(fmt::format("'{}' is not a language of the game", tokens[1].text));
            }
            command.lang = *lang;
            break;
        }
        case Kind::Show:
        case Kind::Hide:
            ExpectCount(tokens, 2, "a marker");
            command.marker = ParseMarker(tokens[1].text);
            break;
        case Kind::Tap:
            ExpectCount(tokens, 2, "an entity name");
            command.target = tokens[1].text;
            break;
        case Kind::Drag:
            // The arrow must stand alone and unquoted between the names, which makes four words;
            // `drag A->B` has only two and is refused.
            if (tokens.size() != 4 || tokens[2].quoted || tokens[2].text != "->") {
                throw LineError("drag takes two entity names: drag \"A\" -> \"B\"");
            }
            command.target = tokens[1].text;
            command.destination = tokens[3].text;
            break;
        case Kind::Dial:
            if (tokens.size() < 2) {
                throw LineError("dial takes the digits to dial");
            }
            // Digits from all the words are joined, so `dial 555 01` gives 5, 5, 5, 0, 1.
            for (std::size_t i = 1; i < tokens.size(); ++i) {
                for (const char c : tokens[i].text) {
                    if (c < '0' || c > '9') {
                        throw LineError(fmt::format("dial takes digits, not '{}'", tokens[i].text));
                    }
                    command.digits.push_back(c - '0');
                }
            }
            break;
        case Kind::Wait:
            if (tokens.size() == 4 && !tokens[2].quoted && tokens[2].text == "step") {
                command.step = ParseSeconds(tokens[3].text, "step");
                // ParseSeconds lets 0 through, but a step of 0 stands for the runner's own frame
                // length, so writing it out is refused.
                if (command.step <= 0) {
                    throw LineError("step must be a number of seconds above 0");
                }
            } else {
                ExpectCount(tokens, 2, "a number of seconds, and optionally: step <seconds a frame>");
            }
            command.seconds = ParseSeconds(tokens[1].text, "wait");
            break;
        case Kind::Until: {
            std::size_t last = tokens.size();
            command.timeout = SessionScript::kDefaultUntilTimeout;
            // The time-out is looked for from the end. `until flag PhoneAnswered within 5` has
            // five words, so `last` drops to 3 and the condition is words 1 and 2. Asking for at
            // least three words keeps the command word from being taken for `within`.
            if (last >= 3 && !tokens[last - 2].quoted && tokens[last - 2].text == "within") {
                command.timeout = ParseSeconds(tokens[last - 1].text, "within");
                last -= 2;
            }
            command.condition = ParseCondition(tokens, 1, last);
            break;
        }
        case Kind::Expect:
            // No time-out is split off here, so a `within` after expect counts as part of the
            // condition and breaks its word count.
            command.condition = ParseCondition(tokens, 1, tokens.size());
            break;
        case Kind::Key:
            ExpectCount(tokens, 2, "a key name");
            command.key = ParseKey(tokens[1].text);
            break;
        case Kind::Type:
            ExpectCount(tokens, 2, "the text to type");
            command.target = tokens[1].text;
            break;
        case Kind::Screenshot:
            ExpectCount(tokens, 2, "a file name");
            command.target = tokens[1].text;
            break;
    }
    return command;
}

}  // namespace

std::string SessionCondition::Describe() const {
    switch (kind) {
        case Kind::Flag:
            // The value is written even when the script left it out.
            return fmt::format("flag {} {}", Tarvix::Lumora::ToString(flag), flagValue ? "True" : "False");
        case Kind::Text:
            return fmt::format("text \"{}\" \"{}\"", subject, text);
        case Kind::Scene:
            return fmt::format("scene \"{}\"", subject);
        case Kind::Item:
            return fmt::format("item \"{}\"", subject);
        case Kind::Log:
            return fmt::format("log \"{}\"", subject);
        case Kind::Unlocked:
            return "unlocked";
    }
    return {};
}

std::string SessionScriptError::ToString() const {
    return fmt::format("{}:{}: {}", file, line, reason);
}

SessionScript::ParseResult SessionScript::Parse(std::string_view text, std::string_view fileName) {
    SessionScript script;
    script.fileName_ = std::string(fileName);
    int number = 0;
    std::size_t start = 0;
    // With `<=`, empty text and the empty piece after a final newline each get one pass, which
    // adds no command.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        // Counted before the line is read, so blank and comment lines count too and the number
        // matches a text editor's.
        ++number;
        try {
            const std::vector<Token> tokens = Tokenize(line);
            if (!tokens.empty()) {
                SessionCommand command = ParseLine(tokens);
                command.line = number;
                script.commands_.push_back(std::move(command));
            }
        } catch (const LineError& error) {
            // The first bad line ends the reading, and the commands read before it are dropped.
            return {std::nullopt, SessionScriptError{script.fileName_, number, error.what()}};
        }
        if (end == text.size()) {
            break;
        }
        start = end + 1;
    }
    return {std::move(script), std::nullopt};
}

SessionScript::ParseResult SessionScript::Load(const std::string& path) {
    std::error_code ignored;
    std::ifstream file(path, std::ios::binary);
    // A stream opened on a folder can look good on some systems, so the path must also be a
    // regular file. The error_code overload makes a failed lookup return false instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, ignored) || !file) {
        return {std::nullopt, SessionScriptError{path, 0, "cannot read the script"}};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace lumora::session
