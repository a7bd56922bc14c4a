#pragma once
// Placement of an entity: local position, rotation and scale relative to its parent, and the
// world placement derived from them. User-interface entities carry a RectTransform instead.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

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
};

}  // namespace engine
