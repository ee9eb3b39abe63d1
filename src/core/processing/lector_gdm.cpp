#include "core/processing/lector_gdm.h"

#include "core/bases/conjunto_bases.h"
#include "core/processing/lineas_gdm.h"
#include "core/shell/error.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

namespace et = etiqueta;

// Appends a base with the name and coordinates unless a base of that name
// exists already.
void AnadeSiFalta(LecturaProceso& l, const std::string& nombre, const ValorLeido& x, const ValorLeido& y,
                  const ValorLeido& z, const LineasGdm& lineas) {
  Trabajo& t = l.trabajo;
  const std::string clave = NombreGuardado(l, nombre);
  if (BuscaBase(*t.Bases, t.NumBases, clave) != 0) {
    return;
  }
  AnadeBase(t, clave, {lineas.Numero(x), lineas.Numero(y), lineas.Numero(z)});
}

// A station block: its own coordinates and those of its back-sight become
// bases when they are not bases yet. Writes no result record.
void ProcEstCoord(LecturaProceso& l, LineasGdm& lineas) {
  const std::string nombre = lineas.Toma(et::kEstacion).texto;
  ValorLeido x, y, z;
  lineas.Avanza();
  while (lineas.Hay() && !lineas.Es(et::kVisual) && !lineas.Es(et::kPunto) && !lineas.Es(et::kEstacion)) {
    lineas.TomaCoordenada(x, y, z);
    lineas.Avanza();
  }
  AnadeSiFalta(l, nombre, x, y, z, lineas);
  if (!lineas.Es(et::kVisual)) {
    return;
  }
  const std::string visual = lineas.Toma(et::kVisual).texto;
  ValorLeido vx, vy, vz;
  lineas.Avanza();
  while (lineas.Hay() && !lineas.Es(et::kPunto) && !lineas.Es(et::kEstacion)) {
    lineas.TomaCoordenada(vx, vy, vz);
    lineas.Avanza();
  }
  AnadeSiFalta(l, visual, vx, vy, vz, lineas);
}

// A point block: a result record with the point's coordinates, or the
// question what to do when one is missing.
void ProcPuntCoord(LecturaProceso& l, LineasGdm& lineas) {
  const std::string punto = lineas.Toma(et::kPunto).texto;
  std::string codigo;
  ValorLeido x, y, z;
  lineas.Avanza();
  while (lineas.Hay() && !lineas.Es(et::kPunto) && !lineas.Es(et::kEstacion)) {
    if (lineas.Es(et::kCodigo)) {
      codigo = Recorta(lineas.Toma(et::kCodigo).texto);
    } else {
      lineas.TomaCoordenada(x, y, z);
    }
    lineas.Avanza();
  }
  if (EstaEnBlanco(x.texto) || EstaEnBlanco(y.texto) || EstaEnBlanco(z.texto)) {
    const DatosPuntoIncompleto datos{Cp1252AUtf8(Cita(punto)), Cp1252AUtf8(Cita(x.texto)), Cp1252AUtf8(Cita(y.texto)),
                                     Cp1252AUtf8(Cita(z.texto)), Cp1252AUtf8(Cita(codigo))};
    if (l.preguntas.PuntoIncompleto(datos) == PreguntasProceso::Omitir::kIgnorarPunto) {
      ++l.puntosOmitidos;
    } else {
      l.cancelado = true;
    }
    return;
  }
  RegRes r;
  r.Estacion = CampoFijo("", 5);
  r.Punto = PuntoGuardado(l, punto);
  r.Codigo = codigo;
  r.X = lineas.Numero(x);
  r.Y = lineas.Numero(y);
  r.Z = lineas.Numero(z);
  Trabajo& t = l.trabajo;
  t.Resultados->Escribe(t.NumRegistros + 1, r);
  ++t.NumRegistros;
}

}  // namespace

std::string MensajeEstacionesConsecutivas(const std::string& primera, const std::string& segunda,
                                          const std::string& ultimoPunto) {
  std::string m = "Hay dos estaciones consecutivas:\r\n1ª Estación: " + Cp1252AUtf8(Cita(primera)) +
                  "\r\n2ª Estación: " + Cp1252AUtf8(Cita(segunda)) + "\r\n";
  if (!ultimoPunto.empty()) {
    m += "Nº de Punto actual: " + Cp1252AUtf8(Recorta(ultimoPunto));
  }
  return m;
}

std::string MensajePrimeraLinea(const std::string& primera, const std::string& esperadas) {
  return std::string(kFormatoIncorrecto) + "\r\nPrimera línea: \"" + Cp1252AUtf8(Cita(primera)) + "\"; se esperaba " +
         esperadas;
}

void ProcFichGDMCoord(LecturaProceso& l, LectorLineas& lector) {
  LineasGdm lineas(lector, l.lineasNoLeidas);
  if (!lineas.Es(et::kTrabajo) && !lineas.Es(et::kArea) && !lineas.Es(et::kPunto)) {
    l.preguntas.Error(MensajePrimeraLinea(lineas.Actual(), "\"50=\", \"15=\" o \"5=\""));
    l.cancelado = true;
    return;
  }
  // The header runs up to the first station or point; a file that begins
  // with a point keeps it.
  while (lineas.Hay() && !lineas.Es(et::kEstacion) && !lineas.Es(et::kPunto)) {
    lineas.Avanza();
  }
  while (lineas.Hay() && !l.cancelado) {
    if (lineas.Es(et::kEstacion)) {
      ProcEstCoord(l, lineas);
    } else if (lineas.Es(et::kPunto)) {
      ProcPuntCoord(l, lineas);
    } else {
      lineas.Avanza();
    }
    l.preguntas.Avanza(l.trabajo.NumRegistros);
  }
}

}  // namespace velorin
