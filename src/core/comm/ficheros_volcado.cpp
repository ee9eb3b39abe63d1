/*
 * Parses instrument answers and reshapes received downloads into the files saved on the PC.
 * Received text is split into lines by LectorLineas and joined again with CR LF. Directory and
 * memory answers are cut down to the parts the PC keeps, and a passive transfer is split at its
 * marker lines. A file title also yields the name an upload proposes.
 */
#include "core/comm/ficheros_volcado.h"

#include <algorithm>

#include "core/shell/ficheros.h"
#include "core/shell/texto.h"

namespace velorin::comm {

std::vector<std::string> Lineas(std::string_view texto) {
  LectorLineas lector = LectorLineas::DeTexto(std::string(texto));
  std::vector<std::string> lineas;
  std::string linea;
  while (lector.Siguiente(linea)) {
    lineas.push_back(linea);
  }
  return lineas;
}

namespace {

// cuantas must not exceed lineas.size().
std::string ConFinDeLinea(const std::vector<std::string>& lineas, std::size_t cuantas) {
  std::string texto;
  for (std::size_t i = 0; i < cuantas; ++i) {
    texto += lineas[i];
    texto += "\r\n";
  }
  return texto;
}

}  // namespace

std::vector<std::string> LlenaDirectorio(std::string_view respuesta) {
  std::vector<std::string> nombres;
  std::size_t desde = 0;
  // The "<=" makes the text after the last CR a line too, even when it is empty. desde can reach
  // size() + 1, which ends the loop. For example, "X=A\r\nX=B\r\n>" gives the lines "X=A", "X=B"
  // and ">", and the names "A" and "B".
  while (desde <= respuesta.size()) {
    std::size_t hasta = respuesta.find('\r', desde);
    if (hasta == std::string_view::npos) {
      hasta = respuesta.size();
    }
    std::string linea(respuesta.substr(desde, hasta - desde));
    std::erase(linea, '\n');
    const std::size_t igual = linea.find('=');
    if (igual != std::string::npos) {
      nombres.push_back(linea.substr(igual + 1));
    }
    desde = hasta + 1;
  }
  return nombres;
}

std::string ValorMemoria(std::string_view respuesta) {
  // For example, "1234\r\n>" gives "1234".
  return respuesta.size() < 3 ? std::string() : std::string(respuesta.substr(0, respuesta.size() - 3));
}

std::string CopiaObs(std::string_view recibido) {
  const std::vector<std::string> lineas = Lineas(recibido);
  // At most one trailing empty line is dropped. With no lines at all, ultimaVacia is false, so the
  // count cannot wrap.
  const bool ultimaVacia = !lineas.empty() && lineas.back().empty();
  return ConFinDeLinea(lineas, lineas.size() - (ultimaVacia ? 1 : 0));
}

std::string CopiaP54(std::string_view recibido) {
  const std::vector<std::string> lineas = Lineas(recibido);
  return ConFinDeLinea(lineas, lineas.size());
}

bool EsLineaMarca(std::string_view linea) { return Recorta(Medio(linea, 8, 23)) == "10000"; }

int CuentaFicheros(std::string_view recibido) {
  const std::vector<std::string> lineas = Lineas(recibido);
  // A transfer with no marker line counts as one file.
  return 1 + static_cast<int>(std::count_if(lineas.begin(), lineas.end(), EsLineaMarca));
}

std::vector<std::string> SeparaFitxers(std::string_view recibido, int n) {
  // Any n below 1 is taken as 1.
  const std::size_t cuantos = static_cast<std::size_t>(std::max(n, 1));
  std::vector<std::string> ficheros(1);
  for (const std::string& linea : Lineas(recibido)) {
    // Once the last file has begun, later marker lines are copied into it as ordinary lines.
    if (ficheros.size() < cuantos && EsLineaMarca(linea)) {
      ficheros.back() += "END\r\n";
      ficheros.emplace_back();
    }
    ficheros.back() += linea;
    ficheros.back() += "\r\n";
  }
  // Asked for more files than the transfer holds: the rest are empty.
  ficheros.resize(cuantos);
  return ficheros;
}

std::string TreureExtensio(std::string_view titulo) {
  // Only the first "." counts. For example, "OBRA.JOB" gives "OBRA", "A.B.C" gives "A" (3
  // characters follow), and both "OBRA.ABCD" and "OBRA." give an empty name.
  const std::size_t punto = titulo.find('.');
  if (punto == std::string_view::npos) {
    return std::string(titulo);
  }
  const std::size_t extension = titulo.size() - punto - 1;
  if (extension >= 1 && extension <= 3) {
    return std::string(titulo.substr(0, punto));
  }
  return {};
}

}  // namespace velorin::comm
