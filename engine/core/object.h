// Object: the base of everything a Ref can point at (scene objects and components).
// Ref<T>: a reference that reads as empty once its target has been destroyed.
#pragma once

#include <memory>
#include <type_traits>

namespace tw {

namespace detail {
// Shared between an object and every Ref to it; the object clears it when it goes.
struct LifeToken {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (token_) token_->alive = false;
    }

    // The token every Ref to this object shares; made on first use so unreferenced objects
    // cost nothing.
    const std::shared_ptr<detail::LifeToken>& lifeToken() const {
        if (!token_) token_ = std::make_shared<detail::LifeToken>();
        return token_;
    }

private:
    mutable std::shared_ptr<detail::LifeToken> token_;
};

// A non-owning reference to a scene object or component. It reads as empty (nullptr, false)
// once the target is destroyed, so a field may outlive what it points at.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : token_(target.lifeToken()), ptr_(&target) {}
    Ref(T* target) {
        if (target) *this = Ref(*target);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : token_(other.token()), ptr_(other.get()) {}

    // The target, or nullptr once it is destroyed (or when never set).
    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    const std::shared_ptr<detail::LifeToken>& token() const { return token_; }

private:
    std::shared_ptr<detail::LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace tw
