#include "core/processing/lector_gdm.h"

#include "core/bases/conjunto_bases.h"
#include "core/processing/lineas_gdm.h"
#include "core/shell/error.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Appends a base with the name and coordinates unless a base of that name
// exists already.
void AnadeSiFalta(LecturaProceso& l, const std::string& nombre, const ValorLeido& x, const ValorLeido& y,
                  const ValorLeido& z, const LineasGdm& lineas) {
  Trabajo& t = l.trabajo;
  if (BuscaBase(*t.Bases, t.NumBases, nombre) != 0) {
    return;
  }
  RegBase r;
  r.Nombre = CampoFijo(nombre, 5);
  r.Codigo = CampoFijo("", 10);
  r.X = lineas.Numero(x);
  r.Y = lineas.Numero(y);
  r.Z = lineas.Numero(z);
  AnadeBases(t, {r});
}

// A station block: its own coordinates and those of its back-sight become
// bases when they are not bases yet. Writes no result record.
void ProcEstCoord(LecturaProceso& l, LineasGdm& lineas) {
  const std::string nombre = lineas.Toma("2").texto;
  ValorLeido x, y, z;
  lineas.Avanza();
  while (lineas.Hay() && !lineas.Es("62") && !lineas.Es("5") && !lineas.Es("2")) {
    lineas.TomaCoordenada(x, y, z);
    lineas.Avanza();
  }
  AnadeSiFalta(l, nombre, x, y, z, lineas);
  if (!lineas.Es("62")) {
    return;
  }
  const std::string visual = lineas.Toma("62").texto;
  ValorLeido vx, vy, vz;
  lineas.Avanza();
  while (lineas.Hay() && !lineas.Es("5") && !lineas.Es("2")) {
    lineas.TomaCoordenada(vx, vy, vz);
    lineas.Avanza();
  }
  AnadeSiFalta(l, visual, vx, vy, vz, lineas);
}

// A point block: a result record with the point's coordinates, or the
// question what to do when one is missing.
void ProcPuntCoord(LecturaProceso& l, LineasGdm& lineas) {
  const std::string punto = lineas.Toma("5").texto;
  std::string codigo;
  ValorLeido x, y, z;
  lineas.Avanza();
  while (lineas.Hay() && !lineas.Es("5") && !lineas.Es("2")) {
    if (lineas.Es("4")) {
      codigo = Recorta(lineas.Toma("4").texto);
    } else {
      lineas.TomaCoordenada(x, y, z);
    }
    lineas.Avanza();
  }
  if (EstaEnBlanco(x.texto) || EstaEnBlanco(y.texto) || EstaEnBlanco(z.texto)) {
    const DatosPuntoIncompleto datos{Cp1252AUtf8(punto), Cp1252AUtf8(x.texto), Cp1252AUtf8(y.texto),
                                     Cp1252AUtf8(z.texto), Cp1252AUtf8(codigo)};
    if (l.preguntas.PuntoIncompleto(datos) == PreguntasProceso::Omitir::kIgnorarPunto) {
      ++l.puntosOmitidos;
    } else {
      l.cancelado = true;
    }
    return;
  }
  RegRes r;
  r.Estacion = CampoFijo("", 5);
  r.Punto = Recorta(punto);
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
  std::string m = "Hay dos estaciones consecutivas:\r\n1ª Estación: " + Cp1252AUtf8(primera) +
                  "\r\n2ª Estación: " + Cp1252AUtf8(segunda) + "\r\n";
  if (!ultimoPunto.empty()) {
    m += "Nº de Punto actual: " + Cp1252AUtf8(Recorta(ultimoPunto));
  }
  return m;
}

void ProcFichGDMCoord(LecturaProceso& l) {
  LineasGdm lineas(l.trabajo.nomfitxer);
  if (!lineas.Es("50") && !lineas.Es("15") && !lineas.Es("5")) {
    l.preguntas.Error(kFormatoIncorrecto);
    l.cancelado = true;
    return;
  }
  // The header runs up to the first station or point; a file that begins
  // with a point keeps it.
  while (lineas.Hay() && !lineas.Es("2") && !lineas.Es("5")) {
    lineas.Avanza();
  }
  while (lineas.Hay() && !l.cancelado) {
    if (lineas.Es("2")) {
      ProcEstCoord(l, lineas);
    } else if (lineas.Es("5")) {
      ProcPuntCoord(l, lineas);
    } else {
      lineas.Avanza();
    }
    l.preguntas.Avanza(l.trabajo.NumRegistros);
  }
}

}  // namespace velorin
