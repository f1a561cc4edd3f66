# shellcheck source-path=SCRIPTDIR
# Without a display of any kind the program says which one it missed, in one
# line on standard error, and fails without a crash.
here=$(dirname "$0")
source "$here/lib.sh"

readonly SIGNAL_STATUS=128      # statuses above this mean "killed by a signal"
readonly DEAD_WAYLAND=ambrena-nobody   # a socket name nothing serves

# The first display number with no server nor lock behind it.
dead_display() {
    local n
    for ((n = 93; ; n++)); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo ":$n"; return 0; }
    done
}
DEAD_X=$(dead_display)
readonly DEAD_X

# what | text standard error must hold | the environment, as env takes it
readonly CASES=(
    "nothing set|DISPLAY|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"
    "X display unreachable|$DEAD_X|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$DEAD_X"
    "Wayland socket unreachable|$DEAD_WAYLAND|-u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=$DEAD_WAYLAND"
    "both unreachable|$DEAD_WAYLAND|-u QT_QPA_PLATFORM DISPLAY=$DEAD_X WAYLAND_DISPLAY=$DEAD_WAYLAND"
    "Wayland asked for, no compositor|wayland-0|-u WAYLAND_DISPLAY DISPLAY=$DEAD_X QT_QPA_PLATFORM=wayland"
    "X asked for, unreachable|$DEAD_X|DISPLAY=$DEAD_X WAYLAND_DISPLAY=$DEAD_WAYLAND QT_QPA_PLATFORM=xcb"
    "a platform that cannot start|nosuch|QT_QPA_PLATFORM=nosuch"
)
PROGRAM=$(readlink -f "$APP")
readonly PROGRAM

# Runs the program in an empty directory, cores allowed, and checks what it left.
expect_refusal() {
    local what=$1 expected=$2 status=0 lines cores dir
    shift 2
    dir=$(mktemp -d "$E2E_TMP/run.XXXX")
    # shellcheck disable=SC2068  # the environment is words for env
    (cd "$dir" && ulimit -c unlimited && exec env $@ "$PROGRAM" >out 2>err) || status=$?
    note "$what: status $status, stderr: $(cat "$dir/err")"
    ((status != 0)) || fail "$what: the program succeeded"
    ((status < SIGNAL_STATUS)) || fail "$what: the program died of signal $((status - SIGNAL_STATUS))"
    lines=$(wc -l <"$dir/err")
    ((lines == 1)) || fail "$what: $lines lines on standard error: $(cat "$dir/err")"
    grep -qi display "$dir/err" || fail "$what: standard error does not name the display: $(cat "$dir/err")"
    grep -qF -- "$expected" "$dir/err" || fail "$what: standard error does not name $expected"
    cores=$(find "$dir" -name 'core*' | wc -l)
    ((cores == 0)) || fail "$what: the program left a core file"
}

for row in "${CASES[@]}"; do
    IFS='|' read -r what expected environment <<<"$row"
    # shellcheck disable=SC2086
    expect_refusal "$what" "$expected" $environment
done
note "one line naming the display, plain failure, no core"
