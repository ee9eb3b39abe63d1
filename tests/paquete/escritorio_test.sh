#!/usr/bin/env bash
# The desktop integration files: the desktop entry passes desktop-file-validate
# and the MIME description is well-formed XML that names the type the entry
# offers. Usage: escritorio_test.sh CARPETA_PACKAGING
# Exit 77 (skipped) when the checking tools are missing.
set -u
P=$1
command -v desktop-file-validate >/dev/null || { echo "falta desktop-file-validate (desktop-file-utils)"; exit 77; }
command -v xmllint >/dev/null || { echo "falta xmllint (libxml2-utils)"; exit 77; }
desktop-file-validate "$P/velorin.desktop" || exit 1
xmllint --noout "$P/velorin-mime.xml" || exit 1
tipo=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$P/velorin.desktop")
grep -q "<mime-type type=\"$tipo\">" "$P/velorin-mime.xml" || { echo "el tipo $tipo no está descrito"; exit 1; }
grep -qx 'Exec=velorin %f' "$P/velorin.desktop" || { echo "Exec no abre el fichero"; exit 1; }
grep -qx 'Categories=Science;Geoscience;Engineering;' "$P/velorin.desktop" || { echo "categorías"; exit 1; }
echo correcto
