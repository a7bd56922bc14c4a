/*
 * Builds a demonstration scene from two independent halves: an AR rig that puts a spinning rune on
 * recognised cards, and a canvas with a title, a countdown and sound and torch controls. Small
 * behaviours animate the scene from game time each frame, while the controls act through listeners
 * attached as they are built. The halves share no variables; the torch button looks the device
 * camera up when it is clicked. The controls share one audio source on the canvas, which the
 * button plays, the toggle mutes and the slider sets the volume of.
 */
#include "content/boot/BootScene.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "content/media/MediaLibrary.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/ar/MarkerType.h"

namespace lumora::content {
namespace {

using namespace engine;

// Turns its entity about its own z axis (flat on a card).
class Spinner : public Behaviour {
  public:
    // At 45 a full turn takes 8 seconds.
    float degreesPerSecond = 45;

  protected:
    void Update() override {
        // Scaling by the frame's duration keeps the speed independent of the frame rate: at 45
        // degrees per second a 0.02 s frame turns 0.9 degrees.
        transform().Rotate({0, 0, degreesPerSecond * static_cast<float>(Time::deltaTime())});
    }
};

// Greets, waits, and then shows that a routine resumes on game time.
class Greeter : public Behaviour {
  protected:
    void Start() override { StartRoutine(Greet()); }

  private:
    Routine Greet() {
        Debug::Log("<color=lime>[Boot]</color> Lumora runtime is up; the game's scenes are not built yet.");
        // Suspends this routine alone; frames go on while it waits.
        co_await WaitForSeconds(2);
        Debug::Log(fmt::format("<color=lime>[Boot]</color> two seconds of game time have passed (frame {})",
                               Time::frameCount()));
    }
};

// Shows the greeting in each of the game's languages in turn.
class LanguageCarousel : public Behaviour {
  public:
    // Looked up again through Get() every frame, so a text that no longer exists skips the update
    // instead of being written to.
    Ref<Text> label;
    float secondsEach = 2.5f;

  protected:
    void Update() override {
        static constexpr std::array<const char*, 8> kGreetings = {
            "Welcome to the <color=#f0c060>haunted</color> house",
            "Willkommen im <color=#f0c060>Spukhaus</color>",
            "Bienvenue dans la maison <color=#f0c060>hantée</color>",
            "Benvenuti nella casa <color=#f0c060>stregata</color>",
            "<color=#f0c060>유령의 집</color>에 오신 것을 환영합니다",
            "<color=#f0c060>幽霊屋敷</color>へようこそ",
            "Bienvenido a la casa <color=#f0c060>encantada</color>",
            "欢迎来到<color=#f0c060>鬼屋</color>",
        };
        if (Text* text = label.Get()) {
            // The cast drops the fraction before the remainder picks a greeting: at 6 s, 6 / 2.5 =
            // 2.4 gives index 2, the French one, and at 20 s index 8 wraps to 0. secondsEach must
            // stay above zero.
            const auto index = static_cast<std::size_t>(Time::time() / secondsEach) % kGreetings.size();
            text->text = kGreetings[index];
        }
    }
};

// Fills its image like a countdown ring and writes the seconds left beside it.
class CountdownRing : public Behaviour {
  public:
    Ref<Image> ring;
    Ref<Text> seconds;
    // Length of one countdown in seconds; it must not be zero, as it is used as a divisor.
    float period = 10;

