# shellcheck source-path=SCRIPTDIR
# The window as the window manager and the screen show it; a second copy.
here=$(dirname "$0")
source "$here/lib.sh"

# Points outside the designed area: the back colour must reach the screen's edge.
readonly OUTSIDE_POINTS=("1260 300" "1500 300" "1900 900")
readonly DENIED_ACTIONS=(_NET_WM_ACTION_MINIMIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT
                         _NET_WM_ACTION_RESIZE)

start_display
start_app

name=$(xprop -id "$WID" _NET_WM_NAME)
[ "$name" = "_NET_WM_NAME(UTF8_STRING) = \"$TITLE\"" ] || fail "title: $name"
state=$(xprop -id "$WID" _NET_WM_STATE)
for s in _NET_WM_STATE_MAXIMIZED_HORZ _NET_WM_STATE_MAXIMIZED_VERT; do
    grep -qw "$s" <<<"$state" || fail "not maximized: $state"
done
actions=$(xprop -id "$WID" _NET_WM_ALLOWED_ACTIONS)
for a in "${DENIED_ACTIONS[@]}"; do
    grep -qw "$a" <<<"$actions" && fail "the window manager offers $a: $actions"
done
grep -qw _NET_WM_ACTION_CLOSE <<<"$actions" || fail "no close action: $actions"
# The application icon's images reach the title bar and the task bar.
icon=$(xprop -id "$WID" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
[ "$icon" = "Icon (16 x 16) Icon (32 x 32) " ] || fail "window icon: $icon"

((CW >= DESIGN_W)) || fail "client area ${CW}px wide, less than the designed $DESIGN_W"
for p in "${OUTSIDE_POINTS[@]}"; do
    # shellcheck disable=SC2086
    expect_colour "back colour outside the designed area" $p "$BACK"
done

first_pid=$PID first_wid=$WID
launch
second_pid=$PID second_wid=$WID
[ "$first_wid" != "$second_wid" ] || fail "the second copy has no window of its own"
windows=$(xdotool search --onlyvisible --name "^$TITLE\$" | wc -l)
((windows == 2)) || fail "$windows windows titled \"$TITLE\" for two copies"
alive "$first_pid" || fail "the first copy ended when the second started"

WID=$first_wid
wm_close
expect_gone "$first_pid" "the window manager's close of the first copy"
alive "$second_pid" || fail "closing the first copy ended the second"
WID=$second_wid
wm_close
expect_gone "$second_pid" "the window manager's close of the second copy"
note "title, maximized, fixed frame, back colour, two copies"
