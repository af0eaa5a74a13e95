// Calls by name. A component class lists the operations that may be reached by name (a tween's
// "oncomplete", GameObject::sendMessage, Component::invoke by name), each as the name the
// game's design gives it and the member it calls:
//
//   class countPoints : public Behaviour {
//   public:
//       void levelComp();
//       void playNewHeliAnim();
//       TW_NAMED_OPERATIONS(countPoints, {"levelComp", &countPoints::levelComp},
//                           {"playNewHeliAnim", &countPoints::playNewHeliAnim})
//   };
//
// The compiler checks every member (it must exist and take no arguments) and that no name is
// listed twice or empty. The macro defines `receive`, which calls the operation whose name
// matches and reports whether one did, and `answers`, which tells whether a name is listed
// (a tween started with an "oncomplete" that its target does not answer stops the game at
// once, in the test that starts it, instead of doing nothing when it ends). C++ code calls
// the members themselves, or Component::invoke(&T::op, delay); names are for what the
// design's tables name.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace tw {

// One entry of a class's list: the name and the member it calls.
template <class T>
struct NamedOperation {
    std::string_view name;
    void (T::*operation)();
};

// True when every name of `table` is non-empty and listed once.
template <class T, std::size_t N>
constexpr bool namedOperationsAreDistinct(const std::array<NamedOperation<T>, N>& table) {
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].name.empty()) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (table[j].name == table[i].name) return false;
        }
    }
    return true;
}

// The member listed as `name` in `table`, or null.
template <class T, std::size_t N>
constexpr void (T::*findNamedOperation(const std::array<NamedOperation<T>, N>& table,
                                       std::string_view name))() {
    for (const NamedOperation<T>& entry : table) {
        if (entry.name == name) return entry.operation;
    }
    return nullptr;
}

}  // namespace tw

// Lists the operations of `Class` that may be reached by name, as {"name", &Class::member}
// pairs. A class that derives from a class with its own list names the base's operations
// again ({"gameOver", &Derived::gameOver} reaches the base's member), or calls Base::receive.
// The names inside are ones no component uses for a member, so that they hide none.
#define TW_NAMED_OPERATIONS(Class, ...)                                                            \
public:                                                                                            \
    static constexpr auto namedOperations() {                                                      \
        return std::to_array<::tw::NamedOperation<Class>>({__VA_ARGS__});                          \
    }                                                                                              \
    bool receive(std::string_view operationName) override {                                        \
        static_assert(std::is_same_v<Class, std::remove_reference_t<decltype(*this)>>,             \
                      "TW_NAMED_OPERATIONS names its own class first");                            \
        static constexpr auto kNamedOperationTable = namedOperations();                            \
        static_assert(::tw::namedOperationsAreDistinct(kNamedOperationTable),                      \
                      "each named operation of " #Class " is listed once, with a name");           \
        if (auto operationFound = ::tw::findNamedOperation(kNamedOperationTable, operationName)) { \
            (this->*operationFound)();                                                             \
            return true;                                                                           \
        }                                                                                          \
        return false;                                                                              \
    }                                                                                              \
    bool answers(std::string_view operationName) const override {                                  \
        static constexpr auto kNamedOperationTable = namedOperations();                            \
        return ::tw::findNamedOperation(kNamedOperationTable, operationName) != nullptr;           \
    }
