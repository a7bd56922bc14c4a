// lumora: the game's program. By default a window shows the game over the virtual table (or a webcam's
// picture with --camera); with --headless it runs without a display or a sound device; with --script
// it plays a scripted session (in the window, or headless) and exits with its outcome. `lumora
// markers --out DIR` writes the printable card set.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/monkey/Monkey.h"
#include "app/session/SessionRunner.h"
#include "app/session/WindowSession.h"
#include "content/GameScenes.h"
#include "content/boot/BootScene.h"
#include "content/media/MediaLibrary.h"
#include "engine/engine.h"
#include "engine/log/TerminalSink.h"
#include "frontend/audio/SoundOutput.h"
#include "frontend/camera/V4l2Camera.h"
#include "frontend/camera/V4l2CameraService.h"
#include "frontend/camera/V4l2Device.h"
#include "frontend/camera/V4l2MarkerSource.h"
#include "frontend/camera/VirtualTable.h"
#include "frontend/camera/VirtualTableMarkers.h"
#include "frontend/draw/DrawPhase.h"
#include "frontend/draw/FrameRenderer.h"
#include "frontend/draw/PictureCache.h"
#include "frontend/input/InputRouter.h"
#include "frontend/input/Session.h"
#include "frontend/markers/CardSetWriter.h"
#include "frontend/markers/PrintableCard.h"
#include "frontend/text/TextRenderer.h"
#include "frontend/tracking/AprilTagMarkerSource.h"
#include "frontend/tracking/CameraIntrinsics.h"
#include "frontend/video/VideoPictures.h"
#include "frontend/window/FrameLoop.h"
#include "frontend/window/Window.h"
#include "game/ar/MarkerType.h"
#include "game/localisation/LangEnum.h"
#include "game/localisation/LocalizationManager.h"

