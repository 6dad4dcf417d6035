#pragma once
// Counts heap allocations by replacing the global operator new. Include it in one source of a
// binary of its own: the replacement changes allocation for everything linked with it.
#include <cstddef>
#include <cstdlib>
#include <new>

// At -O3 GCC inlines the replaced new and delete below into the including source and then takes
// the std::free of memory from std::malloc for a mismatched pair; for the whole source, since it
// reports at the inlined call sites.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace testsupport::alloc {
inline bool counting = false;
inline std::size_t allocations = 0;

inline void* Allocate(std::size_t n) noexcept {
    if (counting) ++allocations;
    return std::malloc(n ? n : 1);
}
}  // namespace testsupport::alloc

namespace testsupport {
// The heap allocations made while body runs.
template <class Body>
std::size_t AllocationsDuring(Body&& body) {
    alloc::allocations = 0;
    alloc::counting = true;
    body();
    alloc::counting = false;
    return alloc::allocations;
}
}  // namespace testsupport

void* operator new(std::size_t n) {
    if (void* p = testsupport::alloc::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = testsupport::alloc::Allocate(n)) return p;
    throw std::bad_alloc();
}
// The standard library's temporary buffers (stable_sort) come through the nothrow forms.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return testsupport::alloc::Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return testsupport::alloc::Allocate(n);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
