// Marker detection per 1280x720 frame: our detector over the whole picture, our tracker with its
// tracking windows on a still camera, and OpenCV's ArUco-3 detector (when the benchmark is built
// with OpenCV contrib) on the same frames, each with its recall beside its time.
//
// The frames are the virtual table's 17 cards seen from several places (1 to 17 cards in view,
// tilts from 0 to 60 degrees), each blurred or not and with sensor noise of sigma 0, 8 or 16.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "frontend/camera/TagCode.h"
#include "frontend/camera/VirtualTable.h"
#include "frontend/tracking/MarkerTracker.h"
#include "frontend/tracking/TagDetector.h"

#ifdef LUMORA_BENCH_OPENCV
#include <opencv2/aruco.hpp>
#include <opencv2/core.hpp>
#endif

namespace {

namespace fe = lumora::frontend;

struct Expected {
    int id = 0;
    engine::Vector2 centre{0, 0};
};

struct Frame {
    std::string name;
    std::vector<std::uint8_t> grey;
    // Cards wholly in view with half a cell of their white ring, tilted at most 60 degrees from the
    // line of sight: the ones to find.
    std::vector<Expected> cards;
    // Cards in front of the camera but seen more steeply, at the picture's very edge or partly
    // out of it: finding them is neither counted nor a false sighting.
    std::vector<Expected> steep;
};

void Blur(std::vector<std::uint8_t>& grey, int width, int height) {
    // A Gaussian of sigma 1 pixel, both ways.
    constexpr int kTaps[5] = {14, 62, 104, 62, 14};
    std::vector<std::uint8_t> pass(grey.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int k = -2; k <= 2; ++k) {
                sum += kTaps[k + 2] *
                       grey[static_cast<std::size_t>(y * width + std::clamp(x + k, 0, width - 1))];
            }
            pass[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(sum >> 8);
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int k = -2; k <= 2; ++k) {
                sum += kTaps[k + 2] *
                       pass[static_cast<std::size_t>(std::clamp(y + k, 0, height - 1) * width + x)];
            }
            grey[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(sum >> 8);
        }
    }
}

void Noise(std::vector<std::uint8_t>& grey, double sigma, std::mt19937& random) {
    std::normal_distribution<double> noise(0, sigma);
    for (std::uint8_t& v : grey) {
        v = static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v + noise(random))), 0, 255));
    }
}

struct ViewCase {
    const char* name;
    fe::VirtualTable::View view;
};

const std::vector<Frame>& Frames(bool fourCardsOnly = false) {
    static const std::vector<Frame> all = [] {
        std::vector<fe::VirtualTable::Card> cards;
        for (int id = 0; id < fe::TagCode::kIds; ++id) {
            cards.push_back({id, "Card " + std::to_string(id), {}, 0});
        }
        fe::VirtualTable table(nullptr, cards);
        const ViewCase views[] = {
            {"one card, from above", {table.cards()[8].place, 0.3f, 0, 90}},
            {"four cards, from above",
             {(table.cards()[1].place + table.cards()[8].place) / 2.0f, 0.28f, 0, 90}},
            {"the whole table, 20 degrees tilt", {{0, 0.02f}, 1.3f, 0, 70}},
            {"a row at 45 degrees, turned", {{0.05f, 0.0f}, 0.6f, 25, 45}},
            {"low, 60 degrees tilt", {{0.0f, 0.05f}, 0.5f, -10, 30}},
        };
        std::mt19937 random(1234);
        std::vector<Frame> frames;
        for (const ViewCase& v : views) {
            table.view() = v.view;
            const std::vector<std::uint8_t> base = table.GreyFrame();
            std::vector<Expected> expected;
            std::vector<Expected> steep;
            for (const fe::VirtualTable::Card& card : table.cards()) {
                const auto pose = table.VisiblePose(card);
                if (const auto outline = table.CardOutline(card); !pose && outline.size() == 4) {
                    steep.push_back({card.id, (outline[0] + outline[1] + outline[2] + outline[3]) / 4.0f});
                }
                if (pose) {
                    const auto outline = table.CardOutline(card);
                    const Expected e{card.id, (outline[0] + outline[1] + outline[2] + outline[3]) / 4.0f};
                    const float tilt = glm::degrees(std::acos(
                        glm::dot(pose->rotation * engine::Vector3(0, 0, 1), glm::normalize(pose->position))));
                    float side = 0;
                    for (std::size_t i = 0; i < 4; ++i) {
                        side += glm::distance(outline[i], outline[(i + 1) % 4]) / 4;
                    }
                    const float edge = 2 + side / (2 * fe::TagCode::kBlackCells);
                    bool inside = true;
                    for (const engine::Vector2& p : outline) {
                        inside = inside && p.x >= edge && p.y >= edge &&
                                 p.x <= fe::VirtualTable::kWidth - edge &&
                                 p.y <= fe::VirtualTable::kHeight - edge;
                    }
                    (tilt <= 60 && inside ? expected : steep).push_back(e);
                }
            }
            for (const bool blurred : {false, true}) {
                for (const double sigma : {0.0, 8.0, 16.0}) {
                    Frame frame{std::string(v.name) + (blurred ? ", blurred" : "") + ", noise " +
                                    std::to_string(static_cast<int>(sigma)),
                                base, expected, steep};
                    if (blurred) {
                        Blur(frame.grey, fe::VirtualTable::kWidth, fe::VirtualTable::kHeight);
                    }
                    Noise(frame.grey, sigma, random);
                    frames.push_back(std::move(frame));
                }
            }
        }
        return frames;
    }();
    static const std::vector<Frame> four = [] {
        std::vector<Frame> picked;
        for (const Frame& f : all) {
            if (f.cards.size() == 4) {
                picked.push_back(f);
            }
        }
        return picked;
    }();
    return fourCardsOnly ? four : all;
}

