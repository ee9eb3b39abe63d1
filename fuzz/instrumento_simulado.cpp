// The simulated instrument reading what the PC sends: any bytes, in pieces
// the input chooses, for each kind of instrument. It never fails, always
// either waits for bytes or says when to call it back, and writes nothing
// outside its folder.

#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>

#include "comun.h"
#include "core/comm/instrumento_simulado.h"
#include "core/shell/rutas.h"

using namespace velorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  FuzzedDataProvider datos(bytes, n);
  const std::string raiz = fuzz::Ruta("raiz");
  fuzz::Borra(raiz);
  const std::string carpeta = raiz + "/instrumento";
  std::filesystem::create_directories(RutaNativa(carpeta));
  fuzz::EscribeFichero(carpeta + "/OBRA.job", "50=OBRA\r\n2=E1\r\n5=1\r\n");
  fuzz::EscribeFichero(carpeta + "/AREA.are", "15=AREA\r\n5=1\r\n");

  comm::AjustesSimulado ajustes;
  ajustes.modo = datos.PickValueInArray({comm::ModoInstrumento::kOrdenes, comm::ModoInstrumento::kPasivoFin,
                                         comm::ModoInstrumento::kPasivoPrompt, comm::ModoInstrumento::kPasivoNikon});
  ajustes.carpeta = carpeta;
  ajustes.trozo = datos.ConsumeIntegralInRange(-1, 70);
  ajustes.ritmoLinea = datos.ConsumeBool();
  ajustes.fallo = datos.PickValueInArray({comm::Fallo::kNinguno, comm::Fallo::kMudo, comm::Fallo::kSinPrompt,
                                          comm::Fallo::kRuido, comm::Fallo::kCorte, comm::Fallo::kRehusa});
  comm::InstrumentoSimulado instrumento(ajustes);
  comm::Ms ahora = 0;
  comm::SalidaSimulado salida;
  instrumento.Empieza(ahora, salida);
  while (datos.remaining_bytes() > 0) {
    ahora += datos.ConsumeIntegralInRange<comm::Ms>(0, 3000);
    if (const auto plazo = instrumento.Plazo(); plazo && *plazo <= ahora)
      instrumento.Tiempo(ahora, salida);
    const std::string pieza = datos.ConsumeRandomLengthString(64);
    if (!pieza.empty())
      instrumento.Recibe(pieza, ahora, salida);
  }
  // Whatever is pending goes out in a bounded number of calls.
  for (int i = 0; i < 100000 && instrumento.Plazo(); ++i) {
    ahora = std::max(ahora, *instrumento.Plazo());
    instrumento.Tiempo(ahora, salida);
  }
  EXIGE(!instrumento.Plazo());
  // Nothing was written beside the instrument's folder.
  for (const auto& entrada : std::filesystem::directory_iterator(RutaNativa(raiz))) {
    EXIGE(entrada.path().filename() == "instrumento");
  }
  return 0;
}
