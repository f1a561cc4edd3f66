# shellcheck source-path=SCRIPTDIR
# The window on one desktop, named by the second argument (see DESKTOPS in
# lib.sh). On X11: maximized over the work area, also once a panel comes up;
# what it tells the window manager; un-maximized to the designed size; the six
# steps; and the ways out. On Wayland: the surface takes the maximized size
# configured, with no size limits against it; where the compositor takes
# screenshots, the window's own title bar lies above its client area; and the
# program stays up until it is ended.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/views.sh"
readonly DESKTOP_NAME=${2:?usage: $0 <path to Ambrena> <desktop>}
SCREEN_W=$(cut -dx -f1 <<<"$SCREEN_GEOMETRY")
SCREEN_H=$(cut -dx -f2 <<<"$SCREEN_GEOMETRY")
readonly SCREEN_W SCREEN_H

# What each X11 window manager can be told, and so must show. Openbox takes the
# maximized state from a window whose size is fixed, and xfwm4 lets none leave
# it, so there the size is left free while maximized; openbox offers its
# actions whatever a window asks, and only leaves out the boxes.
# desktop   pinned while maximized  actions denied: maximized, then un-maximized
readonly X11_ROWS=(
    "metacity  yes  MINIMIZE,MAXIMIZE_HORZ,MAXIMIZE_VERT,RESIZE  MINIMIZE,MAXIMIZE_HORZ,MAXIMIZE_VERT,RESIZE"
    "mutter    yes  MINIMIZE,MAXIMIZE_HORZ,MAXIMIZE_VERT,RESIZE  MINIMIZE,MAXIMIZE_HORZ,MAXIMIZE_VERT,RESIZE"
    "openbox   no   -                                            MAXIMIZE_HORZ,MAXIMIZE_VERT,RESIZE"
    "xfwm4     no   MINIMIZE,RESIZE                              MINIMIZE"
    "none      yes  -                                            -"
)
# _MOTIF_WM_HINTS decorations: border, title and window menu; no boxes, no handles.
readonly MOTIF_DECORATIONS=0x1a

# ---- X11 ------------------------------------------------------------------

