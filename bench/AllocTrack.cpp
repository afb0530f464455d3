/*
 * Replaces the C allocation functions of the process with wrappers that forward to the C library
 * and update shared atomic counters, which the alloc functions read. Sizes come from
 * malloc_usable_size both on entry and on release, so a block subtracts what it added, not the
 * size the caller asked for.
 */
#include "AllocTrack.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

// The C library's own entry points; every allocation of the process goes through the wrappers below.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<uint64_t> gCount{0};
std::atomic<int64_t> gLive{0}, gPeak{0};

void added(void* p) {
    if (!p) return;
    gCount.fetch_add(1, std::memory_order_relaxed);
    int64_t now = gLive.fetch_add(int64_t(malloc_usable_size(p)), std::memory_order_relaxed) +
                  int64_t(malloc_usable_size(p));
    int64_t peak = gPeak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once now is stored or another thread has
    // stored a value at least as high.
    while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}
void removed(void* p) {
    if (p) gLive.fetch_sub(int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
}
} // namespace

namespace alloc {
uint64_t count() {
    return gCount.load(std::memory_order_relaxed);
}
int64_t liveBytes() {
    return gLive.load(std::memory_order_relaxed);
}
int64_t peakBytes() {
    return gPeak.load(std::memory_order_relaxed);
}
void resetPeak() {
    gPeak.store(gLive.load(std::memory_order_relaxed), std::memory_order_relaxed);
}
} // namespace alloc

extern "C" {
void* malloc(size_t n) {
    void* p = __libc_malloc(n);
    added(p);
    return p;
}
void* calloc(size_t n, size_t s) {
    void* p = __libc_calloc(n, s);
    added(p);
    return p;
}
void* realloc(void* old, size_t n) {
    // The old size has to be read before the call, as the block may be gone afterwards. When n is
    // 0 and null comes back, the block was freed, so nothing is added again.
    removed(old);
    void* p = __libc_realloc(old, n);
    if (p)
        added(p);
    else if (old && n)
        added(old); // failed: the old block stays
    return p;
}
void free(void* p) {
    removed(p);
    __libc_free(p);
}
void* memalign(size_t a, size_t n) {
    void* p = __libc_memalign(a, n);
    added(p);
    return p;
}
void* aligned_alloc(size_t a, size_t n) {
    return memalign(a, n);
}
int posix_memalign(void** out, size_t a, size_t n) {
    void* p = memalign(a, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
