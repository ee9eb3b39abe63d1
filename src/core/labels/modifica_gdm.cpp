/*
 * Rewrites a GDM file through ReescribeLineas, replacing the value of one label on the lines that
 * are eligible. ClaveDe picks the label for the chosen change and ValorNuevo computes its new
 * text. A single Rango, captured by the lambda and called once per line, follows the "5=" lines
 * seen so far to decide whether the current line is in range. Lines must therefore reach it in
 * file order.
 */
#include "core/labels/modifica_gdm.h"

#include "core/labels/conversion.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

const char* ClaveDe(Modificacion que) {
  switch (que) {
    case Modificacion::kAnguloH:
      return "7=";
    case Modificacion::kAnguloV:
      return "8=";
    case Modificacion::kAlturaPrisma:
      return "6=";
    case Modificacion::kDistancia:
      // kDistancia, and any value outside the four listed, falls through to "9=".
      break;
  }
  return "9=";
}

std::string ValorNuevo(const OpcionesModificacion& o, std::string_view antiguo) {
  switch (o.que) {
    case Modificacion::kAnguloH:
    case Modificacion::kAnguloV: {
      // Both terms are rounded to 4 decimals before adding, and one turn at most is added or taken
      // away: 390 + 15 gives 405, written "5.0000". Exactly 400 is kept as 400.
      double v = Redondea(LeeNumero(antiguo), 4) + Redondea(o.valor, 4);
      if (v < 0) {
        v += 400;
      } else if (v > 400) {
        v -= 400;
      }
      return Recorta(FormatoNum(v, 4, 10));
    }
    case Modificacion::kAlturaPrisma:
      // The old value is ignored; every eligible line gets the same typed height.
      return Recorta(FormatoNum(o.valor, 3, 10));
    case Modificacion::kDistancia:
      break;
  }
  // The sum is rounded once: 12.3456 + 0.1 gives 12.4456, written "12.446".
  return Recorta(FormatoNum(Redondea(LeeNumero(antiguo) + o.valor, 3), 3, 10));
}

// Whether the lines met so far lie in the range of points.
class Rango {
 public:
  explicit Rango(const OpcionesModificacion& o) : o_(o) {}
  bool Elegible(std::string_view linea) {
    // Unless both limits are set, every line is eligible and the state never changes.
    if (!o_.desde || !o_.hasta) {
      return true;
    }
    if (LineaDeClave(linea, "5=")) {
      const double punto = LeeNumero(ValorDeClave(linea, "5="));
      // The point numbered `hasta` keeps its block eligible until the next "5=" line, which moves
      // the state past the range. Point numbers are compared as doubles, so "5=10.0" matches a
      // limit of 10.
      if (estado_ == kUltimoBloque) {
        estado_ = kDespues;
      }
      if (estado_ == kAntes && punto == *o_.desde) {
        estado_ = kDentro;
      }
      if (estado_ == kDentro && punto == *o_.hasta) {
        estado_ = kUltimoBloque;
      }
    }
    return estado_ == kDentro || estado_ == kUltimoBloque;
  }

 private:
  enum Estado { kAntes, kDentro, kUltimoBloque, kDespues };
  const OpcionesModificacion& o_;
  Estado estado_ = kAntes;
};

}  // namespace

const TextosModificacion (&ModificacionesGdm())[4] {
  static const TextosModificacion kTextos[4] = {
      {Modificacion::kAnguloH, "Ángulo Horizontal", "+ Grados :", "Faltan Grados"},
      {Modificacion::kAnguloV, "Ángulo Vertical", "+ Grados :", "Faltan Grados"},
      {Modificacion::kAlturaPrisma, "Altura Prisma", "Alt. Prisma :", "Falta Altura"},
      {Modificacion::kDistancia, "Distancia Geométrica", "+ Distancia Geo.:", "Falta Distancia"},
  };
  return kTextos;
}

std::string ModificaGdm(LectorLineas& gdm, const OpcionesModificacion& opciones, int& registros) {
  // The key is copied into a string so it can be joined with the new value.
  const std::string clave = ClaveDe(opciones.que);
  Rango rango(opciones);
  return ReescribeLineas(
      gdm,
      [&](const std::string& linea) -> std::optional<std::string> {
        if (!rango.Elegible(linea) || !LineaDeClave(linea, clave)) {
          return std::nullopt;
        }
        try {
          return clave + ValorNuevo(opciones, ValorDeClave(linea, clave));
        } catch (const ErrorNumero& e) {
          // A value that is not a number stops the whole rewrite, with an error that names the
          // reader's current line.
          throw ErrorConversion(gdm.Ruta(), gdm.NumeroLinea(), e.what());
        }
      },
      registros);
}

}  // namespace velorin
