#!/usr/bin/env bash
# End-to-end transfers: velorin-cli against its own simulated instrument over
# a pair of pseudo-terminals joined by socat, as a PC and an instrument joined
# by a cable. Usage: serie_e2e.sh VELORIN-CLI CASE
set -u

CLI=$1
CASO=$2
T=$(mktemp -d)
PIDS=()
fin() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$T"
}
trap fin EXIT
falla() {
  echo "FALLO ($CASO): $*" >&2
  for f in "$T"/*.log; do [ -f "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }; done
  exit 1
}
export VELORIN_HOME=$T/datos
mkdir -p "$VELORIN_HOME" "$T/inst" "$T/pc"

# The cable: two pseudo-terminals, A for the PC and B for the instrument.
cable() {
  command -v socat >/dev/null || falla "falta socat (scripts/setup --pruebas lo instala)"
  socat pty,raw,echo=0,link="$T/A" pty,raw,echo=0,link="$T/B" 2>"$T/socat.log" &
  PIDS+=($!)
  for _ in $(seq 100); do [ -e "$T/A" ] && [ -e "$T/B" ] && return; sleep 0.05; done
  falla "socat no ha creado los pseudoterminales"
}

# The instrument on B; waits until it listens.
instrumento() {
  "$CLI" emulate --port "$T/B" --dir "$T/inst" "$@" >"$T/emu.out" 2>"$T/emu.log" &
  PIDS+=($!)
  for _ in $(seq 100); do grep -q "^Emulando" "$T/emu.log" 2>/dev/null && return; sleep 0.05; done
  falla "el emulador no arranca"
}

# Runs velorin-cli on A: exit code in $CODIGO, output in $T/out, messages in $T/err.log.
pc() {
  timeout 60 "$CLI" "$@" >"$T/out" 2>"$T/err.log"
  CODIGO=$?
  [ "$CODIGO" = 124 ] && falla "velorin-cli se ha colgado: $*"
  return 0
}
# Runs velorin-cli on A in the background for a passive transfer; escucha_fin
# waits for it. The instrument must send only once the PC listens: the PC
# empties its input when it opens the port, so what came before is lost.
pc_escucha() {
  timeout 60 "$CLI" "$@" >"$T/out" 2>"$T/err.log" &
  PC=$!
  for _ in $(seq 200); do
    ls "$VELORIN_HOME"/diarios/*.diario >/dev/null 2>&1 && { sleep 0.5; return; }
    sleep 0.05
  done
  falla "velorin-cli no escucha"
}
escucha_fin() {
  wait "$PC"
  CODIGO=$?
  [ "$CODIGO" = 124 ] && falla "velorin-cli se ha colgado"
  return 0
}
espera_codigo() { [ "$CODIGO" = "$1" ] || falla "código $CODIGO, se esperaba $1"; }
espera_mensaje() { grep -qF -- "$1" "$T/err.log" || falla "falta el mensaje «$1»"; }
iguales() { cmp -s "$1" "$2" || falla "$1 y $2 difieren: $(od -c "$1" | head -5) / $(od -c "$2" | head -5)"; }

crlf() { printf '%s\r\n' "$@"; }

crlf "50=OBRA1" "2=E1" "3=1.500" "7=123.4567" "39=100.5" >"$T/inst/OBRA1.job"
crlf "50=OBRA2" "2=E2" >"$T/inst/OBRA2.job"
crlf "15=AREA1" "5=1" "37=100.000" >"$T/inst/AREA1.are"

case "$CASO" in
listar)
  cable; instrumento --instrument GDM --memory 654321
  pc download --port "$T/A" --instrument GDM --list
  espera_codigo 0
  [ "$(cat "$T/out")" = "$(printf 'OBRA1\nOBRA2')" ] || falla "lista: $(cat "$T/out")"
  espera_mensaje "Memoria: 654321 bytes libres"
  pc download --port "$T/A" --instrument GDM --type area --list --memory
  espera_codigo 2
  ;;
volcar)
  cable; instrumento --instrument "Trimble 5600" --chunk random
  pc download --port "$T/A" --instrument "trimble 5600" OBRA1 OBRA2 --dir "$T/pc"
  espera_codigo 0
  iguales "$T/pc/OBRA1.obs" "$T/inst/OBRA1.job"
  iguales "$T/pc/OBRA2.obs" "$T/inst/OBRA2.job"
  [ "$(cat "$T/out")" = "$(printf '%s\n%s' "$T/pc/OBRA1.obs" "$T/pc/OBRA2.obs")" ] || falla "rutas: $(cat "$T/out")"
  espera_mensaje "Datos Recibidos"
  espera_mensaje "Memoria: 123456 bytes libres"
  pc journal recover "$T/pc/OBRA1.obs.diario" "$T/pc/rec.obs"
  espera_codigo 0
  iguales "$T/pc/rec.obs" "$T/inst/OBRA1.job"
  # An existing target without --force: nothing is sent.
  pc download --port "$T/A" --instrument GDM OBRA1 --dir "$T/pc"
  espera_codigo 1
  espera_mensaje "Ya existe el fichero"
  : >"$T/pc/vacio.obs"  # an empty file is a file too
  pc download --port "$T/A" --instrument GDM OBRA2 --output "$T/pc/vacio.obs"
  espera_codigo 1
  [ ! -s "$T/pc/vacio.obs" ] || falla "se ha escrito sobre un fichero vacío"
  pc download --port "$T/A" --instrument GDM OBRA2 --output "$T/pc/OBRA1.obs" --force
  espera_codigo 0
  iguales "$T/pc/OBRA1.obs" "$T/inst/OBRA2.job"
  ;;
borrar)
  cable; instrumento --instrument GDM
  pc download --port "$T/A" --instrument GDM --delete OBRA2
  espera_codigo 0
  [ ! -e "$T/inst/OBRA2.job" ] || falla "no se ha borrado"
  [ "$(cat "$T/out")" = "OBRA1" ] || falla "lista tras borrar: $(cat "$T/out")"
  espera_mensaje "Ficheros borrados"
  pc download --port "$T/A" --instrument GDM --memory
  espera_codigo 0
  [ "$(cat "$T/out")" = "Memoria: 123456 bytes libres" ] || falla "memoria: $(cat "$T/out")"
  ;;
pasivo_fin)
  cable
  crlf "0001 cabecera" "1=1" "7=      10000" "1=2" >"$T/elta.dat"
  pc_escucha download --port "$T/A" --instrument Elta --passive --output "$T/pc/elta.obs" --split --wait 30
  instrumento --instrument Elta --send "$T/elta.dat" --chunk 7
  escucha_fin
  espera_codigo 0
  [ "$(crlf "0001 cabecera" "1=1" END)" = "$(cat "$T/pc/elta.obs")" ] || falla "primera pieza: $(od -c "$T/pc/elta.obs")"
  [ "$(crlf "7=      10000" "1=2" END)" = "$(cat "$T/pc/elta-2.obs")" ] || falla "segunda pieza: $(od -c "$T/pc/elta-2.obs")"
  [ -e "$T/pc/elta.obs.diario" ] || falla "falta el diario junto al fichero"
  ;;
pasivo_prompt)
  cable
  crlf "linea 1" "linea 2" >"$T/m3.dat"
  pc_escucha download --port "$T/A" --instrument "Trimble M3" --passive --output "$T/pc/m3.obs" --wait 30
  instrumento --instrument "Trimble M3" --send "$T/m3.dat" --chunk 1
  escucha_fin
  espera_codigo 0
  iguales "$T/pc/m3.obs" "$T/m3.dat"
  # Nothing comes: --wait gives up.
  pc download --port "$T/A" --instrument NIKON --passive --output "$T/pc/nada.obs" --wait 1
  espera_codigo 1
  espera_mensaje "Volcado Cancelado"
  [ ! -e "$T/pc/nada.obs" ] || falla "se ha creado el fichero"
  ;;
envio_etiquetas)
  cable; instrumento --instrument GDM
  printf '15=VIEJO\n5=1\n37=10.000\n' >"$T/pc/calle1.are"
  pc upload --port "$T/A" --instrument GDM "$T/pc/calle1.are"
  espera_codigo 0
  espera_mensaje "Envío Realizado"
  for _ in $(seq 40); do [ -e "$T/inst/CALLE1.are" ] && break; sleep 0.05; done
  [ "$(crlf "15=CALLE1" "5=1" "37=10.000")" = "$(cat "$T/inst/CALLE1.are")" ] || falla "recibido: $(od -c "$T/inst/CALLE1.are")"
  ;;
envio_plano)
  cable; instrumento --instrument Dini
  crlf "uno" "dos" >"$T/pc/nivel.dat"
  pc upload --port "$T/A" --instrument Dini "$T/pc/nivel.dat"
  espera_codigo 0
  espera_mensaje "Envío Realizado"
  for _ in $(seq 40); do [ -e "$T/inst/recibido-1.txt" ] && break; sleep 0.05; done
  [ "$(crlf "uno" "dos" "END")" = "$(cat "$T/inst/recibido-1.txt")" ] || falla "recibido: $(od -c "$T/inst/recibido-1.txt")"
  pc upload --port "$T/A" --instrument Dini --name X "$T/pc/nivel.dat"
  espera_codigo 2
  ;;
pseudoterminal)
  # Without --port the emulator makes its own pseudo-terminal and says where.
  "$CLI" emulate --instrument GDM --dir "$T/inst" --once >"$T/emu.out" 2>"$T/emu.log" &
  PIDS+=($!)
  for _ in $(seq 100); do [ -s "$T/emu.out" ] && break; sleep 0.05; done
  pty=$(head -1 "$T/emu.out")
  [ -e "$pty" ] || falla "ruta del pseudoterminal: $pty"
  pc download --port "$pty" --instrument GDM --list
  espera_codigo 0
  [ "$(cat "$T/out")" = "$(printf 'OBRA1\nOBRA2')" ] || falla "lista: $(cat "$T/out")"
  # An instrument that hangs up: the PC sees its line closed at once, not after 10 s.
  "$CLI" emulate --instrument GDM --dir "$T/inst" --fault hangup >"$T/emu2.out" 2>"$T/emu2.log" &
  PIDS+=($!)
  for _ in $(seq 100); do [ -s "$T/emu2.out" ] && break; sleep 0.05; done
  inicio=$(date +%s)
  pc download --port "$(head -1 "$T/emu2.out")" --instrument GDM OBRA1 --dir "$T/pc"
  espera_codigo 1
  espera_mensaje "No hay comunicación con estación"
  [ $(($(date +%s) - inicio)) -lt 5 ] || falla "la línea colgada no se ha visto en el acto"
  [ ! -e "$T/pc/OBRA1.obs" ] || falla "se ha creado el destino"
  ;;
sin_puerto)
  pc download --port "$T/no-existe" --instrument GDM --list
  espera_codigo 1
  espera_mensaje "El puerto no puede abrirse"
  [ ! -s "$T/out" ] || falla "salida: $(cat "$T/out")"
  ;;
puerto_ocupado)
  cable; instrumento --instrument GDM
  pc download --port "$T/B" --instrument GDM --list
  espera_codigo 1
  espera_mensaje "El puerto no puede abrirse"
  ;;
silencio)
  cable; instrumento --instrument GDM --fault silent
  echo anterior >"$T/pc/OBRA1.obs"
  pc download --port "$T/A" --instrument GDM OBRA1 --dir "$T/pc" --force
  espera_codigo 1
  espera_mensaje "No hay comunicación con estación"
  [ "$(cat "$T/pc/OBRA1.obs")" = anterior ] || falla "destino tocado"
  ;;
sin_prompt)
  cable; instrumento --instrument GDM --fault no-prompt
  pc download --port "$T/A" --instrument GDM OBRA1 --dir "$T/pc"
  espera_codigo 1
  espera_mensaje "No hay comunicación con estación"
  espera_mensaje "Los datos recibidos se han guardado en:"
  [ ! -e "$T/pc/OBRA1.obs" ] || falla "se ha creado el destino"
  pc journal recover "$T/pc/OBRA1.obs.diario" "$T/pc/rec.obs"
  espera_codigo 0
  iguales "$T/pc/rec.obs" "$T/inst/OBRA1.job"
  ;;
ruido)
  cable; instrumento --instrument GDM --fault garbage
  pc download --port "$T/A" --instrument GDM --list
  espera_codigo 0
  [ "$(cat "$T/out")" = "$(printf 'OBRA1\nOBRA2')" ] || falla "lista con ruido: $(cat "$T/out")"
  pc upload --port "$T/A" --instrument GDM "$T/inst/AREA1.are"
  espera_codigo 1
  espera_mensaje "Estación no preparada"
  ;;
corte)
  cable; instrumento --instrument GDM --fault hangup
  echo anterior >"$T/pc/OBRA1.obs"
  pc download --port "$T/A" --instrument GDM OBRA1 --dir "$T/pc" --force
  espera_codigo 1
  espera_mensaje "No hay comunicación con estación"
  espera_mensaje "Los datos recibidos se han guardado en:"
  [ "$(cat "$T/pc/OBRA1.obs")" = anterior ] || falla "destino tocado"
  pc journal recover "$T/pc/OBRA1.obs.diario" "$T/pc/rec.obs"
  espera_codigo 0
  [ -s "$T/pc/rec.obs" ] || falla "nada recuperado"
  # Every line received, the cut last one too, each with CR LF: the file's beginning.
  n=$(($(stat -c %s "$T/pc/rec.obs") - 2))
  head -c "$n" "$T/pc/rec.obs" | cmp -s - <(head -c "$n" "$T/inst/OBRA1.job") ||
    falla "lo recuperado no es el principio del fichero: $(od -c "$T/pc/rec.obs" | head)"
  ;;
no_preparada)
  cable; instrumento --instrument GDM --fault not-ready
  pc upload --port "$T/A" --instrument GDM --type job --name CALLE1 "$T/inst/OBRA1.job"
  espera_codigo 1
  espera_mensaje "Estación no preparada"
  ;;
monitor)
  # One prism measured against the emulator's readings, with a log.
  printf '123.4567,99.8765,25.432,1000.012,2000.010,99.9995,77\r\n' >"$T/lecturas.txt"
  printf ' 12, 25.432, 1000, 2000, 100, 123.4567, 99.8765\r\n' >"$T/lista.asc"
  cable; instrumento --instrument GDM --turn-delay 100 --measure-delay 100 --readings "$T/lecturas.txt"
  pc monitor --port "$T/A" --points "$T/lista.asc" --log "$T/pc/log.asc"
  espera_codigo 0
  [ "$(cat "$T/out")" = "1,1,12,123.4567,99.8765,25.432,1000.012,2000.010,99.9995,0.012,0.010,0.000,1" ] ||
    falla "medida: $(cat "$T/out")"
  espera_mensaje "Mediciones Realizadas"
  [ "$(sed -n 4p "$T/pc/log.asc")" = "$(printf '1,1,12,123.4567,99.8765,25.432,1000.012,2000.010,99.9995\r')" ] ||
    falla "log: $(cat -A "$T/pc/log.asc")"
  [ "$(wc -l <"$T/pc/log.asc")" = 5 ] || falla "líneas del log: $(cat -A "$T/pc/log.asc")"
  grep -q "^Giro: WS=PH01V01" "$T/emu.log" || falla "el emulador no lista las órdenes"
  # "Medir Prisma", adding the point to a new list, then again with its number.
  pc prisms measure --port "$T/A" --add 5 --points "$T/pc/nueva.asc"
  espera_codigo 0
  [ "$(cat "$T/out")" = "123.4567,99.8765,25.432,1000.012,2000.010,99.9995" ] || falla "medir: $(cat "$T/out")"
  [ "$(cat "$T/pc/nueva.asc")" = "$(printf '  5,     25.432,    1000.012,     2000.010,    100.000,    123.457,     99.876\r')" ] ||
    falla "lista: $(cat -A "$T/pc/nueva.asc")"
  pc prisms measure --port "$T/A" --add 5 --points "$T/pc/nueva.asc"
  espera_codigo 1
  espera_mensaje "Ya existe este número de punto"
  ;;
monitor_mudo)
  printf ' 12, 25.432, 1000, 2000, 100, 123.4567, 99.8765\r\n' >"$T/lista.asc"
  cable; instrumento --instrument GDM --fault stop-after=1
  pc monitor --port "$T/A" --points "$T/lista.asc" --log "$T/pc/log.asc"
  espera_codigo 1
  espera_mensaje "No hay comunicación con Estación"
  [ "$(tail -n 1 "$T/pc/log.asc" | cut -c1-10)" = "Hora Fin :" ] || falla "log: $(cat -A "$T/pc/log.asc")"
  ;;
*)
  falla "caso desconocido"
  ;;
esac
exit 0
