# shellcheck source-path=SCRIPTDIR
# The keypad's Enter, then Tab and Space five times, walk the seven views from
# the keyboard: the clicked button keeps the focus under the new one, and Tab
# reaches it. After the last step Tab reaches the exit button, and the keypad's
# Enter clicks it.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/views.sh"

start_display
start_app
activate
check_view 0
key KP_Enter
wait_change "the keypad's Enter"
check_view 1
for ((k = 2; k <= LAST_STEP; k++)); do
    key Tab
    settle
    key space
    wait_change "Tab, Space to step $k"
    check_view "$k"
done
key Tab
key KP_Enter
expect_gone "$PID" "Tab, the keypad's Enter after the last step"
note "seven views by keyboard, then out"
