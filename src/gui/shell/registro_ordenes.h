#pragma once

// The main window's command table is filled by the subsystems: each one puts
// the actions of its own commands in place (VentanaPrincipal::SustituyeOrden)
// from one function in its folder, and RegistraOrdenesSubsistemas calls them
// all when the window is built. A command that no subsystem registers shows
// "Función no disponible todavía".

namespace velorin::gui {

class VentanaPrincipal;

void RegistraOrdenesBases(VentanaPrincipal& ventana);    // gui/bases/ordenes_bases.cpp
void RegistraOrdenesProceso(VentanaPrincipal& ventana);  // gui/processing/ordenes_proceso.cpp
void RegistraOrdenesSalida(VentanaPrincipal& ventana);   // gui/output/ordenes_salida.cpp
// gui/comm/ordenes_comunicacion.cpp
void RegistraOrdenesComunicacion(VentanaPrincipal& ventana);
void RegistraOrdenesCarretera(VentanaPrincipal& ventana);  // gui/road/ordenes_carretera.cpp
void RegistraOrdenesAcu(VentanaPrincipal& ventana);        // gui/acu/ordenes_acu.cpp
// gui/tamping/ordenes_bateadora.cpp
void RegistraOrdenesBateadora(VentanaPrincipal& ventana);
void RegistraOrdenesEtiquetas(VentanaPrincipal& ventana);  // gui/labels/ordenes_etiquetas.cpp
void RegistraOrdenesImportar(VentanaPrincipal& ventana);   // gui/processing/ordenes_importar.cpp

// Every subsystem's commands, in one place.
void RegistraOrdenesSubsistemas(VentanaPrincipal& ventana);

}  // namespace velorin::gui
