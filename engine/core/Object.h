#pragma once
// The base of everything the engine owns (entities, components, assets), and Ref, the
// non-owning reference that reads as empty once its object is destroyed.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Shared by an object and every Ref to it; says whether the object still exists.
struct ObjectAnchor {
    bool alive = true;
};

class Object;
void Destroy(Object* object, double delay);

class Object {
  public:
    Object();
    explicit Object(std::string objectName);
    // A copy is a new object: its own id, alive on its own; Instantiate names it "<name>(Clone)".
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    std::int64_t InstanceId() const { return id_; }
    // The class name without namespaces, as log lines show it.
    virtual std::string TypeName() const;
    // The name log lines show: a component shows its entity's name.
    virtual const std::string& DisplayName() const { return name; }
    // "Name (Type)", the engine's spelling of an object in log text.
    std::string ToString() const;

    // Also true for what goes with a doomed entity: its components, its children and theirs.
    bool IsMarkedForDestroy() const;
    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor_; }

  private:
    friend void Destroy(Object* object, double delay);
    std::int64_t id_;
    std::shared_ptr<ObjectAnchor> anchor_;
    bool markedForDestroy_ = false;
};

// A reference to an object that does not own it. It reads as empty once the object is destroyed.
// Raised when code reaches through a Ref whose object is gone (or was never set).
class MissingReferenceError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowMissingReference();

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object_ != nullptr) {
            anchor_ = object_->Anchor();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return anchor_ && anchor_->alive ? object_ : nullptr; }
    // Reaching through an empty reference is a fault of the caller: it throws MissingReferenceError,
    // which the boundary around the hook logs, instead of touching freed memory.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        object_ = nullptr;
        anchor_.reset();
    }

  private:
    T* Checked() const {
        T* object = Get();
        if (object == nullptr) [[unlikely]] {
            ThrowMissingReference();
        }
        return object;
    }

    T* object_ = nullptr;
    std::shared_ptr<ObjectAnchor> anchor_;
};

template <class T>
Ref<T> MakeRef(T* object) {
    return Ref<T>(object);
}

// Raised by operations that a subclass must supply and did not.
class NotImplementedError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Marks an object for destruction at the end of the frame, or `delay` seconds of game time later.
// Until then it stays alive and usable. Destroying an entity destroys its components and children.
void Destroy(Object* object, double delay = 0);
inline void Destroy(Object& object, double delay = 0) {
    Destroy(&object, delay);
}
template <class T>
void Destroy(const Ref<T>& object, double delay = 0) {
    Destroy(object.Get(), delay);
}
// Destroys at once; for the engine itself and for tests.
void DestroyImmediate(Object* object);

// Demangled name of a type without its namespaces ("Tarvix::Lumora::X" -> "X").
std::string ShortTypeName(const std::type_info& type);
// Demangled full name of a type ("std::invalid_argument").
std::string FullTypeName(const std::type_info& type);

}  // namespace engine
