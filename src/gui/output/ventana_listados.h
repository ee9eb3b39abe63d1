#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/output/edicion_grafica.h"
#include "core/output/grafico.h"
#include "core/processing/trabajo.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QScrollBar;
class QTabWidget;

namespace velorin::gui {

class LienzoGrafico;
class ServicioDialogos;

// A listing shown a window of lines at a time, moved by its scroll bar.
class ListadoPorVentanas : public QObject {
 public:
  ListadoPorVentanas(QPlainTextEdit* area, QScrollBar* barra, int minimo);
  void PonLineas(std::vector<std::string> lineas);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Ajusta(int posicion);
  void Muestra();

  QPlainTextEdit* area_;
  QWidget* hoja_;  // the area's viewport, which gets its wheel and its size
  QScrollBar* barra_;
  int minimo_;
  int visibles_;
  int restoRueda_ = 0;
  std::vector<std::string> lineas_;
};

// Listados: the processed job as text listings and as a plan graphic where
// the surveyor joins points with lines, inserts points, and undoes or redoes
// both. Every change is on disk at once.
class VentanaListados : public QDialog {
  Q_OBJECT

 public:
  VentanaListados(Trabajo& trabajo, ServicioDialogos& dialogos, QWidget* padre = nullptr);
  ~VentanaListados() override;

  // For tests and timings: the drawing area and the editing of the job
  // (null until the graphic tab was shown).
  LienzoGrafico* Lienzo() const { return lienzo_; }
  EdicionGrafica* Edicion() const { return edicion_.get(); }
  // Shows the graphic tab (computing it the first time).
  void MuestraGrafico();
  // What "Imprimir" opens (the print window of the main window).
  void AlImprimir(std::function<void()> accion) { alImprimir_ = std::move(accion); }

 private:
  enum class Modo { kNinguno, kVentana, kLinea, kPunto };

  QWidget* CreaPestanaListados();
  QWidget* CreaPestanaGrafico();
  void LlenaResultados();
  void LlenaBases();

  void PreparaGrafico();
  void CargaDibujo();
  void CargaLineas();
  void ZoomTotal();
  void AplicaZoom(const Zoom& zoom);
  void ZoomRueda(QPointF mundo, int pasos);
  void DesarmaVentana();
  void ActivaModo(Modo modo, int tipoLinea = 0);
  void TerminaLinea();
  void Pulsado(QPointF mundo, Qt::MouseButton boton);
  void Soltado(QPointF mundo, Qt::MouseButton boton);
  void InsertaPunto(QPointF mundo);
  void ActualizaDeshacer();

  Trabajo& trabajo_;
  ServicioDialogos& dialogos_;
  std::function<void()> alImprimir_;
  QTabWidget* pestanas_;
  QComboBox* vista_;
  QLabel* cabeceraResultados_;
  QPlainTextEdit* textoResultados_;
  QScrollBar* barraResultados_;
  QPlainTextEdit* textoBases_;
  QScrollBar* barraBases_;
  ListadoPorVentanas* listadoResultados_ = nullptr;
  ListadoPorVentanas* listadoBases_ = nullptr;

  LienzoGrafico* lienzo_ = nullptr;
  QLabel* posicion_ = nullptr;
  std::array<QCheckBox*, 4> capas_{};
  QAction* zoomMas_ = nullptr;
  QAction* zoomMenos_ = nullptr;
  QAction* zoomVentana_ = nullptr;
  QAction* deshacer_ = nullptr;
  QAction* rehacer_ = nullptr;
  QAction* insertaPunto_ = nullptr;
  std::array<QAction*, 4> lineas_{};
  std::unique_ptr<EdicionGrafica> edicion_;
  bool graficoPreparado_ = false;
  Rectangulo inicial_;
  Modo modo_ = Modo::kNinguno;
  int tipoLinea_ = 0;
  std::optional<int> inicioLinea_;  // result record of the line's current start
  int segmentos_ = 0;
  std::optional<QPointF> esquina_;
  std::optional<QPointF> agarrado_;                // the world point held by a middle-button drag
  std::vector<std::array<double, 2>> posiciones_;  // of result records 1..NumRegistros
};

}  // namespace velorin::gui
