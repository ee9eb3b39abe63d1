#pragma once

#include <QDialog>
#include <QStringList>
#include <string>

#include "core/output/informes.h"
#include "core/processing/trabajo.h"

class QComboBox;
class QRadioButton;

namespace velorin::gui {

class ServicioDialogos;

inline constexpr const char* kArchivoPdf = "Archivo PDF";

// The printers a print can go to, by their device names, and the default one
// (empty when there is none).
struct ImpresorasDisponibles {
  QStringList nombres;
  QString predeterminada;
};
ImpresorasDisponibles ImpresorasInstaladas();

// imprimir ("Imprimir"): prints the processed job on a printer, or into a PDF
// file with "Archivo PDF", as a coordinate list, an observation list or the
// bases list. "Imprimir" prints and closes; a failure leaves it open.
class VentanaImprimir : public QDialog {
  Q_OBJECT

 public:
  // `carpetaTrabajo` is the folder the PDF's save dialog starts in; it
  // becomes the folder of the chosen file.
  VentanaImprimir(const Trabajo& trabajo, std::string& carpetaTrabajo, const std::string& carpetaPersonal,
                  ServicioDialogos& dialogos, ImpresorasDisponibles impresoras = ImpresorasInstaladas(),
                  QWidget* padre = nullptr);

  ListadoInforme ListadoElegido() const;

 private:
  void Imprimir();
  void ImprimeEnPdf(const DatosInforme& datos);
  void ImprimeEnImpresora(const DatosInforme& datos, const QString& impresora);

  const Trabajo& trabajo_;
  std::string& carpetaTrabajo_;
  std::string carpetaPersonal_;
  ServicioDialogos& dialogos_;
  QComboBox* impresoras_;
  QRadioButton* completoPuntEst_;
  QRadioButton* estaciones_;
  QRadioButton* completo_;
  QRadioButton* coordenadas_;
};

}  // namespace velorin::gui
