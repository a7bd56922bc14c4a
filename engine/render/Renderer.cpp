/*
 * Keeps the material slots in two parallel vectors, one of pointers and one of ownership flags,
 * which must stay equally long. OwnCopy puts the copy into the slot itself, so sharedMaterial()
 * returns that copy afterwards.
 */
#include "engine/render/Renderer.h"

namespace engine {

Material* Renderer::material() {
    return shared_.empty() ? nullptr : OwnCopy(0);
}

void Renderer::SetSharedMaterial(Material* value) {
    if (shared_.empty()) {
        shared_.push_back(value);
        owned_.push_back(false);
        return;
    }
    shared_.front() = value;
    // Clearing the flag makes the next material() call copy the new value.
    owned_.front() = false;
}

std::vector<Material*> Renderer::materials() {
    for (std::size_t slot = 0; slot < shared_.size(); ++slot) {
        OwnCopy(slot);
    }
    return shared_;
}

void Renderer::SetSharedMaterials(std::vector<Material*> value) {
    shared_ = std::move(value);
    owned_.assign(shared_.size(), false);
}

Material* Renderer::OwnCopy(std::size_t slot) {
    Material* current = shared_[slot];
    if (current != nullptr && !owned_[slot]) {
        Material& copy = Instantiate(*current);
        copy.name = current->name + " (Instance)";
        shared_[slot] = &copy;
        owned_[slot] = true;
    }
    return shared_[slot];
}

}  // namespace engine
