# shellcheck source-path=SCRIPTDIR
# Without a display the program says which one it missed, in one line on
# standard error, and fails without a crash.
here=$(dirname "$0")
source "$here/lib.sh"

readonly SIGNAL_STATUS=128      # statuses above this mean "killed by a signal"

# The first display number with no server nor lock behind it.
dead_display() {
    local n
    for ((n = 93; ; n++)); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo ":$n"; return 0; }
    done
}

# Runs the program in an empty directory, cores allowed, and checks what it
# left; REFUSAL holds its standard error.
expect_refusal() {
    local what=$1 status=0 lines cores dir
    shift
    dir=$(mktemp -d "$E2E_TMP/run.XXXX")
    REFUSAL=$dir/err
    (cd "$dir" && ulimit -c unlimited && exec env -u QT_QPA_PLATFORM "$@" "$APP" >out 2>err) || status=$?
    note "$what: status $status, stderr: $(cat "$dir/err")"
    ((status != 0)) || fail "$what: the program succeeded"
    ((status < SIGNAL_STATUS)) || fail "$what: the program died of signal $((status - SIGNAL_STATUS))"
    lines=$(wc -l <"$dir/err")
    ((lines == 1)) || fail "$what: $lines lines on standard error: $(cat "$dir/err")"
    grep -qi display "$dir/err" || fail "$what: standard error does not name the display: $(cat "$dir/err")"
    cores=$(find "$dir" -name 'core*' | wc -l)
    ((cores == 0)) || fail "$what: the program left a core file"
}

expect_refusal "DISPLAY unset" -u DISPLAY
dead=$(dead_display)
expect_refusal "DISPLAY=$dead with nothing there" DISPLAY="$dead"
grep -qF -- "$dead" "$REFUSAL" || fail "standard error does not name $dead"
note "one line naming the display, plain failure, no core"
