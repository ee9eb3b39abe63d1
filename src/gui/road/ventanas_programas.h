#pragma once

// The converter windows of the road design programs besides CLIP and
// LandXML, described by data: one GDM converter window and one ACU converter
// window serve every program, each built from its row here and run over the
// program's entry in the registry (BuscaProgramaCarretera).

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "core/road/programas.h"
#include "gui/shell/ordenes.h"

namespace velorin::gui {

// One "Tipo :" option of a GDM converter window, with the filter of the
// design-file dialog while it is chosen.
struct TipoVentanaGdm {
  DatoCarretera Dato;
  QString Filtro;
};

struct DescripcionVentanaGdm {
  std::string_view Clave;  // the registry entry
  Orden Menu;              // the menu item that opens the window
  QString Formulario;      // objectName
  QString Titulo;
  QString BotonFichero;      // the design-file button, "Fichero ISPOL"
  QString FaltaFichero;      // its check, "Falta Fichero ISPOL"
  bool TipoEnLista = false;  // "Tipo :" is a drop-down list instead of option buttons
  std::vector<TipoVentanaGdm> Tipos;
  // The companion file of the platforms ("Secciones ISPOL"): its button,
  // filter and check; no button when empty.
  QString BotonExtra;
  QString FiltroExtra;
  QString FaltaExtra;
  bool DesplazamientoPeralte = false;  // "Desplazamiento Peralte :" with "Izquierda :" and "Derecha :"
  bool SinPendientes = false;          // "No incluir pendientes"
};

// One input button of an ACU converter window.
struct BotonVentanaAcu {
  DatoCarretera Dato;
  QString Texto;  // "Planta ISPOL"
  QString Filtro;
  bool Activo = true;  // a disabled button stays so whatever is chosen
};

struct DescripcionVentanaAcu {
  std::string_view Clave;
  Orden Menu;
  QString Formulario;
  QString Titulo;
  std::vector<BotonVentanaAcu> Botones;  // before "Fichero ACU"
  QString FaltaPlanta;                   // the first check, "Falta Fichero de Planta"
  bool Taludes = true;                   // "Aplicar Taludes en elementos extremos"
};

// Every GDM and every ACU converter window, in the order of the menu.
const std::vector<DescripcionVentanaGdm>& VentanasGdmProgramas();
const std::vector<DescripcionVentanaAcu>& VentanasAcuProgramas();

// The objectName of a window's button (and, with "Ruta" before it, of its
// box) for a kind of data: "Planta", "Alzado", "Seccion", "Peraltes",
// "Plataformas".
QString NombreControl(DatoCarretera dato);

// The path of a kind of data in a window's inputs, to fill in.
std::string& RutaDe(EntradasPrograma& entradas, DatoCarretera dato);

}  // namespace velorin::gui