namespace {

namespace fe = lumora::frontend;
using Tarvix::Lumora::Tools::Localisation::Lang;
using Tarvix::Lumora::Tools::Localisation::LocalizationManager;

// main picks the run function by this value. Window always leads to RunWindow, which also plays
// scripts; Headless leads to RunMonkey, RunHeadless or RunScript, depending on the other options.
enum class Mode { Window, Headless };

// Filled by the take functions of OptionTable, then checked as a whole by ParseOptions. An empty
// string means the option was not given, which is what the conflict checks test. An option given
// twice keeps its last value.
struct Options {
    Mode mode = Mode::Window;
    // Used by RunHeadless alone, and only without a replay, whose frames bring their own length.
    double seconds = 5;
    // Seconds per headless tick; no option sets it. With the default 5 seconds it makes about 300
    // ticks.
    double frame = 1.0 / 60;
    std::string lang;
    std::string record;
    std::string replay;
    std::string script;
    std::string camera;
    std::string calibration;
    // Optional rather than a special number, because 0 is a seed like any other.
    std::optional<std::uint64_t> monkey;
    // Read by RunMonkey only; without --monkey the value is accepted and has no effect.
    long long events = 10000;
};

// One line on stderr and exit status 2: the answer to every unusable command line or missing device.
int Fail(const std::string& message) {
    std::cerr << "lumora: " << message << "\n";
    return 2;
}

// One row of the command line. ParseOptions matches the name and calls take; PrintHelp prints the
// same rows, so a new option shows up in --help by itself. Rules between options are not here but
// at the end of ParseOptions.
struct Option {
    const char* name;
    // Also decides the parsing: when it is set, ParseOptions consumes the next argument as the
    // value.
    const char* value;  // nullptr for a flag
    const char* help;
    // Returns an error message, or empty when the value is taken.
    std::function<std::string(Options&, std::string_view)> take;
};

// Built on the first call and kept until the program exits, so ParseOptions can hold a pointer to
// a row. The order of the rows is their order in the help.
const std::vector<Option>& OptionTable() {
    static const std::vector<Option> table = {
        {"--headless", nullptr, "no window and no sound device: runs the game for --seconds of game time",
         [](Options& o, std::string_view) {
             o.mode = Mode::Headless;
             return std::string();
         }},
        {"--seconds", "N", "with --headless, how many seconds of game time to run (default 5)",
         [](Options& o, std::string_view v) {
             char* end = nullptr;
             // strtod needs a terminated string, which a string_view does not promise, hence the
             // copy.
             const std::string text(v);
             o.seconds = std::strtod(text.c_str(), &end);
             // The whole text must be a number: "5" leaves end on the terminator and passes, "5s"
             // leaves it on the s and is refused. Empty text also leaves end on the terminator, so
             // it needs its own test. Zero is accepted and runs no tick.
             return (end == nullptr || *end != '\0' || text.empty() || o.seconds < 0)
                        ? std::string("--seconds takes a number of seconds")
                        : std::string();
         }},
        {"--lang", "CODE", "plays in this language (en de fr it ko jp es cn); the stored choice is untouched",
         [](Options& o, std::string_view v) {
             // Checked here so a wrong code ends the program at once; LanguageOverride parses the
             // same text again once the game can change language.
             if (!engine::TryParse<Lang>(v)) {
                 return "--lang takes one of en de fr it ko jp es cn, not \"" + std::string(v) + "\"";
             }
             o.lang = std::string(v);
             return std::string();
         }},
        {"--record", "FILE", "records the session (input, marker sightings, frame times) into FILE",
         [](Options& o, std::string_view v) {
             o.record = std::string(v);
             return std::string();
         }},
        {"--replay", "FILE", "plays back a recorded session to the same game state",
         [](Options& o, std::string_view v) {
             // Only the name is kept. main loads the file once to check it, and OpenSession loads
             // it again to play it.
             o.replay = std::string(v);
             return std::string();
         }},
        {"--camera", "DEVICE",
         "plays through a webcam (e.g. /dev/video0) instead of the virtual table; a camera that fails "
         "hands over to the virtual table",
         [](Options& o, std::string_view v) {
             o.camera = std::string(v);
             return std::string();
         }},
        {"--calibration", "FILE",
         "the camera's intrinsics from a calibration file (lumora-calibration 1: size, focal, centre); "
         "by default from its field of view",
         [](Options& o, std::string_view v) {
             o.calibration = std::string(v);
             return std::string();
         }},
        {"--script", "FILE",
         "plays a scripted session, in the window or with --headless: exit 0 when every expectation held, "
         "1 with the failing line, 2 for a script it cannot read",
         [](Options& o, std::string_view v) {
             o.script = std::string(v);
             return std::string();
         }},
        {"--monkey", "SEED",
         "with --headless, plays the game with a seeded stream of random player events, checking it every "
         "frame: exit 0 when everything held, 1 with the seed and event that broke it",
         [](Options& o, std::string_view v) {
             std::uint64_t seed = 0;
             const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), seed);
             // from_chars stops at the first character that does not fit, so end must reach the
             // end of the text: "12x" is refused. For an unsigned type it takes no minus sign, and
             // a number too large for 64 bits comes back as an error.
             if (error != std::errc() || end != v.data() + v.size() || v.empty()) {
                 return std::string("--monkey takes a seed, a whole number");
             }
             o.monkey = seed;
             return std::string();
         }},
        {"--events", "N", "with --monkey, how many events to play (default 10000)",
         [](Options& o, std::string_view v) {
             long long events = 0;
             const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), events);
             // The type is signed, so "-5" parses as a number and is refused by the last test.
             // Zero passes and plays nothing.
             if (error != std::errc() || end != v.data() + v.size() || v.empty() || events < 0) {
                 return std::string("--events takes a number of events");
             }
             o.events = events;
             return std::string();
         }},
    };
    return table;
}

void PrintHelp() {
    std::cout
        << "usage: lumora [options]\n"
           "       lumora markers --out DIR   (writes the printable card set)\n"
           "Lumora, an augmented-reality escape room. Without options a window shows the game over the\n"
           "virtual table (right-drag pans, the wheel zooms, Q/E turn, shift-drag tilts).\n\n";
    for (const Option& option : OptionTable()) {
        std::string left =
            std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
        // Pads the left column to 20 characters, or to two spaces past a longer entry. "
        // --seconds N" has 13 and is padded to 20; "  --calibration FILE" already has 20 and
        // becomes 22.
        left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
        std::cout << left << option.help << "\n";
    }
    // --help is not a row of the table, since ParseOptions handles it before the lookup, so its
    // line is spaced by hand to the same 20 columns.
    std::cout << "  --help            shows this help\n";
}

