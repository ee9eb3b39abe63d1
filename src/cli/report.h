#pragma once

// "report": a printed report of a processed job written as a PDF file, laid
// out as "Imprimir" prints it. velorin_cli_lib holds the command and stays
// free of Qt; the executable built with the desktop program gives it a
// ServicioInformes that paints the pages (cli/informes_qt.cpp). Without one
// the command says that reports are not available.

#include <string>

#include "cli/orden.h"
#include "core/output/informes.h"

namespace velorin::cli {

inline constexpr const char* kMensajeSinInformes = "Informes no disponibles en esta compilación";

class ServicioInformes {
 public:
  virtual ~ServicioInformes() = default;
  // Writes the report as a PDF file at `ruta`; returns its number of pages.
  // Throws velorin::Error on failure (the earlier file stays).
  virtual int EscribePdf(const DatosInforme& datos, ListadoInforme listado, const std::string& ruta) = 0;
};

// The service "report" uses; none until the executable sets it.
void UsaServicioInformes(ServicioInformes* servicio);

// report [--list full|stations|observations|coordinates] RESULTADOS SALIDA.pdf
Accion RegistraInforme(CLI::App& orden);

}  // namespace velorin::cli
