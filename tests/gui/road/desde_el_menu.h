#pragma once

// The road windows open from their menu item, with no file open as well.

#include <QAction>
#include <QtTest>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "dialogos_guionados.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui::prueba {

// Triggers the menu item of `orden`, whose text is `texto`, and checks that
// the window `ventana` is shown and closed with "Aceptar" without a message.
inline void AbreDesdeElMenu(Orden orden, const QString& texto, const QString& ventana) {
  velorin::prueba::CarpetaTemporal datos;
  DialogosGuionados dialogos;
  Configuracion config;
  VentanaPrincipal principal(CarpetasPrograma{datos.Ruta(), datos.Ruta(), datos.Ruta()}, config, dialogos);
  QAction* accion = principal.AccionDe(orden);
  QCOMPARE(accion->text().remove(QLatin1Char('&')), texto);
  QVERIFY(accion->isEnabled());
  dialogos.ventanas.push_back([](QDialog& d) {
    Pulsa(d, "Aceptar");
    return d.result();
  });
  accion->trigger();
  QCOMPARE(dialogos.ventanasMostradas, QStringList({ventana}));
  QVERIFY(dialogos.mensajes.empty());
}

}  // namespace velorin::gui::prueba
