// lumora: the game's program. Until the game's scenes exist it boots the runtime with a small
// built-in scene, runs it headless for a few seconds of game time and prints its log.

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "content/boot/BootScene.h"
#include "engine/engine.h"
#include "engine/log/TerminalSink.h"

namespace {

struct Options {
    double seconds = 5;
    double frame = 1.0 / 60;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            options.seconds = std::strtod(argv[++i], &end);
            if (end == nullptr || *end != '\0' || options.seconds < 0) {
                std::cerr << "lumora: --seconds takes a number of seconds\n";
                return false;
            }
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: lumora [--seconds N]\n"
                         "Runs the Lumora runtime headless for N seconds of game time (default 5).\n";
            std::exit(0);
        } else {
            std::cerr << "lumora: unknown option " << arg << " (try --help)\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    engine::Debug::AddSink(std::make_unique<engine::TerminalSink>());
    engine::Services::InstallDesktop(LUMORA_PACKAGED_DIR);
    engine::Runtime& runtime = engine::Runtime::Instance();

    lumora::content::RegisterBootScene();
    engine::SceneManager::LoadScene(lumora::content::kBootSceneName);
    runtime.Advance(options.seconds, options.frame);
    engine::Debug::Log("<color=cyan>[Boot]</color> ran " + std::to_string(runtime.frameCount()) + " frames.");
    engine::PlayerPrefs::Save();
    return 0;
}
