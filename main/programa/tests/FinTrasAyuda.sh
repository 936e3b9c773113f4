#!/usr/bin/env bash
# The main program on a fresh local copy of its folder, on a real X server with a window manager
# (run under scripts/en-xvfb), driven with keys: the splash accepted, the help window opened from
# the Ayuda menu and closed, then Declarante > Salir. The process ends by itself, with status 0,
# and its user's marker is gone.
#   FinTrasAyuda.sh PROGRAM_FOLDER
# Exit status 77 (skipped) when xdotool is missing.
set -uo pipefail
command -v xdotool >/dev/null || { echo "xdotool is not installed" >&2; exit 77; }
copia=$(mktemp -d)
programa=''
terminar() {
  [ -n "$programa" ] && kill -9 "$programa" 2>/dev/null
  rm -rf "$copia"
}
trap terminar EXIT
cp -r "$1"/. "$copia"
rm -rf "$copia/_Usuarios"
printf '[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=\r\n' >>"$copia/ZEPRA_2011.ini"
setxkbmap es 2>/dev/null || true

fallo() {
  echo "FAILED: $*" >&2
  xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sed 's/^/  window: /' >&2
  exit 1
}
# Waits (up to a minute, however busy the machine) until the command succeeds.
esperar() {
  local que=$1
  shift
  for _ in $(seq 1 600); do
    "$@" >/dev/null 2>&1 && return 0
    kill -0 "$programa" 2>/dev/null || fallo "the program ended while waiting for $que"
    sleep 0.1
  done
  fallo "never came: $que"
}
activa() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }
activaOtra() {
  local n
  n=$(xdotool getactivewindow getwindowname 2>/dev/null) || return 1
  [ "$n" != "$1" ]
}

(cd "$copia" && exec ./ZEPRA_2011) &
programa=$!
esperar "the main window" xdotool search --onlyvisible --name "^Pago Fraccionado - Modelo 130"
principal=$(xdotool search --onlyvisible --name "^Pago Fraccionado - Modelo 130" getwindowname 2>/dev/null | head -1)
esperar "the splash in front" activaOtra "$principal"
xdotool key Return
esperar "the main window in front" activa "$principal"
xdotool key alt+y
sleep 0.5
xdotool key Return
esperar "the help window" activa "Ayuda del programa"
xdotool key Escape
esperar "the main window in front after the help" activa "$principal"
xdotool key alt+e
sleep 0.5
xdotool key s
for _ in $(seq 1 200); do
  kill -0 "$programa" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$programa" 2>/dev/null; then
  fallo "the program still runs 20 s after its main window closed"
fi
wait "$programa"
estado=$?
programa=''
[ "$estado" -eq 0 ] || fallo "the program ended with status $estado"
if ls "$copia"/_Usuarios/Usuario_*.TXT >/dev/null 2>&1; then fallo "the user's marker is left"; fi
echo "the program ended with status 0"
