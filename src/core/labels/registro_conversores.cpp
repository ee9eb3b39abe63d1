/*
 * Holds the table of converters that the window offers, and runs the one chosen. Each entry pairs
 * a form name, captions, and the source and destination file dialogs with their missing-file
 * messages, with a conversion function. Most functions are UnaSalida wrapped around an adapter
 * that takes the options it needs; the Ascii-to-Dini entry builds its result itself.
 * CompruebaFicheros checks the two paths, then EjecutaConversor reads the source, converts it and
 * saves every output.
 */
#include "core/labels/registro_conversores.h"

#include "core/labels/dini.h"
#include "core/labels/etiquetas_ascii.h"
#include "core/labels/filtra_gdm.h"
#include "core/labels/gdm_sdr.h"
#include "core/labels/renumera_gdm.h"
#include "core/shell/rutas.h"

namespace velorin {
namespace {

// A converter that makes one file from the source.
template <std::string (*F)(LectorLineas&, const OpcionesConversion&, int&)>
ResultadoConversion UnaSalida(LectorLineas& origen, const std::string&, const std::string& destino,
                              const OpcionesConversion& o) {
  // The template gives one plain function per adapter, so every table entry holds a pointer of the
  // same type. F fills the count through its reference while returning the bytes, which then go to
  // the destination path as the only output.
  ResultadoConversion r;
  std::string bytes = F(origen, o, r.registros);
  r.salidas.push_back({destino, std::move(bytes)});
  return r;
}

std::string EtiquetasAAsciiSegun(LectorLineas& l, const OpcionesConversion& o, int& n) {
  // In the "taquimetrico" form the label list and the starting label are not used.
  return o.taquimetrico ? EtiquetasAAsciiTaquimetrico(l, n) : EtiquetasAAscii(l, o.etiquetas, o.etiquetaInicio, n);
}
std::string AsciiAEtiquetasSegun(LectorLineas& l, const OpcionesConversion& o, int& n) {
  return AsciiAEtiquetas(l, o.etiquetas, n);
}
std::string Renumera(LectorLineas& l, const OpcionesConversion& o, int& n) { return RenumeraGdm(l, o.primerPunto, n); }
std::string Modifica(LectorLineas& l, const OpcionesConversion& o, int& n) { return ModificaGdm(l, o.modificacion, n); }
std::string Filtra(LectorLineas& l, const OpcionesConversion&, int& n) { return FiltraGdm(l, n); }
std::string DiniAsc(LectorLineas& l, const OpcionesConversion&, int& n) { return DiniAAscii(l, n); }
std::string Sdr(LectorLineas& l, const OpcionesConversion&, int& n) { return GdmASdr(l, n); }
std::string Lowrance(LectorLineas& l, const OpcionesConversion& o, int& n) { return LowranceAAscii(l, o.lowrance, n); }

// Unlike the others, this one passes both paths on to AsciiADini and returns its result unchanged.
ResultadoConversion AscDini(LectorLineas& l, const std::string& origen, const std::string& destino,
                            const OpcionesConversion&) {
  return AsciiADini(l, origen, destino);
}

constexpr std::string_view kFiltroGdm = "Fichero GDM (*.raw)|*.raw|Todos los Archivos (*.*)|*.*";
constexpr std::string_view kFiltroDat = "Fichero dat (*.dat)|*.dat|Todos los Archivos (*.*)|*.*";
// Short names for the dialog kinds used in the table below.
constexpr auto kAbrir = DialogoFichero::kAbrir;
constexpr auto kGuardar = DialogoFichero::kGuardar;

// The order here is the order Conversores returns. The first entry is also what BuscaConversor
// falls back to.
const Conversor kConversores[] = {
    {IdConversor::kEtiquetasAAscii,
     "FrmEtiq",
     "Conversión Etiquetas a Ascii",
     {"Fichero GDM", kFiltroTodos, kAbrir, "Falta Fichero GDM"},
     {"Fichero ASCII", kFiltroTodos, kGuardar, "Falta Fichero Ascii"},
     false,
     "Procesar",
     "Nº Reg:",
     "Salir",
     &UnaSalida<EtiquetasAAsciiSegun>},
    {IdConversor::kAsciiAEtiquetas,
     "FrmAsc2E",
     "Conversión Ascii a Etiquetas GDM",
     {"Fichero ASCII", kFiltroTodos, DialogoFichero::kGuardarSinAviso, "Falta Fichero Ascii"},
     {"Fichero GDM", kFiltroTodos, kGuardar, "Falta Fichero GDM"},
     true,
     "Procesar",
     "Nº Reg:",
     "Salir",
     &UnaSalida<AsciiAEtiquetasSegun>},
    {IdConversor::kRenumerarGdm,
     "FrmConvNum",
     "Renumerar Fichero GDM ",
     {"Fichero Inicio", kFiltroTodos, kAbrir, "Falta Fichero Inicio"},
     {"Fichero Salida", kFiltroTodos, kGuardar, "Falta Fichero Salida"},
     false,
     "Convertir",
     "",
     "Aceptar",
     &UnaSalida<Renumera>},
    {IdConversor::kModificarGdm,
     "FrmCambAng",
     "Modificar Ángulos / Alt. Prisma",
     {"Fich GDM Inicio", kFiltroTodos, kAbrir, "Falta Fichero GDM de Inicio"},
     {"Fich GDM Fin", kFiltroTodos, kGuardar, "Falta Fichero GDM Final"},
     false,
     "Procesar",
     "",
     "Aceptar",
     &UnaSalida<Modifica>},
    {IdConversor::kFiltrarGdm,
     "Frm_ConversionGDM",
     "Filtrado Ficheros GDM",
     {"Fichero GDM", kFiltroGdm, kAbrir, "Falta Fichero Inicio"},
     {"Fichero Salida", kFiltroDat, kGuardar, "Falta Fichero Salida"},
     false,
     "Convertir",
     "",
     "Aceptar",
     &UnaSalida<Filtra>},
    {IdConversor::kAsciiADini,
     "FrmDini",
     "Conversión Asc a Dini",
     {"Fichero Asc", kFiltroTodos, kAbrir, "Falta Fichero orígen"},
     {"Fichero Dini", kFiltroTodos, kGuardar, "Falta Fichero Dini"},
     false,
     "Convertir",
     "NºRegs:",
     "Aceptar",
     &AscDini},
    {IdConversor::kDiniAAscii,
     "FrmDini2Asc",
     "Conversión Dini a Asc",
     {"Fichero Dini", kFiltroTodos, kAbrir, "Falta Fichero Dini"},
     {"Fichero Asc", kFiltroTodos, kGuardar, "Falta Fichero Ascii"},
     true,
     "Convertir",
     "NºRegs:",
     "Aceptar",
     &UnaSalida<DiniAsc>},
    {IdConversor::kGdmASdr,
     "FrmSDR",
     "Conversión GDM a SDR",
     {"Fichero GDM", kFiltroTodos, kAbrir, "Falta Fichero GDM"},
     {"Fichero SDR", kFiltroTodos, kGuardar, "Falta Fichero SDR"},
     false,
     "Convertir",
     "NºRegs:",
     "Aceptar",
     &UnaSalida<Sdr>},
    {IdConversor::kLowrance,
     "FrmImpLowrance",
     "Importar Fichero Lowrance",
     {"Fich. Lowrance", kFiltroTodos, kAbrir, "Falta Fichero Lowrance"},
     {"Fich. Ascii", kFiltroTodos, kAbrir, "Falta Fichero Ascii"},
     false,
     "Convertir",
     "Nº Regs.",
     "Aceptar",
     &UnaSalida<Lowrance>},
};

}  // namespace

// The span points at the static table, so it stays valid for the whole run.
std::span<const Conversor> Conversores() { return kConversores; }

const Conversor& BuscaConversor(IdConversor id) {
  for (const Conversor& c : kConversores) {
    if (c.id == id) {
      return c;
    }
  }
  // An id that is not in the table gives the first converter instead of failing.
  return kConversores[0];
}

std::optional<std::string> CompruebaFicheros(const Conversor& c, std::string_view origen, std::string_view destino,
                                             const std::optional<std::string>& antesDeIdentidad) {
  const bool faltaOrigen = origen.empty();
  const bool faltaDestino = destino.empty();
  // When the converter asks for the destination first, a missing destination is reported before a
  // missing source. If both are empty, its message names the destination; for the other converters
  // it names the source.
  if (c.destinoPrimero && faltaDestino) {
    return std::string(c.destino.falta);
  }
  if (faltaOrigen) {
    return std::string(c.origen.falta);
  }
  if (faltaDestino) {
    return std::string(c.destino.falta);
  }
  // A message prepared by the caller comes after the empty-path checks but before the same-file
  // check.
  if (antesDeIdentidad) {
    return antesDeIdentidad;
  }
  // Refuses a conversion whose output would be written over its own source.
  if (MismoFichero(origen, destino)) {
    return std::string(kOrigenIgualDestino);
  }
  return std::nullopt;
}

int EjecutaConversor(const Conversor& c, const std::string& origen, const std::string& destino,
                     const OpcionesConversion& opciones) {
  // Outputs are saved only after convierte returns, so an error thrown while converting leaves
  // every destination file as it was.
  LectorLineas lector = LectorLineas::DeFichero(origen);
  const ResultadoConversion r = c.convierte(lector, origen, destino, opciones);
  GuardaSalidas(r.salidas);
  // The count is whatever the chosen conversion reported: lines, blocks or records, depending on
  // the converter.
  return r.registros;
}

}  // namespace velorin
