#pragma once
// Prints the log to the terminal: information on stdout, warnings and errors on stderr, with the
// rich-text colour mark-up of log lines shown as terminal colours, or removed when the output is a
// file or a pipe.

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/log/Debug.h"

namespace engine {

// `text` with <color=…>, <b>, <i> and <size=…> tags (and their closing tags) turned into 24-bit ANSI
// escapes when `colour` is set, and removed otherwise. Anything that is not such a tag is kept as typed.
std::string RenderMarkup(std::string_view text, bool colour);

class TerminalSink : public LogSink {
  public:
    enum class Colour { WhenTerminal, Always, Never };

    TerminalSink() : TerminalSink(stdout, stderr) {}
    TerminalSink(std::FILE* info, std::FILE* problems, Colour colour = Colour::WhenTerminal);

    void Write(const LogLine& line) override;

  private:
    std::FILE* info_;
    std::FILE* problems_;
    bool infoColour_;
    bool problemsColour_;
};

}  // namespace engine
