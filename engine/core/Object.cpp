/*
 * Gives each object an id and a shared liveness flag, and builds its log text from its name and
 * run-time type. Every constructor ends in the default one, which sets up both.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {
namespace {

std::int64_t NextId() {
    static std::int64_t next = 0;
    return ++next;
}

}  // namespace

Object::Object() : id_(NextId()), anchor_(std::make_shared<ObjectAnchor>()) {}
Object::Object(std::string objectName) : Object() {
    name = std::move(objectName);
}
// A copy takes only the name: it gets its own id and anchor, and no pending destroy mark.
Object::Object(const Object& other) : Object(other.name) {}
Object::~Object() {
    // The anchor is shared, so whoever still holds it can read this flag after the object is gone.
    anchor_->alive = false;
}

std::string Object::TypeName() const {
    return ShortTypeName(typeid(*this));
}
std::string Object::ToString() const {
    return DisplayName() + " (" + TypeName() + ")";
}

void ThrowMissingReference() {
    throw MissingReferenceError("The object of this reference has been destroyed or was never set.");
}

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    // Cut the namespaces of the outermost name only, not those inside template arguments.
    const auto templateStart = full.find('<');
    const auto searchEnd = templateStart == std::string::npos ? full.size() : templateStart;
    // For "a::B<c::D>" the search stops at '<', finds the first "::" and leaves "B<c::D>".
    const auto lastScope = full.rfind("::", searchEnd);
    return lastScope == std::string::npos ? full : full.substr(lastScope + 2);
}

bool Object::IsMarkedForDestroy() const {
    if (markedForDestroy_) {
        return true;
    }
    // A mark on an entity also covers its components and everything below it, so the walk starts
    // at the object's own entity and climbs to the root.
    const Entity* entity = dynamic_cast<const Entity*>(this);
    if (entity == nullptr) {
        const auto* component = dynamic_cast<const Component*>(this);
        entity = component != nullptr ? &component->entity() : nullptr;
    }
    for (; entity != nullptr; entity = entity->parent()) {
        if (entity->markedForDestroy_) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
