#!/usr/bin/env bash
# The bash completion of velorin-cli, driven as bash drives it: commands,
# subcommands, options, an option's listed values and files by the extension
# an argument names. Usage: completado_test.sh VELORIN-CLI FICHERO_COMPLETADO
# Exit 77 (skipped) when bash-completion is not installed.
set -u
CLI=$1
COMPLETADO=$2
[ -r /usr/share/bash-completion/bash_completion ] || { echo "falta bash-completion"; exit 77; }
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$COMPLETADO"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
[ "$(basename "$CLI")" = velorin-cli ] || { echo "el programa debe llamarse velorin-cli: $CLI"; exit 1; }
PATH=$(dirname "$CLI"):$PATH
cd "$T" && touch OBRA.res BASES.bss notas.txt
fallos=0
espera() {
  local esperado=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _velorin_cli
  local obtenido
  obtenido=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
  if [ "$obtenido" != "$esperado " ]; then
    echo "FALLO [$*]: se esperaba «$esperado», se obtuvo «$obtenido»"
    fallos=1
  fi
}
espera "road" velorin-cli ro
espera "check convert gdm-to-ispol profiles" velorin-cli road ""
espera "--symbol" velorin-cli dxf --sy
espera "circle cross point" velorin-cli dxf --symbol ""
espera "OBRA.res" velorin-cli dxf --scale 500 ""
espera "BASES.bss OBRA.res notas.txt" velorin-cli dxf OBRA.res ""
# Every command of the help is offered.
todas=$(velorin-cli --help | awk '/^Órdenes:/ {d = 1; next} /^[^ ]/ {d = 0} d && /^  [a-z]/ {print $1}' | sort | tr '\n' ' ')
espera "${todas% }" velorin-cli ""
exit $fallos
