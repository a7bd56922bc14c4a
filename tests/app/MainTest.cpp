// The program's command line for the webcam and the printable set: what it refuses, with one line
// and its exit status, and what it writes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The status stays -1 when the pipe could not be opened or the program did not exit by itself, so
// it matches none of the statuses 0, 1 and 2 expected below.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs lumora with `arguments` (fixed by the test, no outside input), stdout and stderr together.
Outcome RunLumora(const std::string& arguments) {
    Outcome outcome;
    const std::string command = std::string(LUMORA_PROGRAM) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return outcome;
    }
    std::array<char, 512> chunk{};
    // A line longer than 511 characters comes in several pieces, which the appending joins again.
    // Reading to the end also lets the program finish writing before the pipe is closed.
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) {
        outcome.output += chunk.data();
    }
    // pclose waits for the program and returns a wait status, not the exit code: WEXITSTATUS takes
    // the code out, and only when WIFEXITED holds.
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(MainTest, RefusesAnUnusableCameraOrMarkersCommandWithOneLine) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "lumora-main-test-file";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // program runs. The file serves two cases: as a camera path that is no device, and as a parent
    // under which no folder can be made.
    std::ofstream(file) << "a plain file";
    struct Case {
        std::string arguments;
        int status;
        std::string output;
    };
    const Case cases[] = {
        {"--camera /nonexistent/video9", 2,
         "lumora: no camera at /nonexistent/video9 (No such file or directory)\n"},
        {"--camera " + file.string(), 2, "lumora: " + file.string() + " is not a camera device\n"},
        {"--headless --camera /dev/null", 2,
         "lumora: --camera needs the window: it does not go with --headless\n"},
        {"--camera", 2, "lumora: --camera needs DEVICE (try --help)\n"},
        {"markers", 2, "lumora: markers needs --out DIR (try lumora markers --help)\n"},
        {"markers --out", 2, "lumora: --out needs DIR (try lumora markers --help)\n"},
        {"markers --size 3", 2, "lumora: unknown option --size for markers (try lumora markers --help)\n"},
        {"markers --out " + (file / "cards").string(), 1,
         "lumora: cannot make the folder " + (file / "cards").string() + ": Not a directory\n"},
    };
    // The whole output is compared, so an extra line fails the case as surely as a wrong one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = RunLumora(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.output, c.output);
    }
    std::filesystem::remove(file);
}

TEST(MainTest, MarkersWritesTheSetIntoTheFolder) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumora-main-test-cards";
    // Cards left by an earlier run that stopped halfway would upset the count below.
    std::filesystem::remove_all(folder);
    // Neither the folder nor "deep" exists at this point, so the program has to make both levels.
    const Outcome outcome = RunLumora("markers --out " + (folder / "deep").string());
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(outcome.output, "lumora: wrote 17 cards and " +
                                  (folder / "deep" / "lumora-cards.pdf").string() +
                                  " (print at actual size: black squares of 8 cm)\n");
    int pngs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "deep")) {
        // The comparison adds 1 for a card and 0 for anything else, so the PDF beside the cards is
        // not counted.
        pngs += entry.path().extension() == ".png";
    }
    EXPECT_EQ(pngs, 17);
    std::filesystem::remove_all(folder);
}

}  // namespace
