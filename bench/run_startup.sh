#!/usr/bin/env bash
# Times the start-up of the slideshow beside three others on one private X
# server with a window manager, in interleaved rounds: from the fork to the
# first frame that shows foto1 (the empty window: its back colour), and the
# peak resident memory just after.
#
#   bench/run_startup.sh BUILD_DIR [ROUNDS]
#
# BUILD_DIR holds Ambrena and bench/ with the programs of `bench_startup_tools`.
# A fifth program, the slideshow's start with a mark after each step, runs in
# every round too; with the empty window's own marks it shows where the time goes.

set -euo pipefail

BUILD=$(cd "${1:?usage: $0 BUILD_DIR [ROUNDS]}" && pwd)
readonly ROUNDS=${2:-11}            # timed rounds; one more comes first, untimed
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
readonly SOURCE
readonly FOTO1=$SOURCE/assets/photos/foto1.jpg

readonly SCREEN_GEOMETRY=1920x1080x24
readonly SCREEN_DPI=96
readonly SCREEN_CENTRE_X=960 SCREEN_CENTRE_Y=540
readonly BACK=128,128,255           # the slideshow's back colour
readonly BLACK=0,0,0                # the root window (-br)
# The centre of foto1's frame, in client pixels: (296 + 745/2, 112 + 473/2).
readonly PHOTO_PROBE_X=668 PHOTO_PROBE_Y=348
# Where that point falls in foto1 (1600x1200): its centre, for the window and
# for feh's fit to the screen alike. The expected colour is the block's mean.
readonly FOTO1_PROBE_X=800 FOTO1_PROBE_Y=600 FOTO1_PROBE_BLOCK=5
readonly PHOTO_TOLERANCE=40         # per channel, 0-255: scalers filter differently
readonly START_WAIT_S=30
readonly SETTLE_S=2                 # a calibration run's time to reach its final view
readonly POLL_S=0.1

POLLER=$BUILD/bench/bench_first_frame
declare -A COMMAND=(
    [ambrena]="$BUILD/Ambrena"
    [naive]="$BUILD/bench/bench_naive_slideshow"
    [feh]="feh -F $FOTO1"
    [empty]="$BUILD/bench/bench_empty_window"
    [phases]="$BUILD/bench/bench_startup_phases"
)
readonly ORDER=(ambrena naive feh empty)
declare -A LABEL=([ambrena]="Ambrena" [naive]="naive baseline" [feh]="feh -F (foto1 only)" [empty]="empty Qt window"
                  [phases]="Ambrena, phase-marked")
readonly PHASES=(main app configured form paint painted)
declare -A PHASE_LABEL=([main]="fork to main()" [app]="QApplication made" [configured]="style and icon set"
                        [form]="shown, controls made" [paint]="first paint event"
                        [painted]="first paint done")

for f in "$POLLER" "$BUILD/Ambrena" "$BUILD/bench/bench_naive_slideshow" "$BUILD/bench/bench_empty_window" \
         "${COMMAND[phases]}"; do
    [ -x "$f" ] || { echo "missing $f: build the target bench_startup_tools" >&2; exit 1; }
done
command -v feh >/dev/null || { echo "feh is not installed" >&2; exit 1; }
[ -s "$FOTO1" ] || { echo "$FOTO1 is empty or missing" >&2; exit 1; }

TMP=$(mktemp -d "${TMPDIR:-/tmp}/ambrena-startup.XXXXXX")
PIDS=()
cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$TMP"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$TMP/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
      QT_FONT_DPI WAYLAND_DISPLAY

alive() { kill -0 "$1" 2>/dev/null; }

