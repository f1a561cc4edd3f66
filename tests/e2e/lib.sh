# shellcheck shell=bash disable=SC2034  # the constants serve the scenarios that source this file
# Shared harness of the end-to-end tests: a private desktop (an X server with
# a window manager or none, or a Wayland compositor), the program itself, and
# what a person does and sees there.
# A scenario sources this file; its first argument is the path to the program.
# Points are client-area pixels of the program's window; colours are "R,G,B".

set -euo pipefail

readonly SCREEN_GEOMETRY=1920x1080x24
readonly SCREEN_DPI=96
readonly TITLE="Αμβρένα Μάιος 2007"
readonly BACK="128,128,255"     # the window's back colour
readonly BLACK="0,0,0"          # what Xvfb shows where nothing was drawn (-br)
readonly START_WAIT_S=30        # X server, window manager or window coming up
readonly QUIT_WAIT_S=2          # a program that ends "at once"
readonly STILL_ALIVE_S=1        # how long a program must outlive a key that does nothing
readonly CHANGE_WAIT_S=10       # a repaint after a click or key
readonly POLL_S=0.1
readonly SETTLE_TRIES=20        # shots taken until two in a row are alike
readonly GEOMETRY_POLL_S=0.2    # between two readings of the window's place
readonly TERM_GRACE_S=0.2       # for a process to end on SIGTERM before SIGKILL
readonly DESIGN_W=1274 DESIGN_H=768   # the window's designed client area, px

E2E_NAME=$(basename "$0" .sh)
E2E_KEEP_DIR=$PWD               # ctest's working directory keeps failure shots
APP=${1:?usage: $0 <path to Ambrena>}
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/ambrena-$E2E_NAME.XXXXXX")
E2E_PIDS=()                     # every program started here, ended on exit
SHOT=$E2E_TMP/shot.rgb          # the latest shot of the client area

export AMBRENA_E2E_RUN=$E2E_TMP
export XDG_RUNTIME_DIR=$E2E_TMP/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=xcb
# Only the private server may be reached, and Qt must not rescale the window.
unset DISPLAY XAUTHORITY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
      QT_FONT_DPI WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_SESSION_TYPE XDG_CURRENT_DESKTOP

# Every process that this test started, itself and its subshells aside,
# services that a session bus started on its own included: all carry the mark.
marked() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        if [ "$pid" = $$ ] || [ "$pid" = "$BASHPID" ]; then continue; fi
        if grep -qsxzF "AMBRENA_E2E_RUN=$E2E_TMP" "$environ"; then echo "$pid"; fi
    done
}

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}" $(marked); do
        kill "$pid" 2>/dev/null || true
    done
    sleep "$TERM_GRACE_S"
    for pid in "${E2E_PIDS[@]}" $(marked); do
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
# A helper that breaks says where, rather than ending the test in silence.
set -E
trap 'fail "line $LINENO: \"$BASH_COMMAND\" failed"' ERR

# Says why, keeps a shot of the whole screen beside the test, and stops.
fail() {
    echo "FAIL [$E2E_NAME]: $*" >&2
    if [ -n "${DISPLAY:-}" ] && [ -n "${XVFB_PID:-}" ]; then
        import -window root "$E2E_KEEP_DIR/$E2E_NAME-failure.png" 2>/dev/null &&
            echo "screen kept in $E2E_KEEP_DIR/$E2E_NAME-failure.png" >&2
    fi
    local err
    for err in "$E2E_TMP"/app-*.err; do
        [ -s "$err" ] && { echo "--- $(basename "$err"):" >&2; cat "$err" >&2; }
    done
    exit 1
}

note() { echo "[$E2E_NAME] $*"; }

started() { E2E_PIDS+=("$1"); }

# True while the process runs (a child that has ended is no longer counted).
alive() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
    [ "$state" != Z ] && [ "$state" != X ]
}

# ---- the desktop ----------------------------------------------------------

