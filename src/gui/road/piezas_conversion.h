#pragma once

// Pieces shared by the road conversion windows: their controls, the choice
// of a path, the Roadline question and the check-then-write step with the
// "Comprobación de la geometría" dialog.

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/road/conversion.h"
#include "core/shell/configuracion.h"
#include "gui/shell/carpetas_programa.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velorin::gui {

class ServicioDialogos;

inline const QString kFiltroTodos = QStringLiteral("Todos los Archivos (*.*)|*.*");

QRadioButton* Opcion(const QString& texto, const QString& nombre, QWidget* padre);
QLineEdit* CajaSoloLectura(const QString& nombre, QWidget* padre);

// Lays out a conversion window: its options, its rows of files and counts,
// then "Convertir" (returned, for the window to connect) and "Aceptar",
// which closes it.
QPushButton* ColocaVentanaConversion(QDialog* ventana, QLayout* arriba, QLayout* rejilla);

// The rows "Fichero GDM" with the box of its path (at `fila` of `rejilla`)
// and "Nº Regs." with its count box (the next row); returns the button.
QPushButton* ColocaSalidaGdm(QWidget* padre, QGridLayout* rejilla, int fila, QLineEdit*& ruta, QLineEdit*& registros);

// The input file and the GDM path chosen in the file dialogs, in native form
// (UTF-8); each dialog starts in the working folder and remembers the folder
// chosen. The input is empty when the dialog was cancelled.
std::string EligeEntrada(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                         QWidget* padre, const QString& titulo, const QString& filtro);
// The GDM path goes to `fichGdm` and its box only when one was chosen.
void EligeSalidaGdm(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos, QWidget* padre,
                    std::string& fichGdm, QLineEdit* caja);

// The LandXML row of a window: "Fichero LandXML", the box of the path, and
// the drop-down "Eje :" with its label.
struct PiezasLandXml {
  QPushButton* Boton;
  QLineEdit* Ruta;
  QComboBox* Eje;
  QLabel* EtiquetaEje;
};
PiezasLandXml CreaPiezasLandXml(QWidget* padre);

// The alignments of a LandXML file (cp1252) listed in `eje`; a file whose
// alignments cannot be read gives an error box and an empty list.
std::vector<std::string> ListaEjesLandXml(ServicioDialogos& dialogos, QWidget* padre, const std::string& ruta,
                                          QComboBox* eje);
// The alignment chosen in `eje`, empty when none is.
std::string EjeElegido(const std::vector<std::string>& ejes, const QComboBox* eje);

// An error box titled "Atención".
void Atencion(ServicioDialogos& dialogos, QWidget* padre, const QString& texto);

// The checks before a conversion: an input and a GDM path chosen
// (`faltaEntrada` names the missing input) and not the same file. A failed
// check is shown in an error box.
bool RutasValidas(ServicioDialogos& dialogos, QWidget* padre, const std::string& entrada, const QString& faltaEntrada,
                  const std::string& salida);

// "¿Fichero para Roadline 3D?": Yes writes the plan to "#1".
bool PreguntaRoadline3D(ServicioDialogos& dialogos, QWidget* padre);

// One conversion run over a design: `comprueba` reads it and gives the
// findings of its geometry check (with findings the user sees them and
// chooses; cancelling writes nothing), `escribe` writes the GDM files and
// gives the count to show in `registros` (none: the box keeps what it
// showed), then "Conversión Finalizada". A fault is shown in an error box and
// nothing is written.
void EjecutaConversionGdm(ServicioDialogos& dialogos, QWidget* padre,
                          const std::function<std::vector<std::string>()>& comprueba,
                          const std::function<std::optional<int>()>& escribe, QLineEdit* registros);

// One conversion run: reads the design with `lee`, checks it (with findings
// the user sees them and chooses; cancelling writes nothing), writes its GDM
// set to `salida`, puts the count of the first file in `registros` and shows
// "Conversión Finalizada". A fault is shown in an error box and nothing is
// written. A profile given as points has a count only when
// `cuentaAlzadoDePuntos`.
void ConvierteAGdm(ServicioDialogos& dialogos, QWidget* padre, const std::function<ModeloCarretera()>& lee,
                   const std::string& salida, const OpcionesGdm& opciones, QLineEdit* registros,
                   bool cuentaAlzadoDePuntos);

// "Comprobación de la geometría": the findings of the geometry check, one a
// line, with "Convertir" (accepts: the design is converted all the same) and
// "Cancelar".
class DialogoComprobacion : public QDialog {
  Q_OBJECT

 public:
  DialogoComprobacion(const std::vector<std::string>& hallazgos, QWidget* padre = nullptr);
};

}  // namespace velorin::gui
