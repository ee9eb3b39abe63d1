/*
 * Runs the transfer commands' operations and the instrument emulator on a Qt event loop for the
 * command-line executable. Each call first makes sure a QCoreApplication exists, then builds a
 * local QEventLoop and blocks in exec() until the operation reports Terminada or the emulator
 * emits Terminado. For the length of a call, an Interrupcion turns SIGINT and SIGTERM into a flag
 * that a 100 ms timer polls on the loop, so the reaction to Ctrl+C runs on the loop's thread and
 * not inside the signal handler. AvisosConBucle passes every notice on to the caller's
 * AvisosTransferencia and quits the loop when the operation ends.
 */
#include "cli/serie_qt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <memory>

#include "cli/cli.h"
#include "serie/emulador.h"
#include "serie/pseudoterminal.h"
#include "serie/puerto_qt.h"
#include "serie/transferencia_qt.h"

namespace velorin::cli {
namespace {

// The only state the signal handler touches; a volatile sig_atomic_t can be written from a handler
// and read later by the polling timer.
volatile std::sig_atomic_t g_interrumpido = 0;

// Only raises the flag; the cancel or quit waits for the next poll. Because the default action is
// reinstalled here, the destructor of Interrupcion is what puts the earlier handler back.
extern "C" void AlInterrumpir(int senal) {
  g_interrumpido = 1;
  // A second Ctrl+C ends the program at once.
  std::signal(senal, SIG_DFL);
}

// The event loop needs an application object; one for the whole run.
void AseguraAplicacion() {
  if (QCoreApplication::instance() != nullptr)
    return;
  // argc and argv are static because QCoreApplication needs them to stay valid for its whole life;
  // the application itself is a function-local static, built on the first call and kept until the
  // program exits.
  static int argc = 1;
  static char nombre[] = "velorin-cli";
  static char* argv[] = {nombre, nullptr};
  static QCoreApplication aplicacion(argc, argv);
}

// Ctrl+C and SIGTERM become a request the loop polls.
class Interrupcion {
 public:
  // Clears the flag so a signal left over from an earlier call cannot cancel this one, and saves
  // the previous handlers so the destructor can restore them.
  explicit Interrupcion(std::function<void()> alInterrumpir) : alInterrumpir_(std::move(alInterrumpir)) {
    g_interrumpido = 0;
    anteriorInt_ = std::signal(SIGINT, AlInterrumpir);
    anteriorTerm_ = std::signal(SIGTERM, AlInterrumpir);
    // The timer fires only while an event loop runs, so the callback runs on the loop's thread;
    // the flag is cleared before the call so one signal gives one call.
    QObject::connect(&sondeo_, &QTimer::timeout, [this] {
      if (g_interrumpido != 0) {
        g_interrumpido = 0;
        alInterrumpir_();
      }
    });
    sondeo_.start(100);
  }
  ~Interrupcion() {
    std::signal(SIGINT, anteriorInt_);
    std::signal(SIGTERM, anteriorTerm_);
  }

 private:
  std::function<void()> alInterrumpir_;
  QTimer sondeo_;
  void (*anteriorInt_)(int) = SIG_DFL;
  void (*anteriorTerm_)(int) = SIG_DFL;
};

// Passes everything on and ends the loop when the operation ends.
class AvisosConBucle : public comm::AvisosTransferencia {
 public:
  // Holds references only, so it must not outlive the destination notices or the loop; in Ejecuta
  // both are locals declared before it.
  AvisosConBucle(comm::AvisosTransferencia& destino, QEventLoop& bucle) : destino_(destino), bucle_(bucle) {}
  void Estado(const std::string& texto) override { destino_.Estado(texto); }
  void Directorio(const std::vector<std::string>& nombres) override { destino_.Directorio(nombres); }
  void Memoria(const std::string& linea) override { destino_.Memoria(linea); }
  void Mensaje(const std::string& texto, bool error) override { destino_.Mensaje(texto, error); }
  std::optional<std::string> RutaGuardar(const std::string& propuesto) override {
    return destino_.RutaGuardar(propuesto);
  }
  bool Separar(int n) override { return destino_.Separar(n); }
  // The flag is set before quit so Ejecuta can tell that the operation already ended during the
  // starting call and skip exec().
  void Terminada(const comm::ResultadoOperacion& resultado) override {
    terminada_ = true;
    destino_.Terminada(resultado);
    bucle_.quit();
  }
  bool terminada_ = false;

 private:
  comm::AvisosTransferencia& destino_;
  QEventLoop& bucle_;
};

}  // namespace

// Declaration order matters: the wait timer and the Interrupcion, whose lambdas capture
// transferencia by reference, are destroyed before transferencia, and conBucle before the loop it
// quits.
void ServicioSerieQt::Ejecuta(std::unique_ptr<comm::Operacion> operacion, const comm::AjustesLinea& linea,
                              comm::AvisosTransferencia& avisos, std::optional<comm::Ms> esperaPrimerByte) {
  AseguraAplicacion();
  QEventLoop bucle;
  AvisosConBucle conBucle(avisos, bucle);
  serie::TransferenciaQt transferencia(conBucle);
  Interrupcion interrupcion([&transferencia] { transferencia.Cancela(); });
  QTimer espera;
  // The wait cancels only a transfer that has received nothing; once any byte has come it does
  // nothing. For example, a wait of 30000 ms cancels a silent line after 30 s.
  if (esperaPrimerByte) {
    espera.setSingleShot(true);
    QObject::connect(&espera, &QTimer::timeout, [&transferencia] {
      if (!transferencia.RecibioDatos())
        transferencia.Cancela();
    });
    espera.start(static_cast<int>(*esperaPrimerByte));
  }
  transferencia.Ejecuta(std::move(operacion), linea);
  if (!conBucle.terminada_)
    bucle.exec();
}

// With a pseudo-terminal, its path is written and flushed (endl) before the emulator starts, so a
// client that reads the first output line can open it at once.
int ServicioSerieQt::Emula(const comm::AjustesSimulado& ajustes, const comm::AjustesLinea& linea, bool pseudoterminal,
                           bool unaVez, std::ostream& salida, std::ostream& errores) {
  AseguraAplicacion();
  std::unique_ptr<comm::Puerto> puerto;
  if (pseudoterminal) {
    auto pty = std::make_unique<serie::Pseudoterminal>();
    salida << pty->RutaEsclavo() << std::endl;
    puerto = std::move(pty);
  } else {
    puerto = std::make_unique<serie::PuertoQt>();
  }
  QEventLoop bucle;
  // Stays kExito when the loop ends through Ctrl+C, because then Terminado never sets it.
  int codigo = kExito;
  serie::Emulador emulador(
      ajustes, *puerto, [&errores](const std::string& texto) { errores << texto << std::endl; }, unaVez);
  QObject::connect(&emulador, &serie::Emulador::Terminado, [&](int c) {
    codigo = c;
    bucle.quit();
  });
  // Ctrl+C here only quits the loop, without going through the emulator's Terminado.
  Interrupcion interrupcion([&bucle] { bucle.quit(); });
  emulador.Empieza(linea);
  errores << "Emulando " << (pseudoterminal ? "un pseudoterminal" : linea.dispositivo) << std::endl;
  bucle.exec();
  return codigo;
}

}  // namespace velorin::cli
