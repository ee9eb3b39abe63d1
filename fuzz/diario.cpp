// The transfer journal reader and the recovery of a download from it. Any
// bytes either read or fail with a message; what reads is shown and
// recovered without fault, and a journal written from the records read
// reads back to the same records.

#include "core/comm/diario.h"
#include "comun.h"
#include "core/shell/error.h"
#include "core/shell/texto.h"

using namespace velorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  const std::string texto(reinterpret_cast<const char*>(bytes), n);
  comm::ContenidoDiario diario;
  try {
    diario = comm::LeeDiario(texto, "fuzz.diario");
  } catch (const Error& e) {
    EXIGE(std::string(e.what()).rfind("Error en fuzz.diario, línea ", 0) == 0);
    return 0;
  }
  (void)comm::MuestraDiario(diario);
  (void)comm::RecuperaVolcado(diario);

  // Written again, the records read the same.
  const std::string ruta = fuzz::Ruta("otra.diario");
  {
    comm::Diario copia(ruta, {"p", "9600,n,8,1", "GDM", "hoy", diario.modo.value_or(comm::ModoDiario::kOrden)}, 0);
    for (const comm::RegistroDiario& r : diario.registros) {
      switch (r.tipo) {
        case comm::RegistroDiario::Tipo::kEnvio:
          copia.Envio(r.ms, r.datos);
          break;
        case comm::RegistroDiario::Tipo::kRecepcion:
          copia.Recepcion(r.ms, r.datos);
          break;
        case comm::RegistroDiario::Tipo::kEvento:
          copia.Evento(r.ms, Cp1252AUtf8(r.datos));
          break;
      }
    }
  }
  const comm::ContenidoDiario leido = comm::LeeDiario(fuzz::LeeFichero(ruta), ruta);
  EXIGE(leido.registros.size() == diario.registros.size());
  for (std::size_t i = 0; i < leido.registros.size(); ++i) {
    EXIGE(leido.registros[i].tipo == diario.registros[i].tipo);
    EXIGE(leido.registros[i].ms == diario.registros[i].ms);
  }
  return 0;
}
