#pragma once

// The commands of the main window, its menu tree and its toolbar, as data.
// Menu items and toolbar keys lead to the same commands; the window keeps one
// table from command to action, so that each subsystem replaces its own entry.

#include <QString>
#include <optional>
#include <vector>

namespace velorin::gui {

enum class Orden {
  kNinguna,  // an item that leads nowhere in this program
  // Archivo
  kAbrirFicheroPuntos,
  kAbrirFicheroBases,
  kEditarFicheroObservaciones,
  kEntradaAngulosDistancias,
  kEntradaCoordenadas,
  kImportarNxyzc,
  kImportarFormatoMultiple,
  kImportarAcad,
  kImportarAcu,
  kImportarSokkiaSet530,
  kImportarTarjetasSokkia,
  kImportarAdvantage,
  kImportarMagellan,
  kImportarMagellanMedia,
  kLibreriaCodigos,
  kGuardarComo,
  kImprimir,
  kSalir,
  // Edición
  kEdicionPuntos,
  kEdicionEstaciones,
  kListado,
  kGenerarDxf,
  kCalcularMedia,
  // Opciones
  kProcesar,
  // Utilidades
  kClipAGdm,
  kPerfilesGdmAClip,
  kClipAAcu,
  kPerfilesAcuAClip,
  kIspolAGdm,
  kGdmAIspol,
  kIspolAAcu,
  kInroadsAGdm,
  kInroadsAAcu,
  kHTrazadoAGdm,
  kHTrazadoAAcu,
  kCartomapAGdm,
  kCartomapAAcu,
  kMxRoadAAcu,
  kMdwAGdm,
  kMdtAGdm,
  kMdtAAcu,
  kProtopoAGdm,
  kDiniAAscii,
  kAsciiADini,
  kGdmASdr,
  kExportarBateadora,
  kFicheroLowrance,
  kEtiquetasAAscii,
  kAsciiAEtiquetas,
  kRenumerarGdm,
  kModificarAngulosGdm,
  kFiltradoGdm,
  kDatosBrutosCdCi,
  kPrismaGdm600,
  // Comunicación
  kPcTrimbleAcu,
  kEstacionAPc,
  kPcAEstacion,
  kComunicacionS400,
  kConfiguracion,
  // ?
  kAcercaDe,
};

// One entry of the menu tree. Texts are the menus' own, exactly.
struct ElementoMenu {
  enum class Tipo { kOrden, kSeparador, kSubmenu };
  Tipo tipo = Tipo::kOrden;
  QString texto;
  Orden orden = Orden::kNinguna;
  QString nombre;  // objectName of the action or menu
  bool oculto = false;
  bool desactivado = false;
  std::vector<ElementoMenu> hijos;
};

// The menu bar: one submenu per top-level menu.
const std::vector<ElementoMenu>& ArbolMenus();

// One toolbar entry; a separator has an empty key. Indices count from 1 and
// separators take an index.
struct BotonBarra {
  QString texto;
  QString clave;
  QString consejo;  // tooltip
  QString imagen;
};
const std::vector<BotonBarra>& BotonesBarra();

// The command a toolbar key dispatches to, including the keys "GDMPC" and
// "PCGDM" that no button carries.
std::optional<Orden> OrdenDeClave(const QString& clave);

// The objectName of a command's menu action ("Men" + a name of its own).
QString NombreDeOrden(Orden orden);

}  // namespace velorin::gui