# The desktops the program is run on. X11 ones are a window manager (or none)
# on Xvfb; Wayland ones a headless compositor. Every desktop gets a private
# D-Bus session bus, which xfwm4 and mutter want.
# desktop          kind     command ($WAYLAND_DISPLAY is the socket to serve)
readonly DESKTOPS=(
    "metacity        x11      metacity --replace --sm-disable"
    "mutter          x11      mutter --x11 --replace --sm-disable"
    "openbox         x11      openbox --replace --sm-disable"
    "xfwm4           x11      xfwm4 --replace --sm-client-disable --compositor=off"
    "none            x11      -"
    "weston          wayland  weston --backend=headless-backend.so --use-pixman --debug --width=1920 --height=1080 --idle-time=0 --socket=\$WAYLAND_DISPLAY"
    "mutter-wayland  wayland  mutter --wayland --headless --no-x11 --virtual-monitor 1920x1080 --wayland-display=\$WAYLAND_DISPLAY"
)

# Sets DESKTOP_KIND and DESKTOP_COMMAND of the named desktop.
desktop_row() {
    local row name
    for row in "${DESKTOPS[@]}"; do
        read -r name DESKTOP_KIND DESKTOP_COMMAND <<<"$row"
        [ "$name" = "$1" ] && return 0
    done
    fail "no desktop named $1"
}

start_session_bus() {
    local addr=$E2E_TMP/bus.address i
    dbus-daemon --session --nofork --nosyslog --print-address=3 3>"$addr" >"$E2E_TMP/dbus.log" 2>&1 &
    started "$!"
    for ((i = 0; i * 10 < START_WAIT_S * 100; i++)); do
        if [ -s "$addr" ]; then
            DBUS_SESSION_BUS_ADDRESS=$(head -1 "$addr")
            export DBUS_SESSION_BUS_ADDRESS
            return 0
        fi
        sleep "$POLL_S"
    done
    fail "the session bus named no address within ${START_WAIT_S}s"
}

start_xvfb() {
    local fdfile=$E2E_TMP/displayfd i
    : >"$fdfile"
    # -displayfd lets the server pick a free display, so tests run side by side.
    Xvfb -displayfd 3 -screen 0 "$SCREEN_GEOMETRY" -dpi "$SCREEN_DPI" -br -nolisten tcp -noreset \
        3>"$fdfile" >"$E2E_TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    started "$XVFB_PID"
    for ((i = 0; i * 10 < START_WAIT_S * 100; i++)); do
        # The server writes the number and a newline once it takes clients.
        if [ "$(wc -l <"$fdfile")" -ge 1 ]; then
            DISPLAY=:$(head -1 "$fdfile")
            export DISPLAY
            return 0
        fi
        alive "$XVFB_PID" || { cat "$E2E_TMP/xvfb.log" >&2; XVFB_PID=; fail "Xvfb did not start"; }
        sleep "$POLL_S"
    done
    fail "Xvfb named no display within ${START_WAIT_S}s"
}

# Polls a command until it succeeds; the desktop's log is shown if it dies first.
wait_desktop() {
    local what=$1 i
    shift
    for ((i = 0; i * 10 < START_WAIT_S * 100; i++)); do
        "$@" && return 0
        alive "$WM_PID" || { cat "$E2E_TMP/desktop.log" >&2; fail "$DESKTOP did not start"; }
        sleep "$POLL_S"
    done
    fail "$DESKTOP: $what within ${START_WAIT_S}s"
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
socket_ready() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; }

# Starts the named desktop (default metacity); the program will run on it.
start_desktop() {
    DESKTOP=${1:-metacity}
    desktop_row "$DESKTOP"
    start_session_bus
    if [ "$DESKTOP_KIND" = wayland ]; then
        # Qt picks Wayland by itself where WAYLAND_DISPLAY is set.
        export WAYLAND_DISPLAY=ambrena-e2e
        unset QT_QPA_PLATFORM
    else
        start_xvfb
    fi
    [ "$DESKTOP_COMMAND" != - ] || return 0
    eval "$DESKTOP_COMMAND" >"$E2E_TMP/desktop.log" 2>&1 &
    WM_PID=$!
    started "$WM_PID"
    if [ "$DESKTOP_KIND" = wayland ]; then
        wait_desktop "no socket $WAYLAND_DISPLAY" socket_ready
    else
        wait_desktop "no window manager took the screen" wm_ready
    fi
}

