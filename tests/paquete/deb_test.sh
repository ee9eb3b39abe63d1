#!/usr/bin/env bash
# Checks a Debian package of Velorin: its fields and that it carries the two
# programs, the desktop entry, the MIME description, the icons, the manual
# pages and the completion. Usage: deb_test.sh velorin_VERSION_ARCH.deb
set -u
DEB=$1
fallos=0
falla() {
  echo "FALLO: $*" >&2
  fallos=1
}
campo() { dpkg-deb --field "$DEB" "$1"; }
[ "$(campo Package)" = velorin ] || falla "Package: $(campo Package)"
[ "$(campo Section)" = science ] || falla "Section: $(campo Section)"
campo Depends | grep -q 'libqt6widgets6' || falla "Depends no nombra Qt: $(campo Depends)"
campo Depends | grep -q 'qt6-translations-l10n' || falla "Depends no nombra las traducciones de Qt"
campo Description | grep -q 'topografía' || falla "Description sin el texto en castellano"
campo Description | grep -q 'surveying' || falla "Description sin el texto en inglés"
contenido=$(dpkg-deb --contents "$DEB" | awk '{print $6}')
for f in ./usr/bin/velorin ./usr/bin/velorin-cli ./usr/share/applications/velorin.desktop \
  ./usr/share/mime/packages/velorin.xml ./usr/share/icons/hicolor/scalable/apps/velorin.svg \
  ./usr/share/icons/hicolor/16x16/apps/velorin.png ./usr/share/icons/hicolor/256x256/apps/velorin.png \
  ./usr/share/man/man1/velorin.1.gz ./usr/share/man/man1/velorin-cli.1.gz \
  ./usr/share/bash-completion/completions/velorin-cli ./usr/share/doc/velorin/copyright; do
  grep -qxF "$f" <<<"$contenido" || falla "falta $f"
done
# Nothing outside /usr: an installed Velorin writes only to the user's data folder.
if grep -v '^\./usr/' <<<"$contenido" | grep -qv '^\./$'; then
  falla "ficheros fuera de /usr: $(grep -v '^\./usr/' <<<"$contenido" | grep -v '^\./$' | head -3)"
fi
[ "$fallos" = 0 ] && echo "paquete correcto: $DEB"
exit $fallos
