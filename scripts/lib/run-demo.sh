# Starts the simulated client and dravnik.exe under Wine. With
# DRAVNIK_SCREENSHOT set, saves a screenshot after a few seconds and ends;
# otherwise waits until Dravnik is closed.
set -u
. "$(dirname "$0")/wine-env.sh"
wine_prepare
cd "$WINE_BUILD_DIR/bin" || exit 1
wine dravnik-sim.exe &
sleep 2
if [ -n "${DRAVNIK_SCREENSHOT:-}" ]; then
    wine dravnik.exe &
    sleep 5
    import -window root "$DRAVNIK_SCREENSHOT"
else
    wine dravnik.exe
fi
wineserver -k 2>/dev/null
exit 0
