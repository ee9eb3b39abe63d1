/*
 * Builds one correction line per measured rail point and writes the correction file. LineaDePunto
 * fills fixed fields of a 16-slot array. Each design value is computed through Entero, so a
 * missing or failing look-up leaves the field empty and flags the line instead of stopping.
 * ExportaBateadora reads every input first, then writes the lines in point order, counting the
 * lines that were flagged.
 */
#include "core/tamping/bateadora.h"

#include <array>
#include <optional>
#include <string>

#include "core/shell/error.h"
#include "core/shell/numeros.h"

namespace velorin {
namespace {

// The fields of the line, 1-based as the machine numbers them.
constexpr std::size_t kCampos = 16;
constexpr std::size_t kCampoPk = 1;
constexpr std::size_t kCampoRadio = 3;
constexpr std::size_t kCampoPeralte = 6;
constexpr std::size_t kCampoVertical = 11;
constexpr std::size_t kCampoLateral = 13;

// A value rounded to a whole number as text; nothing when the design gave
// no value there or the step could not be taken (a value out of range).
template <class F>
std::optional<std::string> Entero(F&& valor) {
  // Any Error raised inside the look-up, such as a value out of range, becomes "no value". The
  // point is then counted, and the export goes on.
  try {
    const std::optional<double> v = valor();
    if (!v) {
      return std::nullopt;
    }
    return TextoNumeroSinBlanco(Redondea(*v, 0));
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

LineaBateadora LineaDePunto(const PtoImportado_Bateadora& punto, const DisenoBateadora& diseno,
                            const DistanciasEje& distancias) {
  std::array<std::string, kCampos> campos;
  LineaBateadora linea;
  // A missing value leaves the field empty and marks the line. A field filled once is never
  // cleared.
  const auto pon = [&](std::size_t campo, const std::optional<std::string>& texto) {
    if (texto) {
      campos[campo - 1] = *texto;
    } else {
      linea.sinDiseno = true;
    }
  };
  campos[kCampoPk - 1] = TextoNumeroSinBlanco(punto.Pk);
  // Radius and superelevation are looked up only for "ps" points, so other points are never
  // flagged for lacking them.
  if (EsPuntoPs(punto.Codigo)) {
    pon(kCampoRadio, Entero([&] { return RadioEnPk(diseno.planta, punto.Pk); }));
    pon(kCampoPeralte, Entero([&]() -> std::optional<double> {
          const auto p = PeralteEnPk(diseno.peraltes, punto.Pk);
          // Stored superelevation is the file's value times 1000; dividing brings it back to the
          // file's value before rounding.
          return p ? std::optional<double>(*p / 1000) : std::nullopt;
        }));
  }
  pon(kCampoVertical, Entero([&]() -> std::optional<double> {
        const auto cota = CotaEnPk(diseno.alzado, punto.Pk);
        // Design elevation minus measured elevation, in millimetres: design 100.012 and Z 100.000
        // give 12.
        return cota ? std::optional<double>(1000 * (*cota - punto.Z)) : std::nullopt;
      }));
  // The left rail is measured against the left nominal offset. With the defaults, a left point
  // offset -1.270 gives 1000 × (-1.270 + 1.266) = -4.
  const double nominal = EsCarrilIzquierdo(punto.Codigo) ? distancias.izquierda : distancias.derecha;
  pon(kCampoLateral, Entero([&]() -> std::optional<double> {
        const auto p = ProyectaPunto(diseno.planta, punto.X, punto.Y);
        return p ? std::optional<double>(1000 * (p->Desplazamiento - nominal)) : std::nullopt;
      }));
  // Empty fields still get their tab, so every line has exactly 15 tabs and the columns line up.
  for (std::size_t i = 0; i < kCampos; ++i) {
    if (i > 0) {
      linea.texto += '\t';
    }
    linea.texto += campos[i];
  }
  return linea;
}

ResultadoBateadora ExportaBateadora(const EntradasBateadora& entradas, const DistanciasEje& distancias,
                                    const std::string& salida, const AvanceBateadora& avance) {
  // Every input is read before the output is opened: an input that cannot
  // be read leaves the earlier output as it was.
  const std::vector<PtoImportado_Bateadora> puntos = LeePuntosBat(entradas.puntos);
  DisenoBateadora diseno;
  diseno.planta = LeePlantaBat(entradas.planta);
  diseno.alzado = LeeAlzadoBat(entradas.alzado);
  diseno.peraltes = LeePeraltesBat(entradas.peraltes);

  // The output is opened only after all four inputs have been read, so a read error leaves any
  // earlier output untouched.
  FicheroSalida fichero(salida);
  ResultadoBateadora r;
  r.puntos = static_cast<int>(puntos.size());
  for (std::size_t i = 0; i < puntos.size(); ++i) {
    const LineaBateadora linea = LineaDePunto(puntos[i], diseno, distancias);
    fichero.EscribeLinea(linea.texto);
    if (linea.sinDiseno) {
      ++r.sinDiseno;
    }
    if (avance) {
      // The progress callback is optional; an empty function is skipped.
      avance(static_cast<int>(i) + 1, r.puntos);
    }
  }
  fichero.Confirma();
  return r;
}

std::string MensajeFinBateadora(const ResultadoBateadora& resultado, std::string_view salto) {
  std::string mensaje = "Fichero Generado";
  // The second line appears only when some point lacked a design value. The "ñ" in the literal is
  // UTF-8, as the message is for the interface.
  if (resultado.sinDiseno > 0) {
    mensaje += salto;
    mensaje += "Puntos sin diseño: " + TextoEntero(resultado.sinDiseno);
  }
  return mensaje;
}

}  // namespace velorin
