#pragma once
// The coroutine types of the standard library, wherever it keeps them.
//
// The web build's standard library (libc++ 13) has them only in
// <experimental/coroutine>, inside std::experimental, while its compiler
// already speaks C++20 coroutines; every other library has <coroutine>. Here
// the names the engine uses are made visible in std on both, so that timed
// sequences are written once, in standard form.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
