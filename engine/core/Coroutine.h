#pragma once
// The coroutine types the routine header uses. libc++ before 14 (the browser build's) ships them
// only as <experimental/coroutine>, where clang then looks for them.
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#else
#include <coroutine>
#endif
