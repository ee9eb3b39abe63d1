// The readers and converters of every road design program of the registry.
// The first bytes pick the program, the kind of data, GDM or ACU and the
// answers; the rest is the design file (and, for platforms, its companion
// listing after the first NUL). Whatever the bytes, a conversion either gives
// complete label lines (GDM) or records of one line each (ACU), or fails
// with an error naming the file; no other exception.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "comun.h"
#include "core/road/error_trazado.h"
#include "core/road/programas.h"

using namespace velorin;

namespace {

class Contesta : public PreguntasCarretera {
 public:
  explicit Contesta(bool si) : si_(si) {}
  bool UsaCotaTerreno() override { return si_; }

 private:
  bool si_;
};

// Every line "label=value" and CR LF, the label of digits.
bool SonLineasGdm(const std::string& texto) {
  std::size_t i = 0;
  while (i < texto.size()) {
    const auto fin = texto.find("\r\n", i);
    const auto igual = texto.find('=', i);
    if (fin == std::string::npos || igual == i || igual > fin) {
      return false;
    }
    for (std::size_t j = i; j < igual; ++j) {
      if (texto[j] < '0' || texto[j] > '9') {
        return false;
      }
    }
    i = fin + 2;
  }
  return true;
}

// The entry of one kind.
std::string& Entrada(EntradasPrograma& e, DatoCarretera dato) {
  switch (dato) {
    case DatoCarretera::kPlanta:
      return e.Planta;
    case DatoCarretera::kAlzado:
      return e.Alzado;
    case DatoCarretera::kSecciones:
      return e.Secciones;
    case DatoCarretera::kPeraltes:
      return e.Peraltes;
    case DatoCarretera::kPlataformas:
      break;
  }
  return e.Plataformas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  const std::vector<ProgramaCarretera>& programas = ProgramasCarretera();
  if (programas.empty()) {
    return 0;
  }
  FuzzedDataProvider datos(bytes, n);
  const ProgramaCarretera& programa = programas[datos.ConsumeIntegral<std::uint8_t>() % programas.size()];
  const auto eleccion = datos.ConsumeIntegral<std::uint8_t>();
  const bool acu = (eleccion & 0x80) != 0;
  const std::vector<DatoCarretera>& tipos = acu ? programa.DatosAcu : programa.DatosGdm;
  if (tipos.empty()) {
    return 0;
  }
  const DatoCarretera dato = tipos[(eleccion & 0x0f) % tipos.size()];
  const std::string resto = datos.ConsumeRemainingBytesAsString();
  const std::size_t nul = resto.find('\0');

  const std::string diseno = fuzz::Ruta("diseno");
  const std::string extra = fuzz::Ruta("extra");
  fuzz::EscribeFichero(diseno, resto.substr(0, nul));
  fuzz::EscribeFichero(extra, nul == std::string::npos ? std::string() : resto.substr(nul + 1));
  EntradasPrograma e;
  if (acu) {
    // The ACU run reads the plan always and the others only with it: the
    // same file serves every input the program takes.
    // same file serves the inputs the low bits pick.
    e.Planta = diseno;
    for (std::size_t i = 0; i < tipos.size(); ++i) {
      if (eleccion & (0x10 << (i % 3))) {
        Entrada(e, tipos[i]) = diseno;
      }
    }
  } else {
    Entrada(e, dato) = diseno;
    if (dato == DatoCarretera::kPlataformas) {
      e.SeccionesPlataformas = extra;
    }
  }
  try {
    if (programa.Lee) {
      for (const std::string& h : CompruebaCarretera(programa.Lee(e)))
        EXIGE(!h.empty());
    }
    if (acu) {
      OpcionesAcu opciones;
      opciones.Taludes = (eleccion & 0x08) != 0;
      Contesta preguntas((eleccion & 0x04) != 0);
      for (const std::string& r : programa.RegistrosAcu(e, opciones, preguntas)) {
        EXIGE(r.find('\r') == std::string::npos && r.find('\n') == std::string::npos);
      }
    } else {
      OpcionesPrograma opciones;
      opciones.Roadline3D = (eleccion & 0x10) != 0;
      opciones.DesplazamientoPeralte = (eleccion & 0x20) != 0;
      opciones.SinPendientes = (eleccion & 0x40) != 0;
      for (const ArchivoGdm& a : programa.ConvierteGdm(dato, e, fuzz::Ruta("salida"), opciones)) {
        EXIGE(SonLineasGdm(a.Texto));
      }
    }
  } catch (const ErrorTrazado& error) {
    EXIGE(!error.Fichero().empty());
  } catch (const Error& error) {
    EXIGE(*error.what() != '\0');
  }
  return 0;
}
