#pragma once

// Painting the report pages laid out by core (core/output/informes.h) on a
// paged device: a printer or a PDF writer. The painter is scaled to twips
// from the corner of the printable area; a text's y is the top of its cell,
// so it is drawn on the baseline y + ascent. Arial and Courier New fall back
// to their metric-compatible Liberation fonts where they are missing.

#include <QFont>
#include <string>
#include <vector>

#include "core/output/informes.h"

class QPagedPaintDevice;
class QPrinter;

namespace velorin::impresion {

// The font of an item as the painter takes it, sized in twips.
QFont FuenteQt(const FuenteInforme& fuente);

// The two figures of the layout, in twips, measured on the device: the height
// of a data line and the height of the printable area.
MedidasInforme Mide(QPagedPaintDevice& dispositivo);

// Lays the report out for the device and paints it; returns the number of
// pages. Throws Error when the device cannot be painted on or a page cannot
// be started.
int PintaInforme(QPagedPaintDevice& dispositivo, const DatosInforme& datos, ListadoInforme listado);

// The report as a PDF file: A4 portrait, 5 mm margins, written whole (the
// earlier file stays when anything fails). Returns the number of pages.
// Throws Error ("No se ha podido guardar el fichero:" ...) on failure.
int EscribePdf(const DatosInforme& datos, ListadoInforme listado, const std::string& ruta);

// The report on a printer, sent as one document. On a printer error the job
// is aborted and Error says so. Returns the number of pages.
int Imprime(QPrinter& impresora, const DatosInforme& datos, ListadoInforme listado);

}  // namespace velorin::impresion
