# Starts the simulated client and dravnik.exe under Wine, Dravnik running
# its demo script (Scripts\demo.txt) against the client. With
# DRAVNIK_SCREENSHOT set, saves a screenshot after a few seconds and ends;
# otherwise waits until Dravnik is closed.
#
# The demo has a settings file of its own (DRAVNIK_DEMO_INI): the client
# build the simulator plays, the main window at a known place, the log
# window beside it and the client below.
set -u
. "$(dirname "$0")/wine-env.sh"
wine_prepare
cd "$WINE_BUILD_DIR/bin" || exit 1
ini=${DRAVNIK_DEMO_INI:?}
if [ ! -f "$ini" ]; then
    mkdir -p "$(dirname "$ini")"
    printf '[Dravnik]\r\nFl=23200\r\nSaveWinPosition=4\r\nTop=20\r\nLeft=20\r\n[Client]\r\nNumber=20\r\n' >"$ini"
fi
winini=$(winepath -w "$ini")
# The client build the demo's settings choose (7.0.6.3, index 20).
wine dravnik-sim.exe --version 20 --pos 600 420 &
sleep 2
if [ -n "${DRAVNIK_SCREENSHOT:-}" ]; then
    wine dravnik.exe "/i$winini" '/sScripts\demo.txt' /r0 &
    sleep 8
    import -window root "$DRAVNIK_SCREENSHOT"
else
    wine dravnik.exe "/i$winini" '/sScripts\demo.txt' /r0
fi
wineserver -k 2>/dev/null
exit 0
