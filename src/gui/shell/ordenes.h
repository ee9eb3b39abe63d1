#pragma once

// The commands of the main window, its menu tree and its toolbar, as data.
// Menu items and toolbar buttons name the command (`Orden`) they lead to; the
// window keeps one table from command to action, in which each subsystem puts
// its own entries (gui/shell/registro_ordenes.h).

#include <QString>
#include <QStringList>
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
  kLandXmlAGdm,
  kLandXmlAAcu,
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
  // A submenu enabled as a whole by the command states: it is on only in the
  // states that enable its commands, while its items themselves stay enabled.
  bool segunEstado = false;
  std::vector<ElementoMenu> hijos;
};

// The menu bar: one submenu per top-level menu.
const std::vector<ElementoMenu>& ArbolMenus();

// One toolbar entry and the command it leads to; a separator has an empty
// key. Indices count from 1 and separators take an index.
struct BotonBarra {
  QString texto;
  QString clave;
  QString consejo;  // tooltip
  QString imagen;
  Orden orden = Orden::kNinguna;
};
const std::vector<BotonBarra>& BotonesBarra();

// The command a toolbar key dispatches to: the key of a button, or one of the
// keys "GDMPC" and "PCGDM" that no button carries.
std::optional<Orden> OrdenDeClave(const QString& clave);

// The captions of one menu level with their mnemonics: an "&" before the
// letter underlined. In order, each entry takes the first free initial of its
// words; those left without then take their first free letter; an entry whose
// letters are all taken gets none. Hidden entries (`visibles` false) get none.
// An "&" of a caption is doubled so that it shows.
QStringList ConMnemonicos(const QStringList& textos, const std::vector<bool>& visibles);

// A caption as the user reads it: the mnemonic's "&" removed ("&&" is "&").
QString SinMnemonico(const QString& texto);

}  // namespace velorin::gui
