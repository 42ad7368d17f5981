# Shared by the scripts that run the real program on an X server of their own (sourced): a
# private Xvfb, a folder to work in, the end of every process the script started, bounded waits,
# windows found by title, and where the cells of a game screen lie.

work=$(mktemp -d "${TMPDIR:-/tmp}/vemo-$(basename "$0").XXXXXX")
# What the script starts in the background, ended in reverse order when it exits; the program
# under test, when it runs, is $vemo.
pids=()
vemo=
cleanup() {
    local i running
    # Only those the shell still knows as its own: an id already waited for may name another
    # process by now.
    running=" $(jobs -p | tr '\n' ' ') "
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        if [[ $running == *" ${pids[i]} "* ]]; then kill "${pids[i]}" 2>/dev/null || true; fi
    done
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do wait "${pids[i]}" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# launch LOG COMMAND...: starts the program under test in the background, with its output in LOG,
# as $vemo.
launch() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    vemo=$!
    pids+=("$vemo")
}

# fail MESSAGE: the script fails there; a script may define its own after sourcing this.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# need COMMAND...: the script is skipped, and passes, when one is missing.
need() {
    local c package
    for c in "$@"; do
        command -v "$c" >/dev/null && continue
        case $c in
        Xvfb) package=xvfb ;;
        import | convert) package=imagemagick ;;
        xprop | xwininfo) package=x11-utils ;;
        dbus-run-session) package=dbus ;;
        kwin_x11) package=kwin-x11 ;;
        localedef) package=libc-bin ;;
        *) package=$c ;;
        esac
        echo "skipped: $c not found (apt-get install $package)"
        exit 0
    done
}

# need_atspi: the accessibility bus, started on demand, and the AT-SPI client for Python.
need_atspi() {
    [[ -x /usr/libexec/at-spi-bus-launcher ]] ||
        { echo "skipped: at-spi-bus-launcher not found (apt-get install at-spi2-core)"; exit 0; }
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        { echo "skipped: pyatspi not found (apt-get install python3-pyatspi)"; exit 0; }
}

# wait_for WHAT CONDITION [SECONDS]: evaluates CONDITION until it holds, for at most SECONDS
# (10 unless told); says "FAIL: WHAT" and returns 1 when it never does.
wait_for() {
    local i
    for ((i = 0; i < ${3:-10} * 20; i++)); do
        eval "$2" && return 0
        sleep 0.05
    done
    echo "FAIL: $1"
    return 1
}

# start_x [WIDTHxHEIGHT]: a private Xvfb with a screen of that size (1280x1024 unless told) and
# 24 bits, on a display number it picks itself; sets DISPLAY once the server answers.
start_x() {
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xserver=$!
    pids+=("$xserver")
    # The number comes with a line end once the server takes connections.
    wait_for "the X server starts" '[[ -s $work/display && -z $(tail -c 1 "$work/display") ]] ||
        ! kill -0 "$xserver" 2>/dev/null' 20 || exit 1
    kill -0 "$xserver" 2>/dev/null ||
        { echo "FAIL: the X server has ended"; cat "$work/xvfb.log"; exit 1; }
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    wait_for "the X server answers" 'xdotool getdisplaygeometry || xwininfo -root' \
        >/dev/null 2>&1 || fail "the X server at $DISPLAY does not answer"
}

# visible_window TITLE: the id of the shown window with exactly that title, if there is one; of
# the program under test's own, once it runs ($vemo): a window manager's frame may bear its
# client's title (mutter 44 and later draw frames in windows of a client of their own).
visible_window() {
    local of=()
    [[ -z $vemo ]] || of=(--all --pid "$vemo")
    xdotool search "${of[@]}" --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# window TITLE [SECONDS]: the id of the shown window with exactly that title, once it shows (20
# seconds at most unless told); it fails when there is none by then, and at once when the
# program has ended. Asked again and again: a window that goes while xdotool walks the tree
# makes one search fail.
window() {
    local id i
    for ((i = 0; i < ${2:-20} * 10; i++)); do
        [[ -z $vemo ]] || kill -0 "$vemo" 2>/dev/null || fail "the program ended waiting for '$1'"
        id=$(visible_window "$1")
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window '$1'"
}

# click WINDOW X Y: a left click at a point of the window's client area.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# A game screen's boards in its window's logical pixels, as the game's build writes them from the
# boards' own geometry: $left_board, $right_board, $cell_side, and each cell's top left.
source "$(dirname "${BASH_SOURCE[0]}")/cells.sh"
# cell_corner X0 N, cell_middle X0 N: the top left and the middle of cell N of the board at X0.
cell_corner() { echo $(($1 + cell_dx[$2 - 1])) "${cell_y[$2 - 1]}"; }
cell_middle() {
    set -- $(cell_corner "$@")
    echo $(($1 + cell_side / 2)) $(($2 + cell_side / 2))
}
