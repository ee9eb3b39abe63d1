#pragma once

#include <functional>
#include <memory>

#include "core/comm/puerto.h"

namespace velorin::gui {

class VentanaPrincipal;

// Makes the port each transfer window uses; null makes the system's serial
// port. Tests give a scripted one.
using FabricaPuerto = std::function<std::unique_ptr<comm::Puerto>()>;

// The "Comunicación" commands and "Prisma GDM600", with the windows' ports
// made by `fabrica`.
void RegistraOrdenesComunicacion(VentanaPrincipal& ventana, FabricaPuerto fabrica);

}  // namespace velorin::gui
