/*
 * Holds the menu bar and the toolbar as static tables of ElementoMenu and BotonBarra, each built
 * once and returned by reference, together with the lookups and caption helpers that work on them.
 * Small builders fill one entry each, so the tree reads as nested calls. Items hidden or disabled
 * from the start carry those flags, and items with kNinguna lead to no command. OrdenDeClave maps
 * a toolbar key to its command through the button table; ConMnemonicos adds "&" mnemonics to one
 * menu level's captions, and SinMnemonico strips them again.
 */
#include "gui/shell/ordenes.h"

#include <algorithm>

namespace velorin::gui {
namespace {

// The char8_t bytes of a u8 literal are reinterpreted as char and decoded as UTF-8, so accented
// captions such as "Edición" keep their letters.
QString Texto(const char8_t* utf8) { return QString::fromUtf8(reinterpret_cast<const char*>(utf8)); }

// The object names in the table are plain ASCII and are read as Latin-1.
ElementoMenu Accion(const char8_t* texto, Orden orden, const char* nombre, bool oculto, bool desactivado) {
  ElementoMenu e;
  e.tipo = ElementoMenu::Tipo::kOrden;
  e.texto = Texto(texto);
  e.orden = orden;
  e.nombre = QString::fromLatin1(nombre);
  e.oculto = oculto;
  e.desactivado = desactivado;
  return e;
}

// Only the type and the hidden flag are set; the text and name stay empty and the command stays
// kNinguna.
ElementoMenu Separador(bool oculto) {
  ElementoMenu e;
  e.tipo = ElementoMenu::Tipo::kSeparador;
  e.oculto = oculto;
  return e;
}

// The child list is taken by value and moved in, so building the tree copies no subtree.
ElementoMenu Submenu(const char8_t* texto, const char* nombre, bool desactivado, std::vector<ElementoMenu> hijos) {
  ElementoMenu e;
  e.tipo = ElementoMenu::Tipo::kSubmenu;
  e.texto = Texto(texto);
  e.nombre = QString::fromLatin1(nombre);
  e.desactivado = desactivado;
  e.hijos = std::move(hijos);
  return e;
}

// A menu that the command states switch on and off as a whole ("Edición",
// "Opciones"); off at start.
ElementoMenu SubmenuSegunEstado(const char8_t* texto, const char* nombre, std::vector<ElementoMenu> hijos) {
  // Starts disabled; segunEstado marks it as one whose enabling follows the command states.
  ElementoMenu e = Submenu(texto, nombre, true, std::move(hijos));
  e.segunEstado = true;
  return e;
}

}  // namespace

const std::vector<ElementoMenu>& ArbolMenus() {
  // Built once on the first call. Within each level the entries keep their vector order, with
  // separators as entries of their own. Hidden items and kNinguna items stay in the tree with
  // their names, and no caption holds an "&".
  static const std::vector<ElementoMenu> arbol = {
      Submenu(
          u8"Archivo", "MenArchivo", false,
          {
              Accion(u8"Abrir Fichero Puntos", Orden::kAbrirFicheroPuntos, "MenAbrirFicheroPuntos", false, false),
              Accion(u8"Abrir Fichero Bases", Orden::kAbrirFicheroBases, "MenAbrirFicheroBases", false, false),
              Separador(false),
              Accion(u8"Editar Fichero Observaciones", Orden::kEditarFicheroObservaciones,
                     "MenEditarFicheroObservaciones", false, false),
              Submenu(u8"Entrada Manual de datos", "MenEntradaManual", false,
                      {
                          Accion(u8"Ángulos y Distancias", Orden::kEntradaAngulosDistancias,
                                 "MenEntradaAngulosDistancias", false, false),
                          Accion(u8"Coordenadas ", Orden::kEntradaCoordenadas, "MenEntradaCoordenadas", false, false),
                      }),
              Submenu(
                  u8"Importar...", "MenImportar", false,
                  {
                      Accion(u8"Fichero ASCII (nxyzc)", Orden::kImportarNxyzc, "MenImportarNxyzc", false, false),
                      Accion(u8"Fichero ASCII (formato múltiple)", Orden::kImportarFormatoMultiple,
                             "MenImportarFormatoMultiple", false, false),
                      Accion(u8"Fichero ASCII (ACAD)", Orden::kImportarAcad, "MenImportarAcad", false, false),
                      Separador(false),
                      Accion(u8"Fichero ACU (*.dc)", Orden::kImportarAcu, "MenImportarAcu", false, false),
                      Accion(u8"Fichero ACU (Datos Brutos)", Orden::kNinguna, "MenImportarAcuBrutos", true, false),
                      Separador(false),
                      Accion(u8"Fichero Sokkia Set530", Orden::kImportarSokkiaSet530, "MenImportarSokkiaSet530", false,
                             false),
                      Accion(u8"Fichero Tarjetas Magnéticas SOKKIA", Orden::kImportarTarjetasSokkia,
                             "MenImportarTarjetasSokkia", false, false),
                      Separador(false),
                      Accion(u8"Fichero ADVANTAGE", Orden::kImportarAdvantage, "MenImportarAdvantage", false, false),
                      Separador(false),
                      Accion(u8"Ficheros Ascii MAGELLAN", Orden::kImportarMagellan, "MenImportarMagellan", false,
                             false),
                      Accion(u8"Ficheros Ascii MAGELLAN (Media)", Orden::kImportarMagellanMedia,
                             "MenImportarMagellanMedia", false, false),
                  }),
              Accion(u8"Librería Códigos", Orden::kLibreriaCodigos, "MenLibreriaCodigos", false, false),
              Separador(false),
              Accion(u8"Guardar como ...", Orden::kGuardarComo, "MenGuardarComo", false, true),
              Separador(false),
              Accion(u8"Imprimir...", Orden::kImprimir, "MenImprimir", false, true),
              Separador(false),
              Accion(u8"Salir", Orden::kSalir, "MenSalir", false, false),
          }),
      SubmenuSegunEstado(
          u8"Edición", "MenEdicion",
          {
              Accion(u8"Edición Puntos", Orden::kEdicionPuntos, "MenEdicionPuntos", false, false),
              Accion(u8"Edición Estaciones", Orden::kEdicionEstaciones, "MenEdicionEstaciones", false, false),
              Accion(u8"Listado", Orden::kListado, "MenListado", false, false),
              Accion(u8"Generar DXF", Orden::kGenerarDxf, "MenGenerarDxf", false, false),
              Separador(false),
              Accion(u8"Calcular Media", Orden::kCalcularMedia, "MenCalcularMedia", false, false),
          }),
      SubmenuSegunEstado(u8"Opciones", "MenOpciones",
                         {
                             Accion(u8"Procesar", Orden::kProcesar, "MenProcesar", false, false),
                         }),
      Submenu(
          u8"Utilidades", "MenUtilidades", false,
          {
              Submenu(u8"CLIP", "MenClip", false,
                      {
                          Accion(u8"Trazado CLIP a GDM", Orden::kClipAGdm, "MenClipAGdm", false, false),
                          Accion(u8"Perfiles GDM a CLIP (*.ter)", Orden::kPerfilesGdmAClip, "MenPerfilesGdmAClip",
                                 false, false),
                          Accion(u8"Trazado CLIP a ACU", Orden::kClipAAcu, "MenClipAAcu", false, false),
                          Accion(u8"Perfiles ACU a CLIP (*.ter)", Orden::kPerfilesAcuAClip, "MenPerfilesAcuAClip",
                                 false, false),
                          Accion(u8"Conversión CLIP a ZMAX", Orden::kNinguna, "MenClipAZmax", true, true),
                      }),
              Submenu(u8"LandXML", "MenLandXml", false,
                      {
                          Accion(u8"Trazado LandXML a GDM", Orden::kLandXmlAGdm, "MenLandXmlAGdm", false, false),
                          Accion(u8"Trazado LandXML a ACU", Orden::kLandXmlAAcu, "MenLandXmlAAcu", false, false),
                      }),
              Submenu(u8"ISPOL", "MenIspol", false,
                      {
                          Accion(u8"Trazado ISPOL a GDM", Orden::kIspolAGdm, "MenIspolAGdm", false, false),
                          Accion(u8"Trazado GDM a ISPOL", Orden::kGdmAIspol, "MenGdmAIspol", false, false),
                          Accion(u8"Trazado ISPOL a ACU", Orden::kIspolAAcu, "MenIspolAAcu", false, false),
                      }),
              Submenu(u8"Inroads", "MenInroads", false,
                      {
                          Accion(u8"Trazado Inroads a GDM", Orden::kInroadsAGdm, "MenInroadsAGdm", false, false),
                          Accion(u8"Trazado Inroads a ACU", Orden::kInroadsAAcu, "MenInroadsAAcu", false, false),
                      }),
              Submenu(u8"HTrazado", "MenHTrazado", false,
                      {
                          Accion(u8"Conversión HTrazado a GDM", Orden::kHTrazadoAGdm, "MenHTrazadoAGdm", false, false),
                          Accion(u8"Conversión HTrazado a ACU", Orden::kHTrazadoAAcu, "MenHTrazadoAAcu", false, false),
                      }),
              Submenu(u8"Cartomap", "MenCartomap", false,
                      {
                          Accion(u8"Conversión CartoMap a GDM", Orden::kCartomapAGdm, "MenCartomapAGdm", false, false),
                          Accion(u8"Conversión CartoMap a ACU", Orden::kCartomapAAcu, "MenCartomapAAcu", false, false),
                      }),
              Submenu(u8"MX-Road", "MenMxRoad", false,
                      {
                          Accion(u8"Conversión MX-Road a ACU", Orden::kMxRoadAAcu, "MenMxRoadAAcu", false, false),
                      }),
              Submenu(u8"MDW", "MenMdw", false,
                      {
                          Accion(u8"Conversión MDW a GDM", Orden::kMdwAGdm, "MenMdwAGdm", false, false),
                      }),
              Submenu(u8"MDT", "MenMdt", false,
                      {
                          Accion(u8"Conversión MDT a GDM", Orden::kMdtAGdm, "MenMdtAGdm", false, false),
                          Accion(u8"Conversión MDT a ACU", Orden::kMdtAAcu, "MenMdtAAcu", false, false),
                      }),
              Submenu(u8"Protopo", "MenProtopo", false,
                      {
                          Accion(u8"Conversión Protopo a GDM", Orden::kProtopoAGdm, "MenProtopoAGdm", false, false),
                      }),
              Separador(false),
              Submenu(u8"Dini", "MenDini", false,
                      {
                          Accion(u8"Conversión Dini a Ascii", Orden::kDiniAAscii, "MenDiniAAscii", false, false),
                          Accion(u8"Conversión Ascii a Dini", Orden::kAsciiADini, "MenAsciiADini", false, false),
                      }),
              Submenu(u8"SDR", "MenSdr", false,
                      {
                          Accion(u8"Conversión GDM a SDR", Orden::kGdmASdr, "MenGdmASdr", false, false),
                      }),
              Separador(false),
              Accion(u8"Exportar datos a Bateadora", Orden::kExportarBateadora, "MenExportarBateadora", false, false),
              Accion(u8"Fichero Lowrance", Orden::kFicheroLowrance, "MenFicheroLowrance", false, false),
              Accion(u8"Conversion a UTM ED50", Orden::kNinguna, "MenUtmEd50", true, true),
              Separador(false),
              Accion(u8"Conversión Etiquetas a Ascii", Orden::kEtiquetasAAscii, "MenEtiquetasAAscii", false, false),
              Accion(u8"Conversión Ascii a Etiquetas", Orden::kAsciiAEtiquetas, "MenAsciiAEtiquetas", false, false),
              Separador(false),
              Accion(u8"Renumerar Fichero GDM", Orden::kRenumerarGdm, "MenRenumerarGdm", false, false),
              Accion(u8"Modificar Ángulos/Distancias  GDM", Orden::kModificarAngulosGdm, "MenModificarAngulosGdm",
                     false, false),
              Accion(u8"Filtrado Ficheros GDM", Orden::kFiltradoGdm, "MenFiltradoGdm", false, false),
              Separador(false),
              Accion(u8"Datos Brutos CD/CI", Orden::kDatosBrutosCdCi, "MenDatosBrutosCdCi", false, false),
              Accion(u8"Prisma GDM600", Orden::kPrismaGdm600, "MenPrismaGdm600", false, false),
          }),
      Submenu(u8"Comunicación", "MenComunicacion", false,
              {
                  Accion(u8"PC <---> Trimble ACU", Orden::kPcTrimbleAcu, "MenPcTrimbleAcu", false, false),
                  Accion(u8"Estación--->PC", Orden::kEstacionAPc, "MenEstacionAPc", false, false),
                  Accion(u8"PC--->Estación", Orden::kPcAEstacion, "MenPcAEstacion", false, false),
                  Accion(u8"Comunicación S/400", Orden::kComunicacionS400, "MenComunicacionS400", false, false),
                  Separador(true),
                  Accion(u8"Comunicación ZEISS", Orden::kNinguna, "MenComunicacionZeiss", true, false),
                  Separador(false),
                  Accion(u8"Configuración...", Orden::kConfiguracion, "MenConfiguracion", false, false),
              }),
      Submenu(u8"?", "MenAyuda", false,
              {
                  Accion(u8"Contenido", Orden::kNinguna, "MenContenido", false, true),
                  Accion(u8"Acerca de ...", Orden::kAcercaDe, "MenAcercaDe", false, false),
              }),
  };
  return arbol;
}

const std::vector<BotonBarra>& BotonesBarra() {
  // An immediately invoked lambda keeps the short builder `b` and the shared separator local to
  // the one-time initialisation.
  static const std::vector<BotonBarra> botones = [] {
    const auto b = [](const char8_t* texto, const char* clave, const char8_t* consejo, const char* imagen,
                      Orden orden) {
      return BotonBarra{Texto(texto), QString::fromLatin1(clave), Texto(consejo), QString::fromLatin1(imagen), orden};
    };
    // A default BotonBarra serves as the separator: empty key, no image and kNinguna.
    const BotonBarra separador;
    // `clave` is what OrdenDeClave matches; `imagen` is the lower-case IconoBarra key. Several
    // buttons lead to the same commands as menu items, for example "Volcar" to kEstacionAPc.
    return std::vector<BotonBarra>{
        b(u8"Volcado", "Volcar", u8"Volcado Datos de Estación", "volcar", Orden::kEstacionAPc),
        b(u8"Envío", "Envio", u8"Enviar Datos a Estación", "envio", Orden::kPcAEstacion),
        separador,
        b(u8"Obs.", "Puntos", u8"Fichero Puntos", "puntos", Orden::kAbrirFicheroPuntos),
        b(u8"Bases", "Bases", u8"Fichero de Bases", "bases", Orden::kAbrirFicheroBases),
        b(u8"Guardar", "Guardar", u8"Guardar Como ...", "guardar", Orden::kGuardarComo),
        separador,
        b(u8"Librería", "Libreria", u8"Librería de Códigos", "libreria", Orden::kLibreriaCodigos),
        separador,
        b(u8"Procesar", "Procesar", u8"Procesar", "procesar", Orden::kProcesar),
        separador,
        b(u8"Puntos", "EditPunt", u8"Edición Puntos", "editpunt", Orden::kEdicionPuntos),
        b(u8"Est.", "EditEst", u8"Edición Estaciones", "editest", Orden::kEdicionEstaciones),
        separador,
        b(u8"Listados", "Listado", u8"Listados", "listado", Orden::kListado),
        b(u8"Imprimir", "Imprimir", u8"Imprimir", "imprimir", Orden::kImprimir),
        separador,
        b(u8"DXF", "DXF", u8"Generar DXF", "dxf", Orden::kGenerarDxf),
    };
  }();
  return botones;
}

std::optional<Orden> OrdenDeClave(const QString& clave) {
  // A linear search in table order. The empty-key check skips separators, so an empty `clave`
  // matches no button and ends up as nullopt. Matching is exact and case-sensitive: "Volcar" gives
  // kEstacionAPc, but the image key "volcar" gives nullopt.
  for (const BotonBarra& b : BotonesBarra()) {
    if (!b.clave.isEmpty() && b.clave == clave) {
      return b.orden;
    }
  }
  // Keys of the instrument transfers that no button carries.
  if (clave == QLatin1String("GDMPC")) {
    return Orden::kEstacionAPc;
  }
  if (clave == QLatin1String("PCGDM")) {
    return Orden::kPcAEstacion;
  }
  return std::nullopt;
}

QStringList ConMnemonicos(const QStringList& textos, const std::vector<bool>& visibles) {
  QStringList resultado;
  // For each caption, the index of its mnemonic character in the escaped text, or −1 for none.
  std::vector<qsizetype> elegidas(static_cast<std::size_t>(textos.size()), -1);
  for (const QString& t : textos) {
    // Doubling comes first, so "A&B" becomes "A&&B". An "&" is never chosen because it is no
    // letter, and the character after it counts as a word's initial.
    resultado << QString(t).replace(QLatin1Char('&'), QStringLiteral("&&"));
  }
  QString usadas;  // the letters taken, in lower case
  // A candidate is a letter or digit not yet taken, compared in lower case, so "A" and "a"
  // collide.
  const auto libre = [&](QChar c) { return c.isLetterOrNumber() && !usadas.contains(c.toLower()); };
  // First every entry tries the initials of its words, then, for those left
  // without, any letter; a caption without letters ("?") marks its first sign.
  for (const bool soloIniciales : {true, false}) {
    for (std::size_t i = 0; i < elegidas.size(); ++i) {
      const QString& texto = resultado[static_cast<qsizetype>(i)];
      // This skips captions that already have a mnemonic and hidden ones. When `visibles` is
      // shorter than `textos`, the captions past its end count as visible.
      if (elegidas[i] >= 0 || (i < visibles.size() && !visibles[i])) {
        continue;
      }
      // The scan stops at the first free candidate, so each caption takes at most one letter.
      for (qsizetype k = 0; k < texto.size() && elegidas[i] < 0; ++k) {
        // A character is an initial at the start or after any non-letter and non-digit: in
        // "Guardar como ..." those are "G" and "c".
        const bool inicial = k == 0 || !texto[k - 1].isLetterOrNumber();
        if ((inicial || !soloIniciales) && libre(texto[k])) {
          elegidas[i] = k;
          usadas += texto[k].toLower();
        }
      }
      const bool sinLetras = std::none_of(texto.begin(), texto.end(), [](QChar c) { return c.isLetterOrNumber(); });
      // Only in the second pass, and only for a non-empty caption with no letter or digit whose
      // text does not begin with "&". Such a caption takes its first character and adds nothing to
      // `usadas`, so two "?" captions can both be marked.
      if (!soloIniciales && elegidas[i] < 0 && sinLetras && !texto.isEmpty() && texto[0] != QLatin1Char('&')) {
        elegidas[i] = 0;
      }
    }
  }
  // The "&" marks are inserted only after every choice is made. Each caption gets at most one, so
  // the indices chosen on the escaped texts stay valid.
  for (std::size_t i = 0; i < elegidas.size(); ++i) {
    if (elegidas[i] >= 0) {
      resultado[static_cast<qsizetype>(i)].insert(elegidas[i], QLatin1Char('&'));
    }
  }
  return resultado;
}

// An "&" followed by any character is dropped and that character kept: "&Archivo" gives "Archivo"
// and "A&&B" gives "A&B". A lone "&" at the end is kept as it is.
QString SinMnemonico(const QString& texto) {
  QString r;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    if (texto[i] == QLatin1Char('&') && i + 1 < texto.size()) {
      ++i;  // "&x" is "x", "&&" is "&"
    }
    r += texto[i];
  }
  return r;
}

}  // namespace velorin::gui
