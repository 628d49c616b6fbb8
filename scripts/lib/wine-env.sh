# Sourced by the scripts that run Windows programs under Wine.
# Sets WINEPREFIX (a fresh prefix inside the build tree) and prepares it once:
# the first start creates it, and every program then runs inside one Wine
# virtual desktop, which handles focus and window frames without a window
# manager under Xvfb.

: "${WINE_BUILD_DIR:?}"
export WINEPREFIX="$WINE_BUILD_DIR/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

wine_prepare() {
    if [ ! -f "$WINEPREFIX/.dravnik-ready" ]; then
        mkdir -p "$WINEPREFIX"
        wine wineboot -i >/dev/null 2>&1 || true
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.dravnik-ready"
    fi
    # Courier New, the editor's font, is Liberation Mono here (metric
    # twins); Wine reads the system's fonts through fontconfig.
    if [ ! -f "$WINEPREFIX/.dravnik-fonts" ] && fc-list 2>/dev/null | grep -q 'Liberation Mono'; then
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /d 'Liberation Mono' /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.dravnik-fonts"
    fi
}
