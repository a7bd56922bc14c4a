// lumora: the game's program. By default it boots the runtime with a small built-in scene, runs it
// headless for a few seconds of game time and prints its log. With --headless it starts the game at
// its start scene; with --script it plays a scripted session there and exits with its outcome.

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/session/SessionRunner.h"
#include "content/GameScenes.h"
#include "content/boot/BootScene.h"
#include "engine/engine.h"
#include "engine/log/TerminalSink.h"

namespace {

struct Options {
    double seconds = 5;
    double frame = 1.0 / 60;
    bool headless = false;
    std::string script;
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
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script" && i + 1 < argc) {
            options.script = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: lumora [--headless] [--script FILE] [--seconds N]\n"
                         "  --seconds N     seconds of game time to run (default 5)\n"
                         "  --headless      no window: the game starts at its start scene\n"
                         "  --script FILE   with --headless, plays a scripted session; exit 0 when every\n"
                         "                  expectation held, 1 with the failing line, 2 for a bad script\n";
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
    if (!options.script.empty() && !options.headless) {
        std::cerr << "lumora: --script needs --headless\n";
        return 2;
    }
    std::optional<lumora::session::SessionScript> script;
    if (!options.script.empty()) {
        auto parsed = lumora::session::SessionScript::Load(options.script);
        if (parsed.error) {
            std::cerr << "lumora: " << parsed.error->ToString() << "\n";
            return 2;
        }
        script = std::move(parsed.script);
    }
    engine::Debug::AddSink(std::make_unique<engine::TerminalSink>());
    engine::Services::InstallDesktop(LUMORA_PACKAGED_DIR);
    engine::Runtime& runtime = engine::Runtime::Instance();

    if (options.headless) {
        lumora::content::RegisterGameScenes();
        engine::SceneManager::LoadScene(lumora::content::kStartScene);
    } else {
        lumora::content::RegisterBootScene();
        engine::SceneManager::LoadScene(lumora::content::kBootSceneName);
    }
    if (script) {
        lumora::session::SessionRunner runner(std::move(*script));
        runner.Run();
        if (!runner.failure().empty()) {
            std::cerr << "lumora: " << runner.failure() << "\n";
        }
        engine::PlayerPrefs::Save();
        return runner.ExitCode();
    }
    runtime.Advance(options.seconds, options.frame);
    engine::Debug::Log("<color=cyan>[Boot]</color> ran " + std::to_string(runtime.frameCount()) + " frames.");
    engine::PlayerPrefs::Save();
    return 0;
}
