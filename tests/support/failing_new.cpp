// Preloaded into the real program (LD_PRELOAD) by tests/command_line: operator new fails from its
// VEMO_FAIL_NEW_AFTER-th call on, as it does when memory runs out, so that the program's start-up
// meets the failure at a point chosen by the test.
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

// As the standard operator new does: a failed allocation calls the new handler, if there is one,
// and tries again; with none it throws.
void* operator new(std::size_t size) {
    std::atomic<long long>& left = callsLeft();
    const bool failing = left.load() >= 0 && left.fetch_sub(1) <= 0;
    for (;;) {
        if (void* block = failing ? nullptr : std::malloc(size ? size : 1))
            return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
