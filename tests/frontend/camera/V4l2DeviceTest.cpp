/*
 * Opens paths that are no webcam through LibV4l2Device and checks the exact error texts, with no
 * camera needed on the machine.
 */
#include "frontend/camera/V4l2Device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lumora::frontend {
namespace {

// What is not a webcam is refused with the reason, and reading from it fails instead of waiting.
TEST(V4l2DeviceTest, RefusesWhatIsNotAVideoCaptureDevice) {
    const std::string file = (std::filesystem::temp_directory_path() / "lumora-v4l2-not-a-camera").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // device opens the file.
    std::ofstream(file) << "not a camera";
    struct Case {
        std::string path;
        std::string error;
    };
    // The first path fails to open at all; the other two exist but are refused as not being video
    // devices.
    const Case cases[] = {
        {"/nonexistent/video9", "cannot open /nonexistent/video9: No such file or directory"},
        {"/dev/null", "/dev/null is not a video device"},
        {file, file + " is not a video device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LibV4l2Device device(c.path);
        EXPECT_EQ(device.Open(1280, 720), c.error);
        RgbFrame frame;
        std::string error;
        EXPECT_EQ(device.Next(frame, 10, error), V4l2Device::Read::Failed);
        EXPECT_EQ(error, c.path + " is not open");
        device.Close();
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace lumora::frontend
