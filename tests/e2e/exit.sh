# shellcheck source-path=SCRIPTDIR
# The ways out: the exit button by mouse and by keyboard, the window manager's
# close; and Escape, which is none.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/views.sh"

start_display

start_app
click "${EXIT[@]}"
expect_gone "$PID" "a click on the exit button"

start_app
activate
key Tab
key space
expect_gone "$PID" "Tab from the first forward button, then Space"

start_app
click "${FORWARD[@]}"
wait_change "a click on the forward button"
click "${CAPTION_BOX_CENTRE[@]}"
key shift+Tab
key space
expect_gone "$PID" "Shift+Tab from the caption box, then Space"

start_app
activate
key Escape
expect_alive "$PID" "Escape"
expect_no_change "Escape"
for ((k = 1; k <= 3; k++)); do
    click "${FORWARD[@]}"
    wait_change "click $k"
done
wm_close
expect_gone "$PID" "the window manager's close after three steps"
note "exit button, keyboard, window manager; Escape ignored"
