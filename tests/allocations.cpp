/*
 * Keeps one atomic count of heap allocations, raised by replaced global operator new or, under the
 * address sanitizer, by a hook in its allocator. A test reads the count before and after a piece
 * of code and compares.
 */
#include "allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

static std::atomic<long> allocations{0};

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef UNDER_ADDRESS_SANITIZER
// The sanitizer's allocator tells of every allocation, malloc's too. Replacing
// operator new here would turn off its check that what new[] gave goes to delete[].
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void *, std::size_t),
                                                         void (*onFree)(const volatile void *));
static void countAllocation(const volatile void *, std::size_t) { allocations++; }
static void noteFree(const volatile void *) {}
// Initialising this constant installs the hooks during static initialisation, so no call from main
// is needed.
static const int allocationHooks = __sanitizer_install_malloc_and_free_hooks(countAllocation, noteFree);
#else
void *operator new(std::size_t size) {
  allocations++;
  // malloc(0) may return null, which would look like exhausted memory here, so a size of 0 asks
  // for 1 byte.
  if (void *p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void *operator new[](std::size_t size) { return operator new(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
#endif

long allocationsSoFar() { return allocations; }
