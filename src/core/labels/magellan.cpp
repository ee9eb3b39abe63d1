/*
 * Averages the fixes of one Magellan file into a point, formats that point for the window and for
 * the point list, and turns a list of such entries into a new job. The columns EntradaMagellan
 * writes are the ones GuardaTrabajoMagellan reads back.
 */
#include "core/labels/magellan.h"

#include "core/labels/conversion.h"
#include "core/output/entrada_manual.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {

MediaMagellan PromediaMagellan(LectorLineas& fichero) {
  struct Fijo {
    double x, y, z;
  };
  std::vector<Fijo> fijos;
  std::string linea;
  try {
    while (fichero.Siguiente(linea)) {
      if (!EstaEnBlanco(linea)) {
        fijos.push_back(
            {LeeNumero(Medio(linea, 26, 12)), LeeNumero(Medio(linea, 12, 13)), LeeNumero(Medio(linea, 39, 9))});
      }
    }
  } catch (const ErrorNumero& e) {
    throw ErrorConversion(fichero.Ruta(), fichero.NumeroLinea(), e.what());
  }
  MediaMagellan m;
  m.fijos = static_cast<int>(fijos.size());
  // With no fixes, n is 0 but the loop never runs, so nothing is divided by it and the means stay
  // 0.
  const double n = static_cast<double>(fijos.size());
  for (const Fijo& f : fijos) {
    m.X += f.x / n;
    m.Y += f.y / n;
    // Z is rounded term by term before it is summed, while X and Y add their unrounded shares.
    m.Z += Redondea(f.z / n, 4);
  }
  return m;
}

std::string TextoMediaMagellan(double valor) { return Recorta(FormatoNum(valor, 3, 0)); }

std::string EntradaMagellan(int numero, const MediaMagellan& media) {
  return AlineaDer(TextoEntero(numero), 5) + FormatoNum(media.X, 3, 12) + FormatoNum(media.Y, 3, 13) +
         FormatoNum(media.Z, 3, 10);
}

std::string MensajeSinDatosMagellan(const std::string& fichero) { return "No hay datos en " + fichero; }

std::string GuardaTrabajoMagellan(Trabajo& trabajo, const std::vector<std::string>& entradas, const std::string& ruta) {
  EntradaCoordenadas puntos;
  for (const std::string& e : entradas) {
    const TextosPunto t{Recorta(Medio(e, 1, 5)), Recorta(Medio(e, 6, 12)), Recorta(Medio(e, 18, 13)),
                        Recorta(Medio(e, 31, 10)), ""};
    // The first rejected entry stops the save before GeneraRes runs, so no job files are written.
    // Its name is converted to UTF-8 for the message.
    if (const std::optional<std::string> rechazo = puntos.InsertaPunto(t)) {
      throw Error(*rechazo + ": " + Cp1252AUtf8(t.Punto));
    }
  }
  return GeneraRes(trabajo, puntos, ruta).resultados;
}

}  // namespace velorin