// Empty when the command line is good; otherwise the exit status.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    // Arguments are handled from left to right and the first problem ends the parse, so --help
    // only wins over mistakes that come after it.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        const Option* found = nullptr;
        for (const Option& option : OptionTable()) {
            if (arg == option.name) {
                found = &option;
            }
        }
        if (found == nullptr) {
            return Fail("unknown option " + std::string(arg) + " (try --help)");
        }
        std::string_view value;
        if (found->value != nullptr) {
            // A value is whatever argument comes next, even one that starts with dashes; only the
            // end of the command line counts as missing.
            if (i + 1 >= argc) {
                return Fail(std::string(found->name) + " needs " + found->value + " (try --help)");
            }
            value = argv[++i];
        }
        if (const std::string error = found->take(options, value); !error.empty()) {
            return Fail(error);
        }
    }
    // The rules between options wait until all arguments are read, so the order in which they were
    // typed does not matter.
    if (!options.record.empty() && !options.replay.empty()) {
        return Fail("--record and --replay cannot be used together");
    }
    // A script, a replay and a recording each claim the session for themselves. The script may
    // still be combined with --headless or --camera.
    if (!options.script.empty() && (!options.replay.empty() || !options.record.empty())) {
        return Fail("--script does not go with --record or --replay: the script drives the game");
    }
    if (!options.script.empty() && !options.lang.empty()) {
        return Fail("--lang does not go with --script: the script's own lang command chooses");
    }
    if (!options.camera.empty()) {
        if (options.mode == Mode::Headless) {
            return Fail("--camera needs the window: it does not go with --headless");
        }
        if (!options.replay.empty()) {
            return Fail("--camera does not go with --replay: the replay brings its own camera");
        }
        // The word struct is needed, because stat names both the type and the function called
        // below.
        struct stat status {};
        if (stat(options.camera.c_str(), &status) != 0) {
            return Fail("no camera at " + options.camera + " (" + std::strerror(errno) + ")");
        }
        // Video devices such as /dev/video0 are character devices. This turns down an ordinary
        // file or a folder before any window opens; stat follows links, so a link to a device
        // passes.
        if (!S_ISCHR(status.st_mode)) {
            return Fail(options.camera + " is not a camera device");
        }
    }
    // --camera needs no mention here: with --headless it was already refused above, and without
    // --headless this test fails anyway.
    if (options.monkey && (options.mode != Mode::Headless || !options.script.empty() ||
                           !options.replay.empty() || !options.record.empty() || !options.lang.empty())) {
        return Fail("--monkey goes with --headless alone: the monkey drives the game");
    }
    return std::nullopt;
}

// The packaged files: beside an installed program (share/lumora), else the source tree's.
std::string PackagedFolder() {
    std::error_code error;
    // On Linux this link names the running program, so the result does not depend on the working
    // directory. The error_code form reports a failure without throwing, and the function then
    // falls through to the built-in path.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Two levels up from the program, then down: /usr/local/bin/lumora looks for
        // /usr/local/share/lumora.
        const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "lumora";
        if (std::filesystem::is_directory(installed)) {
            return installed.string();
        }
    }
    return LUMORA_PACKAGED_DIR;
}

std::vector<fe::VirtualTable::Card> GameSet() {
    std::vector<fe::VirtualTable::Card> cards;
    // Ids 0 to 16 make seventeen cards, the same range the monkey draws from. The leading :: picks
    // the global ToString for MarkerType.
    for (int id = 0; id <= 16; ++id) {
        cards.push_back({id, ::ToString(static_cast<MarkerType>(id)), {}, 0});
    }
    return cards;
}

// Applies --lang once the game's localisation exists, without storing it.
class LanguageOverride {
  public:
    explicit LanguageOverride(std::string lang) : lang_(std::move(lang)) {}
    // The language the text renderer should use now.
    std::string Apply() {
        // Looked up on each call, since the manager only comes into being while the game runs.
        // Until then the requested code is returned, which is empty when no language was asked
        // for.
        LocalizationManager* manager = LocalizationManager::Instance();
        if (manager == nullptr) {
            return lang_;
        }
        // The request is made once. A language the player picks later in the game therefore stays,
        // although Apply is called every frame.
        if (!applied_ && !lang_.empty()) {
            applied_ = true;
            if (const auto lang = engine::TryParse<Lang>(lang_);
                lang && *lang != manager->CurrentGameLang()) {
                // ChangeLanguage is a coroutine, so it has to be started on the manager to run;
                // calling it alone would not carry the change out.
                manager->StartRoutine(manager->ChangeLanguage(*lang));
            }
        }
        // Reports the language the game is in now, not the one requested, so the text follows the
        // game while a change is under way and after later changes.
        return Tarvix::Lumora::Tools::Localisation::ToString(manager->CurrentGameLang());
    }

