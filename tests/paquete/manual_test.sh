#!/usr/bin/env bash
# The manual page of velorin-cli names every command its --help lists, and
# both pages carry the hand-written sections on files and exit codes.
# Usage: manual_test.sh VELORIN-CLI CARPETA_MAN
# Exit 77 (skipped) when the pages were not made (help2man missing).
set -u
CLI=$1
MAN=$2
[ -f "$MAN/velorin-cli.1.gz" ] && [ -f "$MAN/velorin.1.gz" ] || { echo "no hay páginas de manual (falta help2man)"; exit 77; }
pagina=$(gzip -dc "$MAN/velorin-cli.1.gz")
fallos=0
for orden in $("$CLI" --help | awk '/^Órdenes:/ {d = 1; next} /^[^ ]/ {d = 0} d && /^  [a-z]/ {print $1}'); do
  grep -q -- "$orden" <<<"$pagina" || { echo "FALLO: la página no nombra la orden $orden"; fallos=1; }
done
for p in velorin velorin-cli; do
  texto=$(gzip -dc "$MAN/$p.1.gz")
  for seccion in FICHEROS "CÓDIGOS DE SALIDA" "VÉASE TAMBIÉN"; do
    grep -q "^\.SH \"\?$seccion" <<<"$texto" || { echo "FALLO: $p.1 sin la sección $seccion"; fallos=1; }
  done
done
exit $fallos
