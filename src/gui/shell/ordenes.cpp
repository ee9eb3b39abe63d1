#include "gui/shell/ordenes.h"

namespace velorin::gui {
namespace {

QString Texto(const char8_t* utf8) { return QString::fromUtf8(reinterpret_cast<const char*>(utf8)); }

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

ElementoMenu Separador(bool oculto) {
  ElementoMenu e;
  e.tipo = ElementoMenu::Tipo::kSeparador;
  e.oculto = oculto;
  return e;
}

ElementoMenu Submenu(const char8_t* texto, const char* nombre, bool desactivado, std::vector<ElementoMenu> hijos) {
  ElementoMenu e;
  e.tipo = ElementoMenu::Tipo::kSubmenu;
  e.texto = Texto(texto);
  e.nombre = QString::fromLatin1(nombre);
  e.desactivado = desactivado;
  e.hijos = std::move(hijos);
  return e;
}

}  // namespace

const std::vector<ElementoMenu>& ArbolMenus() {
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
      Submenu(u8"Edición", "MenEdicion", true,
              {
                  Accion(u8"Edición Puntos", Orden::kEdicionPuntos, "MenEdicionPuntos", false, false),
                  Accion(u8"Edición Estaciones", Orden::kEdicionEstaciones, "MenEdicionEstaciones", false, false),
                  Accion(u8"Listado", Orden::kListado, "MenListado", false, false),
                  Accion(u8"Generar DXF", Orden::kGenerarDxf, "MenGenerarDxf", false, false),
                  Separador(false),
                  Accion(u8"Calcular Media", Orden::kCalcularMedia, "MenCalcularMedia", false, false),
              }),
      Submenu(u8"Opciones", "MenOpciones", true,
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
              Accion(u8"Exportar datos a Bateadora", Orden::kExportarBateadora, "MenExportarBateadora", true, false),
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
  static const std::vector<BotonBarra> botones = [] {
    const auto b = [](const char8_t* texto, const char* clave, const char8_t* consejo, const char* imagen) {
      return BotonBarra{Texto(texto), QString::fromLatin1(clave), Texto(consejo), QString::fromLatin1(imagen)};
    };
    const BotonBarra separador;
    return std::vector<BotonBarra>{
        b(u8"Volcado", "Volcar", u8"Volcado Datos de Estación", "volcar"),
        b(u8"Envío", "Envio", u8"Enviar Datos a Estación", "envio"),
        separador,
        b(u8"Obs.", "Puntos", u8"Fichero Puntos", "puntos"),
        b(u8"Bases", "Bases", u8"Fichero de Bases", "bases"),
        b(u8"Guardar", "Guardar", u8"Guardar Como ...", "guardar"),
        separador,
        b(u8"Librería", "Libreria", u8"Librería de Códigos", "libreria"),
        separador,
        b(u8"Procesar", "Procesar", u8"Procesar", "procesar"),
        separador,
        b(u8"Puntos", "EditPunt", u8"Edición Puntos", "editpunt"),
        b(u8"Est.", "EditEst", u8"Edición Estaciones", "editest"),
        separador,
        b(u8"Listados", "Listado", u8"Listados", "listado"),
        b(u8"Imprimir", "Imprimir", u8"Imprimir", "imprimir"),
        separador,
        b(u8"DXF", "DXF", u8"Generar DXF", "dxf"),
    };
  }();
  return botones;
}

std::optional<Orden> OrdenDeClave(const QString& clave) {
  static const std::vector<std::pair<QString, Orden>> claves = {
      {QStringLiteral("Puntos"), Orden::kAbrirFicheroPuntos}, {QStringLiteral("Bases"), Orden::kAbrirFicheroBases},
      {QStringLiteral("Libreria"), Orden::kLibreriaCodigos},  {QStringLiteral("Listado"), Orden::kListado},
      {QStringLiteral("Imprimir"), Orden::kImprimir},         {QStringLiteral("Procesar"), Orden::kProcesar},
      {QStringLiteral("EditPunt"), Orden::kEdicionPuntos},    {QStringLiteral("EditEst"), Orden::kEdicionEstaciones},
      {QStringLiteral("Guardar"), Orden::kGuardarComo},       {QStringLiteral("Envio"), Orden::kPcAEstacion},
      {QStringLiteral("Volcar"), Orden::kEstacionAPc},        {QStringLiteral("DXF"), Orden::kGenerarDxf},
      {QStringLiteral("GDMPC"), Orden::kEstacionAPc},         {QStringLiteral("PCGDM"), Orden::kPcAEstacion},
  };
  for (const auto& [c, orden] : claves) {
    if (c == clave) {
      return orden;
    }
  }
  return std::nullopt;
}

QString NombreDeOrden(Orden orden) {
  switch (orden) {
    case Orden::kAbrirFicheroPuntos:
      return QStringLiteral("MenAbrirFicheroPuntos");
    case Orden::kAbrirFicheroBases:
      return QStringLiteral("MenAbrirFicheroBases");
    case Orden::kEditarFicheroObservaciones:
      return QStringLiteral("MenEditarFicheroObservaciones");
    case Orden::kEntradaAngulosDistancias:
      return QStringLiteral("MenEntradaAngulosDistancias");
    case Orden::kEntradaCoordenadas:
      return QStringLiteral("MenEntradaCoordenadas");
    case Orden::kImportarNxyzc:
      return QStringLiteral("MenImportarNxyzc");
    case Orden::kImportarFormatoMultiple:
      return QStringLiteral("MenImportarFormatoMultiple");
    case Orden::kImportarAcad:
      return QStringLiteral("MenImportarAcad");
    case Orden::kImportarAcu:
      return QStringLiteral("MenImportarAcu");
    case Orden::kImportarSokkiaSet530:
      return QStringLiteral("MenImportarSokkiaSet530");
    case Orden::kImportarTarjetasSokkia:
      return QStringLiteral("MenImportarTarjetasSokkia");
    case Orden::kImportarAdvantage:
      return QStringLiteral("MenImportarAdvantage");
    case Orden::kImportarMagellan:
      return QStringLiteral("MenImportarMagellan");
    case Orden::kImportarMagellanMedia:
      return QStringLiteral("MenImportarMagellanMedia");
    case Orden::kLibreriaCodigos:
      return QStringLiteral("MenLibreriaCodigos");
    case Orden::kGuardarComo:
      return QStringLiteral("MenGuardarComo");
    case Orden::kImprimir:
      return QStringLiteral("MenImprimir");
    case Orden::kSalir:
      return QStringLiteral("MenSalir");
    case Orden::kEdicionPuntos:
      return QStringLiteral("MenEdicionPuntos");
    case Orden::kEdicionEstaciones:
      return QStringLiteral("MenEdicionEstaciones");
    case Orden::kListado:
      return QStringLiteral("MenListado");
    case Orden::kGenerarDxf:
      return QStringLiteral("MenGenerarDxf");
    case Orden::kCalcularMedia:
      return QStringLiteral("MenCalcularMedia");
    case Orden::kProcesar:
      return QStringLiteral("MenProcesar");
    case Orden::kClipAGdm:
      return QStringLiteral("MenClipAGdm");
    case Orden::kPerfilesGdmAClip:
      return QStringLiteral("MenPerfilesGdmAClip");
    case Orden::kClipAAcu:
      return QStringLiteral("MenClipAAcu");
    case Orden::kPerfilesAcuAClip:
      return QStringLiteral("MenPerfilesAcuAClip");
    case Orden::kIspolAGdm:
      return QStringLiteral("MenIspolAGdm");
    case Orden::kGdmAIspol:
      return QStringLiteral("MenGdmAIspol");
    case Orden::kIspolAAcu:
      return QStringLiteral("MenIspolAAcu");
    case Orden::kInroadsAGdm:
      return QStringLiteral("MenInroadsAGdm");
    case Orden::kInroadsAAcu:
      return QStringLiteral("MenInroadsAAcu");
    case Orden::kHTrazadoAGdm:
      return QStringLiteral("MenHTrazadoAGdm");
    case Orden::kHTrazadoAAcu:
      return QStringLiteral("MenHTrazadoAAcu");
    case Orden::kCartomapAGdm:
      return QStringLiteral("MenCartomapAGdm");
    case Orden::kCartomapAAcu:
      return QStringLiteral("MenCartomapAAcu");
    case Orden::kMxRoadAAcu:
      return QStringLiteral("MenMxRoadAAcu");
    case Orden::kMdwAGdm:
      return QStringLiteral("MenMdwAGdm");
    case Orden::kMdtAGdm:
      return QStringLiteral("MenMdtAGdm");
    case Orden::kMdtAAcu:
      return QStringLiteral("MenMdtAAcu");
    case Orden::kProtopoAGdm:
      return QStringLiteral("MenProtopoAGdm");
    case Orden::kDiniAAscii:
      return QStringLiteral("MenDiniAAscii");
    case Orden::kAsciiADini:
      return QStringLiteral("MenAsciiADini");
    case Orden::kGdmASdr:
      return QStringLiteral("MenGdmASdr");
    case Orden::kExportarBateadora:
      return QStringLiteral("MenExportarBateadora");
    case Orden::kFicheroLowrance:
      return QStringLiteral("MenFicheroLowrance");
    case Orden::kEtiquetasAAscii:
      return QStringLiteral("MenEtiquetasAAscii");
    case Orden::kAsciiAEtiquetas:
      return QStringLiteral("MenAsciiAEtiquetas");
    case Orden::kRenumerarGdm:
      return QStringLiteral("MenRenumerarGdm");
    case Orden::kModificarAngulosGdm:
      return QStringLiteral("MenModificarAngulosGdm");
    case Orden::kFiltradoGdm:
      return QStringLiteral("MenFiltradoGdm");
    case Orden::kDatosBrutosCdCi:
      return QStringLiteral("MenDatosBrutosCdCi");
    case Orden::kPrismaGdm600:
      return QStringLiteral("MenPrismaGdm600");
    case Orden::kPcTrimbleAcu:
      return QStringLiteral("MenPcTrimbleAcu");
    case Orden::kEstacionAPc:
      return QStringLiteral("MenEstacionAPc");
    case Orden::kPcAEstacion:
      return QStringLiteral("MenPcAEstacion");
    case Orden::kComunicacionS400:
      return QStringLiteral("MenComunicacionS400");
    case Orden::kConfiguracion:
      return QStringLiteral("MenConfiguracion");
    case Orden::kAcercaDe:
      return QStringLiteral("MenAcercaDe");
    case Orden::kNinguna:
      break;
  }
  return {};
}

}  // namespace velorin::gui
