#pragma once

// Finding and pressing a window's controls by objectName in window tests.

#include <QAbstractButton>
#include <QByteArray>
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

}  // namespace velorin::gui::prueba
