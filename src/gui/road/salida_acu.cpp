/*
 * Builds the "Datos Proyecto" dialog and runs the writing of a road into an ACU job file.
 * EligeTrabajoAcu picks the job file, and when that file exists it asks whether to overwrite or
 * append, keeping the answer in TrabajoAcuElegido. EjecutaConversionAcu later checks the paths and
 * asks again when PreguntaSobreescriu is set. It then gathers the project data through PideDatos,
 * runs the window's Comprueba and Escribe steps in that order and reports the end. ConvierteAAcu
 * wraps a reader into those two steps: one model is read in Comprueba and used in Escribe.
 */
#include "gui/road/salida_acu.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/processing/trabajo.h"
#include "core/road/acu.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"
#include "gui/road/piezas_conversion.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

namespace {

const QString kAtencion = QStringLiteral("Atención");

QLineEdit* Caja(const QString& nombre, const std::string& texto, QWidget* padre) {
  // The text arrives in cp1252 and is converted for display; Datos converts it back with
  // HaciaCp1252, so the encoding survives the round trip.
  auto* caja = new QLineEdit(DesdeCp1252(texto), padre);
  caja->setObjectName(nombre);
  return caja;
}

}  // namespace

DialogoDatosProyecto::DialogoDatosProyecto(const DatosProyectoAcu& datos, QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("FrmCliAcuData"));
  setWindowTitle(QStringLiteral("Datos Proyecto"));
  trabajo_ = Caja(QStringLiteral("Trabajo"), datos.Trabajo, this);
  carretera_ = Caja(QStringLiteral("Carretera"), datos.Carretera, this);
  // The road name is capped at kMaxNombreCarretera characters while the user types.
  carretera_->setMaxLength(static_cast<int>(kMaxNombreCarretera));
  intervalo_ = Caja(QStringLiteral("Intervalo"), datos.Intervalo, this);

  auto* rejilla = new QGridLayout;
  // Each row puts its label in column 0, aligned right, and its box in column 1, in this order;
  // setBuddy links each label to its box.
  const std::pair<QString, QLineEdit*> filas[] = {{QStringLiteral("Nombre Trabajo (JOB) :"), trabajo_},
                                                  {QStringLiteral("Nombre Carretera :"), carretera_},
                                                  {QStringLiteral("Intervalo Pk's :"), intervalo_}};
  int fila = 0;
  for (const auto& [texto, caja] : filas) {
    auto* etiqueta = new QLabel(texto, this);
    etiqueta->setBuddy(caja);
    rejilla->addWidget(etiqueta, fila, 0, Qt::AlignRight);
    rejilla->addWidget(caja, fila, 1);
    ++fila;
  }
  QPushButton* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this, 90);
  aceptar->setDefault(true);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(rejilla);
  capa->addLayout(FilaBotonesDerecha({aceptar}));
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

DatosProyectoAcu DialogoDatosProyecto::Datos() const {
  // Reads the boxes as they stand when called, so callers read it after the dialog was accepted.
  // The fields follow DatosProyectoAcu's member order: Trabajo, Carretera, Intervalo.
  return {HaciaCp1252(trabajo_->text()), HaciaCp1252(carretera_->text()), HaciaCp1252(intervalo_->text())};
}

QString NombreEnCaja(const std::string& ruta) {
  // An empty path gives an empty QString, which clears the box. Any other path gives two blanks
  // followed by what NombreFichero returns for it.
  return ruta.empty() ? QString() : QStringLiteral("  ") + DesdeUtf8(NombreFichero(ruta));
}

bool PreguntaSobreescribir(ServicioDialogos& dialogos, QWidget* padre, TrabajoAcuElegido& trabajo) {
  const QString texto = QStringLiteral("El archivo ") + DesdeUtf8(NombreFichero(trabajo.Ruta)) +
                        QStringLiteral(
                            " ya existe.\r\nPulse SÍ si desea sobreescribir el archivo\r\n"
                            "Pulse NO si desea añadir el Eje al archivo existente\r\n"
                            "Pulse Cancelar para salir");
  // Yes and No both keep the file and differ only in SobreEscriu. Cancel leaves SobreEscriu
  // untouched and returns false, so the caller decides what to drop.
  switch (dialogos.PreguntaConCancelar(padre, kAtencion, texto)) {
    case RespuestaSiNoCancelar::kSi:
      trabajo.SobreEscriu = true;
      return true;
    case RespuestaSiNoCancelar::kNo:
      trabajo.SobreEscriu = false;
      return true;
    case RespuestaSiNoCancelar::kCancelar:
      break;
  }
  return false;
}

void EligeTrabajoAcu(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                     QWidget* padre, TrabajoAcuElegido& trabajo, QLineEdit* caja) {
  // The starting folder comes from the stored working folder, with the personal folder as the
  // alternative. It is stored back so the next dialog starts from it.
  config.DirTrabajo = CarpetaInicial(config.DirTrabajo, carpetas.Personal);
  const QString elegido =
      dialogos.EligeFicheroDestino(padre, QStringLiteral("Fichero ACU"), DesdeUtf8(config.DirTrabajo), kFiltroAcu);
  // The old choice and the box are reset before the dialog's result is known, so a cancelled
  // dialog leaves no file chosen. Resetting also sets SobreEscriu back to true and
  // PreguntaSobreescriu back to false.
  trabajo = {};
  caja->clear();
  if (elegido.isEmpty()) {
    return;
  }
  trabajo.Ruta = HaciaUtf8(QDir::toNativeSeparators(elegido));
  // The chosen file's folder becomes the working folder even if the overwrite question below is
  // cancelled.
  config.DirTrabajo = DirFichero(trabajo.Ruta);
  // Only an existing file gets the question; a new file keeps SobreEscriu true from the reset. A
  // cancelled question resets the choice again, so the box stays empty.
  if (ExisteFichero(trabajo.Ruta) && !PreguntaSobreescribir(dialogos, padre, trabajo)) {
    trabajo = {};
    return;
  }
  caja->setText(NombreEnCaja(trabajo.Ruta));
}

