/*
 * Builds the transfer operations as queues of steps and runs them through one driver. Each
 * OperacionPorPasos holds a deque of Paso: a step may start a Dialogo, and its termina judges the
 * dialogue's end and decides whether the remaining steps run. Transferencia::Ejecuta takes an
 * operation, and Avanza asks it for the next dialogue, opens the port for it and starts it. Port
 * bytes, timer expiries, lost lines and cancels are then fed to that dialogue, and Atiende sends,
 * journals and shows each Salida it returns. When a dialogue ends, the port is closed and the next
 * one is requested; when none comes, Termina reports the operation's result, so the port is opened
 * and closed around every dialogue.
 */
#include "core/comm/transferencia.h"

#include <deque>
#include <filesystem>
#include <functional>

#include "core/comm/ficheros_volcado.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin::comm {

namespace {

constexpr std::string_view kDatosRecibidos = "Datos Recibidos";
constexpr std::string_view kDatosGuardadosEn = "Los datos recibidos se han guardado en:\r\n";

// A step of an operation: what starts its dialogue (none: the step did its
// work alone, or stopped the operation), and what follows when the dialogue
// ends (false stops the operation).
struct Paso {
  std::function<std::unique_ptr<Dialogo>(AvisosTransferencia&, Ms)> empieza;
  std::function<bool(Dialogo&, AvisosTransferencia&, Ms)> termina;
};

// Subclasses queue their steps in their constructors, and Siguiente pops them in order. The steps'
// lambdas capture this and share entorno_, diario_, ruta_ and the result, so they must not outlive
// the operation.
class OperacionPorPasos : public Operacion {
 public:
  explicit OperacionPorPasos(const EntornoTransferencia& entorno) : entorno_(entorno) {}

  // The dialogue that just ended is judged by the current step's termina, and false drops every
  // remaining step. Steps are then popped until one yields a dialogue; steps without one, such as
  // messages or a cancelled save, run straight through in the loop. An empty queue closes the
  // journal and returns null, which tells the driver the operation is over.
  std::unique_ptr<Dialogo> Siguiente(Dialogo* anterior, AvisosTransferencia& avisos, Ms ahora) override {
    // anterior is null on the first call from Ejecuta. A step without termina never started a
    // dialogue, so nothing is judged for it.
    if (anterior != nullptr && actual_.termina && !actual_.termina(*anterior, avisos, ahora)) {
      pasos_.clear();
    }
    while (!pasos_.empty()) {
      // actual_ must stay the step whose dialogue is running, because the next call runs its
      // termina.
      actual_ = std::move(pasos_.front());
      pasos_.pop_front();
      if (auto dialogo = actual_.empieza(avisos, ahora))
        return dialogo;
    }
    CierraDiario();
    return nullptr;
  }

  // The driver calls this when the port will not open. No further step runs, the failure is shown
  // and the journal is closed, and the driver then ends the transfer without asking for another
  // step.
  void Aborta(const std::string& mensaje, AvisosTransferencia& avisos, Ms ahora) override {
    pasos_.clear();
    Falla(mensaje, avisos, ahora);
    CierraDiario();
  }

  Diario* DiarioActual() override { return diario_.get(); }

 protected:
  void Anade(Paso paso) { pasos_.push_back(std::move(paso)); }
  void AnadeAlPrincipio(Paso paso) { pasos_.push_front(std::move(paso)); }
  // Called from inside empieza: clearing the queue ends the loop in Siguiente once that step
  // returns null.
  void Detiene() { pasos_.clear(); }

  // A failure: its error box, the status cleared, and where a journal kept
  // what was received, a box that says where.
  void Falla(const std::string& mensaje, AvisosTransferencia& avisos, Ms ahora) {
    resultado_.fin = Fin::kFallo;
    resultado_.mensaje = mensaje;
    if (diario_)
      diario_->Evento(ahora, mensaje);
    // A port that will not open is told with the information icon, as it always was.
    avisos.Mensaje(mensaje, mensaje != kPuertoNoAbre);
    avisos.Estado({});
    // Only when bytes were journalled is the user told where to find them.
    if (diario_ && diario_->RecibioDatos()) {
      avisos.Mensaje(std::string(kDatosGuardadosEn) + diario_->Ruta(), false);
    }
  }

