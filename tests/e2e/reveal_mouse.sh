# shellcheck source-path=SCRIPTDIR
# Six clicks on the one spot of the forward button walk the seven views; a
# seventh click changes nothing.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/views.sh"

start_display
start_app
check_view 0
keep_view opening
for ((k = 1; k <= LAST_STEP; k++)); do
    click "${FORWARD[@]}"
    wait_change "click $k"
    check_view "$k"
    ((k == 3)) && keep_view step3
done
keep_view pair
click "${FORWARD[@]}"
expect_no_change "a click after the last step"
note "seven views by mouse"
