#pragma once

// The one place that knows where the coroutine library lives: libc++ 13 (the web toolchain)
// only has the experimental header. <version> defines the library's version macros.
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace platform::coro
#else
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace platform::coro
#endif