  // The dialogue failed unless it is done; says so and stops.
  bool Hecho(Dialogo& dialogo, AvisosTransferencia& avisos, Ms ahora) {
    if (dialogo.Estado() == Fin::kHecho)
      return true;
    // Any end other than kHecho counts as a failure here, a cancel included; a dialogue with no
    // message of its own is reported as kSinComunicacion.
    Falla(dialogo.Mensaje().empty() ? std::string(kSinComunicacion) : dialogo.Mensaje(), avisos, ahora);
    return false;
  }

  void AbreDiario(const std::string& ruta, ModoDiario modo, Ms ahora) {
    // Only one journal is open at a time, so an earlier one is closed and its path recorded first.
    CierraDiario();
    DatosDiario datos{entorno_.linea.dispositivo, entorno_.linea.Texto(), entorno_.instrumento, entorno_.inicio, modo};
    diario_ = std::make_unique<Diario>(ruta, datos, ahora);
  }

  // A passive transfer's journal, before its file is chosen: in the data
  // folder's "diarios". Without a place for it the transfer goes on unjournalled.
  void AbreDiarioProvisional(ModoDiario modo, Ms ahora) {
    CierraDiario();
    // No data folder means no journal; every later use checks diario_ for null.
    if (entorno_.carpetaDatos.empty())
      return;
    const std::string carpeta = entorno_.carpetaDatos + "/diarios";
    std::error_code error;
    std::filesystem::create_directories(RutaNativa(carpeta), error);
    std::string base = "volcado-";
    // Only the digits of inicio go into the name, so separators in it are dropped.
    for (const char c : entorno_.inicio) {
      if (c >= '0' && c <= '9')
        base += c;
    }
    std::string ruta = carpeta + "/" + base + std::string(kExtensionDiario);
    // An existing file is never reused: the first free name among base, base-2, base-3 and so on
    // is taken.
    for (int n = 2; ExisteFichero(ruta) != 0; ++n) {
      ruta = carpeta + "/" + base + "-" + std::to_string(n) + std::string(kExtensionDiario);
    }
    // A journal that cannot be created is not an error here; the transfer simply goes on without
    // one.
    try {
      AbreDiario(ruta, modo, ahora);
    } catch (const Error&) {
      diario_.reset();
    }
  }

  // Closes the journal and records where it is.
  void CierraDiario() {
    if (!diario_)
      return;
    diario_->Cierra();
    // diarios lists every journal closed during the operation, in order.
    resultado_.diarios.push_back(diario_->Ruta());
    diario_.reset();
  }

  // Moves the open journal beside a saved file.
  void MueveDiarioJunto(const std::string& guardado, AvisosTransferencia& avisos) {
    if (!diario_)
      return;
    try {
      // The journal takes the saved file's name plus the journal extension; a failed move only
      // shows a box, and the operation goes on.
      diario_->Mueve(guardado + std::string(kExtensionDiario));
    } catch (const Error& error) {
      avisos.Mensaje(error.what(), true);
    }
  }

  // Saves bytes whole at `ruta`; false (with its error box) when it cannot.
  bool Guarda(const std::string& ruta, std::string_view bytes, AvisosTransferencia& avisos, Ms ahora) {
    // Any Error from creating, writing or confirming the file becomes the operation's failure, and
    // the false return makes the calling step stop the remaining steps.
    try {
      FicheroSalida fichero(ruta);
      fichero.Escribe(bytes);
      fichero.Confirma();
    } catch (const Error& error) {
      Falla(error.what(), avisos, ahora);
      return false;
    }
    // Only files actually written are listed; Pasiva reads this list to tell a save from a full
    // cancel.
    resultado_.guardados.push_back(ruta);
    return true;
  }

