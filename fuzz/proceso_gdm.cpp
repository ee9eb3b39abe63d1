/*
 * Runs the field-file process on fuzz input: every byte after the first becomes a field file in a
 * fresh work folder, and the first byte sets the process options and the answers. The low four
 * bits set orientation, coding, scale and, when bit 8 is set, a working set of two bases plus a
 * code table. The high four bits become the fixed answers to every question the run asks. After
 * the run, every started progress must have been ended. A complete run must match its results and
 * bases file headers, and any other run must leave no results file.
 */
#include "proceso_gdm.h"

#include <filesystem>

#include "comun.h"
#include "core/bases/conjunto_bases.h"
#include "core/processing/opciones.h"
#include "core/processing/proceso.h"
#include "core/shell/texto.h"

namespace velorin::fuzz {
namespace {

// Answers every question at once, the same way each time, as the bits of
// `respuestas` choose: 1 "Finalizar" on an incomplete point, 2 the second
// coordinates, 4 "Finalizar" when asked for a station, coordinates or an
// instrument height, 8
// overwrite a base with the typed start station. Checks that what the run
// says is UTF-8.
class PreguntasFijas : public PreguntasProceso {
 public:
  explicit PreguntasFijas(unsigned respuestas) : respuestas_(respuestas) {}

  int empezados = 0;
  int terminados = 0;

  // Counts each start so the run's end can check it against `terminados`; a start with no points
  // fails at once.
  void Empieza(int puntos) override {
    EXIGE(puntos > 0);
    ++empezados;
  }
  void Avanza(int) override {}
  void Termina() override { ++terminados; }
  void Error(const std::string& mensaje) override { EXIGE(!mensaje.empty() && EsUtf8Valido(mensaje)); }
  Omitir PuntoIncompleto(const DatosPuntoIncompleto& p) override {
    EXIGE(EsUtf8Valido(p.Punto + p.X + p.Y + p.Z + p.Codigo));
    return Omite();
  }
  Omitir ObservacionIncompleta(const DatosObservacionIncompleta& o) override {
    EXIGE(EsUtf8Valido(o.Punto + o.AngH + o.AngV + o.DistG + o.Codigo + o.AlturaP));
    return Omite();
  }
  void ErrorFormato(const std::string& punto) override { EXIGE(EsUtf8Valido(punto)); }
  std::optional<DatosEstacionInicio> PideEstacionInicio(const std::vector<RegBase>&) override {
    if (respuestas_ & 4) {
      return std::nullopt;
    }
    DatosEstacionInicio e;
    e.Nombre = "E1";
    e.X = 1000;
    e.Y = 1000;
    e.Z = 100;
    e.AlturaI = 1.5;
    e.SobreescribeBase = (respuestas_ & 8) != 0;
    return e;
  }
  std::optional<std::array<double, 3>> PideCoordenadas(const std::string& nombre, const std::string& mensaje,
                                                       const std::array<std::string, 3>& conocidas) override {
    EXIGE(EsUtf8Valido(nombre + mensaje + conocidas[0] + conocidas[1] + conocidas[2]));
    if (respuestas_ & 4) {
      return std::nullopt;
    }
    return std::array<double, 3>{1000.5, 2000.25, 100};
  }
  Eleccion EligeCoordenadas(const std::string& encabezado, const std::array<Fijo4, 3>&, const std::array<Fijo4, 3>&,
                            bool) override {
    EXIGE(EsUtf8Valido(encabezado));
    return (respuestas_ & 2) ? Eleccion::kSegunda : Eleccion::kPrimera;
  }
  std::optional<double> PideAlturaInstrumento(const std::string& estacion) override {
    EXIGE(EsUtf8Valido(estacion));
    if (respuestas_ & 4) {
      return std::nullopt;
    }
    return 1.5;
  }

