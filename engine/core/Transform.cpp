/*
 * Works out world placement on demand by climbing the parent chain, and moves entities between
 * parents. A plain transform stores nothing derived, so world queries walk up to the root.
 * RectTransform overrides the local position and derives it from its anchors, so the same matrix
 * and position code serves both kinds. For walks over the interface it also keeps its last
 * placement in mutable members, which stays good while the parent's stamp and its own inputs are
 * unchanged.
 */
#include "engine/core/Transform.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/log/Debug.h"

namespace engine {

// The hierarchy is kept by the entities alone; a transform looks its parent up through its entity
// each time.
Transform* Transform::parent() const {
    Entity* p = entity().parent();
    return p != nullptr ? &p->transform() : nullptr;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation, and the parent's matrix last.
    // localPosition() is virtual, so a RectTransform brings in its anchored position here.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition()) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    const Transform* p = parent();
    return p != nullptr ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

// The parent's matrix is enough, as a transform's own rotation and scale don't move its origin.
Vector3 Transform::position() const {
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    SetLocalPosition(p != nullptr ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p != nullptr ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = parent();
    // Solves world = parent * local for local, so the inverse has to stand on the left.
    SetLocalRotation(p != nullptr ? glm::inverse(p->rotation()) * world : world);
}

// Multiplies per axis and leaves rotation out, so it can differ from the matrix. Under a parent
// scaled (2, 1, 1), a child turned 90 degrees about z is stretched along its own y, yet this
// reports x = 2.
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p != nullptr ? p->lossyScale() * localScale_ : localScale_;
}

// The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
// to refuse making a transform its own parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    Entity& self = entity();
    Entity* parentEntity = newParent != nullptr ? &newParent->entity() : nullptr;
    // Already in place, so the entity keeps its sibling index too.
    if (parentEntity == self.parent_) {
        return;
    }
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Debug::LogError("Can't make " + self.name + " a child of " + parentEntity->name +
                        ", which is itself or below it.");
        return;
    }
    // Read before detaching, because these getters go through the parent that is about to change.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    Runtime& runtime = Runtime::Instance();
    // `owned` carries the entity until it is pushed onto its new list, where it becomes the last
    // sibling.
    auto owned = runtime.Detach(self);
    if (parentEntity != nullptr) {
        self.parent_ = parentEntity;
        if (self.scene_ != parentEntity->scene_) {
            self.SetSceneRecursive(parentEntity->scene_);
        }
        parentEntity->children_.push_back(std::move(owned));
    } else {
        self.parent_ = nullptr;
        self.scene_->roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetRotation(worldRotation);
        const Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3(1.0f);
        // Turns a world scale into a local one: 6 under a parent of 3 gives 2. An axis on which
        // the parent's scale is 0 takes the world value as it is.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
        // On a RectTransform this rewrites anchoredPosition against the new parent's rectangle,
        // while the anchors and sizeDelta stay.
        SetPosition(worldPosition);
    }
    // A root has nothing above it that could be inactive, hence true.
    runtime.RefreshActive(self, parentEntity == nullptr || parentEntity->activeInHierarchy());
}

std::size_t Transform::childCount() const {
    return entity().childCount();
}
Transform& Transform::GetChild(std::size_t index) const {
    return entity().GetChild(index).transform();
}

// Follows the path one name at a time and backtracks among children of the same name: if two are
// called A and only the second has a B, "A/B" passes over the first and still finds it.
Transform* Transform::Find(std::string_view childName) const {
    const auto slash = childName.find('/');
    const std::string_view first = childName.substr(0, slash);
    for (const auto& child : entity().children_) {
        if (child->name == first) {
            if (slash == std::string_view::npos) {
                return &child->transform();
            }
            if (Transform* deeper = child->transform().Find(childName.substr(slash + 1))) {
                return deeper;
            }
        }
    }
    return nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    const Entity& self = entity();
    // Entities without a parent are siblings in their scene's list of roots.
    const auto& siblings = self.parent_ != nullptr ? self.parent_->children_ : self.scene_->roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &self) {
            return i;
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    Entity& self = entity();
    auto& siblings = self.parent_ != nullptr ? self.parent_->children_ : self.scene_->roots;
    const std::size_t from = GetSiblingIndex();
    // Moved out first, so that erase removes an emptied slot and not the entity.
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // Clamped after the erase, so the index means the final place: with three siblings an index of
    // 3 becomes 2, the last. SetAsLastSibling counts on this when it passes the full count.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Transform::SetAsLastSibling() {
    Entity& self = entity();
    const auto& siblings = self.parent_ != nullptr ? self.parent_->children_ : self.scene_->roots;
    SetSiblingIndex(siblings.size());
}

void Transform::TakePlacement(const Transform& old) {
    // Asks the virtual getter, because a RectTransform doesn't keep the localPosition_ field up to
    // date.
    localPosition_ = old.localPosition();
    localRotation_ = old.localRotation_;
    localScale_ = old.localScale_;
}

// A parent that is missing or a plain transform yields a default Rect. Otherwise rect() asks for
// its own parent's rectangle in turn, so the call climbs through the RectTransforms directly
// above.
Rect RectTransform::ParentRect() const {
    const auto* p = dynamic_cast<const RectTransform*>(parent());
    return p != nullptr ? p->rect() : Rect{};
}