  // The free memory: the memory line and "Datos Recibidos".
  Paso PasoMemoria() {
    // The reply ends on silence; the memory value is converted from CP1252 to UTF-8 before it is
    // shown.
    return {[](AvisosTransferencia&, Ms) { return std::make_unique<DialogoOrden>(OrdenMemoria(), Espera::kSilencio); },
            [this](Dialogo& dialogo, AvisosTransferencia& avisos, Ms ahora) {
              if (!Hecho(dialogo, avisos, ahora))
                return false;
              avisos.Estado(std::string(kDatosRecibidos));
              avisos.Memoria("Memoria: " + Cp1252AUtf8(ValorMemoria(dialogo.Recibido())) + " bytes libres");
              return true;
            }};
  }

  Paso PasoDirectorio(char tipo) {
    return {[tipo](AvisosTransferencia& avisos, Ms) {
              // The directory view is cleared before the command, so a failed listing leaves it
              // empty.
              avisos.Directorio({});
              return std::make_unique<DialogoOrden>(OrdenDirectorio(tipo), Espera::kSilencio);
            },
            [this](Dialogo& dialogo, AvisosTransferencia& avisos, Ms ahora) {
              if (!Hecho(dialogo, avisos, ahora))
                return false;
              avisos.Estado(std::string(kDatosRecibidos));
              avisos.Directorio(LlenaDirectorio(dialogo.Recibido()));
              return true;
            }};
  }

  // A step without a dialogue: its message appears when the queue reaches it, and Siguiente goes
  // straight on.
  Paso PasoMensaje(std::string texto) {
    return {[texto = std::move(texto)](AvisosTransferencia& avisos, Ms) {
              avisos.Mensaje(texto, false);
              return std::unique_ptr<Dialogo>();
            },
            {}};
  }

  EntornoTransferencia entorno_;
  std::unique_ptr<Diario> diario_;

 private:
  std::deque<Paso> pasos_;
  Paso actual_;
};

class Listar : public OperacionPorPasos {
 public:
  Listar(const EntornoTransferencia& entorno, char tipo) : OperacionPorPasos(entorno) {
    Anade(PasoDirectorio(tipo));
    Anade(PasoMemoria());
  }
};

class Memoria : public OperacionPorPasos {
 public:
  explicit Memoria(const EntornoTransferencia& entorno) : OperacionPorPasos(entorno) { Anade(PasoMemoria()); }
};

// One step per file: each asks for a save path, opens a journal beside it, sends the dump command
// and saves the answer. A raw dump saves the answer untouched and skips the closing message and
// memory query; otherwise the answer goes through CopiaObs first.
class Volcar : public OperacionPorPasos {
 public:
  Volcar(const EntornoTransferencia& entorno, char tipo, std::vector<std::string> nombres, bool crudo)
      : OperacionPorPasos(entorno), tipo_(tipo), crudo_(crudo) {
    for (std::string& nombre : nombres)
      Anade(PasoFichero(std::move(nombre)));
    if (!crudo_) {
      Anade(PasoMensaje(std::string(kDatosRecibidos)));
      Anade(PasoMemoria());
    }
  }

 private:
  Paso PasoFichero(std::string nombre) {
    return {[this, nombre](AvisosTransferencia& avisos, Ms ahora) -> std::unique_ptr<Dialogo> {
              const auto ruta = avisos.RutaGuardar(PropuestaDeNombre(nombre));
              if (!ruta) {
                // Cancelling the save dialog stops the whole operation as cancelled; files already
                // saved stay, and no dialogue runs for this step.
                resultado_.fin = Fin::kCancelado;
                Detiene();
                return nullptr;
              }
              // ruta_ carries the path to termina; only one file step is active at a time, so one
              // member is enough.
              ruta_ = *ruta;
              try {
                AbreDiario(ruta_ + std::string(kExtensionDiario), ModoDiario::kOrden, ahora);
              } catch (const Error& error) {
                Falla(error.what(), avisos, ahora);
                Detiene();
                return nullptr;
              }
              return std::make_unique<DialogoOrden>(OrdenVolcado(tipo_, nombre), Espera::kSilencio);
            },
            [this](Dialogo& dialogo, AvisosTransferencia& avisos, Ms ahora) {
              if (!Hecho(dialogo, avisos, ahora))
                return false;
              // diario_ cannot be null here: empieza either opened it or stopped the operation.
              diario_->Evento(ahora, kEventoCompleto);
              avisos.Estado(std::string(kDatosRecibidos));
              const std::string respuesta = static_cast<DialogoOrden&>(dialogo).Respuesta();
              if (!Guarda(ruta_, crudo_ ? respuesta : CopiaObs(respuesta), avisos, ahora))
                return false;
              if (!crudo_)
                resultado_.ultimoVolcado = ruta_;
              // Closing per file gives each dump its own journal beside its file.
              CierraDiario();
              return true;
            }};
  }