namespace {

// "Datos Proyecto" until none of its boxes is blank; false when the user
// closes it.
bool PideDatos(ServicioDialogos& dialogos, QWidget* padre, DatosProyectoAcu& datos) {
  // Each pass builds a fresh dialog from the latest `datos`, so what the user typed is shown again
  // after the "Atención" box.
  while (true) {
    DialogoDatosProyecto dialogo(datos, padre);
    if (dialogos.Ejecuta(dialogo) != QDialog::Accepted) {
      return false;
    }
    datos = dialogo.Datos();
    if (DatosProyectoCompletos(datos)) {
      return true;
    }
    Atencion(dialogos, padre, DesdeCp1252(kFaltanDatos));
  }
}

}  // namespace

bool EjecutaConversionAcu(ServicioDialogos& dialogos, QWidget* padre, const std::vector<std::string>& entradas,
                          const PasosConversionAcu& pasos, TrabajoAcuElegido& trabajo, DatosProyectoAcu& datos,
                          bool taludes) {
  if (trabajo.Ruta.empty()) {
    Atencion(dialogos, padre, QStringLiteral("Falta Fichero ACU"));
    return false;
  }
  for (const std::string& entrada : entradas) {
    // Empty entries are inputs the window left unchosen; they are skipped so they never match the
    // job.
    if (!entrada.empty() && MismoFichero(entrada, trabajo.Ruta)) {
      Atencion(dialogos, padre, DesdeUtf8(kOrigenIgualDestino));
      return false;
    }
  }
  // `existe` is taken once here and used both for the question and for the choice to append below.
  const bool existe = ExisteFichero(trabajo.Ruta) != 0;
  // PreguntaSobreescriu is false right after EligeTrabajoAcu has asked, and becomes true after a
  // finished run. A second "Convertir" on the same job therefore asks again, since the file now
  // exists.
  if (trabajo.PreguntaSobreescriu && existe && !PreguntaSobreescribir(dialogos, padre, trabajo)) {
    return false;
  }
  // The name is converted to cp1252 before the title is read, because DatosProyectoAcu holds
  // cp1252. When a name is found and pasos allows it, that name replaces the job name held before.
  if (const auto nombre = TrabajoDeTitulo(Utf8ACp1252(NombreFichero(trabajo.Ruta))); nombre && pasos.TrabajoDelTitulo) {
    datos.Trabajo = *nombre;
  }
  if (!PideDatos(dialogos, padre, datos)) {
    return false;
  }
  // Appends only when the file existed at the check above and the user answered No.
  const bool anadir = existe && !trabajo.SobreEscriu;
  try {
    // While appending, a road name already in the job sends the user back to "Datos Proyecto"
    // until a new name is given or the dialog is closed. An Error from this check is caught below.
    while (anadir && ExisteCarreteraEnFichero(trabajo.Ruta, datos.Carretera)) {
      Atencion(dialogos, padre, DesdeUtf8(kCarreteraExiste));
      if (!PideDatos(dialogos, padre, datos)) {
        return false;
      }
    }
    // The check runs only once the data are settled, so with ConvierteAAcu the design is read only
    // at this point.
    if (const std::vector<std::string> hallazgos = pasos.Comprueba(); !hallazgos.empty()) {
      DialogoComprobacion comprobacion(hallazgos, padre);
      if (dialogos.Ejecuta(comprobacion) != QDialog::Accepted) {
        return false;  // nothing written
      }
    }
    OpcionesAcu opciones;
    opciones.Trabajo = datos.Trabajo;
    opciones.Carretera = datos.Carretera;
    opciones.Intervalo = LeeNumeroTecleado(datos.Intervalo);
    opciones.Taludes = taludes;
    opciones.Anadir = anadir;
    pasos.Escribe(opciones);
  } catch (const Error& e) {
    Atencion(dialogos, padre, DesdeUtf8(e.what()));
    return false;
  }
  dialogos.Mensaje(padre, IconoMensaje::kInformacion, kAtencion, DesdeUtf8(kConversionFinalizada));
  // Set only after a successful write, so the next run on this job asks about the existing file.
  trabajo.PreguntaSobreescriu = true;
  return true;
}

bool ConvierteAAcu(ServicioDialogos& dialogos, QWidget* padre, const std::vector<std::string>& entradas,
                   const std::function<ModeloCarretera()>& lee, TrabajoAcuElegido& trabajo, DatosProyectoAcu& datos,
                   bool taludes) {
  // `modelo` stays empty until Comprueba runs, and Escribe dereferences it; this relies on
  // EjecutaConversionAcu always calling Comprueba first. Both lambdas capture locals by reference,
  // which live until EjecutaConversionAcu returns. If `lee` throws, Escribe is never reached.
  std::optional<ModeloCarretera> modelo;
  PasosConversionAcu pasos;
  pasos.Comprueba = [&] {
    modelo = lee();
    return CompruebaCarretera(*modelo);
  };
  pasos.Escribe = [&](const OpcionesAcu& opciones) { EscribeCarreteraAcu(*modelo, trabajo.Ruta, opciones); };
  return EjecutaConversionAcu(dialogos, padre, entradas, pasos, trabajo, datos, taludes);
}

}  // namespace velorin::gui
