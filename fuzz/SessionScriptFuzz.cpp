// The session script reader: whatever it is given, it either reads a script whose commands stand
// on its lines in order, or reports one line of the file with a reason; and every condition it read,
// written back as an `expect` line, reads back as the same condition.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/session/SessionScript.h"
#include "fuzz/FuzzCheck.h"

namespace {

using lumora::fuzz::Require;
using lumora::session::SessionCommand;
using lumora::session::SessionCondition;
using lumora::session::SessionScript;

// A quoted word as the reader reads it: \" and \\ inside.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::string Written(const SessionCondition& condition) {
    using Kind = SessionCondition::Kind;
    switch (condition.kind) {
        case Kind::Flag:
            return condition.Describe();
        case Kind::Text:
            return "text " + Quoted(condition.subject) + " " + Quoted(condition.text);
        case Kind::Scene:
            return "scene " + Quoted(condition.subject);
        case Kind::Item:
            return "item " + Quoted(condition.subject);
        case Kind::Log:
            return "log " + Quoted(condition.subject);
        case Kind::Unlocked:
            return "unlocked";
    }
    return {};
}

bool Same(const SessionCondition& a, const SessionCondition& b) {
    return a.kind == b.kind && a.flag == b.flag && a.flagValue == b.flagValue && a.subject == b.subject &&
           a.text == b.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const auto parsed = SessionScript::Parse(text, "fuzz.txt");
    Require(parsed.script.has_value() != parsed.error.has_value(), "a script or an error, never both");
    if (parsed.error) {
        Require(parsed.error->file == "fuzz.txt", "an error names the file");
        Require(parsed.error->line >= 1 && parsed.error->line <= lines,
                "an error's line is a line of the file");
        Require(!parsed.error->reason.empty(), "an error says why");
        return 0;
    }
    int previous = 0;
    for (const SessionCommand& command : parsed.script->commands()) {
        Require(command.line > previous && command.line <= lines, "commands stand on their lines, in order");
        previous = command.line;
        if (command.kind != SessionCommand::Kind::Expect && command.kind != SessionCommand::Kind::Until) {
            continue;
        }
        const std::string line = "expect " + Written(command.condition);
        const auto again = SessionScript::Parse(line, "again.txt");
        Require(again.script && again.script->commands().size() == 1 &&
                    Same(again.script->commands()[0].condition, command.condition),
                "a condition written back reads back the same");
    }
    return 0;
}
