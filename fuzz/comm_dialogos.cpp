// The serial dialogues fed with any bytes, cut by the input into pieces that
// arrive at times the input chooses. None crashes or stalls; a command or an
// upload always ends by itself, a passive transfer at the latest on
// "Cancelar"; what each keeps agrees with what it received; and pieces that
// come within the prompt's settling time of each other end the dialogue just
// as the same bytes in one piece do.

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>

#include "../tests/core/comm/conduce.h"
#include "comun.h"
#include "core/comm/dialogos.h"

using namespace velorin;
using namespace velorin::comm;
using prueba::Conduccion;
using prueba::Trozo;

namespace {

enum Maquina {
  kDirectorio,
  kVolcado,
  kPasivoFin,
  kPasivoPrompt,
  kEtiquetas,
  kPlano,
  kPlanoNikon,
  kUltima = kPlanoNikon
};

struct Caso {
  Maquina maquina;
  int baudios;
  std::string fichero;  // what an upload sends
};

std::unique_ptr<Dialogo> Crea(const Caso& caso) {
  switch (caso.maquina) {
    case kDirectorio:
      return std::make_unique<DialogoOrden>(OrdenDirectorio('M'), Espera::kSilencio);
    case kVolcado:
      return std::make_unique<DialogoOrden>(OrdenVolcado('I', "A"), Espera::kDesdeEnvio);
    case kPasivoFin:
      return std::make_unique<DialogoPasivoFin>();
    case kPasivoPrompt:
      return std::make_unique<DialogoPasivoPrompt>();
    case kEtiquetas:
      return std::make_unique<DialogoEnvioEtiquetas>(kTipoJob, "N", caso.fichero, caso.baudios);
    case kPlano:
    case kPlanoNikon:
      break;
  }
  return std::make_unique<DialogoEnvioPlano>(caso.fichero, caso.maquina == kPlanoNikon, caso.baudios);
}

// What the dialogue keeps of what it received.
std::string Guardado(const Dialogo& d) {
  if (const auto* orden = dynamic_cast<const DialogoOrden*>(&d)) {
    return orden->Respuesta();
  }
  if (const auto* fin = dynamic_cast<const DialogoPasivoFin*>(&d)) {
    return fin->Datos();
  }
  if (const auto* prompt = dynamic_cast<const DialogoPasivoPrompt*>(&d)) {
    return prompt->Datos();
  }
  return {};
}

// Runs to the end; a passive transfer still listening is then cancelled.
Conduccion Corre(Dialogo& d, const std::vector<Trozo>& trozos, std::optional<Ms> cancela) {
  Conduccion c = prueba::Conduce(d, trozos, cancela);
  EXIGE(!c.atascado);
  if (!d.Terminado()) {
    EXIGE(d.Cancelable() && !d.Plazo());
    Salida s;
    d.Cancela(c.fin + 1, s);
    EXIGE(d.Terminado());
    EXIGE(s.envio.empty());
  }
  EXIGE(!d.Plazo());
  return c;
}

void CompruebaResultado(const Caso& caso, const Dialogo& d, const Conduccion& c) {
  const std::string& b = d.Recibido();
  const std::string guardado = Guardado(d);
  EXIGE(d.Estado() != Fin::kFallo || d.Mensaje() == kSinComunicacion);
  switch (caso.maquina) {
    case kDirectorio:
    case kVolcado:
      EXIGE(c.Enviado() == (caso.maquina == kDirectorio ? "OMC\r" : "OI=A\r"));
      if (d.Estado() == Fin::kHecho) {
        EXIGE(b.ends_with('>') && guardado == b.substr(0, b.size() - 1) + "\r\n");
      }
      break;
    case kPasivoFin:
    case kPasivoPrompt:
      EXIGE(c.Enviado().empty());
      EXIGE(d.Estado() == Fin::kHecho || d.Estado() == Fin::kCancelado);
      if (d.Estado() == Fin::kHecho) {
        EXIGE(!b.empty() && guardado.size() <= b.size() + 2);
        EXIGE(b.starts_with(guardado.substr(0, guardado.size() - std::min<std::size_t>(guardado.size(), 2))));
      }
      break;
    case kEtiquetas:
      EXIGE(c.Enviado().starts_with("LM=N\r"));
      EXIGE(d.Estado() != Fin::kCancelado);
      if (d.Estado() == Fin::kHecho) {
        EXIGE(b.starts_with('*') && c.Enviado().ends_with('>'));
      } else if (d.Estado() == Fin::kRehusado) {
        EXIGE(!b.empty() && !b.starts_with('*') && c.Enviado() == "LM=N\r");
      }
      break;
    case kPlano:
    case kPlanoNikon:
      EXIGE(d.Estado() == Fin::kHecho || d.Estado() == Fin::kCancelado);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  FuzzedDataProvider datos(bytes, n);
  Caso caso;
  caso.maquina = static_cast<Maquina>(datos.ConsumeIntegralInRange<int>(0, kUltima));
  caso.baudios = datos.PickValueInArray({0, 1200, 9600, 115200});
  const bool juntos = datos.ConsumeBool();  // every piece within the settling time of the one before
  std::optional<Ms> cancela;
  if (datos.ConsumeBool()) {
    cancela = datos.ConsumeIntegralInRange<Ms>(0, 30000);
  }
  if (caso.maquina == kEtiquetas || caso.maquina >= kPlano) {
    caso.fichero = datos.ConsumeRandomLengthString(2000);
  }
  std::vector<Trozo> trozos;
  Ms en = 0;
  while (datos.remaining_bytes() > 0 && trozos.size() < 400) {
    en += juntos ? datos.ConsumeIntegralInRange<Ms>(0, kAsientoMs - 1) : datos.ConsumeIntegralInRange<Ms>(0, 12000);
    std::string trozo = datos.ConsumeBytesAsString(datos.ConsumeIntegralInRange<std::size_t>(1, 64));
    if (trozo.empty()) {
      break;
    }
    trozos.push_back({en, std::move(trozo)});
  }

  const auto d = Crea(caso);
  const Conduccion c = Corre(*d, trozos, cancela);
  CompruebaResultado(caso, *d, c);

  if (caso.maquina >= kPlano) {
    // Received bytes change nothing; a cancelled upload sent the start of the
    // whole upload.
    const auto entero = Crea(caso);
    const Conduccion sinCancelar = Corre(*entero, {}, {});
    EXIGE(entero->Estado() == Fin::kHecho);
    EXIGE(sinCancelar.Enviado().starts_with(c.Enviado()));
    EXIGE(d->Estado() == Fin::kCancelado || sinCancelar.Enviado() == c.Enviado());
    return 0;
  }
  if (!juntos || cancela || c.ultimaLlegada < 0) {
    return 0;
  }
  // The same bytes in one piece: the first piece's time for the upload
  // (decided by its first byte), the last one's for the rest.
  const bool etiquetas = caso.maquina == kEtiquetas;
  const auto entero = Crea(caso);
  const Conduccion c1 = Corre(*entero, {{etiquetas ? trozos.front().en : c.ultimaLlegada, d->Recibido()}}, {});
  CompruebaResultado(caso, *entero, c1);
  EXIGE(entero->Estado() == d->Estado());
  EXIGE(entero->Mensaje() == d->Mensaje());
  EXIGE(Guardado(*entero) == Guardado(*d));
  EXIGE(etiquetas || c1.fin == c.fin);
  EXIGE(!etiquetas || c1.Enviado() == c.Enviado() || d->Estado() != Fin::kHecho);
  return 0;
}