  private:
    std::string lang_;
    bool applied_ = false;
};

// What OpenSession set up for this run: a recorder, a replay, or neither, but not both.
struct Session {
    std::unique_ptr<fe::SessionRecorder> recorder;
    std::optional<fe::SessionReplay> replay;
    // Borrowed: the installed marker source owns the object. The pointer is good only until
    // another source is installed, so it is used only while replay is set.
    fe::ReplayMarkerSource* replaySource = nullptr;
    // Index of the replay frame RunWindow plays next; RunHeadless walks the frames with its own
    // loop and leaves it at 0.
    std::size_t next = 0;
};

// Opens the recording or the replay named on the command line; an error message when it cannot.
std::string OpenSession(const Options& options, Session& session,
                        std::unique_ptr<engine::ar::MarkerSource> live) {
    // A replay supplies the marker sightings itself, so a live source passed in is dropped when
    // the function returns.
    if (!options.replay.empty()) {
        std::string error;
        session.replay = fe::SessionReplay::Load(options.replay, error);
        if (!session.replay) {
            return error;
        }
        // Install takes ownership and hands back a reference, kept so that each replayed frame can
        // put its markers into the source.
        session.replaySource = &engine::ar::MarkerSource::Install(std::make_unique<fe::ReplayMarkerSource>());
        return {};
    }
    if (!options.record.empty()) {
        // The recorder reports a file it cannot open by throwing; it is turned into the returned
        // message so that callers have one way to fail.
        try {
            session.recorder = std::make_unique<fe::SessionRecorder>(options.record, options.lang);
        } catch (const std::exception& e) {
            return e.what();
        }
        // Headless runs pass no live source, and the recording source needs one to wrap, so it
        // gets a scripted one.
        if (!live) {
            live = std::make_unique<engine::ar::ScriptedMarkerSource>();
        }
        engine::ar::MarkerSource::Install(
            std::make_unique<fe::RecordingMarkerSource>(std::move(live), *session.recorder));
        return {};
    }
    // With neither a source nor a session file nothing is installed: the case of a plain headless
    // run, and of a script, which brings its own markers.
    if (live) {
        engine::ar::MarkerSource::Install(std::move(live));
    }
    return {};
}

// The game starts at its start scene once the main menu it hands over to exists; until then the
// window shows the small demonstration scene.
void StartGame() {
    lumora::content::RegisterGameScenes();
    // The catalog can only answer after the registration above; asked earlier, it would not know
    // the game's scenes and the demonstration scene would be chosen.
    if (engine::SceneCatalog::Contains(lumora::content::kMainMenuScene)) {
        engine::SceneManager::LoadScene(lumora::content::kStartScene);
    } else {
        lumora::content::RegisterBootScene();
        engine::SceneManager::LoadScene(lumora::content::kBootSceneName);
    }
}

// Headless script: a file that cannot be read gives status 2 through Fail, otherwise the runner's
// own exit code is the program's status.
int RunScript(const Options& options) {
    auto parsed = lumora::session::SessionScript::Load(options.script);
    if (parsed.error) {
        return Fail(parsed.error->ToString());
    }
    lumora::content::RegisterGameScenes();
    // Goes straight to the start scene, without StartGame's fallback, since a script is written
    // for the game and not for the demonstration scene.
    engine::SceneManager::LoadScene(lumora::content::kStartScene);
    lumora::session::SessionRunner runner(std::move(*parsed.script));
    runner.Run();
    if (!runner.failure().empty()) {
        std::cerr << "lumora: " << runner.failure() << "\n";
    }
    return runner.ExitCode();
}

