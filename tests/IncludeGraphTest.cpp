// Reads the includes of every source file and holds the house to its layers: a layer includes only
// the layers below it, and the folders of a layer include each other without cycles.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/testing.h"

namespace {

namespace fs = std::filesystem;

// The repository's root, two levels above the packaged files.
const fs::path kRoot = fs::path(LUMORA_PACKAGED_DIR).parent_path().parent_path();

// What each layer may include besides itself: engine at the bottom; the game and the desktop
// front end each on the engine alone; the content on the game; the programs on everything.
const std::map<std::string, std::set<std::string>> kLayersBelow = {
    {"engine", {}},
    {"game", {"engine"}},
    {"frontend", {"engine"}},
    {"content", {"engine", "game"}},
    {"app", {"engine", "game", "content", "frontend"}},
};

struct AllowedInclude {
    const char* file;
    const char* included;
};

// Includes the design fixes against the folder order (bottom to top: localisation, timer, core, ar,
// audio, gameplay, ui, cinematics, enigmas, tutorial, gameplay/catalogue): the managers the design
// has call each other. Add to it only an edge the design itself asks for.
const AllowedInclude kAllowed[] = {
    // The game manager starts a new game afresh: flags, inventory, the run-long dialog bar, and the
    // game-over pop-up through the interface manager, which in turn asks the game manager what state
    // the game is in.
    {"game/core/GameManager.cpp", "game/gameplay/FlagsManager.h"},
    {"game/core/GameManager.cpp", "game/gameplay/Inventory.h"},
    {"game/core/GameManager.cpp", "game/ui/DialogBar.h"},
    {"game/core/GameManager.cpp", "game/ui/PopUp.h"},
    {"game/core/GameManager.cpp", "game/ui/UiManager.h"},
    // The cheat buttons give items and set flags.
    {"game/core/CheatButton.h", "game/gameplay/Item.h"},
    {"game/core/CheatButton.cpp", "game/gameplay/FlagsManager.h"},
    // Tracking switches on once every scene of a level is in.
    {"game/core/GameScenesEvents.cpp", "game/ar/TrackingManager.h"},
    // The end text shows the time the game took.
    {"game/localisation/LocalizationTextHandler.cpp", "game/core/GameManager.h"},
    // The bedroom's canvas stays while its puzzle is being solved; a scene change says so in the bar.
    {"game/ar/TrackerCanvas.cpp", "game/gameplay/FlagsManager.h"},
    {"game/ar/SceneChanger.cpp", "game/ui/DialogBar.h"},
    // The clock's chime stops the clock.
    {"game/audio/AudioManager.cpp", "game/enigmas/ClockEvents.h"},
    // An item collected shows on the interface.
    {"game/gameplay/Inventory.cpp", "game/ui/UiManager.h"},
    // The intro and epilogue screens play their cards.
    {"game/ui/IntroScreen.h", "game/cinematics/CardPlayer.h"},
    {"game/ui/EpilogueScreen.h", "game/cinematics/CardPlayer.h"},
};

struct Include {
    std::string file;
    std::string included;
};

std::string Layer(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// A folder of the graph: the file's own folder; a file at a layer's root (an umbrella header, the
// scene names) stands alone, its header and source together.
std::string Node(const std::string& path) {
    const fs::path p(path);
    if (p.parent_path().string() == Layer(path)) {
        return (p.parent_path() / p.stem()).string();
    }
    return p.parent_path().string();
}

std::vector<Include> ReadIncludes() {
    std::vector<Include> includes;
    for (const auto& [layer, below] : kLayersBelow) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / layer)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
                continue;
            }
            const std::string file = fs::relative(entry.path(), kRoot).generic_string();
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                const auto start = line.find_first_not_of(" \t");
                if (start == std::string::npos || line.compare(start, 8, "#include") != 0) {
                    continue;
                }
                const auto open = line.find('"', start);
                const auto close = open == std::string::npos ? open : line.find('"', open + 1);
                if (close == std::string::npos) {
                    continue;
                }
                std::string included = line.substr(open + 1, close - open - 1);
                if (kLayersBelow.contains(Layer(included))) {
                    includes.push_back({file, std::move(included)});
                }
            }
        }
    }
    return includes;
}

bool IsAllowed(const Include& include) {
    return std::any_of(std::begin(kAllowed), std::end(kAllowed), [&](const AllowedInclude& a) {
        return include.file == a.file && include.included == a.included;
    });
}

// One include behind each edge between two folders of the same layer.
using Graph = std::map<std::string, std::map<std::string, Include>>;

