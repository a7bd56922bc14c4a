#pragma once
// Messages by name: how animation events and delayed calls reach a behaviour. A behaviour
// declares the names it answers with a small table of member functions.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Asset;

// The optional argument of a message: none, an int, a float, a string or an asset.
using MessageArg = std::variant<std::monostate, int, float, std::string, Asset*>;

template <class T>
class MessageTable {
  public:
    struct Entry {
        std::string name;
        std::function<void(T&, const MessageArg&)> call;

        Entry(std::string n, void (T::*m)())
            : name(std::move(n)), call([m](T& t, const MessageArg&) { (t.*m)(); }) {}
        template <class A>
        Entry(std::string n, void (T::*m)(A))
            : name(std::move(n)), call([m](T& t, const MessageArg& arg) { (t.*m)(Convert<A>(arg)); }) {}
    };

    MessageTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    // Calls the member answering `name`; false when the table has none.
    bool Dispatch(T& target, std::string_view name, const MessageArg& arg) const {
        for (const Entry& e : entries_) {
            if (e.name == name) {
                e.call(target, arg);
                return true;
            }
        }
        return false;
    }

  private:
    // Returns a value, never a reference, so a member taking `const std::string&` binds to it safely.
    template <class A>
    static std::remove_cvref_t<A> Convert(const MessageArg& arg) {
        using Plain = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<Plain, int>) {
            if (auto* f = std::get_if<float>(&arg)) {
                return static_cast<int>(*f);
            }
            auto* i = std::get_if<int>(&arg);
            return i ? *i : 0;
        } else if constexpr (std::is_same_v<Plain, float>) {
            if (auto* i = std::get_if<int>(&arg)) {
                return static_cast<float>(*i);
            }
            auto* f = std::get_if<float>(&arg);
            return f ? *f : 0.0f;
        } else if constexpr (std::is_same_v<Plain, std::string>) {
            auto* s = std::get_if<std::string>(&arg);
            return s ? *s : std::string();
        } else {
            static_assert(std::is_pointer_v<Plain>, "a message takes an int, a float, a string or an asset");
            auto* a = std::get_if<Asset*>(&arg);
            return a ? dynamic_cast<Plain>(*a) : nullptr;
        }
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
