#pragma once
// Placement of an entity: local position, rotation and scale relative to its parent, and the
// world placement derived from them. User-interface entities carry a RectTransform instead.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Transform : public Component {
  public:
    Transform() = default;

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = glm::normalize(q); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;

    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(math::Euler(degrees)); }
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(math::Euler(degrees)); }
    // Rotates about the entity's own axes.
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * math::Euler(eulerDegrees)); }

    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 up() const { return rotation() * math::kUp; }
    Vector3 right() const { return rotation() * math::kRight; }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return glm::inverse(rotation()) * world; }

    Transform* parent() const;
    // Moves the entity under `parent` (nullptr: a root of its scene). With worldPositionStays the
    // world placement is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view childName) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;

  protected:
    // Copies the placement of the transform this one replaces.
    virtual void TakePlacement(const Transform& old);
    friend class Entity;

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = math::Identity();
    Vector3 localScale_{1, 1, 1};
};

// The transform of user-interface entities: a rectangle placed by anchors in its parent's
// rectangle, offset by anchoredPosition and sized by sizeDelta.
class RectTransform : public Transform {
  public:
    RectTransform() = default;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Where a rectangle sits in the world, as the interface's walks carry it down the hierarchy.
    struct Placement {
        Matrix4x4 localToWorld{1.0f};
        Rect rect;
        // Changes whenever the placement does, so children can tell theirs still holds.
        std::uint64_t stamp = 0;
    };
    // The placement under a parent already placed at `parent`. It is kept between calls and worked
    // out again only when the anchors, pivot, position, size, depth, rotation or scale of this
    // rectangle changed, or the parent's placement did, so a walk over an unchanged interface
    // reads it instead of multiplying matrices.
    const Placement& PlacementUnder(const Placement& parent) const;
    // The same for the first rectangle of a walk, whose world matrix the caller gives.
    const Placement& PlacementAt(const Matrix4x4& localToWorld) const;
    // A stamp no placement had before, for a walk that places something else (a plain transform).
    static std::uint64_t NewPlacementStamp();

    // In local space: the pivot is at the local origin.
    Rect rect() const;
    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 p) override;
    void SetSizeWithCurrentAnchors(int axis, float size);

  private:
    void TakePlacement(const Transform& old) override;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    float localZ_ = 0;

    // This rectangle's own part of what a placement is worked out from; compared whole.
    struct OwnInputs {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        float z;
        Quaternion rotation;
        Vector3 scale;
    };
    static_assert(sizeof(OwnInputs) == 18 * sizeof(float), "compared whole, so without padding");
    OwnInputs CurrentInputs() const;
    // Works the placement out from the parent's matrix and rectangle, under a fresh stamp.
    const Placement& Place(const OwnInputs& own, const Matrix4x4& parentToWorld,
                           const Rect& parentRect) const;
    mutable OwnInputs placedFrom_{};
    // The stamp of the parent placement it was worked out under; 0 when placed at a given matrix.
    mutable std::uint64_t placedUnder_ = 0;
    mutable Rect placedAtParentRect_;
    mutable Placement placement_;
};

}  // namespace engine