  protected:
    void Update() override {
        // Time into the current period, found without keeping any state: at 12.5 s with a period
        // of 10 it is 2.5, so the ring is filled to 0.75.
        const float into = static_cast<float>(std::fmod(Time::time(), static_cast<double>(period)));
        if (Image* image = ring.Get()) {
            image->SetFillAmount(1 - into / period);
        }
        if (Text* text = seconds.Get()) {
            // Rounding up makes the number drop at whole seconds: with 7.5 s left it reads 8, and
            // a new period starts at 10.
            text->text = fmt::format("{:.0f}", std::ceil(period - into));
        }
    }
};

// Puts both anchors on one point, so sizeDelta is the element's real size and position is its
// offset from that point. From an anchor on the top edge, a negative y therefore leads down into
// the screen.
RectTransform& Place(Entity& e, Vector2 position, Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
    RectTransform& rect = e.AddComponent<RectTransform>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Text& MakeText(const std::string& name, Entity& parent, Vector2 position, Vector2 size, std::string content,
               int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter, Vector2 anchor = {0.5f, 0.5f}) {
    Entity& e = Entity::Create(name, &parent);
    Place(e, position, size, anchor);
    e.AddComponent<CanvasRenderer>();
    Text& text = e.AddComponent<Text>();
    text.text = std::move(content);
    text.fontSize = fontSize;
    text.alignment = alignment;
    // Labels take no touches, so a click on the torch button's text reaches the button beneath it.
    text.raycastTarget = false;
    return text;
}

// Leaves raycastTarget at its default, unlike MakeText; callers that want a purely decorative
// image switch it off on the result.
Image& MakeImage(const std::string& name, Entity& parent, Vector2 position, Vector2 size, Color color,
                 Vector2 anchor = {0.5f, 0.5f}) {
    Entity& e = Entity::Create(name, &parent);
    Place(e, position, size, anchor);
    e.AddComponent<CanvasRenderer>();
    Image& image = e.AddComponent<Image>();
    image.color = color;
    return image;
}

void BuildArRig() {
    Entity& rig = Entity::Create("AR Camera");
    rig.tag = "MainCamera";
    rig.AddComponent<Camera>().fieldOfView = 60;
    rig.AddComponent<ar::TrackerSdk>();
    Entity::Create("Device Camera", &rig).AddComponent<ar::DeviceCamera>();

    Entity& trackerEntity = Entity::Create("Image Tracker");
    auto& tracker = trackerEntity.AddComponent<ar::ImageTracker>();
    tracker.targetCollectionResource.targetPath = kBootTargetsPath;
    auto& trackable = Entity::Create("Cards", &trackerEntity).AddComponent<ar::ImageTrackable>();
    // Both ends count, giving 17 names for ids 0 to 16; a marker type with a higher id needs a
    // higher bound here.
    for (int id = 0; id <= 16; ++id) {
        trackable.targetNames.emplace_back(::ToString(static_cast<MarkerType>(id)));
    }
    // One sprite serves all cards, and the listener keeps a reference to it, so it must live as
    // long as the trackable does. Its scale works out at 256 / 0.08 = 3200 pixels per unit.
    auto& rune = Assets::Create<Sprite>("Boot Rune", 256.0f, 256.0f, std::string("boot/rune.svg"));
    // Drawn as wide as a printed card's code (8 cm).
    rune.pixelsPerUnit = 256 / 0.08f;
    trackable.OnImageRecognized.AddListener([&rune](ar::ImageTarget& target) {
        Entity* root = target.augmentationRoot.Get();
        // A card may be recognised more than once. Finding the child by name keeps it to one rune
        // per card, so this name must match the one given to Entity::Create below.
        if (root == nullptr || root->transform().Find("Rune") != nullptr) {
            return;
        }
        Entity& content = Entity::Create("Rune", root);
        // A hair in front of the card, towards the camera.
        content.transform().SetLocalPosition({0, 0, -0.002f});
        content.AddComponent<SpriteRenderer>().sprite = &rune;
        content.AddComponent<Spinner>();
        Debug::Log("<color=cyan>[Boot]</color> " + target.name +
                   " recognised: its rune appears on the card.");
    });
}

void BuildInterface() {
    Entity::Create("EventSystem").AddComponent<EventSystem>();
    Entity& canvasEntity = Entity::Create("Canvas");
    canvasEntity.AddComponent<RectTransform>();
    canvasEntity.AddComponent<Canvas>();
    auto& scaler = canvasEntity.AddComponent<CanvasScaler>();
    // Positions and sizes below are given in these units; the header and the bottom panel, 1080
    // wide, span the full reference width.
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.5f;
    canvasEntity.AddComponent<GraphicRaycaster>();

    // The interface's button sound, made by the build from its recipe.
    AudioClip& clip = Sound("sfx_button");
    auto& sound = canvasEntity.AddComponent<AudioSource>();
    sound.playOnAwake = false;
    // Also the slider's starting value, which is read back from here further down.
    sound.volume = 0.8f;

    // Offsets from top are negative and offsets from bottom positive. With centred pivots, the 340
    // high header at y = -170 ends flush with the top edge, and the 460 high panel at y = 230 with
    // the bottom one.
    const Vector2 top{0.5f, 1};
    const Vector2 bottom{0.5f, 0};
    MakeImage("Header", canvasEntity, {0, -170}, {1080, 340}, {0.05f, 0.03f, 0.08f, 0.55f}, top)
        .raycastTarget = false;
    Text& title = MakeText("Title", canvasEntity, {0, -110}, {1000, 150}, "<color=#f0c060>Lu</color>mora",
                           110, TextAnchor::MiddleCenter, top);
    title.fontStyle = FontStyle::Bold;
    Text& greeting =
        MakeText("Greeting", canvasEntity, {0, -250}, {960, 110}, "", 60, TextAnchor::MiddleCenter, top);
    // The greetings differ a lot in length, so the font may shrink from 60 down to 24 to keep each
    // one inside the box.
    greeting.resizeTextForBestFit = true;
    greeting.resizeTextMinSize = 24;
    greeting.resizeTextMaxSize = 60;
    greeting.color = {0.95f, 0.93f, 0.88f, 1};
    auto& carousel = canvasEntity.AddComponent<LanguageCarousel>();
    carousel.label = Ref<Text>(greeting);

    // The countdown ring, top right.
    Image& back = MakeImage("Ring Back", canvasEntity, {-130, -470}, {180, 180}, {0, 0, 0, 0.35f}, {1, 1});
    back.sprite =
        Ref<Sprite>(Assets::Create<Sprite>("Boot Ring", 128.0f, 128.0f, std::string("boot/ring.svg")));
    // Same place, size and sprite as the dark image created before it, so that one shows through
    // as a track where the ring has emptied.
    Image& ring = MakeImage("Ring", canvasEntity, {-130, -470}, {180, 180}, {0.94f, 0.66f, 0.19f, 1}, {1, 1});
    ring.sprite = back.sprite;
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    // The starting text agrees with CountdownRing's default period of 10.
    Text& seconds = MakeText("Seconds", canvasEntity, {-130, -470}, {120, 90}, "10", 54,
                             TextAnchor::MiddleCenter, {1, 1});
    seconds.fontStyle = FontStyle::Bold;
    auto& countdown = canvasEntity.AddComponent<CountdownRing>();
    countdown.ring = Ref<Image>(ring);
    countdown.seconds = Ref<Text>(seconds);

    // Bottom panel: the torch button, the sound toggle and the volume slider.
    MakeImage("Panel", canvasEntity, {0, 230}, {1080, 460}, {0.05f, 0.03f, 0.08f, 0.6f}, bottom)
        .raycastTarget = false;
    Image& buttonImage =
        MakeImage("Torch Button", canvasEntity, {-250, 330}, {420, 130}, {0.36f, 0.18f, 0.45f, 1}, bottom);
    auto& button = buttonImage.entity().AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(buttonImage);
    Text& buttonText = MakeText("Label", buttonImage.entity(), {0, 0}, {400, 120}, "Torch: <b>off</b>", 50);
    // The clip and the source are captured by reference and must outlive the button; the source
    // sits on the canvas above it. The label is held as a Ref and tested before use.
    button.onClick.AddListener([&clip, &sound, label = Ref<Text>(buttonText)] {
        // Searching at click time spares this function a handle to the AR rig. Without a device
        // camera the click does nothing, not even play the sound.
        auto* camera = FindObjectOfType<ar::DeviceCamera>();
        if (camera == nullptr) {
            return;
        }
        // The state is read from the camera rather than remembered here, and whatever mode is not
        // On counts as off, so the click then turns the torch on.
        const bool on = camera->captureFlashMode() != ar::CaptureFlashMode::On;
        camera->SetCaptureFlashMode(on ? ar::CaptureFlashMode::On : ar::CaptureFlashMode::Off);
        sound.PlayOneShot(&clip);
        if (Text* text = label.Get()) {
            text->text = on ? "Torch: <b><color=#ffe080>on</color></b>" : "Torch: <b>off</b>";
        }
        Debug::Log(std::string("<color=cyan>[Boot]</color> torch ") + (on ? "on" : "off"));
    });

    Image& box = MakeImage("Sound Toggle", canvasEntity, {170, 330}, {90, 90}, {0.9f, 0.9f, 0.9f, 1}, bottom);
    auto& toggle = box.entity().AddComponent<Toggle>();
    toggle.targetGraphic = Ref<Graphic>(box);
    Image& check = MakeImage("Checkmark", box.entity(), {0, 0}, {60, 60}, {0.36f, 0.18f, 0.45f, 1});
    check.raycastTarget = false;
    toggle.graphic = Ref<Graphic>(check);
    // Sets the tick without raising onValueChanged; nothing here has muted the source, so the two
    // agree.
    toggle.SetIsOnWithoutNotify(true);
    MakeText("Sound Label", canvasEntity, {330, 330}, {200, 90}, "Sound", 46, TextAnchor::MiddleLeft, bottom);
    // Inverted, since a ticked box means sound. Muting leaves the volume alone, so the slider's
    // setting is still there when sound returns.
    toggle.onValueChanged.AddListener([&sound](bool on) { sound.mute = !on; });

    Image& track = MakeImage("Volume", canvasEntity, {0, 150}, {760, 36}, {0.25f, 0.22f, 0.3f, 1}, bottom);
    auto& slider = track.entity().AddComponent<Slider>();
    slider.targetGraphic = Ref<Graphic>(track);
    Image& fill = MakeImage("Fill", track.entity(), {0, 0}, {0, 0}, {0.94f, 0.66f, 0.19f, 1});
    fill.raycastTarget = false;
    // Both anchors sit on the left edge over the full height and the size is zero, so the fill
    // starts without width; the slider receives this rectangle to drive.
    fill.rectTransform().anchorMin = {0, 0};
    fill.rectTransform().anchorMax = {0, 1};
    slider.fillRect = Ref<RectTransform>(fill.rectTransform());
    Image& handle = MakeImage("Handle", track.entity(), {0, 0}, {56, 76}, {0.98f, 0.96f, 0.92f, 1});
    handle.raycastTarget = false;
    slider.handleRect = Ref<RectTransform>(handle.rectTransform());
    // The volume is used unscaled, 0.8 at first, so the slider's range has to be that of
    // AudioSource::volume.
    slider.SetValueWithoutNotify(sound.volume);
    slider.onValueChanged.AddListener([&sound](float v) { sound.volume = v; });
    MakeText("Volume Label", canvasEntity, {0, 215}, {760, 70}, "Volume", 40, TextAnchor::MiddleCenter,
             bottom);

    MakeText("Hint", canvasEntity, {0, 50}, {1040, 80},
             "<i>Right-drag: pan · wheel: zoom · Q/E: turn · shift-drag: tilt</i>", 34,
             TextAnchor::MiddleCenter, bottom)
        .color = {0.85f, 0.82f, 0.78f, 0.9f};
}

}  // namespace

// The name used here, "Lumora - Boot", differs from kBootScene, "Boot", so the two start scenes
// have separate entries in the catalogue.
void RegisterBootScene() {
    SceneCatalog::Register(kBootSceneName, [] {
        BuildArRig();
        BuildInterface();
        Entity::Create("Greeter").AddComponent<Greeter>();
    });
}

}  // namespace lumora::content
