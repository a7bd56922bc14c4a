#include "frontend/tracking/TagPoseSolver.h"

#include <apriltag/apriltag.h>
#include <apriltag/apriltag_pose.h>
#include <apriltag/common/matd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace lumora::frontend {
namespace {

// The homography from the ideal square's corners (-1, 1), (1, 1), (1, -1), (-1, -1) to `corners`,
// row by row with h22 = 1; empty when the corners are degenerate.
std::optional<std::array<double, 9>> SquareHomography(const std::array<engine::Vector2, 4>& corners) {
    constexpr double kIdeal[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    double a[8][9] = {};
    for (int i = 0; i < 4; ++i) {
        const double x = kIdeal[i][0];
        const double y = kIdeal[i][1];
        const double u = corners[static_cast<std::size_t>(i)].x;
        const double v = corners[static_cast<std::size_t>(i)].y;
        const double rowU[9] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
        const double rowV[9] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
        for (int k = 0; k < 9; ++k) {
            a[2 * i][k] = rowU[k];
            a[2 * i + 1][k] = rowV[k];
        }
    }
    // Gaussian elimination with partial pivoting.
    for (int col = 0; col < 8; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 8; ++row) {
            if (std::abs(a[row][col]) > std::abs(a[pivot][col])) {
                pivot = row;
            }
        }
        if (std::abs(a[pivot][col]) < 1e-9) {
            return std::nullopt;
        }
        std::swap(a[col], a[pivot]);
        for (int row = 0; row < 8; ++row) {
            if (row != col) {
                const double k = a[row][col] / a[col][col];
                for (int c = col; c < 9; ++c) {
                    a[row][c] -= k * a[col][c];
                }
            }
        }
    }
    std::array<double, 9> h{};
    for (int i = 0; i < 8; ++i) {
        h[static_cast<std::size_t>(i)] = a[i][8] / a[i][i];
    }
    h[8] = 1;
    return h;
}

// The library exports its pose estimate but not its matrix helpers: its matrices are one block of
// plain memory (the size, then the numbers), made and freed here with malloc and free.
matd_t* Matrix(unsigned rows, unsigned cols, const double* data) {
    auto* m = static_cast<matd_t*>(std::malloc(sizeof(matd_t) + sizeof(double) * rows * cols));
    m->nrows = rows;
    m->ncols = cols;
    std::memcpy(m->data, data, sizeof(double) * rows * cols);
    return m;
}

}  // namespace

std::optional<engine::ar::Pose> TagPoseSolver::Solve(const std::array<engine::Vector2, 4>& corners) const {
    const auto h = SquareHomography(corners);
    if (!h || side_ <= 0 || intrinsics_.fx <= 0 || intrinsics_.fy <= 0) {
        return std::nullopt;
    }
    apriltag_detection_t detection{};
    detection.H = Matrix(3, 3, h->data());
    for (std::size_t i = 0; i < 4; ++i) {
        detection.p[i][0] = corners[i].x;
        detection.p[i][1] = corners[i].y;
    }
    apriltag_detection_info_t info{&detection,     side_,          intrinsics_.fx,
                                   intrinsics_.fy, intrinsics_.cx, intrinsics_.cy};
    apriltag_pose_t solved{nullptr, nullptr};
    estimate_tag_pose(&info, &solved);
    std::free(detection.H);
    if (solved.R == nullptr || solved.t == nullptr) {
        std::free(solved.R);
        std::free(solved.t);
        return std::nullopt;
    }
    // AprilTag's camera looks along +z with +y down, and its square's y runs down the card: both
    // flip y against the AR layer's frames.
    glm::mat3 rotation(1.0f);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const double flip = ((row == 1) != (col == 1)) ? -1.0 : 1.0;
            rotation[col][row] = static_cast<float>(flip * MATD_EL(solved.R, row, col));
        }
    }
    const engine::Vector3 position(static_cast<float>(MATD_EL(solved.t, 0, 0)),
                                   static_cast<float>(-MATD_EL(solved.t, 1, 0)),
                                   static_cast<float>(MATD_EL(solved.t, 2, 0)));
    std::free(solved.R);
    std::free(solved.t);
    if (!(position.z > 0) || !std::isfinite(position.x) || !std::isfinite(position.y)) {
        return std::nullopt;
    }
    engine::ar::Pose pose;
    pose.position = position;
    pose.rotation = glm::normalize(glm::quat_cast(rotation));
    return pose;
}

}  // namespace lumora::frontend
