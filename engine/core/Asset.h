#pragma once
// Designer data shared by reference: made once by content code, found by name, owned by the
// asset database. Instantiate makes an independent copy.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
  public:
    using Object::Object;
    Asset(const Asset&) = default;
};

class Assets {
  public:
    template <class T, class... A>
    static T& Create(std::string name, A&&... args) {
        static_assert(std::is_base_of_v<Asset, T>, "Assets::Create takes an asset type");
        auto asset = std::make_unique<T>(std::forward<A>(args)...);
        asset->name = std::move(name);
        T& made = *asset;
        Add(std::move(asset));
        return made;
    }

    // The first asset of type T with this name, or nullptr.
    template <class T = Asset>
    static T* Find(std::string_view name) {
        for (std::size_t i = 0, count = Count(); i < count; ++i) {
            Asset* a = At(i);
            if (a->name == name) {
                if (auto* t = dynamic_cast<T*>(a)) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    template <class T>
    static std::vector<T*> FindAll() {
        std::vector<T*> found;
        for (std::size_t i = 0, count = Count(); i < count; ++i) {
            if (auto* t = dynamic_cast<T*>(At(i))) {
                found.push_back(t);
            }
        }
        return found;
    }

    static void Add(std::unique_ptr<Asset> asset);
    static std::vector<Asset*> All();
    // The database walked in place, without the copy All() makes: how many assets, and one of them.
    static std::size_t Count();
    static Asset* At(std::size_t index);
};

// An independent copy of an asset, owned by the asset database and named "<name>(Clone)".
template <class T>
requires std::is_base_of_v<Asset, T> T& Instantiate(const T& original) {
    auto copy = std::make_unique<T>(original);
    copy->name = original.name + "(Clone)";
    T& made = *copy;
    Assets::Add(std::move(copy));
    return made;
}

}  // namespace engine
