#pragma once

// Every message box, file dialog and modal window of the program goes through
// this one small interface, so that tests can answer them without a real
// dialog. DialogosQt is the real one.

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace velorin::gui {

enum class IconoMensaje { kInformacion, kError, kAviso, kNinguno };  // kNinguno: a box without an icon

enum class RespuestaSiNo { kSi, kNo };
enum class RespuestaSiNoCancelar { kSi, kNo, kCancelar };

class ServicioDialogos {
 public:
  virtual ~ServicioDialogos() = default;

  // A modal message box with one "Aceptar" button.
  virtual void Mensaje(QWidget* padre, IconoMensaje icono, const QString& titulo, const QString& texto) = 0;
  // A Yes/No question.
  virtual RespuestaSiNo Pregunta(QWidget* padre, const QString& titulo, const QString& texto) = 0;
  // A question with "Sí", "No" and "Cancelar"; closing the box cancels.
  virtual RespuestaSiNoCancelar PreguntaConCancelar(QWidget* padre, const QString& titulo, const QString& texto) = 0;
  // A question with "Aceptar" and "Cancelar"; true for "Aceptar".
  virtual bool Confirma(QWidget* padre, const QString& titulo, const QString& texto) = 0;

  // The open dialog. `filtro` is written as "Descripción (*.obs)|*.obs|...";
  // the result is the chosen path, empty when cancelled.
  virtual QString AbrirFichero(QWidget* padre, const QString& titulo, const QString& carpeta,
                               const QString& filtro) = 0;
  // The save dialog; it asks before overwriting an existing file. When
  // `filtroElegido` is given it receives the position (from 0) of the filter
  // in use when the dialog closed.
  virtual QString GuardarFichero(QWidget* padre, const QString& titulo, const QString& carpeta, const QString& nombre,
                                 const QString& filtro, int* filtroElegido = nullptr) = 0;

  // The save dialog without its own overwrite prompt, for a window that asks
  // its own question about an existing file.
  virtual QString EligeFicheroDestino(QWidget* padre, const QString& titulo, const QString& carpeta,
                                      const QString& filtro) = 0;
  // Runs one of our own modal windows and returns its result code.
  virtual int Ejecuta(QDialog& dialogo) = 0;

  // Opens a file in the desktop's text editor, without waiting.
  virtual void AbreEnEditorDeTexto(const QString& ruta) = 0;
  // Starts another program with its arguments (never through a shell), without
  // waiting. False when it could not be started.
  virtual bool IniciaPrograma(const QString& programa, const QStringList& argumentos) = 0;
};

// Converts a filter written "Descripción (*.obs)|*.obs|Todos (*.*)|*.*" into
// Qt's "Descripción (*.obs);;Todos (*)". On systems whose file names are
// case-sensitive each pattern also matches the upper-case extension.
QString FiltroQt(const QString& filtro);

class DialogosQt : public ServicioDialogos {
 public:
  void Mensaje(QWidget* padre, IconoMensaje icono, const QString& titulo, const QString& texto) override;
  RespuestaSiNo Pregunta(QWidget* padre, const QString& titulo, const QString& texto) override;
  RespuestaSiNoCancelar PreguntaConCancelar(QWidget* padre, const QString& titulo, const QString& texto) override;
  bool Confirma(QWidget* padre, const QString& titulo, const QString& texto) override;
  QString AbrirFichero(QWidget* padre, const QString& titulo, const QString& carpeta, const QString& filtro) override;
  QString GuardarFichero(QWidget* padre, const QString& titulo, const QString& carpeta, const QString& nombre,
                         const QString& filtro, int* filtroElegido = nullptr) override;
  QString EligeFicheroDestino(QWidget* padre, const QString& titulo, const QString& carpeta,
                              const QString& filtro) override;
  int Ejecuta(QDialog& dialogo) override;
  void AbreEnEditorDeTexto(const QString& ruta) override;
  bool IniciaPrograma(const QString& programa, const QStringList& argumentos) override;
};

}  // namespace velorin::gui
