#!/usr/bin/env bash
# Installs Volutra from its Windows installer, silently, into a new Wine prefix, and checks it
# as a user gets it: the Start-menu entry and the .volutra files' association are there, the
# installed renderer draws the same bytes as Linux's, the installed window starts, draws and
# saves a picture equal to the one Linux's renderer draws of the command the window copies,
# and the uninstaller leaves no file and no registry entry of Volutra behind.
#   windows-install-test.sh SETUP.EXE LINUX-VOLUTRA-RENDER
set -euo pipefail
setup="$(realpath "$1")"
linux="$(realpath "$2")"
work="$(mktemp -d)"
# No Mono, no Gecko, and no menu entries of the host's desktop made for the installed program.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64
cleanup() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "windows-install-test: $*" >&2
    exit 1
}
# The last window of that title, within a minute; windows that come and go meanwhile make one
# search fail, so it is tried again.
find_window() {
    local id
    for _ in $(seq 60); do
        id="$(xdotool search --name "$1" 2>/dev/null | tail -n 1)"
        [ -n "$id" ] && echo "$id" && return 0
        sleep 1
    done
    return 1
}

"$wine" wineboot -i >/dev/null 2>&1
/usr/lib/wine/wineserver -w
find "$WINEPREFIX/drive_c" | sort >"$work/before"

"$wine" "$setup" /S
timeout 60 /usr/lib/wine/wineserver -w || fail "the installer did not finish"
installed="$("$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Volutra' \
    /v InstallLocation 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p')"
[ -n "$installed" ] || fail "no uninstall entry after a silent install"
unix="$("$wine" winepath -u "$installed" 2>/dev/null | tr -d '\r')"
for file in volutra.exe volutra-render.exe help.txt LICENSE.txt uninstall.exe Qt6Widgets.dll \
    platforms/qwindows.dll; do
    [ -f "$unix/$file" ] || fail "not installed: $file"
done
start_menu="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
[ -f "$start_menu/Volutra.lnk" ] || fail "no Start-menu entry"
"$wine" reg query 'HKCU\Software\Classes\Volutra.Curve\shell\open\command' 2>/dev/null |
    grep -q 'volutra.exe" "%1"' || fail ".volutra files are not opened by Volutra"

# The installed renderer.
arguments=(--preset e --points 200000 --fit --colormap viridis --stats)
"$linux" "${arguments[@]}" -o "$work/linux.png" >"$work/linux.txt"
"$wine" "$unix/volutra-render.exe" "${arguments[@]}" -o "$work/windows.png" >"$work/windows.txt"
cmp "$work/linux.png" "$work/windows.png" && cmp "$work/linux.txt" "$work/windows.txt" ||
    fail "the installed renderer draws otherwise than Linux's"

# The installed window, on a display of its own: Draw, Copy as Command, Save Picture.
display=":$((RANDOM % 500 + 100))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
sleep 1
openbox --sm-disable >/dev/null 2>&1 &
"$wine" "$unix/volutra.exe" >/dev/null 2>&1 &
window="$(find_window '^Volutra$')" ||
    fail "the installed window did not open"
sleep 2
xdotool windowactivate --sync "$window" key --clearmodifiers Return
sleep 3
xdotool key --clearmodifiers ctrl+shift+c
sleep 1
command="$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r')"
case "$command" in
"volutra-render --s "*" -o curlicue.png") ;;
*) fail "Copy as Command copied: $command" ;;
esac
saved="$("$wine" winepath -w "$work/saved.png" 2>/dev/null | tr -d '\r')"
xdotool key --clearmodifiers ctrl+s
dialog="$(find_window '^Save Picture$')" ||
    fail "Save Picture opened no dialog"
xdotool windowactivate --sync "$dialog"
sleep 1
# The name field holds the suggested name, selected or not: replaced whole.
xdotool key --clearmodifiers End shift+Home BackSpace
xdotool type --delay 20 "$saved"
xdotool key Return
for _ in $(seq 30); do
    [ -s "$work/saved.png" ] && break
    sleep 1
done
[ -s "$work/saved.png" ] || fail "Save Picture saved nothing"
read -r -a words <<<"${command#volutra-render }"
words=("${words[@]:0:${#words[@]}-1}") # the file name, given here
"$linux" "${words[@]}" "$work/linux-window.png"
cmp "$work/saved.png" "$work/linux-window.png" ||
    fail "the installed window's picture differs from Linux's render of its command"
xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+q
timeout 30 /usr/lib/wine/wineserver -w || fail "the installed window did not quit on Ctrl+Q"

# Uninstalled: nothing of Volutra's left.
"$wine" "$unix/uninstall.exe" /S
timeout 60 /usr/lib/wine/wineserver -w || fail "the uninstaller did not finish"
find "$WINEPREFIX/drive_c" | sort >"$work/after"
left="$(comm -13 "$work/before" "$work/after" | grep -i volutra || true)"
[ -z "$left" ] || fail "left behind: $left"
[ ! -e "$unix" ] || fail "left behind: $installed"
if grep -qi volutra "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg"; then
    fail "left in the registry: $(grep -i volutra "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" | head -n 3)"
fi
echo "installed, drawn, saved and uninstalled: as on Linux, nothing left behind"
