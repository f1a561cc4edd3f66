# shellcheck source-path=SCRIPTDIR
# Typing a caption into the caption box: the text shows, Enter changes
# nothing, and the window manager's close still ends the program.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/views.sh"

readonly CAPTION_BOX=(416 656 497 49)
readonly WORD="Καλημέρα"
readonly WORD_KEYS=("Greek_kappa Greek_KAPPA" "Greek_alpha Greek_ALPHA" "Greek_lamda Greek_LAMDA"
                    "Greek_eta Greek_ETA" "Greek_mu Greek_MU" "Greek_epsilonaccent Greek_EPSILONaccent"
                    "Greek_rho Greek_RHO")
readonly INK="0,0,0"            # the box's text colour
readonly INK_FUZZ=40            # percent: smoothed glyph edges still count as ink
readonly MIN_WORD_INK=250       # pixels of ink: more than half of what the word leaves
readonly MARGIN_W=120           # px at either end of the box that centred text leaves bare
readonly CARET_PIXELS=120       # pixels a blinking caret may change between two shots

start_display
add_keys "${WORD_KEYS[@]}"
start_app
click "${FORWARD[@]}"
wait_change "a click on the forward button"
click "${CAPTION_BOX_CENTRE[@]}"
settle
blank_ink=$(count_colour "${CAPTION_BOX[@]}" "$INK" "$INK_FUZZ")
type_text "$WORD"
wait_change "typing \"$WORD\""
typed_ink=$(count_colour "${CAPTION_BOX[@]}" "$INK" "$INK_FUZZ")
note "ink in the caption box: $blank_ink blank, $typed_ink typed"
((typed_ink - blank_ink >= MIN_WORD_INK)) || fail "typing \"$WORD\" left $typed_ink ink pixels, $blank_ink before"
for margin_x in "${CAPTION_BOX[0]}" $((CAPTION_BOX[0] + CAPTION_BOX[2] - MARGIN_W)); do
    margin_ink=$(count_colour "$margin_x" "${CAPTION_BOX[1]}" "$MARGIN_W" "${CAPTION_BOX[3]}" "$INK" "$INK_FUZZ")
    ((margin_ink == 0)) || fail "the typed word is not centred: $margin_ink ink pixels near x=$margin_x"
done

cp "$SHOT" "$E2E_TMP/typed.rgb"
key Return
sleep "$STILL_ALIVE_S"
shoot
# compare fails when the shots differ at all; its count is all that matters here.
changed=$(compare -metric AE -size "${CW}x${CH}" -depth 8 "rgb:$E2E_TMP/typed.rgb" "rgb:$SHOT" null: 2>&1 || true)
((changed <= CARET_PIXELS)) || fail "Enter in the caption box changed $changed pixels"

wm_close
expect_gone "$PID" "the window manager's close with text in the caption box"
note "typed, Enter ignored, closed"
