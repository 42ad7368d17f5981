// Preloaded into the real program (LD_PRELOAD) by tests/command_line: operator new throws
// std::bad_alloc from its VEMO_FAIL_NEW_AFTER-th call on, as it does when memory runs out, so
// that the program's start-up meets the failure at a point chosen by the test.
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The calls still allowed; the one process's only state of its kind, shared by its threads.
std::atomic<long long>& callsLeft() {
    static std::atomic<long long> left = [] {
        const char* after = std::getenv("VEMO_FAIL_NEW_AFTER");
        return after ? std::atoll(after) : -1;
    }();
    return left;
}

} // namespace

void* operator new(std::size_t size) {
    std::atomic<long long>& left = callsLeft();
    if (left.load() >= 0 && left.fetch_sub(1) <= 0)
        throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
