# shellcheck shell=bash disable=SC2034  # the scenarios use what they need of these
# Where the controls lie (client-area pixels) and what each of the seven views
# of the reveal must show there. Sourced after lib.sh.

readonly CYAN="0,255,255"
readonly LIGHT_CYAN="192,255,255"
readonly RED="255,0,0"
readonly RED_FUZZ=25            # percent: the hint's text is smoothed at its edges

readonly PHOTO_AREA=(296 112 745 473)
readonly PHOTO_CENTRE=(668 348)
readonly CAPTION_FRAME=(48 304 161 89)
# Inside the frame's border, low at the left where its centred text never reaches.
readonly CAPTION_CORNER=(53 388)
readonly CAPTION_BOX_LEFT=(426 680)   # left of the box's centred text
readonly CAPTION_BOX_CENTRE=(664 680)
readonly HINT=(40 616 161 105)
readonly FORWARD=(1176 656)
readonly EXIT=(1176 724)
readonly FOTO7_CENTRE=(272 356)
readonly FOTO8_CENTRE=(816 356)
# The middles of the five strips of the photo area that the pair leaves bare.
readonly BARE_STRIPS=("404 152" "404 553" "528 348" "792 132" "792 573")
readonly LAST_STEP=6

PHOTO_IDS=()
CAPTION_IDS=()

# Adds what a rectangle shows to the named list, which must not hold it yet.
expect_unseen() {
    local -n ids=$1
    local what=$2 id seen
    shift 2
    id=$(region_id "$@")
    for seen in "${ids[@]}"; do
        [ "$id" != "$seen" ] || fail "$what"
    done
    ids+=("$id")
}

# Checks view k (0 is the opening one) on the latest shot.
check_view() {
    local k=$1 what="view $1" hint_red strip
    hint_red=$(count_colour "${HINT[@]}" "$RED" "$RED_FUZZ")
    if ((k == 0)); then
        expect_colour "$what: caption box not shown yet" "${CAPTION_BOX_LEFT[@]}" "$BACK"
        ((hint_red == 0)) || fail "$what: $hint_red red pixels in the hint's place before it is shown"
    else
        expect_colour "$what: caption box" "${CAPTION_BOX_LEFT[@]}" "$LIGHT_CYAN"
        ((hint_red > 0)) || fail "$what: no red hint text"
    fi

    if ((k < LAST_STEP)); then
        expect_not_colour "$what: a photo in the photo area" "${PHOTO_CENTRE[@]}" "$BACK"
        expect_unseen PHOTO_IDS "$what: the photo area shows a photo seen before" "${PHOTO_AREA[@]}"
    fi

    if ((k <= 1)); then
        expect_colour "$what: no caption yet" "${CAPTION_CORNER[@]}" "$BACK"
    elif ((k < LAST_STEP)); then
        expect_colour "$what: caption frame" "${CAPTION_CORNER[@]}" "$CYAN"
        expect_unseen CAPTION_IDS "$what: the caption of an earlier step is shown again" "${CAPTION_FRAME[@]}"
    else
        for strip in "${BARE_STRIPS[@]}"; do
            # shellcheck disable=SC2086
            expect_colour "$what: bare photo area beside the pair" $strip "$BACK"
        done
        expect_not_colour "$what: foto7 over the caption frame" "${CAPTION_CORNER[@]}" "$CYAN"
        expect_not_colour "$what: foto7 over the caption frame" "${CAPTION_CORNER[@]}" "$BACK"
        expect_not_colour "$what: foto7" "${FOTO7_CENTRE[@]}" "$BACK"
        expect_not_colour "$what: foto8" "${FOTO8_CENTRE[@]}" "$BACK"
    fi
}
