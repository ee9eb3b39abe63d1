#pragma once

// The instrument families `process --instrument` accepts, from the registry
// of families. Every check of the option and every text that lists the
// families goes through here.

#include <string>

namespace velorin::cli {

// The index of the family the option names (a command-line name or a
// TipoInstrumento of the settings file); throws ErrorDeUso for a name it does
// not know.
int FamiliaDeInstrumento(const std::string& texto);

// "trimble-m3, trimble-3300, … o nikon": the families for the help and the
// messages, in the order of the processing settings.
std::string ListaDeFamilias();

// Whether the scale factor applies to the family's angle files.
bool FamiliaConEscala(int familia);

}  // namespace velorin::cli