# Sets MIN and MAX ("W H", empty when not given) from WM_NORMAL_HINTS.
read_size_hints() {
    local hints
    hints=$(xprop -id "$WID" WM_NORMAL_HINTS)
    MIN=$(sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p' <<<"$hints")
    MAX=$(sed -n 's/.*maximum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p' <<<"$hints")
}

# Size hints that allow the window's size, or pin it there when asked.
hints_hold() {
    local size="$1 $2" pinned=$3
    read_size_hints
    if [ "$pinned" = yes ]; then
        [ "$MIN" = "$size" ] && [ "$MAX" = "$size" ]
        return
    fi
    local w h
    if [ -n "$MIN" ]; then read -r w h <<<"$MIN"; ((w <= $1 && h <= $2)) || return 1; fi
    if [ -n "$MAX" ]; then read -r w h <<<"$MAX"; ((w >= $1 && h >= $2)) || return 1; fi
}

expect_hints() {
    local what=$1
    shift
    hints_hold "$@" && return 0
    wait_for "$what: size hints min [$MIN] max [$MAX] against $1x$2 (pinned: $3)" hints_hold "$@"
}

offered() { xprop -id "$WID" _NET_WM_ALLOWED_ACTIONS | grep -qw "_NET_WM_ACTION_$1"; }

none_offered() {
    local a
    for a in ${1//,/ }; do
        offered "$a" && return 1
    done
    return 0
}

expect_denied() {
    local what=$1 denied=$2
    [ "$denied" != - ] || return 0
    wait_for "$what: the window manager offers one of $denied: $(xprop -id "$WID" _NET_WM_ALLOWED_ACTIONS)" \
        none_offered "$denied"
}

# Sets WA_X WA_Y WA_W WA_H: the work area, or the screen without a window manager.
read_work_area() {
    local area
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p')
    [ -n "$area" ] || area="0 0 $SCREEN_W $SCREEN_H"
    read -r WA_X WA_Y WA_W WA_H <<<"$area"
}

# Sets FL FR FT FB: the frame around the client area.
read_frame() {
    local extents
    extents=$(xprop -id "$WID" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p')
    read -r FL FR FT FB <<<"${extents:-0 0 0 0}"
}

fills_work_area() {
    locate
    read_work_area
    read_frame
    ((OX - FL == WA_X && OY - FT == WA_Y && CW + FL + FR == WA_W && CH + FT + FB == WA_H))
}

client_is() { locate; ((CW == $1 && CH == $2)); }

readonly PANEL_HEIGHT=60       # px a panel keeps at the top of the screen

work_area_top_is() { read_work_area; ((WA_Y == $1)); }

# A window that keeps the top of the screen for itself, as a panel does.
start_panel() {
    local pid panel
    convert -size 1x1 xc:gray "$E2E_TMP/panel.png"
    feh --geometry 50x50+0+0 "$E2E_TMP/panel.png" >"$E2E_TMP/panel.log" 2>&1 &
    pid=$!
    started "$pid"
    panel=$(timeout "$START_WAIT_S" xdotool search --sync --onlyvisible --pid "$pid" | head -1 || true)
    [ -n "$panel" ] || fail "the panel's window did not come up within ${START_WAIT_S}s"
    xprop -id "$panel" -f _NET_WM_STRUT 32c -set _NET_WM_STRUT "0, 0, $PANEL_HEIGHT, 0"
    xprop -id "$panel" -f _NET_WM_STRUT_PARTIAL 32c \
        -set _NET_WM_STRUT_PARTIAL "0, 0, $PANEL_HEIGHT, 0, 0, 0, 0, 0, 0, $((SCREEN_W - 1)), 0, 0"
    wait_for "the work area does not leave the panel's $PANEL_HEIGHT px" work_area_top_is "$PANEL_HEIGHT"
}

expect_filled() {
    fills_work_area || wait_for "$1: client ${CW}x${CH}+${OX}+${OY} in frame $FL,$FR,$FT,$FB filling the work area ${WA_W}x${WA_H}+${WA_X}+${WA_Y}" fills_work_area
}

focus_window() {
    if [ "$DESKTOP_NAME" = none ]; then xdotool windowfocus --sync "$WID"; else activate; fi
}

x11_scenario() {
    local row name pinned denied_max denied_normal state motif design k
    for row in "${X11_ROWS[@]}"; do
        read -r name pinned denied_max denied_normal <<<"$row"
        [ "$name" = "$DESKTOP_NAME" ] && break
    done
    [ "$name" = "$DESKTOP_NAME" ] || fail "no expectations for $DESKTOP_NAME"

    start_app
    state=$(xprop -id "$WID" _NET_WM_STATE)
    if ! grep -qw _NET_WM_STATE_MAXIMIZED_HORZ <<<"$state" || ! grep -qw _NET_WM_STATE_MAXIMIZED_VERT <<<"$state"; then
        fail "not maximized: $state"
    fi
    expect_filled "maximized"
    expect_hints "maximized" "$CW" "$CH" "$pinned"
    expect_denied "maximized" "$denied_max"
    if [ "$DESKTOP_NAME" != none ]; then
        start_panel
        expect_filled "a panel come up"
        expect_hints "a panel come up" "$CW" "$CH" "$pinned"
    fi
    motif=$(xprop -id "$WID" _MOTIF_WM_HINTS | awk -F'= ' '{print $2}' | cut -d, -f3 | tr -d ' ')
    [ "$motif" = "$MOTIF_DECORATIONS" ] || fail "Motif decorations $motif, not $MOTIF_DECORATIONS"

    shoot
    check_view 0
    click "${FORWARD[@]}"
    wait_change "a click on the forward button"
    check_view 1
    design=$(region_id 0 0 "$DESIGN_W" "$DESIGN_H")

    if [ "$DESKTOP_NAME" != none ]; then
        wmctrl -i -r "$WID" -b remove,maximized_vert,maximized_horz
        wait_for "un-maximized, the client area is not ${DESIGN_W}x${DESIGN_H}" client_is "$DESIGN_W" "$DESIGN_H"
        expect_hints "un-maximized" "$DESIGN_W" "$DESIGN_H" yes
        expect_denied "un-maximized" "$denied_normal"
        wait_painted
        [ "$(region_id 0 0 "$DESIGN_W" "$DESIGN_H")" = "$design" ] || fail "un-maximized, the view changed"
    fi

    for ((k = 2; k <= LAST_STEP; k++)); do
        click "${FORWARD[@]}"
        wait_change "click $k"
        check_view "$k"
    done
    focus_window
    key Tab space
    expect_gone "$PID" "Tab and Space after the last step"

    start_app
    click "${EXIT[@]}"
    expect_gone "$PID" "a click on the exit button"

    if [ "$DESKTOP_NAME" != none ]; then
        start_app
        wmctrl -i -c "$WID"
        expect_gone "$PID" "the window manager's close"
    fi
    note "$DESKTOP_NAME: maximized over the work area, un-maximized where offered, six steps, the ways out"
}

# ---- Wayland ----------------------------------------------------------------

readonly SIGTERM_STATUS=143     # 128 + SIGTERM
readonly TITLE_BAR_H=24         # px of the title bar the window draws on Wayland
readonly CAPTION_COLOURS=("0,0,128" "128,128,128")   # the title bar, active or not
readonly HEADING_POINT=(430 68) # a client point of the heading below its text, cyan
# Compositors that let a client take a screenshot (weston, started with --debug),
# and the command that takes it.
declare -A -r WAYLAND_SHOOTERS=([weston]=weston-screenshooter)

# The last size the compositor configured, and the last window geometry the
# program set after it, from the protocol log: CONF_W CONF_H GEOM_W GEOM_H.
read_surface() {
    read -r CONF_W CONF_H GEOM_W GEOM_H < <(awk '
        /xdg_toplevel@[0-9]+\.configure\([1-9]/ { match($0, /configure\([0-9]+, [0-9]+/)
            split(substr($0, RSTART + 10, RLENGTH - 10), c, ", "); cw = c[1]; ch = c[2]; gw = gh = "" }
        /-> xdg_surface@[0-9]+\.set_window_geometry\(/ { match($0, /\([0-9]+, [0-9]+, [0-9]+, [0-9]+/)
            split(substr($0, RSTART + 1, RLENGTH - 1), g, ", "); gw = g[3]; gh = g[4] }
        END { print cw + 0, ch + 0, gw + 0, gh + 0 }' "$WL_LOG")
}

surface_configured() {
    read_surface
    ((CONF_W > 0 && CONF_W == GEOM_W && CONF_H == GEOM_H))
}

# Sizes the program asked for the surface that contradict the configured one.
contradicting_limits() {
    awk -v w="$CONF_W" -v h="$CONF_H" '
        /-> xdg_toplevel@[0-9]+\.set_(min|max)_size\(/ { match($0, /\([0-9]+, [0-9]+/)
            split(substr($0, RSTART + 1, RLENGTH - 1), s, ", ")
            if (($0 ~ /set_max_size/ && s[1] + s[2] > 0 && (s[1] < w || s[2] < h)) ||
                ($0 ~ /set_min_size/ && (s[1] > w || s[2] > h))) print }' "$WL_LOG"
}

# The lines of the protocol log that tell the surface's size.
sizes_told() {
    grep -E 'configure\(|set_window_geometry|set_(min|max)_size|set_maximized|\.error' "$WL_LOG" | tail -20 >&2
}

# The colour at a screen point of a PNG, as "R,G,B".
png_px() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 rgb:- | od -An -tu1 | awk '{printf "%s,%s,%s", $1, $2, $3}'
}

# Sets WL_SHOT to a new screenshot of the whole output.
wayland_shot() {
    local dir
    dir=$(mktemp -d "$E2E_TMP/shot.XXXX")
    (cd "$dir" && timeout "$CHANGE_WAIT_S" "${WAYLAND_SHOOTERS[$DESKTOP_NAME]}" >/dev/null 2>&1) || return 1
    WL_SHOT=$(find "$dir" -name '*.png' | head -1)
    [ -n "$WL_SHOT" ]
}

# The window's own title bar, then the client area: its back colour right
# below the bar, the heading at its place. The window lies below the
# compositor's panel, at the bottom of the output, in the size configured
# last, since the panel may come up after the window. Sets SEEN.
title_bar_then_client() {
    local top caption below heading
    surface_configured || { SEEN="no surface in the size configured"; return 1; }
    top=$((SCREEN_H - CONF_H))
    wayland_shot || { SEEN="no screenshot"; return 1; }
    caption=$(png_px "$WL_SHOT" $((CONF_W / 2)) $((top + 2)))
    below=$(png_px "$WL_SHOT" 5 $((top + TITLE_BAR_H + 2)))
    heading=$(png_px "$WL_SHOT" "${HEADING_POINT[0]}" $((top + TITLE_BAR_H + HEADING_POINT[1])))
    SEEN="title bar $caption, below it $below, heading $heading, window top at $top"
    [[ " ${CAPTION_COLOURS[*]} " == *" $caption "* ]] && [ "$below" = "$BACK" ] && [ "$heading" = "$CYAN" ]
}

check_title_bar() {
    poll title_bar_then_client || fail "not the window's own ${TITLE_BAR_H} px title bar above its client area: $SEEN"
    note "the window's own title bar, and the client area below it"
}

wayland_scenario() {
    local n=${#E2E_PIDS[@]} limits exe
    # Not app-*.err, which a failure shows whole.
    WL_LOG=$E2E_TMP/protocol-$n.log
    WAYLAND_DEBUG=1 "$APP" >"$E2E_TMP/app-$n.out" 2>"$WL_LOG" &
    PID=$!
    started "$PID"
    poll surface_configured || { sizes_told; fail "the surface did not take the size configured"; }
    note "configured ${CONF_W}x${CONF_H}, window geometry ${GEOM_W}x${GEOM_H}"
    limits=$(contradicting_limits)
    [ -z "$limits" ] || { sizes_told; fail "size limits against the configured ${CONF_W}x${CONF_H}: $limits"; }
    [ -z "${WAYLAND_SHOOTERS[$DESKTOP_NAME]:-}" ] || check_title_bar
    expect_alive "$PID" "on $DESKTOP_NAME"
    ! grep -m1 'wl_display@[0-9]*\.error' "$WL_LOG" || { sizes_told; fail "the compositor reported a protocol error"; }
    kill -TERM "$PID"
    expect_gone "$PID" "SIGTERM" "$QUIT_WAIT_S" "$SIGTERM_STATUS"
    for n in $(marked); do
        exe=$(readlink "/proc/$n/exe" 2>/dev/null || true)
        [ "$exe" != "$(readlink -f "$APP")" ] || fail "a process of the program is left: $n"
    done
    note "$DESKTOP_NAME: the maximized size configured, kept, ended by SIGTERM"
}

start_desktop "$DESKTOP_NAME"
if [ "$DESKTOP_KIND" = wayland ]; then wayland_scenario; else x11_scenario; fi
