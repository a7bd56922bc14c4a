#pragma once
// The target collection: which printed images a tracker knows, by name and marker id. It is read from
// a small UTF-8 text file of ours:
//
//   lumora-targets 1        <- header: format name and version
//   # a comment             <- '#' starts a comment anywhere on a line; blank lines are ignored
//   NightStand 1            <- one target per line: a name without spaces, then its marker id
//
// Names and ids must each be unique; ids are whole numbers from 0.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ar {

class TargetCollection {
  public:
    static constexpr const char* kFormat = "lumora-targets";
    static constexpr int kVersion = 1;

    struct Target {
        std::string name;
        int id = -1;
        bool operator==(const Target&) const = default;
    };

    struct ParseResult;

    TargetCollection() = default;
    explicit TargetCollection(std::vector<Target> targets) : targets_(std::move(targets)) {}

    // `fileName` is only used in error messages.
    static ParseResult Parse(std::string_view text, std::string_view fileName);

    const std::vector<Target>& targets() const { return targets_; }
    const Target* FindByName(std::string_view name) const;
    const Target* FindById(int id) const;

  private:
    std::vector<Target> targets_;
};

struct TargetCollection::ParseResult {
    // Set when the text is a valid collection.
    std::optional<TargetCollection> collection;
    // Else the line at fault (1-based) and a message naming the file and that line, e.g.
    // "targets.txt line 3: expected 'name id'".
    int line = 0;
    std::string error;
};

}  // namespace engine::ar
