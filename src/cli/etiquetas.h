#pragma once

// The label and format utilities on the command line: "labels to-ascii",
// "labels from-ascii", "gdm renumber|modify|filter", "dini from-ascii|to-ascii",
// "sdr from-gdm", "gps lowrance|magellan". Each runs the converter its window
// runs, with the window's checks and messages.

#include "cli/orden.h"

namespace velorin::cli {

Accion RegistraEtiquetasAAscii(CLI::App& orden);
Accion RegistraAsciiAEtiquetas(CLI::App& orden);
Accion RegistraGdmRenumerar(CLI::App& orden);
Accion RegistraGdmModificar(CLI::App& orden);
Accion RegistraGdmFiltrar(CLI::App& orden);
Accion RegistraDiniDesdeAscii(CLI::App& orden);
Accion RegistraDiniAAscii(CLI::App& orden);
Accion RegistraSdrDesdeGdm(CLI::App& orden);
Accion RegistraGpsLowrance(CLI::App& orden);
Accion RegistraGpsMagellan(CLI::App& orden);

}  // namespace velorin::cli