Graph FolderGraph(const std::vector<Include>& includes) {
    Graph graph;
    for (const Include& include : includes) {
        const std::string from = Node(include.file);
        const std::string to = Node(include.included);
        if (from != to && Layer(from) == Layer(to) && !IsAllowed(include)) {
            graph[from].emplace(to, include);
        }
    }
    return graph;
}

// Each cycle found by a depth-first walk, as the includes that close it.
std::vector<std::vector<Include>> Cycles(const Graph& graph) {
    std::vector<std::vector<Include>> cycles;
    std::map<std::string, int> state;  // 1 on the walk's path, 2 done
    std::vector<std::pair<std::string, const Include*>> path;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        const auto edges = graph.find(node);
        if (edges != graph.end()) {
            for (const auto& [to, include] : edges->second) {
                if (state[to] == 1) {
                    std::vector<Include> cycle;
                    auto at = std::find_if(path.begin(), path.end(),
                                           [&](const auto& step) { return step.first == to; });
                    for (++at; at != path.end(); ++at) {
                        cycle.push_back(*at->second);
                    }
                    cycle.push_back(include);
                    cycles.push_back(std::move(cycle));
                } else if (state[to] == 0) {
                    path.emplace_back(to, &include);
                    visit(to);
                    path.pop_back();
                }
            }
        }
        state[node] = 2;
    };
    for (const auto& [node, edges] : graph) {
        if (state[node] == 0) {
            path.emplace_back(node, nullptr);
            visit(node);
            path.pop_back();
        }
    }
    return cycles;
}

class IncludeGraphTest : public engine::testing::RuntimeTest {
  protected:
    const std::vector<Include> includes = ReadIncludes();
};

TEST_F(IncludeGraphTest, TheSourcesAreFound) {
    ASSERT_TRUE(fs::is_directory(kRoot / "engine" / "core")) << kRoot;
    const auto runtime = std::find_if(includes.begin(), includes.end(), [](const Include& i) {
        return i.file == "engine/core/Runtime.cpp" && i.included == "engine/core/Runtime.h";
    });
    EXPECT_NE(runtime, includes.end()) << "the includes of engine/core/Runtime.cpp were not read";
}

TEST_F(IncludeGraphTest, EveryLayerIncludesOnlyTheLayersBelowIt) {
    for (const Include& include : includes) {
        const std::string from = Layer(include.file);
        const std::string to = Layer(include.included);
        EXPECT_TRUE(from == to || kLayersBelow.at(from).contains(to))
            << include.file << " includes " << include.included << ": " << from << " may not include " << to;
    }
}

TEST_F(IncludeGraphTest, TheFoldersOfALayerIncludeEachOtherWithoutCycles) {
    for (const auto& cycle : Cycles(FolderGraph(includes))) {
        std::string through;
        for (const Include& include : cycle) {
            through += "\n  " + include.file + " includes " + include.included;
        }
        ADD_FAILURE() << "an include cycle between folders:" << through;
    }
}

TEST_F(IncludeGraphTest, EveryAllowedIncludeIsStillThere) {
    for (const AllowedInclude& allowed : kAllowed) {
        const auto found = std::find_if(includes.begin(), includes.end(), [&](const Include& i) {
            return i.file == allowed.file && i.included == allowed.included;
        });
        EXPECT_NE(found, includes.end()) << allowed.file << " no longer includes " << allowed.included
                                         << ": drop it from the allowed includes";
    }
}

TEST_F(IncludeGraphTest, ACycleIsFoundAndNamedByItsIncludes) {
    const std::vector<Include> made = {
        {"engine/a/A.cpp", "engine/b/B.h"},
        {"engine/b/B.cpp", "engine/c/C.h"},
        {"engine/c/C.h", "engine/a/A.h"},
        {"engine/c/C.cpp", "engine/d/D.h"},
    };
    const auto cycles = Cycles(FolderGraph(made));
    ASSERT_EQ(cycles.size(), 1u);
    std::vector<std::string> files;
    for (const Include& include : cycles[0]) {
        files.push_back(include.file + " > " + include.included);
    }
    EXPECT_EQ(files,
              (std::vector<std::string>{"engine/a/A.cpp > engine/b/B.h", "engine/b/B.cpp > engine/c/C.h",
                                        "engine/c/C.h > engine/a/A.h"}));
    EXPECT_TRUE(Cycles(FolderGraph({made[0], made[1], made[3]})).empty());
}

}  // namespace