int RunMonkey(const Options& options) {
    // Has to come before the Monkey is made, because its constructor loads the start scene by
    // name.
    lumora::content::RegisterGameScenes();
    lumora::monkey::Monkey monkey(*options.monkey);
    // Empty when every event held; otherwise it names the seed, event and frame of the first
    // failure. The summary below is printed in both cases.
    const auto failure = monkey.Run(options.events);
    std::string scenes;
    for (const std::string& scene : monkey.scenesSeen()) {
        scenes += (scenes.empty() ? "" : ", ") + scene;
    }
    std::cout << "lumora: monkey seed " << *options.monkey << ": " << monkey.events() << " events, "
              << monkey.frames() << " frames, " << static_cast<long long>(monkey.gameTime())
              << " s of game time; scenes: " << scenes << "\n";
    if (failure) {
        // Events are numbered from 0 and --events is a count, so the count must be one higher to
        // reach the failing event: a failure at event 41 is replayed with --events 42.
        std::cerr << "lumora: monkey failed at " << failure->ToString() << "\n"
                  << "lumora: replay with: lumora --headless --monkey " << failure->seed << " --events "
                  << failure->event + 1 << "\n";
        return 1;
    }
    return 0;
}

int RunHeadless(const Options& options) {
    Session session;
    if (const std::string error = OpenSession(options, session, nullptr); !error.empty()) {
        return Fail(error);
    }
    engine::Runtime& runtime = engine::Runtime::Instance();
    StartGame();
    // An explicit --lang wins; otherwise a replay runs in the language it was recorded in.
    // RunWindow follows the same rule.
    LanguageOverride language(options.lang.empty() && session.replay ? session.replay->lang() : options.lang);
    if (session.replay) {
        // A replay is played to its last frame with its recorded times; --seconds does not limit
        // it.
        for (const fe::SessionFrame& frame : session.replay->frames()) {
            language.Apply();
            fe::PlayFrame(frame, *session.replaySource, nullptr);
        }
    } else {
        double played = 0;
        while (played < options.seconds) {
            // The last tick is cut to what is left, so the run does not go past the requested
            // time: 0.04 seconds gives two ticks of 1/60 and one of about 0.0067.
            const double dt = std::min(options.frame, options.seconds - played);
            language.Apply();
            if (session.recorder) {
                session.recorder->Frame(dt);
            }
            runtime.Tick(dt);
            played += dt;
        }
    }
    engine::Debug::Log("<color=cyan>[Boot]</color> ran " + std::to_string(runtime.frameCount()) + " frames.");
    return 0;
}

