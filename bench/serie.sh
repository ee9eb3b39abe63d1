#!/usr/bin/env bash
# Times a download of a generated 1 MB Job file from the emulator over a
# socat pseudo-terminal pair: once as fast as the line goes (the program must
# not be the limit: under 5 s), and once paced as a real 115200 baud line
# (1 048 576 bytes and the prompt at 11 520 bytes a second: about 91.0 s; the
# download must take within 2 % of that).
#
#   bench/serie.sh [VELORIN-CLI] [--sin-ritmo]
set -euo pipefail

CLI=${1:-build/release/src/cli/velorin-cli}
T=$(mktemp -d)
PIDS=()
trap 'for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$T"' EXIT
export VELORIN_HOME=$T/datos
mkdir -p "$VELORIN_HOME" "$T/inst" "$T/pc"

# 1 MB of label lines, as a Job file: 1 048 576 bytes exactly.
python3 - "$T/inst/GRANDE.job" <<'PY'
import sys
lineas, total, n = [], 0, 0
while total < 1048576 - 40:
    n += 1
    l = b"5=%d\r\n7=%08.4f\r\n8=%08.4f\r\n9=%09.3f\r\n" % (n, n % 400, 100 - n % 50, 10 + n % 900)
    lineas.append(l); total += len(l)
relleno = 1048576 - total
lineas.append(b"41=" + b"X" * (relleno - 5) + b"\r\n")
open(sys.argv[1], "wb").write(b"".join(lineas))
PY
echo "Fichero: $(stat -c %s "$T/inst/GRANDE.job") bytes"

corre() {
  local nombre=$1; shift
  socat pty,raw,echo=0,link="$T/A" pty,raw,echo=0,link="$T/B" 2>/dev/null &
  PIDS+=($!)
  for _ in $(seq 100); do [ -e "$T/A" ] && [ -e "$T/B" ] && break; sleep 0.05; done
  "$CLI" emulate --port "$T/B" --instrument GDM --dir "$T/inst" --baud 115200 "$@" 2>"$T/emu.log" &
  PIDS+=($!)
  for _ in $(seq 100); do grep -q "^Emulando" "$T/emu.log" 2>/dev/null && break; sleep 0.05; done
  rm -f "$T/pc/GRANDE.obs" "$T/pc/GRANDE.obs.diario"
  /usr/bin/time -f "$nombre: %e s de reloj, %U s de usuario + %S s de sistema" \
    "$CLI" download --port "$T/A" --baud 115200 --instrument GDM GRANDE --dir "$T/pc" >/dev/null
  cmp "$T/pc/GRANDE.obs" "$T/inst/GRANDE.job" && echo "$nombre: fichero idéntico"
  kill "${PIDS[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  PIDS=()
  rm -f "$T/A" "$T/B"
}

corre "Sin ritmo de línea"
if [ "${2:-}" != "--sin-ritmo" ]; then
  corre "A 115200 baudios" --line-rate
fi