start_display() { start_desktop metacity; }

# ---- the program ------------------------------------------------------------

# Starts one more copy; sets PID and WID (its window) and keeps the start order.
launch() {
    local n=${#E2E_PIDS[@]}
    "$APP" >"$E2E_TMP/app-$n.out" 2>"$E2E_TMP/app-$n.err" &
    PID=$!
    started "$PID"
    WID=$(timeout "$START_WAIT_S" xdotool search --sync --all --onlyvisible --pid "$PID" --name "^$TITLE\$" |
        head -1 || true)
    [ -n "$WID" ] || fail "no window titled \"$TITLE\" from process $PID within ${START_WAIT_S}s"
}

# Reads where the client area lies on the screen: OX, OY, CW, CH.
locate() {
    local info prev="" i
    # The window manager maximizes after mapping: wait for the size to hold.
    for ((i = 0; i < SETTLE_TRIES; i++)); do
        info=$(xwininfo -id "$WID" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                                          /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
        [ "$info" = "$prev" ] && break
        prev=$info
        sleep "$GEOMETRY_POLL_S"
    done
    read -r OX OY CW CH <<<"$info"
}

# Starts the program and waits until its first view stands still on the screen.
start_app() {
    launch
    locate
    wait_painted
}

wait_painted() {
    local i
    for ((i = 0; i * 10 < START_WAIT_S * 100; i++)); do
        shoot
        [ "$(px 0 0)" != "$BLACK" ] && { settle; return 0; }
        sleep "$POLL_S"
    done
    fail "the window stayed unpainted for ${START_WAIT_S}s"
}

# Ends within the given seconds (default QUIT_WAIT_S) with the given status (default 0).
expect_gone() {
    local pid=$1 what=$2 secs=${3:-$QUIT_WAIT_S} expected=${4:-0} i status=0
    for ((i = 0; i * 10 < secs * 100; i++)); do
        if ! alive "$pid"; then
            wait "$pid" || status=$?
            [ "$status" -eq "$expected" ] || fail "$what: the program ended with status $status, not $expected"
            return 0
        fi
        sleep "$POLL_S"
    done
    fail "$what: the program still runs after ${secs}s"
}

# Polls a command until it succeeds, for at most CHANGE_WAIT_S.
poll() {
    local i
    for ((i = 0; i * 10 < CHANGE_WAIT_S * 100; i++)); do
        "$@" && return 0
        sleep "$POLL_S"
    done
    return 1
}

wait_for() {
    local what=$1
    shift
    poll "$@" || fail "$what within ${CHANGE_WAIT_S}s"
}

expect_alive() {
    local pid=$1 what=$2
    sleep "$STILL_ALIVE_S"
    alive "$pid" || fail "$what: the program ended"
}

# ---- what a person does -------------------------------------------------------

point_at() {
    # shellcheck disable=SC2034  # getmouselocation sets all four
    local x=$((OX + $1)) y=$((OY + $2)) X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    # --sync waits for the pointer to move, which it never does when already there.
    if [ "$X" != "$x" ] || [ "$Y" != "$y" ]; then
        xdotool mousemove --sync "$x" "$y"
    fi
}
click() { point_at "$1" "$2"; xdotool click 1; }
key() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 80 "$1"; }
activate() { xdotool windowactivate --sync "$WID"; }
wm_close() { activate; key alt+F4; }

# Puts letters on the keyboard: each argument is "lower upper" keysyms for one
# unused key. xdotool would otherwise lend a key to each letter for one press,
# faster than the program rereads the keyboard, and letters get lost.
add_keys() {
    local map=$E2E_TMP/keymap.xkb pair free lines=""
    xkbcomp -xkb "$DISPLAY" "$map" 2>/dev/null
    # Keys the server names but binds to nothing.
    mapfile -t free < <(comm -23 \
        <(grep -oE '^\s+<I[0-9]+> = [0-9]+;' "$map" | grep -oE '<I[0-9]+>' | sort -u) \
        <(grep -oE 'key +<[A-Z0-9]+>' "$map" | grep -oE '<[A-Z0-9]+>' | sort -u))
    (($# <= ${#free[@]})) || fail "only ${#free[@]} spare keys for $# letters"
    for pair in "$@"; do
        lines+="    key ${free[0]} { [ ${pair% *}, ${pair#* } ] };\n"
        free=("${free[@]:1}")
    done
    awk -v add="$lines" '/^xkb_symbols/{s=1} s && /^};/{printf "%s", add; s=0} {print}' "$map" >"$map.new"
    xkbcomp "$map.new" "$DISPLAY" 2>/dev/null || fail "the X server refused the keys for $*"
}

# ---- what a person sees -------------------------------------------------------

shoot() {
    import -window root -crop "${CW}x${CH}+${OX}+${OY}" +repage -depth 8 "rgb:$SHOT"
    # The screen's edge clips the crop of a window larger than the screen.
    (($(stat -c %s "$SHOT") == CW * CH * 3)) || fail "the client area ${CW}x${CH}+${OX}+${OY} leaves the screen"
}

shot_id() { md5sum <"$SHOT" | cut -c1-32; }

# Shoots until two shots in a row agree (a blinking caret may never let them).
settle() {
    local prev i
    prev=$(shot_id)
    for ((i = 0; i < SETTLE_TRIES; i++)); do
        sleep "$POLL_S"
        shoot
        [ "$(shot_id)" = "$prev" ] && return 0
        prev=$(shot_id)
    done
}

# Waits for the screen to change from the latest shot, then for it to settle.
wait_change() {
    local what=$1 before i
    before=$(shot_id)
    for ((i = 0; i * 10 < CHANGE_WAIT_S * 100; i++)); do
        shoot
        if [ "$(shot_id)" != "$before" ]; then
            settle
            return 0
        fi
        sleep "$POLL_S"
    done
    fail "$what: the window did not change within ${CHANGE_WAIT_S}s"
}

# Gives an action that should change nothing time to show, then compares.
expect_no_change() {
    local what=$1 before
    before=$(shot_id)
    sleep "$STILL_ALIVE_S"
    shoot
    settle
    [ "$(shot_id)" = "$before" ] || fail "$what: the window changed"
}

# The colour at a point of the latest shot.
px() {
    (($1 < CW && $2 < CH)) || fail "($1,$2) lies outside the ${CW}x${CH} client area"
    od -An -tu1 -v -j $((($2 * CW + $1) * 3)) -N3 "$SHOT" | awk '{printf "%s,%s,%s", $1, $2, $3}'
}

expect_colour() {
    local what=$1 got
    got=$(px "$2" "$3")
    [ "$got" = "$4" ] || fail "$what: colour at ($2,$3) is $got, not $4"
}

expect_not_colour() {
    local what=$1 got
    got=$(px "$2" "$3")
    [ "$got" != "$4" ] || fail "$what: colour at ($2,$3) is $got"
}

# A rectangle of the latest shot as an image ImageMagick can read.
region() { echo "-size ${CW}x${CH} -depth 8 rgb:$SHOT -crop $3x$4+$1+$2 +repage"; }

# Identifies the pixels of a rectangle.
region_id() {
    # shellcheck disable=SC2046
    convert $(region "$@") -depth 8 rgb:- | md5sum | cut -c1-32
}

# How many pixels of a rectangle lie within fuzz percent of a colour.
count_colour() {
    local colour=$5 fuzz=$6
    # shellcheck disable=SC2046
    convert $(region "$1" "$2" "$3" "$4") -alpha off -fuzz "$fuzz%" -transparent "rgb($colour)" \
        -alpha extract -format '%[fx:round((1-mean)*w*h)]' info:
}

# Keeps the designed part of the client area as a PNG when AMBRENA_SHOTS_DIR asks for it.
keep_view() {
    [ -n "${AMBRENA_SHOTS_DIR:-}" ] || return 0
    mkdir -p "$AMBRENA_SHOTS_DIR"
    # shellcheck disable=SC2046
    convert $(region 0 0 "$DESIGN_W" "$DESIGN_H") "$AMBRENA_SHOTS_DIR/$1.png"
}