// Sets up in order of dependence: files, display, window, camera, marker source, sound, scene,
// then the loop. Each step that can fail returns through Fail before the loop starts. What others
// borrow, such as the window and the table, is declared before its users, because locals are
// destroyed in reverse order.
int RunWindow(const Options& options) {
    const std::string folder = PackagedFolder();
    std::optional<lumora::session::SessionScript> script;
    // Read before the display is touched, so a script with a mistake is reported without a window
    // opening.
    if (!options.script.empty()) {
        auto parsed = lumora::session::SessionScript::Load(options.script);
        if (parsed.error) {
            return Fail(parsed.error->ToString());
        }
        script = std::move(parsed.script);
    }
    std::optional<fe::CameraIntrinsics> calibration;
    if (!options.calibration.empty()) {
        auto loaded = fe::CameraIntrinsics::Load(options.calibration);
        if (!loaded.intrinsics) {
            return Fail(loaded.error);
        }
        calibration = loaded.intrinsics;
    }
    std::string error;
    // Checked before SDL starts, to give a plain message. SDL_VIDEODRIVER counts too, since it
    // lets a test choose a driver that needs no display.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("SDL_VIDEODRIVER") == nullptr) {
        return Fail(
            "cannot open a window: no display found (DISPLAY is not set); without a display, use --headless");
    }
    if (!fe::StartSdl(true, error) && !fe::StartSdl(false, error)) {
        return Fail("cannot open a window (" + error + "); without a display, use --headless");
    }
    // SDL falls back to drawing into memory when it finds no display; the player only does that
    // when asked to (tests, screenshots).
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A driver that draws into memory is accepted only when the environment names exactly that
    // one: with SDL_VIDEODRIVER=dummy the dummy driver passes, with the variable unset it is
    // refused.
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        return Fail("cannot open a window: no display found; without a display, use --headless");
    }
    std::unique_ptr<fe::Window> window;
    std::unique_ptr<fe::TextRenderer> text;
    try {
        window = std::make_unique<fe::Window>(fe::Window::Options{});
        text = std::make_unique<fe::TextRenderer>(window->renderer());
    } catch (const std::exception& e) {
        return Fail(std::string("cannot open a window (") + e.what() +
                    "); without a display, use --headless");
    }
    fe::PictureCache pictures(window->renderer(), folder);
    fe::FrameRenderer frames(window->renderer(), pictures, *text);
    fe::VideoPictures videos(window->renderer(), {folder, lumora::content::MediaFolder()});
    frames.SetVideos(&videos);
    fe::VirtualTable table(window->renderer(), GameSet());
    // A webcam, when asked for, is the camera until it fails; the virtual table then takes over.
    // A calibration file describes the camera the player plays through.
    std::unique_ptr<fe::V4l2Camera> webcam;
    // Borrowed from the installed camera service, and also the flag for the rest of the function:
    // null means the virtual table is the only camera.
    fe::V4l2CameraService* webcamService = nullptr;
    if (!options.camera.empty()) {
        webcam = std::make_unique<fe::V4l2Camera>(
            window->renderer(), std::make_unique<fe::LibV4l2Device>(options.camera), options.camera);
        if (calibration) {
            webcam->SetFocalLength(static_cast<float>(calibration->fx));
        }
        webcamService =
            &engine::ar::CameraService::Install(std::make_unique<fe::V4l2CameraService>(*webcam, table));
    } else {
        // Without a webcam the calibration is applied to the table's pictures, so it must be
        // possible to scale it to their size. A mismatch is reported with both sizes.
        if (calibration && !calibration->ScaledTo(table.width(), table.height())) {
            return Fail("the calibration in " + options.calibration + " is for " +
                        std::to_string(calibration->width) + "x" + std::to_string(calibration->height) +
                        " pictures, not the camera's " + std::to_string(table.width()) + "x" +
                        std::to_string(table.height()));
        }
        engine::ar::CameraService::Install(std::make_unique<fe::VirtualTableCamera>(table));
    }
    // Devices go before what they point at, however this ends.
    struct Devices {
        engine::Runtime& runtime;
        // Runs on every return from here on, a failed OpenSession included. The draw callback goes
        // first because it captures this function's locals by reference; the silent and empty
        // devices then replace those that use the table, the webcam or the window.
        ~Devices() {
            runtime.System<fe::DrawPhase>().draw = nullptr;
            engine::AudioOutput::InstallSilent();
            engine::ar::MarkerSource::Install(std::make_unique<engine::ar::ScriptedMarkerSource>());
            engine::ar::CameraService::Install(std::make_unique<engine::ar::NullCameraService>());
        }
    } devices{engine::Runtime::Instance()};
    // Asked again for every frame, because the webcam service can change its picture from the
    // webcam to the table while the game runs.
    const auto shown = [&]() -> fe::CameraPicture& {
        return webcamService != nullptr ? webcamService->picture() : table;
    };
    // A script shows and hides its markers itself; otherwise the marker detector finds the cards in
    // the camera's grey frames: the webcam's, and the table's once the table takes over.
    auto detector = [&] { return std::make_unique<fe::AprilTagMarkerSource>(table, calibration); };
    std::unique_ptr<engine::ar::MarkerSource> live;
    if (!script) {
        if (webcamService != nullptr) {
            // Two detectors, one per picture. The table's gets no calibration here, because the
            // file describes the webcam's lens and not the virtual camera.
            live = std::make_unique<fe::V4l2MarkerSource>(
                *webcamService, std::make_unique<fe::AprilTagMarkerSource>(*webcam, calibration),
                std::make_unique<fe::AprilTagMarkerSource>(table));
        } else {
            live = detector();
        }
    }
    Session session;
    // Ownership of the detector passes on here. A recording wraps it, a replay discards it, and
    // otherwise it is installed as it is.
    if (const std::string failure = OpenSession(options, session, std::move(live)); !failure.empty()) {
        return Fail(failure);
    }
    fe::InstallSoundOutput(folder);
    engine::Runtime& runtime = engine::Runtime::Instance();
    runtime.System<fe::DrawPhase>().draw = [&] {
        fe::CameraPicture& picture = shown();
        // Compared by address: the table is drawn only when it is the picture on show, so no work
        // is spent on it while the webcam delivers. It has to be rendered before Draw uses it.
        if (&picture == &table) {
            table.Render(
                fe::VisibleRegion(table.width(), table.height(), window->viewWidth(), window->viewHeight()));
        }
        frames.Draw(&picture);
    };
    if (script) {
        lumora::content::RegisterGameScenes();
        engine::SceneManager::LoadScene(lumora::content::kStartScene);
    } else {
        StartGame();
    }

    fe::InputRouter input(*window, &table);
    // The router hands over input events as they come, and the recorder adds them to the session
    // file.
    if (session.recorder) {
        input.onInput = [&](const engine::InputEvent& e) { session.recorder->Input(e); };
    }
    // A replay or a script drives the game; the window's own input then only moves the camera.
    input.feedsEngine = !session.replay && !script;
    LanguageOverride language(options.lang.empty() && session.replay ? session.replay->lang() : options.lang);
    fe::FrameLoop loop(*window, input);
    loop.beforeTick = [&](double& dt) {
        // Set on every frame, because the language can change at any time from inside the game.
        text->SetLanguage(language.Apply());
        if (session.replay) {
            // Runs once, on the first frame after the last recorded one, and turns the replay into
            // live play from the state it reached.
            if (session.next >= session.replay->frames().size()) {
                engine::Debug::Log("<color=cyan>[Player]</color> the replay has ended.");
                session.replay.reset();
                // Replaces the replay's source, so replaySource points at nothing usable from here
                // on; the reset above keeps the code below from reaching it again.
                engine::ar::MarkerSource::Install(detector());
                input.feedsEngine = true;
                // dt is left alone, so this frame already runs with the loop's own time.
                return;
            }
            const fe::SessionFrame& frame = session.replay->frames()[session.next++];
            auto& queue = runtime.System<engine::InputSystem>();
            // Comes before the events are queued, so that the devices they belong to exist.
            fe::AddDevicesFor(frame);
            for (const engine::InputEvent& e : frame.inputs) {
                queue.Enqueue(e);
            }
            session.replaySource->current = frame.markers;
            // Not every frame carries a view; without one the table keeps the view it has.
            if (frame.view) {
                table.view() = *frame.view;
            }
            // dt is a reference, so the recorded time replaces the measured one. Without this the
            // game would advance by other steps than when it was recorded and drift away from the
            // recorded state.
            dt = frame.dt;
        } else if (session.recorder) {
            session.recorder->View(table.view());
        }
    };
    // The frame's time is written after its tick, when the view and the input gathered for that
    // frame have already been handed to the recorder.
    loop.afterTick = [&](double dt) {
        if (session.recorder) {
            session.recorder->Frame(dt);
        }
    };
    // Stays 0 for ordinary play, recordings and replays; only a script can change it.
    int status = 0;
    if (script) {
        lumora::session::WindowSession played(*window, loop, std::move(*script));
        status = played.Run();
        if (!played.failure().empty()) {
            std::cerr << "lumora: " << played.failure() << "\n";
        }
    } else {
        loop.Run();
    }
    return status;
}

