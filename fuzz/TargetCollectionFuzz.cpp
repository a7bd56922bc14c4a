// The target collection file: whatever it is given, the reader either accepts a collection whose
// names and marker ids are each unique and well formed, which written out again reads back the
// same, or names the file and a line of it that is at fault.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/ar/TargetCollection.h"
#include "fuzz/FuzzCheck.h"

using engine::ar::TargetCollection;
using lumora::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = TargetCollection::Parse(text, "fuzz.targets");
    const auto lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (!result.collection) {
        Require(result.error.starts_with("fuzz.targets line "), "an error names the file and its line");
        Require(result.line >= 1 && result.line <= lines, "an error's line is a line of the file");
        return 0;
    }
    Require(result.error.empty(), "an accepted file has no error");
    std::set<std::string> names;
    std::set<int> ids;
    std::string written =
        std::string(TargetCollection::kFormat) + " " + std::to_string(TargetCollection::kVersion) + "\n";
    for (const auto& target : result.collection->targets()) {
        Require(!target.name.empty() && target.name.find_first_of(" \t\r\v\f\n#") == std::string::npos,
                "a name is one word");
        Require(target.id >= 0, "a marker id is a whole number");
        Require(names.insert(target.name).second && ids.insert(target.id).second, "names and ids are unique");
        Require(result.collection->FindByName(target.name) == &target &&
                    result.collection->FindById(target.id) == &target,
                "each target is found by its name and its id");
        written += target.name + " " + std::to_string(target.id) + "\n";
    }
    const auto reread = TargetCollection::Parse(written, "written.targets");
    Require(reread.collection && reread.collection->targets() == result.collection->targets(),
            "a collection written out again reads back the same");
    return 0;
}
