#pragma once
// The content checker: builds each catalogue entry's scenes headless (Boot, the scene and its
// dependencies, as the game loads them together), walks their entities, touchables, interactions,
// conditions and reactions, and lists every problem it finds as one readable line naming the scene,
// the entity and what is wrong. The language files are checked on their own, by file and line.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumora_tests::checker {

using Problems = std::vector<std::string>;

// Every key of `keys` present once, with a text, in each of the eight files `<folder>/<lang>.csv`;
// no key written twice; no line holding the separator `","` more than once (a text holding it would
// be cut in the wrong place). Lines are cut the way the game's reader cuts them.
Problems CheckLanguageFiles(const std::string& folder, std::span<const std::string_view> keys);

// The most tools a scenario may hold at once: the inventory's tool row.
inline constexpr int kToolSlots = 6;

class ContentChecker {
  public:
    // `registerScenes` registers the scenes to check (the game's own: RegisterGameScenes); it is
    // called again after each reset of the runtime, since every build starts from a fresh one.
    explicit ContentChecker(std::function<void()> registerScenes) : register_(std::move(registerScenes)) {}

    // Resets the runtime as it goes; what the caller built before is gone afterwards.
    Problems Run();

    // The catalogue entries that were built and walked, by scene name, in catalogue order.
    const std::vector<std::string>& Built() const { return built_; }

  private:
    std::function<void()> register_;
    std::vector<std::string> built_;
};

}  // namespace lumora_tests::checker