 private:
  // Bit 1 of the answers: "Finalizar" stops the run at the first incomplete point or observation;
  // otherwise the point is skipped and the run goes on.
  Omitir Omite() const { return (respuestas_ & 1) ? Omitir::kFinalizar : Omitir::kIgnorarPunto; }

  unsigned respuestas_;
};

RegBase Base(const char* nombre, double x, double y, double z) {
  RegBase b;
  b.Nombre = nombre;
  b.X = Fijo4(x);
  b.Y = Fijo4(y);
  b.Z = Fijo4(z);
  return b;
}

}  // namespace

// Uses the family a default OpcionesProceso holds, so a GDM file goes through the same steps as
// the other families.
void ProcesaGdm(const std::uint8_t* datos, std::size_t n, bool angulares) {
  ProcesaFamilia(datos, n, angulares, OpcionesProceso().Familia);
}

void ProcesaFamilia(const std::uint8_t* datos, std::size_t n, bool angulares, int familia) {
  // With no bytes there is no option byte, so nothing is run.
  if (n == 0) {
    return;
  }
  const unsigned opciones = datos[0];
  const std::string obra = Ruta("obra");
  const std::string carpetaDatos = Ruta("datos");
  // Clearing both folders first means no file from an earlier input is left, so the later checks
  // see only this run's output.
  Borra(obra);
  Borra(carpetaDatos);
  std::filesystem::create_directory(obra);
  std::filesystem::create_directory(carpetaDatos);
  const std::string campo = obra + "/OBRA.obs";
  EscribeFichero(campo, Bytes(datos + 1, n - 1));

  Trabajo trabajo;
  trabajo.nomfitxer = campo;
  OpcionesProceso ajustes;
  ajustes.Familia = familia;
  ajustes.DatosAngulares = angulares;
  ajustes.OrientRelativa = (opciones & 1) != 0;
  // A clear bit 2 means numeric coding, so the default byte 0 gives numeric codes.
  ajustes.CodifNumerica = (opciones & 2) == 0;
  ajustes.TextoEstacion = "E";
  ajustes.AplicarEscala = (opciones & 4) != 0;
  ajustes.FactorEscala = 0.9996;
  if (opciones & 8) {
    // A working set of bases that the file's stations may name, and a code
    // table.
    PreparaBasesTrabajo(trabajo, carpetaDatos);
    InsertaBase(trabajo, Base("E1", 1000, 1000, 100));
    InsertaBase(trabajo, Base("E2", 1000, 1100, 101));
    trabajo.BasesAceptadas = true;
    trabajo.Codigos.Anade("A", "ARBOL");
  }
  // The high nibble gives the answers, e.g. 0x35 gives 3: "Finalizar" on incomplete points and the
  // second coordinates. Its low nibble 5 turns on relative orientation and scale, and keeps
  // numeric coding.
  PreguntasFijas preguntas(opciones >> 4);
  const ResultadoProceso r = Procesar(trabajo, ajustes, carpetaDatos, preguntas);
  // Closes the work files so the header checks below read what the run wrote.
  trabajo.CierraFicheros();

  EXIGE(preguntas.empezados == preguntas.terminados);
  if (r.fin == ResultadoProceso::Fin::kCompleto) {
    // Record 1 of each file counts what the run reported.
    EXIGE(r.NumRegistros >= 0 && r.NumBases >= 0 && r.PuntosOmitidos >= 0);
    const FicheroResultados res = FicheroResultados::AbreLectura(obra + "/OBRA.res");
    EXIGE(res.LeeCabecera().NumRegistros == r.NumRegistros);
    EXIGE(res.LeeCabecera().DatosAngulares == angulares);
    const FicheroBases bss = FicheroBases::AbreLectura(obra + "/OBRA.bss");
    EXIGE(bss.LeeNumBases() == r.NumBases);
  } else {
    // A run that did not complete must not leave a results file.
    EXIGE(!std::filesystem::exists(obra + "/OBRA.res"));
  }
}

}  // namespace velorin::fuzz
