/*
 * Turns a point list into a Dini point file plus the level's control file, and reads point,
 * distance and height back out of Dini measurement lines. AsciiADini builds both files in memory
 * and returns them for the caller to save as a group. The control file is built only after every
 * point is read, because its lastpoint is the number of points written. DiniAAscii picks fixed
 * columns out of each measurement line.
 */
#include "core/labels/dini.h"

#include <vector>

#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// The fields of an ASCII line split at blanks, commas and tabs.
std::vector<std::string_view> Campos(std::string_view linea) {
  std::vector<std::string_view> campos;
  std::size_t pos = 0;
  // Runs of separators count as one, so "12,,3" gives the two fields "12" and "3", and no field is
  // ever empty.
  while ((pos = linea.find_first_not_of(" ,\t", pos)) != std::string_view::npos) {
    const std::size_t fin = std::min(linea.find_first_of(" ,\t", pos), linea.size());
    campos.push_back(linea.substr(pos, fin - pos));
    pos = fin;
  }
  return campos;
}

std::string ControlDini(const std::string& rutaDini, int puntos) {
  // Only the file name of the Dini path is written, converted from UTF-8 to cp1252.
  std::string t = "file=" + Utf8ACp1252(NombreFichero(rutaDini)) + "\r\n";
  t += "maxpoint=9999\r\n";
  t += "lastpoint=" + TextoEntero(puntos) + "\r\n";
  t += "startsearch=1\r\nmaxmark=7\r\naktMark=7\r\n";
  t += "mark(1)=TM BC44694E69504E3EBC2D432D3E20BC2D54494D452D3E20BC5A4E3E00070E0223000008\r\n";
  t += "mark(2)=TM BC44694E69504E3EBC2D432D3E20BC413E202020202020BC5A4E3E0007000023000008\r\n";
  // Marks 3 to 7 all get the same text.
  for (int k = 3; k <= 7; ++k) {
    t += "mark(" + TextoEntero(k) + ")=TM 0000000000000000000000000000000000000000000000000000000000000023FFFF08\r\n";
  }
  return t;
}

}  // namespace

std::string RutaControlDini(const std::string& rutaAscii) {
  const std::string carpeta = DirFichero(rutaAscii);
  // With no folder in the ASCII path, the bare file name is returned.
  return carpeta.empty() ? std::string(kFicheroControlDini) : carpeta + "/" + std::string(kFicheroControlDini);
}

ResultadoConversion AsciiADini(LectorLineas& ascii, const std::string& rutaAscii, const std::string& rutaDini) {
  std::string dini;
  int puntos = 0;
  std::string linea;
  while (ascii.Siguiente(linea)) {
    const std::vector<std::string_view> campos = Campos(linea);
    if (campos.empty()) {
      continue;
    }
    // A line with a single field is a point with no height. The error quotes that point.
    if (campos.size() < 2) {
      throw ErrorConversion(ascii.Ruta(), ascii.NumeroLinea(),
                            "el punto " + Cp1252AUtf8(Cita(campos[0])) + " no tiene cota");
    }
    std::string cota;
    try {
      // A number FormatoNum rejects becomes an ErrorConversion carrying the file and line. It is
      // thrown before any result is returned, so nothing gets written.
      cota = FormatoNum(campos[1], 5, 10);
    } catch (const ErrorNumero& e) {
      throw ErrorConversion(ascii.Ruta(), ascii.NumeroLinea(), e.what());
    }
    ++puntos;
    // The running number takes 7 columns, the point number 9, then 51 blanks and "Z" come before
    // the formatted height. The running number counts only converted points, not source lines.
    dini += AlineaDer(TextoEntero(puntos), 7) + AlineaDer(campos[0], 9) + std::string(51, ' ') + "Z" + cota + "\r\n";
  }
  dini += "end\r\n";
  ResultadoConversion r;
  r.registros = puntos;
  r.salidas.push_back({rutaDini, std::move(dini)});
  // The control file goes beside the ASCII source, not beside the Dini file.
  r.salidas.push_back({RutaControlDini(rutaAscii), ControlDini(rutaDini, puntos)});
  return r;
}

std::string DiniAAscii(LectorLineas& dini, int& registros) {
  std::string salida;
  registros = 0;
  std::string linea;
  while (dini.Siguiente(linea)) {
    // A line is taken only when all three markers match at the columns the header gives; any other
    // line is skipped.
    if (Medio(linea, 50, 2) == "Rz" && Medio(linea, 73, 2) == "HD" && Medio(linea, 96, 1) == "Z") {
      // The three pieces are joined with no separator between them.
      salida += Medio(linea, 11, 6);
      salida += Medio(linea, 75, 15);
      salida += Medio(linea, 97, 16);
      salida += "\r\n";
      ++registros;
    }
  }
  return salida;
}

}  // namespace velorin