  char tipo_;
  bool crudo_;
  std::string ruta_;
};

// Each name gets its own delete command, and a failed one stops every later step. Afterwards the
// memory, a message, the refreshed directory and the memory again are shown.
class Borrar : public OperacionPorPasos {
 public:
  Borrar(const EntornoTransferencia& entorno, char tipo, const std::vector<std::string>& nombres)
      : OperacionPorPasos(entorno) {
    for (const std::string& nombre : nombres) {
      Anade({[tipo, nombre](AvisosTransferencia&, Ms) {
               return std::make_unique<DialogoOrden>(OrdenBorrado(tipo, nombre), Espera::kSilencio);
             },
             [this](Dialogo& dialogo, AvisosTransferencia& avisos, Ms ahora) {
               if (!Hecho(dialogo, avisos, ahora))
                 return false;
               avisos.Estado("Fichero Borrado");
               return true;
             }});
    }
    Anade(PasoMemoria());
    Anade(PasoMensaje("Ficheros borrados"));
    Anade(PasoDirectorio(tipo));
    Anade(PasoMemoria());
  }
};

// Unlike Volcar, the dump runs before the save path is asked for. The journal starts provisionally
// in the data folder and moves beside the saved file afterwards.
class Geodat : public OperacionPorPasos {
 public:
  Geodat(const EntornoTransferencia& entorno, char tipo, std::string nombre) : OperacionPorPasos(entorno) {
    Anade({[this, tipo, nombre](AvisosTransferencia&, Ms ahora) {
             AbreDiarioProvisional(ModoDiario::kOrden, ahora);
             return std::make_unique<DialogoOrden>(OrdenVolcado(tipo, nombre), Espera::kSilencio);
           },
           [this, nombre](Dialogo& dialogo, AvisosTransferencia& avisos, Ms ahora) {
             if (!Hecho(dialogo, avisos, ahora))
               return false;
             if (diario_)
               diario_->Evento(ahora, kEventoCompleto);
             avisos.Estado(std::string(kDatosRecibidos));
             const auto ruta = avisos.RutaGuardar(PropuestaDeNombre(nombre));
             if (!ruta) {
               // Cancelling the save after reception discards what was received, and the operation
               // ends as cancelled.
               resultado_.fin = Fin::kCancelado;
               return false;
             }
             if (!Guarda(*ruta, CopiaObs(static_cast<DialogoOrden&>(dialogo).Respuesta()), avisos, ahora)) {
               return false;
             }
             resultado_.ultimoVolcado = *ruta;
             MueveDiarioJunto(*ruta, avisos);
             return true;
           }});
  }
};

// Receives what the instrument sends on its own, in the mode that picks DialogoPasivoFin or
// DialogoPasivoPrompt. The journal stays provisional until a first file is saved.
class Pasiva : public OperacionPorPasos {
 public:
  Pasiva(const EntornoTransferencia& entorno, ModoPasivo modo) : OperacionPorPasos(entorno), modo_(modo) {
    Anade({[this](AvisosTransferencia&, Ms ahora) -> std::unique_ptr<Dialogo> {
             AbreDiarioProvisional(modo_ == ModoPasivo::kFin ? ModoDiario::kFin : ModoDiario::kPrompt, ahora);
             if (modo_ == ModoPasivo::kFin)
               return std::make_unique<DialogoPasivoFin>();
             return std::make_unique<DialogoPasivoPrompt>();
           },
           [this](Dialogo& dialogo, AvisosTransferencia& avisos, Ms ahora) { return Guarda(dialogo, avisos, ahora); }});
  }

