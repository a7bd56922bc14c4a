/*
 * Toggles one brick of the wall puzzle. A press adds the brick to the wall's shared actualBricks
 * list or takes it out, flips the material to match, then has the wall check the solution. The
 * material methods work on a single slot of the renderer, _materialIndex, and go through
 * CurrentMaterial first, which checks that the slot exists.
 */
#include "game/enigmas/Brick.h"

#include <algorithm>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/enigmas/BrickWallEnigma.h"

namespace Tarvix::Lumora {

void Brick::Awake() {
    _renderer = GetComponent<engine::Renderer>();
}

void Brick::MoveBrick() {
    BrickWallEnigma* wall = BrickWallEnigma::Instance();
    if (wall == nullptr) {
        engine::Debug::LogWarning("[Brick] No brick wall: the press is ignored.", this);
        return;
    }
    auto& pressed = wall->actualBricks;
    if (_pressed) {
        // Erasing keeps the order of the others: after presses A, B, C, pressing B again leaves A,
        // C, and a further press on B gives A, C, B.
        if (auto found = std::find(pressed.begin(), pressed.end(), this); found != pressed.end()) {
            pressed.erase(found);
        }
        _pressed = false;
    } else {
        pressed.emplace_back(this);
        _pressed = true;
    }
    SwapMaterial();
    // Runs after the list is updated, and even when SwapMaterial found no slot to change: the
    // press counts by the list, not by the look.
    wall->CheckSolution();
}

// The slots are read and written as the renderer's shared list: reading its own copies would make
// new copies after every change, and the brick could never recognise what it put there.
engine::Material* Brick::CurrentMaterial() {
    if (!_renderer) {
        return nullptr;
    }
    const std::vector<engine::Material*>& materials = _renderer->sharedMaterials();
    if (_materialIndex < 0 || static_cast<std::size_t>(_materialIndex) >= materials.size()) {
        return nullptr;
    }
    engine::Material* current = materials[static_cast<std::size_t>(_materialIndex)];
    // The first material ever read from the slot is remembered as the default, so this must run
    // before another one is put there.
    if (!_defaultMaterial) {
        _defaultMaterial = current;
    }
    return current;
}

// Call only after CurrentMaterial returned a material: the renderer and the index are not checked
// again here. The list is copied, changed in one slot and set back whole.
void Brick::ShowMaterial(engine::Material* material) {
    std::vector<engine::Material*> materials = _renderer->sharedMaterials();
    materials[static_cast<std::size_t>(_materialIndex)] = material;
    _renderer->SetSharedMaterials(std::move(materials));
}

void Brick::SwapMaterial() {
    engine::Material* current = CurrentMaterial();
    if (current == nullptr) {
        return;
    }
    if (current == _defaultMaterial.Get()) {
        engine::Debug::Log("Default material displayed. Switching to alternate one.", this);
        ShowMaterial(_alternateMaterial.Get());
        // Read back from the slot, so the next press compares against the very pointer the
        // renderer holds.
        _alternateMaterial = _renderer->sharedMaterials()[static_cast<std::size_t>(_materialIndex)];
    } else if (current == _alternateMaterial.Get()) {
        engine::Debug::Log("Alternate material displayed. Switching to default one.", this);
        ShowMaterial(_defaultMaterial.Get());
    } else {
        engine::Debug::LogError("Material don't match.", this);
    }
}

// Changes only the look; _pressed and the wall's list stay as they are.
void Brick::ResetMaterial() {
    engine::Material* current = CurrentMaterial();
    if (current == nullptr) {
        return;
    }
    if (current != _defaultMaterial.Get()) {
        engine::Debug::Log("Alternate material displayed. Resetting to default one.", this);
        ShowMaterial(_defaultMaterial.Get());
    }
}

}  // namespace Tarvix::Lumora
