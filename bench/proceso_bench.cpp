// Times processing a generated GDM angle job, from the field file to the
// result and bases files, for a few job sizes up to the largest a result file
// can hold (32 767 records). Run it by hand: it is not a test.
//
//   build/release/bench/velorin_bench [registros...]

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/processing/proceso.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"

namespace {

using velorin::TextoEntero;
using velorin::TextoNumeroSinBlanco;

// A traverse: every 100 points one coded "N." becomes the next station,
// oriented back on the one before.
std::string Trabajo(int registros) {
  std::string t =
      "50=BENCH\r\n2=1000\r\n3=1.55\r\n38=1000\r\n37=1000\r\n39=100\r\n62=999\r\n38=1000\r\n"
      "37=900\r\n39=100\r\n21=0\r\n";
  int estacion = 1000;
  for (int punto = 1; punto < registros; ++punto) {
    const bool codificado = punto % 100 == 0;
    t += "5=" + TextoEntero(punto) + "\r\n";
    t += codificado ? "4=" + TextoEntero(estacion + 1) + ".\r\n" : "4=ARBOL\r\n";
    t += "6=1.3\r\n7=" + TextoNumeroSinBlanco(0.5 + punto % 397) +
         "\r\n8=" + TextoNumeroSinBlanco(95.0 + (punto % 10) * 0.5) +
         "\r\n9=" + TextoNumeroSinBlanco(5.0 + punto % 50) + "\r\n";
    if (codificado) {
      t += "2=" + TextoEntero(estacion + 1) + "\r\n3=1.55\r\n62=" + TextoEntero(estacion) + "\r\n21=200\r\n";
      ++estacion;
    }
  }
  return t;
}

class SinPreguntas : public velorin::PreguntasProceso {
 public:
  void Empieza(int) override {}
  void Avanza(int) override {}
  void Termina() override {}
  void Error(const std::string& m) override { std::fprintf(stderr, "%s\n", m.c_str()); }
  Omitir PuntoIncompleto(const velorin::DatosPuntoIncompleto&) override { return Omitir::kFinalizar; }
  Omitir ObservacionIncompleta(const velorin::DatosObservacionIncompleta&) override { return Omitir::kFinalizar; }
  void ErrorFormato(const std::string&) override {}
  std::optional<velorin::DatosEstacionInicio> PideEstacionInicio(const std::vector<velorin::RegBase>&) override {
    return std::nullopt;
  }
  std::optional<std::array<double, 3>> PideCoordenadas(const std::string&, const std::string&,
                                                       const std::array<std::string, 3>&) override {
    return std::nullopt;
  }
  Eleccion EligeCoordenadas(const std::string&, const std::array<velorin::Fijo4, 3>&,
                            const std::array<velorin::Fijo4, 3>&, bool) override {
    return Eleccion::kSegunda;
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> tamanos = {4096, 8192, 16384, 32767};
  if (argc > 1) {
    tamanos.clear();
    for (int i = 1; i < argc; ++i) {
      tamanos.push_back(std::stoi(argv[i]));
    }
  }
  const auto carpeta = std::filesystem::temp_directory_path() / "velorin-bench";
  std::filesystem::create_directories(carpeta);
  for (int registros : tamanos) {
    const std::string obs = (carpeta / ("BENCH" + std::to_string(registros) + ".obs")).string();
    {
      std::ofstream f(obs, std::ios::binary);
      const std::string t = Trabajo(registros);
      f.write(t.data(), static_cast<std::streamsize>(t.size()));
    }
    double mejor = 1e9;
    int escritos = 0;
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
      velorin::Trabajo trabajo;
      trabajo.nomfitxer = obs;
      trabajo.DatosAngulares = true;
      SinPreguntas preguntas;
      const auto inicio = std::chrono::steady_clock::now();
      const velorin::ResultadoProceso r = velorin::Procesar(trabajo, "GDM", carpeta.string(), preguntas);
      trabajo.CierraFicheros();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
      if (r.fin != velorin::ResultadoProceso::Fin::kCompleto) {
        std::fprintf(stderr, "el proceso no terminó\n");
        return 1;
      }
      escritos = r.NumRegistros;
      mejor = std::min(mejor, ms);
    }
    std::printf("%6d registros: %8.1f ms\n", escritos, mejor);
  }
  std::filesystem::remove_all(carpeta);
  return 0;
}
