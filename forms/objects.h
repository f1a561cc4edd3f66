#pragma once
// Reference counting of the window and its controls. The count is observable so
// that callers can see who holds what; the last release deletes the object.

#include <utility>

namespace forms {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void addRef() noexcept { ++refs_; }
    void release() noexcept;
    int refCount() const noexcept { return refs_; }

protected:
    virtual ~Object() = default;

private:
    int refs_ = 0;
};

// Holds one reference; an empty Ref holds none.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* object) : p_(object)
    {
        if (p_)
            p_->addRef();
    }
    Ref(const Ref& other) : Ref(other.p_) {}
    Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Ref& operator=(Ref other) noexcept
    {
        std::swap(p_, other.p_);
        return *this;
    }
    ~Ref() { reset(); }

    void reset() noexcept
    {
        if (auto* p = std::exchange(p_, nullptr))
            p->release();
    }
    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace forms
