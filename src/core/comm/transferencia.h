#pragma once

// A transfer with an instrument: one operation of the download or upload
// window (list the directory, download the selected files, delete, listen
// for a passive transfer, upload) run as a chain of dialogues over a port.
// Transferencia drives the current dialogue with the port's bytes and the
// timer, journals it, opens the port before each dialogue and closes it
// after, and asks the operation for the next one. Whatever must be shown or
// asked goes through AvisosTransferencia: the download window answers with
// its widgets and dialogs, velorin-cli from its options, tests from a script.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/comm/dialogos.h"
#include "core/comm/diario.h"
#include "core/comm/puerto.h"

namespace velorin::comm {

struct ResultadoOperacion {
  Fin fin = Fin::kHecho;
  std::string mensaje;                 // why it failed (UTF-8)
  std::vector<std::string> guardados;  // files saved, in order (UTF-8)
  std::string ultimoVolcado;           // the last download saved, if any
  std::vector<std::string> diarios;    // journals written, where they are now
};

class AvisosTransferencia {
 public:
  virtual ~AvisosTransferencia() = default;
  // The status field ("Suceso :"); an empty text clears it.
  virtual void Estado(const std::string& texto) = 0;
  // A directory has been listed: the names (cp1252, as received).
  virtual void Directorio(const std::vector<std::string>& nombres) = 0;
  // "Memoria: N bytes libres".
  virtual void Memoria(const std::string& linea) = 0;
  // A message box, title "Atención": information or error.
  virtual void Mensaje(const std::string& texto, bool error) = 0;
  // The save dialog ("Guardar", observation files) proposing `propuesto`
  // (UTF-8, maybe empty); none when cancelled.
  virtual std::optional<std::string> RutaGuardar(const std::string& propuesto) = 0;
  // "Se ha detectado más de un fichero, ¿Desea separarlos?" for `n` files.
  virtual bool Separar(int n) = 0;
  // The operation has ended.
  virtual void Terminada(const ResultadoOperacion& resultado) = 0;
};

// What every operation needs to know of its setting.
struct EntornoTransferencia {
  AjustesLinea linea;
  std::string instrumento;   // the instrument type text, for the journal
  std::string carpetaDatos;  // the data folder: its "diarios" holds the passive transfers' journals
  std::string inicio;        // the date and time, for the journal (UTF-8)
};

class Operacion {
 public:
  virtual ~Operacion() = default;
  // The next dialogue: `anterior` has just ended (null at the start). None:
  // the operation is over and Resultado() holds its outcome. It may ask and
  // tell through `avisos` (the port is closed meanwhile).
  virtual std::unique_ptr<Dialogo> Siguiente(Dialogo* anterior, AvisosTransferencia& avisos, Ms ahora) = 0;
  // The port could not be opened for the dialogue Siguiente() returned, or
  // the run was stopped: the operation ends with that failure.
  virtual void Aborta(const std::string& mensaje, AvisosTransferencia& avisos, Ms ahora) = 0;
  // The journal of the current dialogue, if it has one.
  virtual Diario* DiarioActual() { return nullptr; }
  const ResultadoOperacion& Resultado() const { return resultado_; }

 protected:
  ResultadoOperacion resultado_;
};

// The name a save dialog proposes for a file the instrument names (cp1252):
// its bare file name, with no folder of any kind, and ".obs" (UTF-8).
std::string PropuestaDeNombre(std::string_view nombre);

// The operations of the download window. `tipo` is the file-type letter ('M'
// Job, 'I' Area, 'U' Uds); names are cp1252 bytes as the instrument listed
// them.

// "Listar Directorios": the directory (10 s of silence at most between
// bytes), then the free memory.
std::unique_ptr<Operacion> OperacionListar(const EntornoTransferencia& entorno, char tipo);
// The free memory alone.
std::unique_ptr<Operacion> OperacionMemoria(const EntornoTransferencia& entorno);
// "Guardar Fichero": for each name in order a save dialog proposing the bare
// name + ".obs" (cancel ends it all), the download with its journal beside
// the chosen file, the file saved whole; then "Datos Recibidos" and the
// memory. A failure stops there, keeps what was saved and leaves the failed
// target untouched. `crudo` (the double-click, one name) saves the answer as
// received, with no memory query and no last download.
std::unique_ptr<Operacion> OperacionVolcar(const EntornoTransferencia& entorno, char tipo,
                                           std::vector<std::string> nombres, bool crudo = false);
// "Borrar Fichero" (the caller has asked "¿Desea borrar los ficheros
// seleccionados?"): each deleted in order, then the memory, "Ficheros
// borrados" and a new listing.
std::unique_ptr<Operacion> OperacionBorrar(const EntornoTransferencia& entorno, char tipo,
                                           std::vector<std::string> nombres);
// "Volcar Geodat": the download of `nombre` (already trimmed, not empty),
// then the save dialog.
std::unique_ptr<Operacion> OperacionGeodat(const EntornoTransferencia& entorno, char tipo, std::string nombre);

enum class ModoPasivo { kFin, kPrompt };
// "Volcar Estación"/"Volcar Nivel": listens until the transfer ends, then
// saves it (split into its files when there are several and the user wants).
std::unique_ptr<Operacion> OperacionPasiva(const EntornoTransferencia& entorno, ModoPasivo modo);

// Uploads. `fichero` holds the file's bytes.
std::unique_ptr<Operacion> OperacionEnvioEtiquetas(const EntornoTransferencia& entorno, TipoFicheroEtiquetas tipo,
                                                   std::string nombre, std::string fichero);
std::unique_ptr<Operacion> OperacionEnvioPlano(const EntornoTransferencia& entorno, std::string fichero, bool nikon);

class Transferencia : private ReceptorPuerto {
 public:
  Transferencia(Puerto& puerto, Temporizador& temporizador, AvisosTransferencia& avisos);
  ~Transferencia() override;

  // Starts an operation. Only one runs at a time: false while one runs.
  bool Ejecuta(std::unique_ptr<Operacion> operacion, const AjustesLinea& linea);
  // The time asked for by Temporizador::Programa has come.
  void Vence();
  // "Cancelar": passed to the current dialogue when it can be cancelled.
  void Cancela();
  // Whether an operation is running, and whether it can be cancelled now.
  bool Ocupada() const { return operacion_ != nullptr; }
  bool Cancelable() const;
  // Whether any byte has arrived since the operation began.
  bool RecibioDatos() const { return recibioDatos_; }

 private:
  void AlRecibir(std::string_view bytes) override;
  void AlPerderLinea(const std::string& motivo) override;
  // Carries out what the dialogue asked, then moves on when it has ended.
  void Atiende(Salida& salida);
  void Avanza(Dialogo* anterior);
  void Termina();

  Puerto& puerto_;
  Temporizador& temporizador_;
  AvisosTransferencia& avisos_;
  AjustesLinea linea_;
  std::unique_ptr<Operacion> operacion_;
  std::unique_ptr<Dialogo> dialogo_;
  bool puertoAbierto_ = false;
  bool avanzando_ = false;
  bool atendiendo_ = false;
  bool recibioDatos_ = false;
};

}  // namespace velorin::comm
