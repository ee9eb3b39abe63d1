#pragma once

// Small builders every window uses, so that buttons and texts look alike.

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <initializer_list>

namespace velorin::gui {

// A push button with its caption and objectName (tests find it by name).
inline QPushButton* Boton(const QString& texto, const QString& nombre, QWidget* padre, int anchoMinimo = 110) {
  auto* b = new QPushButton(texto, padre);
  b->setObjectName(nombre);
  b->setMinimumWidth(anchoMinimo);
  return b;
}

// An option button with its caption and objectName.
inline QRadioButton* BotonOpcion(const QString& texto, const QString& nombre, QWidget* padre) {
  auto* o = new QRadioButton(texto, padre);
  o->setObjectName(nombre);
  return o;
}

// A dialog's row of buttons, kept to its right edge.
inline QHBoxLayout* FilaBotonesDerecha(std::initializer_list<QPushButton*> botones) {
  auto* fila = new QHBoxLayout;
  fila->addStretch(1);
  for (QPushButton* b : botones) {
    fila->addWidget(b);
  }
  return fila;
}

// A bold label showing its text as plain text.
inline QLabel* TextoNegrita(const QString& texto, QWidget* padre) {
  auto* etiqueta = new QLabel(texto, padre);
  etiqueta->setTextFormat(Qt::PlainText);
  QFont f = etiqueta->font();
  f.setBold(true);
  etiqueta->setFont(f);
  return etiqueta;
}

// A fixed-size dialog with a title bar and no help or resize controls; its
// layout must be set.
inline void PreparaDialogo(QDialog* d, const QString& titulo, const QString& nombre) {
  d->setObjectName(nombre);
  d->setWindowTitle(titulo);
  d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  d->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// A read-only field that shows a value: a sunken box of plain text.
inline QLabel* CasillaTexto(const QString& nombre, QWidget* padre) {
  auto* casilla = new QLabel(padre);
  casilla->setObjectName(nombre);
  casilla->setTextFormat(Qt::PlainText);
  casilla->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return casilla;
}

}  // namespace velorin::gui