// The pivot picks a point between the two anchors, which is then mapped into the parent's
// rectangle. For a parent 200 wide starting at -100, with anchors 0 and 1 and pivot 0.5, x is -100
// + 0.5 * 200 = 0.
Vector2 RectTransform::AnchorReference() const {
    const Rect pr = ParentRect();
    const Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return pr.min() + anchor * pr.size();
}

Rect RectTransform::rect() const {
    // Anchors set apart make the size follow the parent: 200 wide, anchors 0 and 1 and a sizeDelta
    // of -20 give 180, and a pivot of 0.5 then puts the left edge at -90.
    const Vector2 size = ParentRect().size() * (anchorMax - anchorMin) + sizeDelta;
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
    const Vector2 p = AnchorReference() + anchoredPosition;
    return {p.x, p.y, localZ_};
}

// The inverse of localPosition(): only the offset and the depth change, never the anchors or the
// pivot.
void RectTransform::SetLocalPosition(Vector3 p) {
    anchoredPosition = Vector2(p.x, p.y) - AnchorReference();
    localZ_ = p.z;
}

// Solves the size formula of rect() for sizeDelta: a size of 150 in a parent 200 wide with anchors
// 0 and 0.5 needs 150 - 100 = 50. An axis other than 0 means y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vector2 parentSize = ParentRect().size();
    const int a = axis == 0 ? 0 : 1;
    sizeDelta[a] = size - parentSize[a] * (anchorMax[a] - anchorMin[a]);
}

// Stamps are unique for the whole run, so a placement can never pass for another's; the count
// carries no state worth resetting.
std::uint64_t RectTransform::NewPlacementStamp() {
    // The first stamp handed out is 1, as 0 stands for a placement not yet worked out.
    static std::uint64_t next = 0;
    return ++next;
}

namespace {

// Bit for bit, without a call: this runs for every element of every ray cast.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
    constexpr std::size_t n = sizeof(T) / sizeof(std::uint32_t);
    std::uint32_t wa[n];
    std::uint32_t wb[n];
    std::memcpy(wa, &a, sizeof a);
    std::memcpy(wb, &b, sizeof b);
    std::uint32_t differ = 0;
    // Unlike ==, 0.0 and -0.0 differ here, which costs at worst a needless recompute, and a NaN
    // matches its own bits.
    for (std::size_t i = 0; i < n; ++i) {
        differ |= wa[i] ^ wb[i];
    }
    return differ == 0;
}

}  // namespace

RectTransform::OwnInputs RectTransform::CurrentInputs() const {
    // Filled by position, so the order must match OwnInputs. A new field that affects placement
    // has to join both, or changing it would leave the old placement in use.
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, localZ_, localRotation_, localScale_};
}

// Fills in everything but placedUnder_, which the caller sets because the parent's stamp isn't
// passed here.
const RectTransform::Placement& RectTransform::Place(const OwnInputs& own, const Matrix4x4& parentToWorld,
                                                     const Rect& parentRect) const {
    // The same steps as rect() and localToWorldMatrix(), from the parent's placement.
    const Vector2 parentSize = parentRect.size();
    const Vector2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    placement_.rect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    const Vector2 p = parentRect.min() + anchor * parentSize + anchoredPosition;
    const Matrix4x4 local = glm::translate(Matrix4x4(1.0f), Vector3{p.x, p.y, localZ_}) *
                            glm::mat4_cast(localRotation_) * glm::scale(Matrix4x4(1.0f), localScale_);
    placement_.localToWorld = parentToWorld * local;
    // A new stamp even when the numbers come out the same, so children placed under the old one
    // are worked out again.
    placement_.stamp = NewPlacementStamp();
    placedFrom_ = own;
    return placement_;
}

// The parent needs a nonzero stamp, since 0 in placedUnder_ marks a placement made by PlacementAt.
// The reference returned is to a member that the next recompute overwrites.
const RectTransform::Placement& RectTransform::PlacementUnder(const Placement& parent) const {
    const OwnInputs own = CurrentInputs();
    // The parent's stamp stands for its matrix and rectangle.
    if (placement_.stamp != 0 && placedUnder_ == parent.stamp && SameBits(own, placedFrom_)) {
        return placement_;
    }
    placedUnder_ = parent.stamp;
    return Place(own, parent.localToWorld, parent.rect);
}

const RectTransform::Placement& RectTransform::PlacementAt(const Matrix4x4& localToWorld) const {
    const OwnInputs own = CurrentInputs();
    const Rect parentRect = ParentRect();
    // With no parent stamp to go by, the matrix is compared by value. The parent's rectangle is
    // checked as well, because this rectangle's size depends on it and the matrix doesn't show
    // that.
    if (placement_.stamp != 0 && placedUnder_ == 0 && localToWorld == placement_.localToWorld &&
        parentRect == placedAtParentRect_ && SameBits(own, placedFrom_)) {
        return placement_;
    }
    // The matrix given already holds this rectangle's own position.
    placement_.rect = rect();
    placement_.localToWorld = localToWorld;
    placement_.stamp = NewPlacementStamp();
    placedFrom_ = own;
    placedUnder_ = 0;
    placedAtParentRect_ = parentRect;
    return placement_;
}

void RectTransform::TakePlacement(const Transform& old) {
    localRotation_ = old.localRotation();
    localScale_ = old.localScale();
    // Goes through the setter to turn the old position into an anchoredPosition for this
    // transform's anchors. That reads the parent through entity(), so this transform must already
    // belong to its entity.
    SetLocalPosition(old.localPosition());
}

}  // namespace engine