// lumora markers --out DIR: the printable game set, named as the packaged target collection names it.
int RunMarkers(int argc, char** argv) {
    std::string out;
    // Starts at 2, since main has already matched argv[1] as the word markers.
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout
                << "usage: lumora markers --out DIR\n"
                   "Writes the printable game set into DIR (made as needed): one PNG per card at 300 dpi\n"
                   "(Marker00.png .. Marker16.png) and "
                << fe::CardSetWriter::kSheetName
                << ", all seventeen cards four to an A4 page.\n"
                   "Print at actual size: each card's black square must measure 8 cm.\n";
            return 0;
        }
        // The value is taken only when an argument follows; a trailing --out falls to the next
        // branch, which names what is missing.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--out") {
            return Fail("--out needs DIR (try lumora markers --help)");
        } else {
            return Fail("unknown option " + std::string(arg) + " for markers (try lumora markers --help)");
        }
    }
    if (out.empty()) {
        return Fail("markers needs --out DIR (try lumora markers --help)");
    }
    const std::string targetsFile = PackagedFolder() + "/Targets/lumora.targets";
    std::ifstream in(targetsFile, std::ios::binary);
    // The printed cards come from the packaged target collection, so without it nothing can be
    // written.
    if (!in) {
        return Fail("cannot read the target collection " + targetsFile);
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto parsed = engine::ar::TargetCollection::Parse(text.str(), targetsFile);
    if (!parsed.collection) {
        return Fail(parsed.error);
    }
    std::string error;
    const std::vector<fe::PrintableCard> cards = fe::GameCards(*parsed.collection, error);
    // An empty list is how GameCards reports a failure; the reason is in error.
    if (cards.empty()) {
        return Fail(targetsFile + ": " + error);
    }
    const std::string media = lumora::content::MediaFolderBeside(PackagedFolder());
    // Without a media folder the writer gets an empty string in place of the pictures folder.
    const auto written =
        fe::CardSetWriter(media.empty() ? std::string() : media + "/pictures").Write(cards, out);
    // Status 1 here, unlike the 2 above: the command line and the packaged files were usable, but
    // the writing failed.
    if (!written.error.empty()) {
        std::cerr << "lumora: " << written.error << "\n";
        return 1;
    }
    std::cout << "lumora: wrote " << written.pictures.size() << " cards and " << written.sheet.string()
              << " (print at actual size: black squares of 8 cm)\n";
    return 0;
}

}  // namespace

