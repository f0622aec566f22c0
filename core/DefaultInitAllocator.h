// An allocator whose containers leave new elements of plain types
// uninitialised: a buffer that is written whole right after it is sized
// is not filled with zeros first. Used for the picture buffers that are
// emptied and sized again for every picture opened.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <typename T>
class DefaultInitAllocator : public std::allocator<T> {
public:
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };

    DefaultInitAllocator() noexcept = default;
    template <typename U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept
    {
    }

    // A value-initialised element is default-initialised instead.
    template <typename U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