start_display() {
    local i
    # -displayfd lets the server pick a free display.
    Xvfb -displayfd 3 -screen 0 "$SCREEN_GEOMETRY" -dpi "$SCREEN_DPI" -br -nolisten tcp -noreset \
        3>"$TMP/displayfd" >"$TMP/xvfb.log" 2>&1 &
    PIDS+=($!)
    for ((i = 0; i * 10 < START_WAIT_S * 100; i++)); do
        [ "$(wc -l <"$TMP/displayfd")" -ge 1 ] && break
        alive "${PIDS[-1]}" || { cat "$TMP/xvfb.log" >&2; exit 1; }
        sleep "$POLL_S"
    done
    DISPLAY=:$(head -1 "$TMP/displayfd")
    export DISPLAY
    metacity --replace --sm-disable >"$TMP/metacity.log" 2>&1 &
    PIDS+=($!)
    for ((i = 0; i * 10 < START_WAIT_S * 100; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep "$POLL_S"
    done
    echo "metacity did not take the screen" >&2
    exit 1
}

pixel_at() {
    import -window root -crop "1x1+$1+$2" +repage -depth 8 rgb:- | od -An -tu1 -N3 |
        awk '{printf "%s,%s,%s", $1, $2, $3}'
}

near() {  # near R,G,B R,G,B TOLERANCE
    awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { split(a, x, ","); split(b, y, ",");
        for (i = 1; i <= 3; i++) { d = x[i] - y[i]; if (d < 0) d = -d; if (d > t) exit 1 } }'
}

# The mean colour of foto1 around the point that the probes look at.
foto1_colour() {
    local half=$((FOTO1_PROBE_BLOCK / 2))
    convert "$FOTO1" -crop "${FOTO1_PROBE_BLOCK}x${FOTO1_PROBE_BLOCK}+$((FOTO1_PROBE_X - half))+$((FOTO1_PROBE_Y - half))" \
        +repage -scale '1x1!' -depth 8 rgb:- | od -An -tu1 -N3 | awk '{printf "%s,%s,%s", $1, $2, $3}'
}

# Starts a program untimed and leaves it to reach its final view; sets CAL_PID.
calibration_start() {
    # shellcheck disable=SC2086
    ${COMMAND[$1]} >"$TMP/$1-calibration.log" 2>&1 &
    CAL_PID=$!
    PIDS+=("$CAL_PID")
}

calibration_end() {
    kill "$CAL_PID" 2>/dev/null || true
    wait "$CAL_PID" 2>/dev/null || true
    sleep "$POLL_S"
}

# The screen point of the photo probe in a program's maximized window: PROBE_X, PROBE_Y.
locate_probe() {
    local wid info prev="" i ox oy
    calibration_start "$1"
    wid=$(timeout "$START_WAIT_S" xdotool search --sync --onlyvisible --pid "$CAL_PID" 2>/dev/null | head -1) || true
    [ -n "$wid" ] || { echo "no window from ${LABEL[$1]}" >&2; cat "$TMP/$1-calibration.log" >&2; exit 1; }
    # The window manager maximizes after mapping: wait for the place to hold.
    for ((i = 0; i < 20; i++)); do
        info=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')
        [ "$info" = "$prev" ] && break
        prev=$info
        sleep 0.2
    done
    read -r ox oy <<<"$info"
    PROBE_X=$((ox + PHOTO_PROBE_X)) PROBE_Y=$((oy + PHOTO_PROBE_Y))
    sleep "$SETTLE_S"
    SETTLED=$(pixel_at "$PROBE_X" "$PROBE_Y")
    calibration_end
}

settled_at() {  # settled_at NAME X Y: the colour a program ends up showing there
    calibration_start "$1"
    sleep "$SETTLE_S"
    SETTLED=$(pixel_at "$2" "$3")
    calibration_end
}

start_display

EXPECTED=$(foto1_colour)
for c in "$BACK" "$BLACK"; do
    if near "$EXPECTED" "$c" "$PHOTO_TOLERANCE"; then
        echo "foto1's colour at the probe ($EXPECTED) is too close to $c to tell its frame apart" >&2
        exit 1
    fi
done

declare -A PX PY WANT TOL SHOWN
for p in ambrena naive; do
    locate_probe "$p"
    PX[$p]=$PROBE_X PY[$p]=$PROBE_Y SHOWN[$p]=$SETTLED
done
PX[feh]=$SCREEN_CENTRE_X PY[feh]=$SCREEN_CENTRE_Y
settled_at feh "${PX[feh]}" "${PY[feh]}"
SHOWN[feh]=$SETTLED
PX[empty]=$SCREEN_CENTRE_X PY[empty]=$SCREEN_CENTRE_Y
PX[phases]=${PX[ambrena]} PY[phases]=${PY[ambrena]}
for p in ambrena naive feh phases; do WANT[$p]=$EXPECTED TOL[$p]=$PHOTO_TOLERANCE; done
WANT[empty]=$BACK TOL[empty]=0

echo "foto1 at the probe: $EXPECTED (tolerance $PHOTO_TOLERANCE a channel)"
for p in ambrena naive feh; do
    echo "${LABEL[$p]}: probe at screen (${PX[$p]},${PY[$p]}) settles on ${SHOWN[$p]}"
    near "${SHOWN[$p]}" "$EXPECTED" "$PHOTO_TOLERANCE" ||
        { echo "${LABEL[$p]} does not settle on foto1's colour at its probe" >&2; exit 1; }
done

RESULTS=$TMP/results
: >"$RESULTS"
for ((round = 0; round <= ROUNDS; round++)); do
    for p in "${ORDER[@]}" phases; do
        log=$TMP/$p-$round.log
        # shellcheck disable=SC2086
        line=$("$POLLER" "${PX[$p]}" "${PY[$p]}" "${WANT[$p]}" "${TOL[$p]}" -- ${COMMAND[$p]} 2>"$log") ||
            { echo "${LABEL[$p]}: the poller failed" >&2; cat "$log" >&2; exit 1; }
        ((round == 0)) && continue
        echo "$p $line" >>"$RESULTS"
        sed -n "s/^phases: /$p-marks /p" "$log" >>"$RESULTS"
    done
done

values() { grep "^$1 " "$RESULTS" | tr ' ' '\n' | sed -n "s/^$2=//p" | sort -g; }

median() {  # median NAME FIELD
    values "$1" "$2" |
        awk '{v[NR] = $1} END { if (!NR) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

least() { values "$1" "$2" | head -1; }

declare -A MS MIB
for p in "${ORDER[@]}" phases; do
    MS[$p]=$(median "$p" first_frame_ms)
    MIB[$p]=$(awk -v k="$(median "$p" peak_rss_kib)" 'BEGIN { printf "%.1f", k / 1024 }')
done

echo
echo "Start-up on Xvfb $SCREEN_GEOMETRY with metacity, $ROUNDS interleaved rounds"
printf '%-24s %22s %14s %16s\n' program "to first photo (ms)" "fastest (ms)" "peak RSS (MiB)"
for p in "${ORDER[@]}"; do
    printf '%-24s %22s %14s %16s\n' "${LABEL[$p]}" "${MS[$p]}" "$(least "$p" first_frame_ms)" "${MIB[$p]}"
done
echo "(the first column and the RSS are medians; the empty window's 'photo' is its back colour)"

verdict() { awk -v v="$1" -v op="$2" -v t="$3" 'BEGIN { ok = op == "<=" ? v <= t : v >= t; print ok ? "met" : "MISSED" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo
printf '%-34s %8s   %-10s %s\n' "measure (of medians)" value target ""
r=$(ratio "${MS[ambrena]}" "${MS[feh]}")
printf '%-34s %8s   %-10s %s\n' "Ambrena / feh (time)" "${r}x" "<= 1.0x" "$(verdict "$r" "<=" 1.0)"
r=$(ratio "${MS[ambrena]}" "${MS[empty]}")
printf '%-34s %8s   %-10s %s\n' "Ambrena / empty Qt (time)" "${r}x" "<= 1.5x" "$(verdict "$r" "<=" 1.5)"
r=$(ratio "${MS[naive]}" "${MS[ambrena]}")
printf '%-34s %8s   %-10s %s\n' "naive / Ambrena (time)" "${r}x" ">= 4x" "$(verdict "$r" ">=" 4)"
d=$(awk -v a="${MIB[ambrena]}" -v b="${MIB[empty]}" 'BEGIN { printf "%.1f", a - b }')
printf '%-34s %8s   %-10s %s\n' "Ambrena RSS - empty Qt RSS (MiB)" "$d" "<= 20" "$(verdict "$d" "<=" 20)"

echo
echo "Where the time goes: ms from the fork to the end of each step, medians"
printf '  %-30s %22s %16s\n' step "${LABEL[phases]}" "${LABEL[empty]}"
for ph in "${PHASES[@]}"; do
    printf '  %-30s %22s %16s\n' "${PHASE_LABEL[$ph]}" "$(median phases-marks "$ph")" "$(median empty-marks "$ph")"
done
printf '  %-30s %22s %16s\n' "on the screen" "${MS[phases]}" "${MS[empty]}"

echo
echo "The eight photos decoded to their frames' sizes (no X server needed):"
"${COMMAND[phases]}" decode >/dev/null  # the resource pages come in once
"${COMMAND[phases]}" decode | sed 's/^/  /'

echo
echo "Every run (ms to the first photo, peak RSS KiB; marks in ms):"
sed 's/first_frame_ms=//; s/peak_rss_kib=//' "$RESULTS"