// The monkey's own preferences and cache, in memory where it can: each run starts from no stored
// choice (so a seed replays exactly) and leaves the player's preferences alone.
class MonkeyFolders {
  public:
    MonkeyFolders() {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "lumora-monkey-XXXXXX").string();
        // mkdtemp replaces the six X in the buffer with a unique ending and makes the folder, so
        // pattern holds the real name afterwards. When it fails, root_ stays empty and the
        // environment is left as it was.
        if (::mkdtemp(pattern.data()) != nullptr) {
            root_ = pattern;
            ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
            ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
        }
    }
    ~MonkeyFolders() {
        std::error_code ignored;
        if (!root_.empty()) {
            // The error_code form does not throw, which matters in a destructor; a folder that
            // cannot be removed is left behind.
            std::filesystem::remove_all(root_, ignored);
        }
    }
    // A copy would delete the folder while the other object still relied on it.
    MonkeyFolders(const MonkeyFolders&) = delete;
    MonkeyFolders& operator=(const MonkeyFolders&) = delete;

  private:
    std::filesystem::path root_;
};

int main(int argc, char** argv) {
    // Handled before ParseOptions, which would refuse the bare word markers as an unknown option.
    if (argc >= 2 && std::string_view(argv[1]) == "markers") {
        return RunMarkers(argc, argv);
    }
    Options options;
    if (const auto status = ParseOptions(argc, argv, options)) {
        return *status;
    }
    // Loaded here only to check it, so a bad file ends with status 2 before any service or window
    // is started. OpenSession loads it again for playing.
    if (!options.replay.empty()) {
        std::string error;
        if (!fe::SessionReplay::Load(options.replay, error)) {
            return Fail(error);
        }
    }
    if (!options.calibration.empty()) {
        if (const auto loaded = fe::CameraIntrinsics::Load(options.calibration); !loaded.intrinsics) {
            return Fail(loaded.error);
        }
    }
    engine::Debug::AddSink(std::make_unique<engine::TerminalSink>());
    // Declared at this level so that the temporary folder lasts until main returns, after the
    // preferences have been saved.
    std::optional<MonkeyFolders> monkeyFolders;
    if (options.monkey) {
        // Must come before InstallDesktop, so that services set up there already find the changed
        // folders in the environment.
        monkeyFolders.emplace();
    }
    // The monkey's millions of lines would drown its report: it names the error that broke it.
    if (!options.monkey || std::getenv("LUMORA_MONKEY_LOG") != nullptr) {
        engine::Debug::AddSink(std::make_unique<engine::TerminalSink>());
    }
    engine::Services::InstallDesktop(PackagedFolder());
    lumora::content::SetMediaFolder(lumora::content::MediaFolderBeside(PackagedFolder()));
    // In a window RunWindow deals with a script itself. Without one the monkey is tested first;
    // ParseOptions has made sure it comes with neither a script nor a session file.
    const int status = options.mode == Mode::Window ? RunWindow(options)
                       : options.monkey             ? RunMonkey(options)
                       : options.script.empty()     ? RunHeadless(options)
                                                    : RunScript(options);
    // Reached after failed runs as well, since the run functions return their status rather than
    // exit.
    engine::PlayerPrefs::Save();
    return status;
}
