# Runs the Windows tests under Wine. Called by scripts/test inside xvfb-run
# with WINE_BUILD_DIR (the win64 build) and RESULTS (the report folder).
set -u
. "$(dirname "$0")/wine-env.sh"
# A Western locale, so that Wine's ANSI code page is 1252, not 1251: text
# typed into other programs must arrive right on such systems too, and the
# tests that type Cyrillic check that they run under it.
export LC_ALL=en_US.UTF-8
wine_prepare

cd "$WINE_BUILD_DIR/bin" || exit 1
export DRAVNIK_SCREENSHOTS="$(winepath -w "$WINE_BUILD_DIR/screenshots" 2>/dev/null)"
timeout 900 wine dravnik_win_tests.exe --gtest_filter='-RussianUser.*' \
    --gtest_output="xml:$(winepath -w "$RESULTS/win64.xml")"
status=$?
# A Russian user's Wine: the locale gives the user's default language and the
# ANSI code page 1251, for the program started by these tests too.
LC_ALL=ru_RU.UTF-8 timeout 300 wine dravnik_win_tests.exe --gtest_filter='RussianUser.*' \
    --gtest_output="xml:$(winepath -w "$RESULTS/win64-russian.xml")" || status=1
# The script files again, through the Windows console runner.
if [ -x "${NATIVE_SCRIPT_TESTS:-}" ]; then
    DRAVNIK_RUN="wine '$WINE_BUILD_DIR/bin/dravnik-run.exe'" timeout 900 "$NATIVE_SCRIPT_TESTS" \
        --gtest_output="xml:$RESULTS/win64-scripts.xml" || status=1
fi
wineserver -k 2>/dev/null
exit $status
