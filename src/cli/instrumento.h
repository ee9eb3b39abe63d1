#pragma once

// The instrument families `process --instrument` accepts. Every check of the
// option and every text that lists the families goes through here, so the
// list of families has one source.

#include <string>

namespace velorin::cli {

// The family the option names; throws ErrorDeUso for a name it does not know.
std::string FamiliaDeInstrumento(const std::string& texto);

// "Trimble M3, Trimble 3300, … o NIKON": the families for the help and the
// messages, in the order of the processing settings.
std::string ListaDeFamilias();

// Whether the scale factor applies to the family: the GDM readers only.
bool FamiliaConEscala(const std::string& familia);

}  // namespace velorin::cli
