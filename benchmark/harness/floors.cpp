/*
 * Starts one program, times its first window, then measures it at rest, adding both results to the
 * same figures.
 */
#include "floors.h"

#include "idle.h"
#include "startup.h"

namespace bench {

Figures runFloor(const Context& c, const std::string& path, const std::string& title,
                 const std::string& key, Size size) {
    Figures f;
    // An empty title would leave the log nameless, so the key names it.
    auto program = launch(c, {path}, title.empty() ? key : title);
    const Window w = awaitFirstWindow(c, *program, title, f, key, size);
    measureIdle(c, *program, w, f, key);
    return f;
}

} // namespace bench
