#pragma once
// A scripted play session read from text: one command per line, '#' starts a comment, blank lines
// are ignored. The reader checks every line and reports the first bad one with its line number;
// the runner (SessionRunner) plays the commands frame by frame.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Keyboard.h"
#include "game/gameplay/FlagsManager.h"
#include "game/localisation/LangEnum.h"

namespace lumora::session {

// What `expect` checks and what `until` waits for.
struct SessionCondition {
    enum class Kind { Flag, Text, Scene, Item, Log, Unlocked };

    Kind kind = Kind::Flag;
    Tarvix::Lumora::FlagsManager::Flag flag{};
    bool flagValue = true;
    // Text: the entity's name; Scene, Item, Log: what is looked for.
    std::string subject;
    // Text: the text the entity must show.
    std::string text;

    // How the condition reads in a script ("flag PhoneAnswered True").
    std::string Describe() const;
};

struct SessionCommand {
    enum class Kind { Lang, Show, Hide, Tap, Drag, Dial, Wait, Until, Key, Type, Expect, Screenshot };

    Kind kind = Kind::Wait;
    int line = 0;
    Tarvix::Lumora::Tools::Localisation::Lang lang{};
    // Show, Hide: the marker's number.
    int marker = 0;
    // Tap: the entity; Drag: from `target` to `destination`; Type: the text typed; Screenshot: the
    // file.
    std::string target;
    std::string destination;
    std::vector<int> digits;
    double seconds = 0;
    // Wait: the length of each frame, in seconds; 0 for the runner's own. Long frames let a script
    // skip through an idle hour quickly.
    double step = 0;
    // Until: how long to wait at most, in seconds of game time.
    double timeout = 0;
    engine::Key key = engine::Key::Escape;
    SessionCondition condition;
};

struct SessionScriptError {
    std::string file;
    int line = 0;
    std::string reason;

    // "file:line: reason".
    std::string ToString() const;
};

class SessionScript {
  public:
    // How long `until` waits when the line gives no `within`.
    static constexpr double kDefaultUntilTimeout = 10;

    struct ParseResult;

    // `fileName` names the script in error messages.
    static ParseResult Parse(std::string_view text, std::string_view fileName);
    // Reads and parses a file; an unreadable file is an error at line 0.
    static ParseResult Load(const std::string& path);

    const std::string& fileName() const { return fileName_; }
    const std::vector<SessionCommand>& commands() const { return commands_; }

  private:
    std::string fileName_;
    std::vector<SessionCommand> commands_;
};

struct SessionScript::ParseResult {
    std::optional<SessionScript> script;
    std::optional<SessionScriptError> error;
};

}  // namespace lumora::session
