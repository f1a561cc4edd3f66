# shellcheck source-path=SCRIPTDIR
# The pointer: the magnifying glass over the forward button, the ordinary
# arrow over the exit button and the window's bare back.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/views.sh"
PROBE=${2:?usage: $0 <path to Ambrena> <path to cursor_probe>}

readonly MAGNIFIER="32x32 hot 9,8"
readonly BARE_BACK=(1260 300)

# Moves the pointer and reads its image once it has left `from` and holds.
pointer_leaving() {
    local from=$3 prev now i
    point_at "$1" "$2"
    for ((i = 0; i * 10 < CHANGE_WAIT_S * 100; i++)); do
        now=$("$PROBE")
        [ "$now" != "$from" ] && break
        sleep "$POLL_S"
    done
    [ "$now" != "$from" ] || fail "the pointer at ($1,$2) stays $from"
    for ((i = 0; i < SETTLE_TRIES; i++)); do
        prev=$now
        sleep "$POLL_S"
        now=$("$PROBE")
        [ "$now" = "$prev" ] && break
    done
    echo "$now"
}

start_display
start_app
point_at "${BARE_BACK[@]}"
sleep "$STILL_ALIVE_S"
arrow=$("$PROBE")
magnifier=$(pointer_leaving "${FORWARD[@]}" "$arrow")
exit_pointer=$(pointer_leaving "${EXIT[@]}" "$magnifier")
note "back: $arrow; forward button: $magnifier; exit button: $exit_pointer"
[ "${magnifier% image *}" = "$MAGNIFIER" ] || fail "over the forward button the pointer is $magnifier"
[ "$exit_pointer" = "$arrow" ] || fail "over the exit button the pointer is $exit_pointer, not the arrow $arrow"

# Every forward button wears it, the one on top after a step included.
click "${FORWARD[@]}"
wait_change "a click on the forward button"
pointer_leaving "${BARE_BACK[@]}" "$magnifier" >/dev/null
after_step=$(pointer_leaving "${FORWARD[@]}" "$arrow")
[ "$after_step" = "$magnifier" ] || fail "over the second forward button the pointer is $after_step"
note "magnifier over the forward buttons, arrow elsewhere"
