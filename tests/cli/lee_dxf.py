#!/usr/bin/env python3
"""Reads a DXF file with ezdxf, audits it and prints, one per line, each
entity type with its count and then each layer used, both sorted. Exit 77
when ezdxf is not installed, 1 when the file cannot be read or the audit
finds errors."""
import sys

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf no está instalado: no se comprueba el DXF")
    sys.exit(77)

try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as e:  # any failure to read is the test's failure
    print("no se puede leer:", e)
    sys.exit(1)
auditor = doc.audit()
if auditor.has_errors:
    for e in auditor.errors:
        print("error:", e.message)
    sys.exit(1)
tipos = {}
capas = set()
for entidad in doc.modelspace():
    tipos[entidad.dxftype()] = tipos.get(entidad.dxftype(), 0) + 1
    capas.add(entidad.dxf.layer)
for t in sorted(tipos):
    print(t, tipos[t])
for c in sorted(capas):
    print("capa", c)
