/*
 * DialogosQt is the real ServicioDialogos: it answers the program's questions with QMessageBox,
 * picks files with QFileDialog and starts other programs with QProcess. Every message box shows
 * its text as plain text and gets its button captions in Spanish from this code. Every file dialog
 * takes the program's "|"-separated filter, which FiltroQt turns into Qt's ";;" form first. Each
 * call is modal and returns only when the box or dialog is closed, except the two that start a
 * process, which return at once.
 */
#include "gui/shell/servicio_dialogos.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

namespace velorin::gui {

QString FiltroQt(const QString& filtro) {
  const QStringList partes = filtro.split(QLatin1Char('|'));
  QStringList filtros;
  // The loop steps two parts at a time and needs a pattern after each description, so a trailing
  // description with no pattern part is dropped; an empty filter gives an empty result.
  for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
    QString descripcion = partes[i];
    QStringList patrones;
    // Several patterns can share one part, separated by ";", and empty ones between doubled ";"
    // are skipped.
    for (const QString& p : partes[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      if (p == QLatin1String("*.*")) {
        patrones << QStringLiteral("*");  // every file, also names without a point
        continue;
      }
      patrones << p;
#ifndef Q_OS_WIN
      // A pattern that is already all upper case, such as "*", is not added a second time.
      if (p.toUpper() != p) {
        patrones << p.toUpper();
      }
#endif
    }
    // The description already names the patterns ("(*.obs)"); Qt reads the
    // patterns from the last parentheses, so they are replaced there.
    const qsizetype abre = descripcion.lastIndexOf(QLatin1Char('('));
    // A description without "(" is kept whole, and the pattern list is appended after it.
    if (abre >= 0) {
      descripcion = descripcion.left(abre).trimmed();
    }
    filtros << descripcion + QStringLiteral(" (") + patrones.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filtros.join(QStringLiteral(";;"));
}

// kInformacion and any value not listed fall through to Information.
static QMessageBox::Icon IconoQt(IconoMensaje icono) {
  switch (icono) {
    case IconoMensaje::kError:
      return QMessageBox::Critical;
    case IconoMensaje::kAviso:
      return QMessageBox::Warning;
    case IconoMensaje::kNinguno:
      return QMessageBox::NoIcon;
    case IconoMensaje::kInformacion:
      break;
  }
  return QMessageBox::Information;
}

// The button is added by hand rather than as a standard button, so its caption is "Aceptar"
// whether or not Qt's Spanish translation is installed.
void DialogosQt::Mensaje(QWidget* padre, IconoMensaje icono, const QString& titulo, const QString& texto) {
  QMessageBox caja(padre);
  caja.setIcon(IconoQt(icono));
  caja.setWindowTitle(titulo);
  // Plain text keeps characters such as "<" or "&" in paths and messages from being read as
  // markup.
  caja.setTextFormat(Qt::PlainText);
  caja.setText(texto);
  caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
  caja.exec();
}

namespace {

// A question with two buttons; true when the first was pressed.
bool DosBotones(QWidget* padre, const QString& titulo, const QString& texto, const QString& primero,
                QMessageBox::ButtonRole rolPrimero, const QString& segundo, QMessageBox::ButtonRole rolSegundo) {
  QMessageBox caja(padre);
  caja.setIcon(QMessageBox::Question);
  caja.setWindowTitle(titulo);
  caja.setTextFormat(Qt::PlainText);
  caja.setText(texto);
  QPushButton* boton = caja.addButton(primero, rolPrimero);
  caja.addButton(segundo, rolSegundo);
  caja.exec();
  // Any outcome other than a click on the first button, including closing the box, counts as
  // false.
  return caja.clickedButton() == boton;
}

}  // namespace

RespuestaSiNo DialogosQt::Pregunta(QWidget* padre, const QString& titulo, const QString& texto) {
  return DosBotones(padre, titulo, texto, QStringLiteral("Sí"), QMessageBox::YesRole, QStringLiteral("No"),
                    QMessageBox::NoRole)
             ? RespuestaSiNo::kSi
             : RespuestaSiNo::kNo;
}

RespuestaSiNoCancelar DialogosQt::PreguntaConCancelar(QWidget* padre, const QString& titulo, const QString& texto) {
  QMessageBox caja(padre);
  caja.setIcon(QMessageBox::Question);
  caja.setWindowTitle(titulo);
  caja.setTextFormat(Qt::PlainText);
  caja.setText(texto);
  QPushButton* si = caja.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
  QPushButton* no = caja.addButton(QStringLiteral("No"), QMessageBox::NoRole);
  // The Escape key and the window's close button both give the Cancelar button as the clicked one.
  caja.setEscapeButton(caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
  caja.exec();
  if (caja.clickedButton() == si) {
    return RespuestaSiNoCancelar::kSi;
  }
  // If none of the three buttons is the clicked one, the answer is kCancelar.
  return caja.clickedButton() == no ? RespuestaSiNoCancelar::kNo : RespuestaSiNoCancelar::kCancelar;
}

bool DialogosQt::Confirma(QWidget* padre, const QString& titulo, const QString& texto) {
  return DosBotones(padre, titulo, texto, QStringLiteral("Aceptar"), QMessageBox::AcceptRole,
                    QStringLiteral("Cancelar"), QMessageBox::RejectRole);
}

QString DialogosQt::AbrirFichero(QWidget* padre, const QString& titulo, const QString& carpeta, const QString& filtro) {
  return QFileDialog::getOpenFileName(padre, titulo, carpeta, FiltroQt(filtro));
}

QString DialogosQt::GuardarFichero(QWidget* padre, const QString& titulo, const QString& carpeta, const QString& nombre,
                                   const QString& filtro, int* filtroElegido) {
  // With no suggested name, the dialog starts in the folder alone; otherwise it starts on the
  // folder joined with the name.
  const QString inicial = nombre.isEmpty() ? carpeta : QDir(carpeta).filePath(nombre);
  const QString filtros = FiltroQt(filtro);
  QString elegido;
  const QString ruta = QFileDialog::getSaveFileName(padre, titulo, inicial, filtros, &elegido);
  if (filtroElegido != nullptr) {
    *filtroElegido = std::max<int>(0, static_cast<int>(filtros.split(QStringLiteral(";;")).indexOf(elegido)));
  }
  return ruta;
}

QString DialogosQt::EligeFicheroDestino(QWidget* padre, const QString& titulo, const QString& carpeta,
                                        const QString& filtro) {
  // The dialog returns the path without asking about an existing file, so the caller has to ask
  // that itself.
  return QFileDialog::getSaveFileName(padre, titulo, carpeta, FiltroQt(filtro), nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

// Returns the dialog's exec() result, such as QDialog::Accepted, or any code the dialog passes to
// done().
int DialogosQt::Ejecuta(QDialog& dialogo) { return dialogo.exec(); }

void DialogosQt::AbreEnEditorDeTexto(const QString& ruta) {
#ifdef Q_OS_WIN
  // Uses the SystemRoot environment variable, falling back to C:\Windows when it is unset; Notepad
  // gets the path with backslashes.
  const QString sistema = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
  QProcess::startDetached(sistema + QStringLiteral("\\notepad.exe"), {QDir::toNativeSeparators(ruta)});
#else
  // Outside Windows, the file goes to whatever application the desktop associates with it; the
  // result of openUrl is not checked.
  QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
#endif
}

bool DialogosQt::IniciaPrograma(const QString& programa, const QStringList& argumentos) {
  // The process runs on its own, and the program and its arguments are passed as a list, so no
  // shell parses them.
  return QProcess::startDetached(programa, argumentos);
}

}  // namespace velorin::gui
