// Every import format's reader on the input: the first byte chooses the
// format (low three bits), the answers (bit 4: "Finalizar"/"Cancelar" where
// the import asks, bit 5: a code table, bit 6: every ACU class and the job's
// factor) and, for the column layout, the columns; the rest is the file.

#include <filesystem>

#include "comun.h"
#include "core/processing/importaciones/importacion.h"
#include "core/shell/texto.h"

namespace velorin::fuzz {
namespace {

// Answers at once, the same way each time, and checks that what the import
// says is UTF-8.
class PreguntasFijas : public PreguntasProceso, public PreguntasImportacion {
 public:
  PreguntasFijas(bool finaliza, bool todas) : finaliza_(finaliza), todas_(todas) {}

  int empezados = 0;
  int terminados = 0;

  void Empieza(int) override { ++empezados; }
  void Avanza(int) override {}
  void Termina() override { ++terminados; }
  void Error(const std::string& mensaje) override { EXIGE(!mensaje.empty() && EsUtf8Valido(mensaje)); }
  Omitir PuntoIncompleto(const DatosPuntoIncompleto&) override { return Omitir::kFinalizar; }
  Omitir ObservacionIncompleta(const DatosObservacionIncompleta&) override { return Omitir::kFinalizar; }
  void ErrorFormato(const std::string& punto) override { EXIGE(EsUtf8Valido(punto)); }
  std::optional<DatosEstacionInicio> PideEstacionInicio(const std::vector<RegBase>&) override { return std::nullopt; }
  std::optional<double> PideAlturaInstrumento(const std::string&) override { return std::nullopt; }
  std::optional<std::array<double, 3>> PideCoordenadas(const std::string& nombre, const std::string& mensaje,
                                                       const std::array<std::string, 3>&) override {
    EXIGE(EsUtf8Valido(nombre + mensaje));
    if (finaliza_) {
      return std::nullopt;
    }
    return std::array<double, 3>{1000.5, 2000.25, 100};
  }
  Eleccion EligeCoordenadas(const std::string&, const std::array<Fijo4, 3>&, const std::array<Fijo4, 3>&,
                            bool) override {
    return Eleccion::kFinalizar;
  }
  std::optional<std::array<double, 3>> CoordenadasReferencia() override {
    if (finaliza_) {
      return std::nullopt;
    }
    return std::array<double, 3>{1000, 1000, 100};
  }
  PropiedadesImportacionAcu PropiedadesAcu(const std::string&) override {
    PropiedadesImportacionAcu p;
    if (todas_) {
      p.Clases.fill(true);
      p.AplicarFactor = true;
      p.Factor = 0.9996;
    }
    return p;
  }
  void Informa(const std::string& mensaje) override { EXIGE(EsUtf8Valido(mensaje)); }

 private:
  bool finaliza_;
  bool todas_;
};

}  // namespace

}  // namespace velorin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  using namespace velorin;
  using namespace velorin::fuzz;
  if (n == 0) {
    return 0;
  }
  const unsigned opciones = datos[0];
  const auto formatos = FormatosImportacion();
  const FormatoImportacion& formato = formatos[opciones % formatos.size()];
  const std::string obra = Ruta("obra");
  Borra(obra);
  std::filesystem::create_directory(obra);
  const std::string fichero = obra + "/CAMPO.asc";
  EscribeFichero(fichero, Bytes(datos + 1, n - 1));

  Trabajo trabajo;
  if (opciones & 32) {
    trabajo.Codigos.Anade("A", "ARBOL");
  }
  OpcionesImportacion o;
  // A layout for "formato múltiple": coordinates, or angles too.
  o.Columnas = {ColumnaAscii::kPunto, ColumnaAscii::kX, ColumnaAscii::kY, ColumnaAscii::kZ, ColumnaAscii::kCodigo};
  if (opciones & 128) {
    o.Columnas.insert(o.Columnas.end(), {ColumnaAscii::kAngH, ColumnaAscii::kAngV, ColumnaAscii::kDistG});
  }
  PreguntasFijas preguntas((opciones & 16) != 0, (opciones & 64) != 0);
  const ResultadoProceso r = Importar(trabajo, formato, fichero, preguntas, preguntas, o);
  trabajo.CierraFicheros();

  EXIGE(preguntas.empezados == preguntas.terminados);
  if (r.fin == ResultadoProceso::Fin::kCompleto) {
    EXIGE(r.NumRegistros > 0 && r.NumBases >= 0);
    const FicheroResultados res = FicheroResultados::AbreLectura(obra + "/CAMPO.res");
    EXIGE(res.LeeCabecera().NumRegistros == r.NumRegistros);
    const FicheroBases bss = FicheroBases::AbreLectura(obra + "/CAMPO.bss");
    EXIGE(bss.LeeNumBases() == r.NumBases);
    EXIGE(std::filesystem::exists(obra + "/CAMPO.lin") == formato.EscribeLineas);
  } else {
    // Nothing of a failed import is left beside the file.
    EXIGE(std::distance(std::filesystem::directory_iterator(obra), std::filesystem::directory_iterator()) == 1);
  }
  return 0;
}
