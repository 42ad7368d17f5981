# Shared by the desktop tests (sourced): a private X server, bounded waits, and the end of every
# process a test started. The program under test runs on the platform it chooses itself.
unset QT_QPA_PLATFORM

work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# need COMMAND...: the test is skipped when one is missing.
need() {
    local c
    for c in "$@"; do
        command -v "$c" >/dev/null || { echo "skipped: $c is not installed"; exit 0; }
    done
}

# wait_for WHAT CONDITION [SECONDS]: evaluates CONDITION until it holds, for at most SECONDS
# (10 unless told).
wait_for() {
    local i
    for ((i = 0; i < ${3:-10} * 20; i++)); do
        eval "$2" && return 0
        sleep 0.05
    done
    echo "FAIL: $1"
    return 1
}

# start_x [SCREEN]: a private Xvfb on a free display number; sets DISPLAY.
start_x() {
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset 3>"$work/display" \
        >/dev/null 2>&1 &
    pids+=($!)
    wait_for "the X server starts" 'grep -qs "[0-9]" "$work/display"'
    export DISPLAY=":$(head -n 1 "$work/display")"
    wait_for "the X server answers" 'xprop -root >/dev/null 2>&1'
}

# visible_window TITLE: the id of the shown window with exactly that title, if there is one.
visible_window() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# click WINDOW X Y: a left click at a point of the window's client area.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}