 private:
  // This Guarda hides the base class's one, which is therefore called by its qualified name below.
  bool Guarda(Dialogo& dialogo, AvisosTransferencia& avisos, Ms ahora) {
    // The dialogue itself shows (and the driver journals) "Volcado Cancelado"
    // or "Volcado Finalizado".
    if (dialogo.Estado() == Fin::kCancelado) {
      // A cancel ends the operation as cancelled without the failure box that Hecho would show.
      resultado_.fin = Fin::kCancelado;
      return false;
    }
    if (!Hecho(dialogo, avisos, ahora))
      return false;
    if (diario_)
      diario_->Evento(ahora, kEventoCompleto);
    std::vector<std::string> ficheros;
    if (modo_ == ModoPasivo::kFin) {
      const std::string datos = static_cast<DialogoPasivoFin&>(dialogo).Datos();
      // Several files in one reception are split only with the user's consent; if the user
      // refuses, for example when n is 3, everything is kept as a single file.
      int n = CuentaFicheros(datos);
      if (n > 1 && !avisos.Separar(n))
        n = 1;
      ficheros = SeparaFitxers(datos, n);
    } else {
      auto& pasivo = static_cast<DialogoPasivoPrompt&>(dialogo);
      ficheros.push_back(pasivo.PorPrompt() ? CopiaObs(pasivo.Datos()) : CopiaP54(pasivo.Datos()));
    }
    bool primero = true;
    for (const std::string& fichero : ficheros) {
      // A cancelled save dialog skips that file: it is never written over another.
      const auto ruta = avisos.RutaGuardar({});
      if (!ruta)
        continue;
      if (!OperacionPorPasos::Guarda(*ruta, fichero, avisos, ahora))
        return false;
      resultado_.ultimoVolcado = *ruta;
      // The journal moves only beside the first saved file.
      if (primero)
        MueveDiarioJunto(*ruta, avisos);
      primero = false;
    }
    // If every save dialog was cancelled, nothing was written and the operation counts as
    // cancelled, although the step still returns true.
    if (resultado_.guardados.empty())
      resultado_.fin = Fin::kCancelado;
    return true;
  }

  ModoPasivo modo_;
};

// The dialogue is built by crea only when the step begins, and each way it can end is mapped to
// its box or result.
class Envio : public OperacionPorPasos {
 public:
  Envio(const EntornoTransferencia& entorno, std::function<std::unique_ptr<Dialogo>()> crea)
      : OperacionPorPasos(entorno) {
    Anade({[crea = std::move(crea)](AvisosTransferencia&, Ms) { return crea(); },
           [this](Dialogo& dialogo, AvisosTransferencia& avisos, Ms ahora) {
             switch (dialogo.Estado()) {
               case Fin::kHecho:
                 avisos.Mensaje("Envío Realizado", false);
                 return true;
               case Fin::kCancelado:
                 resultado_.fin = Fin::kCancelado;
                 avisos.Mensaje("Envío Cancelado", false);
                 return false;
               case Fin::kRehusado:
                 // The instrument is not waiting for a file: no box, as it always was.
                 resultado_.fin = Fin::kRehusado;
                 resultado_.mensaje = std::string(kEstacionNoPreparada);
                 return false;
               default:
                 // Any other end goes through Hecho, which shows the error box.
                 return Hecho(dialogo, avisos, ahora);
             }
           }});
  }
};

}  // namespace

std::string PropuestaDeNombre(std::string_view nombre) {
  std::string bare = Cp1252AUtf8(nombre);
  const std::size_t barra = bare.find_last_of("/\\");
  if (barra != std::string::npos)
    bare.erase(0, barra + 1);
  if (bare == "." || bare == "..")
    bare.clear();
  return bare + ".obs";
}

std::unique_ptr<Operacion> OperacionListar(const EntornoTransferencia& entorno, char tipo) {
  return std::make_unique<Listar>(entorno, tipo);
}

