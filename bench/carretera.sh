#!/usr/bin/env bash
# Times the road conversion of a generated 30 km design with 3 000
# cross-sections: plan (*PLT1), profile (*ALZ1), superelevation and sections,
# the geometry check included, as one `velorin-cli road convert` run (target:
# under 200 ms). Also times `road check` alone.
#
#   bench/carretera.sh [VELORIN-CLI]
set -euo pipefail

CLI=${1:-build/release/src/cli/velorin-cli}
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

python3 - "$T" <<'PY'
import math, sys
d = sys.argv[1]
# Plan: straights of 400 m and arcs of 200 m, radius ±1000, tangent to each
# other, to 30 km; each point carries R of the element that ends there.
pk, x, y, az = 0.0, 500000.0, 4000000.0, 100.0   # az in gon, east
pts = [(pk, x, y, az, 0.0)]
signo = 1
while pk < 30000:
    for longitud, radio in ((400.0, 0.0), (200.0, 1000.0 * signo)):
        if radio == 0:
            a = az * math.pi / 200
            x += longitud * math.sin(a); y += longitud * math.cos(a)
        else:
            # Chord of an arc: deflection L/(2R) radians each side.
            t = longitud / radio
            a = az * math.pi / 200 + t / 2
            c = 2 * radio * math.sin(t / 2)
            x += c * math.sin(a); y += c * math.cos(a)
            az = (az + t * 200 / math.pi) % 400
        pk += longitud
        pts.append((pk, x, y, az, radio))
    signo = -signo
with open(f"{d}/eje.pla", "w", newline="") as f:
    f.write("*PLT1\r\nplanta generada\r\n")
    for p in pts:
        f.write("%.4f,%.4f,%.4f,%.4f,%.5f,0\r\n" % p)
# Profile: a vertex every 500 m with a curve of 100 m (50T), grades ±1 %.
with open(f"{d}/eje.alz", "w", newline="") as f:
    f.write("*ALZ1\r\nalzado generado\r\n")
    z = 100.0
    n = int(pk // 500)
    for i in range(n + 1):
        t = "0T" if i in (0, n) else "50T"
        f.write("%.3f,%.3fC,%s\r\n" % (i * 500.0, z, t))
        z += 5.0 if i % 2 == 0 else -4.0
# Superelevation every 10 m, sections every 10 m (3 000), 9 points each.
with open(f"{d}/eje.per", "w", newline="") as f:
    for i in range(3000):
        f.write("%12.3f %s\r\n" % (i * 10.0, "B2.0" if i % 50 else "-1.5"))
with open(f"{d}/eje.trv", "w", newline="") as f:
    f.write("secciones\r\ngeneradas\r\n")
    for i in range(3000):
        f.write("%.3f, 9\r\n" % (i * 10.0))
        for off in (-12, -9, -6, -3, 0, 3, 6, 9, 12):
            f.write("%d, %.3f, %s\r\n" % (off, 100 + abs(off) * -0.02, "E" if off == 0 else "A"))
    f.write("FIN\r\n")
PY

echo "Entradas: $(wc -c <"$T/eje.pla") + $(wc -c <"$T/eje.alz") + $(wc -c <"$T/eje.per") + $(wc -c <"$T/eje.trv") bytes"
"$CLI" road check --from clip --plan "$T/eje.pla" --profile "$T/eje.alz"
for i in 1 2 3 4 5; do
  /usr/bin/time -f "road convert: %e s de reloj, %U s de usuario + %S s de sistema" \
    "$CLI" road convert --from clip --to gdm --plan "$T/eje.pla" --profile "$T/eje.alz" \
    --superelevation "$T/eje.per" --sections "$T/eje.trv" "$T/eje.gdm" >"$T/salida.txt"
done
cat "$T/salida.txt"
