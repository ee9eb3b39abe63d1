#pragma once

// Finding and pressing a window's controls by objectName in window tests.

#include <QAbstractButton>
#include <QByteArray>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace velorin::gui::prueba {

// The child of `w` named `nombre`; the test stops when there is none.
template <typename T = QPushButton>
T* Hijo(QWidget& w, const char* nombre) {
  T* hijo = w.findChild<T*>(QLatin1String(nombre));
  if (hijo == nullptr) {
    qFatal("no hay %s", nombre);
  }
  return hijo;
}

// Clicks a push, radio or check button.
inline void Pulsa(QWidget& w, const char* nombre) { Hijo<QAbstractButton>(w, nombre)->click(); }

// With VELORIN_CAPTURAS set to a folder, the window's look is saved there.
inline void Captura(QWidget& w, const char* nombre) {
  const QByteArray carpeta = qgetenv("VELORIN_CAPTURAS");
  if (!carpeta.isEmpty()) {
    w.grab().save(QString::fromLocal8Bit(carpeta) + QLatin1Char('/') + QLatin1String(nombre) + ".png");
  }
}

// The texts of a drop-down's or a list's entries, in order.
inline QStringList Elementos(const QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) {
    l << c->itemText(i);
  }
  return l;
}
inline QStringList Elementos(const QListWidget* lista) {
  QStringList l;
  for (int i = 0; i < lista->count(); ++i) {
    l << lista->item(i)->text();
  }
  return l;
}

}  // namespace velorin::gui::prueba