std::unique_ptr<Operacion> OperacionMemoria(const EntornoTransferencia& entorno) {
  return std::make_unique<Memoria>(entorno);
}

std::unique_ptr<Operacion> OperacionVolcar(const EntornoTransferencia& entorno, char tipo,
                                           std::vector<std::string> nombres, bool crudo) {
  return std::make_unique<Volcar>(entorno, tipo, std::move(nombres), crudo);
}

std::unique_ptr<Operacion> OperacionBorrar(const EntornoTransferencia& entorno, char tipo,
                                           std::vector<std::string> nombres) {
  return std::make_unique<Borrar>(entorno, tipo, nombres);
}

std::unique_ptr<Operacion> OperacionGeodat(const EntornoTransferencia& entorno, char tipo, std::string nombre) {
  return std::make_unique<Geodat>(entorno, tipo, std::move(nombre));
}

std::unique_ptr<Operacion> OperacionPasiva(const EntornoTransferencia& entorno, ModoPasivo modo) {
  return std::make_unique<Pasiva>(entorno, modo);
}

std::unique_ptr<Operacion> OperacionEnvioEtiquetas(const EntornoTransferencia& entorno, TipoFicheroEtiquetas tipo,
                                                   std::string nombre, std::string fichero) {
  return std::make_unique<Envio>(entorno, [tipo, nombre = std::move(nombre), fichero = std::move(fichero),
                                           baudios = LeeBaudios(entorno.linea.baudios)]() {
    return std::make_unique<DialogoEnvioEtiquetas>(tipo, nombre, fichero, baudios);
  });
}

std::unique_ptr<Operacion> OperacionEnvioPlano(const EntornoTransferencia& entorno, std::string fichero, bool nikon) {
  return std::make_unique<Envio>(entorno,
                                 [fichero = std::move(fichero), nikon, baudios = LeeBaudios(entorno.linea.baudios)]() {
                                   return std::make_unique<DialogoEnvioPlano>(fichero, nikon, baudios);
                                 });
}

// ---------------------------------------------------------------- driver

Transferencia::Transferencia(Puerto& puerto, Temporizador& temporizador, AvisosTransferencia& avisos)
    : puerto_(puerto), temporizador_(temporizador), avisos_(avisos) {}

// A transfer destroyed in the middle of an operation closes the port and withdraws the timer
// request; no end is reported.
Transferencia::~Transferencia() {
  if (puertoAbierto_)
    puerto_.Cierra();
  if (operacion_)
    temporizador_.Programa(std::nullopt);
}

bool Transferencia::Ejecuta(std::unique_ptr<Operacion> operacion, const AjustesLinea& linea) {
  // Only one operation runs at a time, and a null one is refused.
  if (operacion_ || !operacion)
    return false;
  operacion_ = std::move(operacion);
  linea_ = linea;
  recibioDatos_ = false;
  // An operation whose steps need no dialogue ends and reports its result within this call.
  Avanza(nullptr);
  return true;
}

bool Transferencia::Cancelable() const { return dialogo_ && !dialogo_->Terminado() && dialogo_->Cancelable(); }

void Transferencia::Vence() {
  // avanzando_ keeps timer and cancel callbacks out while Avanza runs, since steps there may call
  // back into the user interface.
  if (!dialogo_ || dialogo_->Terminado() || avanzando_)
    return;
  Salida salida;
  dialogo_->Tiempo(temporizador_.Ahora(), salida);
  Atiende(salida);
}

void Transferencia::Cancela() {
  if (!Cancelable() || avanzando_)
    return;
  Salida salida;
  dialogo_->Cancela(temporizador_.Ahora(), salida);
  Atiende(salida);
}

