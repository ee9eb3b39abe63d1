// The field books of velorin-cli entry: the same bytes read as an angles book
// and as a coordinates book. Whatever the bytes, each reading gives entries
// that passed the windows' checks (names and codes within their widths,
// values within their ranges, stations unique, every observation's station
// listed) or fails with "Error en libreta, línea N: " for a line that exists.
// A reading that succeeds makes its job (or Area file) and the job holds one
// record per observation or point.

#include <cstdint>
#include <string>

#include "comun.h"
#include "core/output/entrada_manual.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"

using namespace velorin;

namespace {

int Lineas(std::string_view bytes) {
  LectorLineas lector = LectorLineas::DeTexto(std::string(bytes));
  std::string linea;
  while (lector.Siguiente(linea)) {
  }
  return lector.NumeroLinea();
}

void CompruebaError(const Error& e, int lineas) {
  const std::string m = e.what();
  const std::string inicio = "Error en libreta, l\xC3\xADnea ";
  EXIGE(m.rfind(inicio, 0) == 0);
  const std::size_t dos = m.find(": ", inicio.size());
  EXIGE(dos != std::string::npos);
  const int n = std::stoi(m.substr(inicio.size(), dos - inicio.size()));
  EXIGE(n >= 1 && n <= lineas);
  EXIGE(m.size() > dos + 2);
}

bool Dentro(double v, double minimo, double maximo) { return v >= minimo && v <= maximo; }

void CompruebaNombre(const std::string& nombre, const std::string& codigo) {
  EXIGE(!nombre.empty() && nombre.size() <= kLongitudNombreManual);
  EXIGE(codigo.size() <= kLongitudCodigoManual);
}

void Angulos(std::string_view bytes, int lineas) {
  EntradaAngulos entrada;
  try {
    entrada = LeeLibretaAngulos(bytes, "libreta");
  } catch (const Error& e) {
    CompruebaError(e, lineas);
    return;
  }
  const auto& estaciones = entrada.Estaciones();
  for (std::size_t i = 0; i < estaciones.size(); ++i) {
    const EstacionManual& e = estaciones[i];
    CompruebaNombre(e.Nombre, e.Codigo);
    EXIGE(Dentro(e.X, -1e6, 1e6) && Dentro(e.Y, -1e7, 1e7) && Dentro(e.Z, -1e4, 1e4));
    EXIGE(Dentro(e.AlturaInst, 0, 10) && Dentro(e.Desorientacion, 0, 400));
    EXIGE(entrada.Estacion(e.Nombre) == &e);  // the first of its name is itself
    EXIGE(entrada.LineasEstaciones()[i].size() >= 55);
  }
  for (const ObservacionManual& o : entrada.Observaciones()) {
    CompruebaNombre(o.Punto, o.Codigo);
    EXIGE(Dentro(o.HZ, 0, 400) && Dentro(o.V, 0, 400) && Dentro(o.DG, 0, 1e5) && Dentro(o.AlturaMira, 0, 10));
    const EstacionManual* e = entrada.Estacion(o.Estacion);
    EXIGE(e != nullptr && e->AlturaInst == o.AlturaInst);
    EXIGE(LineaObservacionManual(o).size() >= 54);
  }
  if (entrada.Observaciones().empty()) {
    return;
  }
  Trabajo trabajo;
  const ResultadoEntradaManual r = GeneraRes(trabajo, entrada, fuzz::Ruta("OBRA.res"));
  EXIGE(trabajo.NumRegistros == static_cast<int>(entrada.Observaciones().size()));
  EXIGE(trabajo.NumBases == static_cast<int>(estaciones.size()));
  EXIGE(trabajo.Resultados->RegistrosEnFichero() == trabajo.NumRegistros);
  EXIGE(r.sinAltura.size() <= entrada.Observaciones().size());
}

void Coordenadas(std::string_view bytes, int lineas) {
  EntradaCoordenadas entrada;
  try {
    entrada = LeeLibretaCoordenadas(bytes, "libreta");
  } catch (const Error& e) {
    CompruebaError(e, lineas);
    return;
  }
  for (const PuntoManual& p : entrada.Puntos()) {
    CompruebaNombre(p.Punto, p.Codigo);
    EXIGE(Dentro(p.X, -1e6, 1e6) && Dentro(p.Y, -1e7, 1e7) && Dentro(p.Z, -1e4, 1e4));
    EXIGE(LineaPuntoManual(p).size() >= 39);
  }
  if (entrada.Puntos().empty()) {
    return;
  }
  GeneraAre(entrada, fuzz::Ruta("ZONA.are"));
  std::size_t lineasArea = 0;
  for (char c : fuzz::LeeFichero(fuzz::Ruta("ZONA.are"))) {
    lineasArea += c == '\n' ? 1 : 0;
  }
  EXIGE(lineasArea == 1 + 5 * entrada.Puntos().size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  const std::string_view entrada = fuzz::Bytes(bytes, n);
  const int lineas = Lineas(entrada);
  Angulos(entrada, lineas);
  Coordenadas(entrada, lineas);
  return 0;
}