// Frames of four cards only (argument 4), or every frame (argument 0).
const std::vector<Frame>* FramesFor(benchmark::State& state) {
    const std::vector<Frame>& frames = Frames(state.range(0) == 4);
    if (frames.empty()) {
        state.SkipWithError("no frame has that many cards in view");
        return nullptr;
    }
    return &frames;
}

// Found cards: the right id with its centre within 4 pixels; anything else is a false sighting.
struct Score {
    long expected = 0;
    long found = 0;
    long wrong = 0;

    void Add(const Frame& frame, const std::vector<std::pair<int, engine::Vector2>>& seen) {
        expected += static_cast<long>(frame.cards.size());
        for (const auto& [id, centre] : seen) {
            auto at = [&](const Expected& e) { return e.id == id && glm::distance(e.centre, centre) < 4.0f; };
            if (std::any_of(frame.cards.begin(), frame.cards.end(), at)) {
                ++found;
            } else if (std::none_of(frame.steep.begin(), frame.steep.end(), at)) {
                ++wrong;
            }
        }
    }

    void Report(benchmark::State& state) const {
        state.counters["recall"] =
            expected > 0 ? static_cast<double>(found) / static_cast<double>(expected) : 0;
        state.counters["false"] = static_cast<double>(wrong);
        state.counters["markers"] = static_cast<double>(expected);
    }
};

std::vector<std::pair<int, engine::Vector2>> Centres(const std::vector<fe::TagDetection>& detections) {
    std::vector<std::pair<int, engine::Vector2>> seen;
    for (const fe::TagDetection& d : detections) {
        seen.emplace_back(d.id, (d.corners[0] + d.corners[1] + d.corners[2] + d.corners[3]) / 4.0f);
    }
    return seen;
}

fe::GreyImage Image(const Frame& frame) {
    return {frame.grey.data(), fe::VirtualTable::kWidth, fe::VirtualTable::kHeight, fe::VirtualTable::kWidth};
}

// Our detector over the whole of each frame in turn.
void BM_DetectAprilTagWholeFrame(benchmark::State& state) {
    const std::vector<Frame>* picked = FramesFor(state);
    if (picked == nullptr) {
        return;
    }
    const std::vector<Frame>& frames = *picked;
    const fe::TagDetector detector;
    Score score;
    std::size_t next = 0;
    for (auto _ : state) {
        const Frame& frame = frames[next++ % frames.size()];
        const auto found = detector.Detect(Image(frame));
        score.Add(frame, Centres(found));
    }
    score.Report(state);
}
BENCHMARK(BM_DetectAprilTagWholeFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

// The tracker on a still camera: each frame shown 16 times in a row, so most frames search only
// the windows around last frame's cards and every fourth the whole picture as well.
void BM_DetectAprilTagTrackingWindows(benchmark::State& state) {
    const std::vector<Frame>* picked = FramesFor(state);
    if (picked == nullptr) {
        return;
    }
    const std::vector<Frame>& frames = *picked;
    const fe::CameraIntrinsics intrinsics =
        fe::CameraIntrinsics::FromFieldOfView(fe::VirtualTable::kWidth, fe::VirtualTable::kHeight, 60);
    Score score;
    std::size_t shown = 0;
    auto tracker = std::make_unique<fe::MarkerTracker>();
    for (auto _ : state) {
        const Frame& frame = frames[shown++ / 16 % frames.size()];
        if (shown % 16 == 1) {
            // A new scene: nothing carried over from the last.
            tracker = std::make_unique<fe::MarkerTracker>();
        }
        tracker->Track(Image(frame), intrinsics, 1.0 / 60);
        score.Add(frame, Centres(tracker->lastFrame().detections));
    }
    score.Report(state);
}
BENCHMARK(BM_DetectAprilTagTrackingWindows)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

#ifdef LUMORA_BENCH_OPENCV
// OpenCV's ArUco-3 detector with its tag36h11 dictionary on the same frames.
void BM_DetectOpenCvAruco3(benchmark::State& state) {
    const std::vector<Frame>* picked = FramesFor(state);
    if (picked == nullptr) {
        return;
    }
    const std::vector<Frame>& frames = *picked;
    const cv::Ptr<cv::aruco::Dictionary> dictionary =
        cv::aruco::getPredefinedDictionary(cv::aruco::DICT_APRILTAG_36h11);
    const cv::Ptr<cv::aruco::DetectorParameters> parameters = cv::aruco::DetectorParameters::create();
    parameters->useAruco3Detection = true;
    cv::setNumThreads(1);
    Score score;
    std::size_t next = 0;
    for (auto _ : state) {
        const Frame& frame = frames[next++ % frames.size()];
        const cv::Mat image(fe::VirtualTable::kHeight, fe::VirtualTable::kWidth, CV_8UC1,
                            const_cast<std::uint8_t*>(frame.grey.data()));
        std::vector<std::vector<cv::Point2f>> corners;
        std::vector<int> ids;
        cv::aruco::detectMarkers(image, dictionary, corners, ids, parameters);
        std::vector<std::pair<int, engine::Vector2>> seen;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            engine::Vector2 centre{0, 0};
            for (const cv::Point2f& p : corners[i]) {
                // OpenCV's pixel centres are whole numbers; the table's are half-way.
                centre += engine::Vector2(p.x + 0.5f, p.y + 0.5f) / 4.0f;
            }
            seen.emplace_back(ids[i], centre);
        }
        score.Add(frame, seen);
    }
    score.Report(state);
}
BENCHMARK(BM_DetectOpenCvAruco3)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