void Transferencia::AlRecibir(std::string_view bytes) {
  // Bytes arriving after the dialogue ended, and empty reads, are ignored.
  if (!dialogo_ || dialogo_->Terminado() || bytes.empty())
    return;
  const Ms ahora = temporizador_.Ahora();
  recibioDatos_ = true;
  // Bytes are journalled before the dialogue sees them, so the journal keeps the raw reception
  // even if the dialogue then fails.
  if (Diario* diario = operacion_->DiarioActual())
    diario->Recepcion(ahora, bytes);
  Salida salida;
  dialogo_->Recibe(bytes, ahora, salida);
  Atiende(salida);
}

void Transferencia::AlPerderLinea(const std::string& motivo) {
  if (!dialogo_ || dialogo_->Terminado())
    return;
  if (Diario* diario = operacion_->DiarioActual())
    diario->Evento(temporizador_.Ahora(), motivo);
  dialogo_->LineaPerdida();
  // Inside Atiende, for instance when a write fails, the running Atiende checks the dialogue's
  // state itself after its loop. Otherwise an empty Salida is attended here so the new state is
  // acted on.
  if (!atendiendo_) {
    Salida salida;
    Atiende(salida);
  }
}

// Writes the Salida's bytes and shows and journals each status. If the dialogue is still running,
// the timer is re-armed on its deadline; once it has ended, the timer is cancelled, the port
// closed and the next step requested.
void Transferencia::Atiende(Salida& salida) {
  atendiendo_ = true;
  const Ms ahora = temporizador_.Ahora();
  Diario* diario = operacion_->DiarioActual();
  // Bytes are journalled before they are written to the port.
  if (!salida.envio.empty()) {
    if (diario != nullptr)
      diario->Envio(ahora, salida.envio);
    puerto_.Escribe(salida.envio);
  }
  for (const std::string& estado : salida.estados) {
    if (diario != nullptr)
      diario->Evento(ahora, estado);
    avisos_.Estado(estado);
  }
  atendiendo_ = false;
  if (!dialogo_->Terminado()) {
    temporizador_.Programa(dialogo_->Plazo());
    return;
  }
  temporizador_.Programa(std::nullopt);
  puerto_.Cierra();
  puertoAbierto_ = false;
  // Avanza is not re-entered while it runs; it clears avanzando_ before attending, so a dialogue
  // that ends in its own Empieza is moved on from here.
  if (!avanzando_)
    Avanza(dialogo_.get());
}

void Transferencia::Avanza(Dialogo* anterior) {
  avanzando_ = true;
  // The ended dialogue is kept alive until Siguiente has judged it, and is released right after.
  std::unique_ptr<Dialogo> terminado = std::move(dialogo_);
  for (;;) {
    std::unique_ptr<Dialogo> siguiente = operacion_->Siguiente(anterior, avisos_, temporizador_.Ahora());
    terminado.reset();
    anterior = nullptr;
    if (!siguiente)
      break;
    try {
      // The port is opened afresh for each dialogue, with this transfer as its receiver, and Abre
      // throws away pending input.
      puerto_.Abre(linea_, *this);
      puertoAbierto_ = true;
    } catch (const Error& error) {
      // A port that will not open aborts the operation; no dialogue starts, and the transfer ends
      // through Termina.
      operacion_->Aborta(error.what(), avisos_, temporizador_.Ahora());
      break;
    }
    dialogo_ = std::move(siguiente);
    Salida salida;
    dialogo_->Empieza(temporizador_.Ahora(), salida);
    // Cleared before Atiende, so that a dialogue finished by Empieza moves on from within Atiende.
    avanzando_ = false;
    Atiende(salida);
    if (dialogo_ && !dialogo_->Terminado())
      return;
    // Atiende has already moved on (the dialogue ended at once).
    return;
  }
  avanzando_ = false;
  Termina();
}

void Transferencia::Termina() {
  temporizador_.Programa(std::nullopt);
  if (puertoAbierto_)
    puerto_.Cierra();
  puertoAbierto_ = false;
  dialogo_.reset();
  // operacion_ is already empty when Terminada is called, so Ejecuta accepts a new operation from
  // inside that notice; the old one is destroyed when Termina returns.
  std::unique_ptr<Operacion> operacion = std::move(operacion_);
  avisos_.Terminada(operacion->Resultado());
}

}  // namespace velorin::comm
