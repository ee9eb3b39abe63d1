#pragma once

// Small ACU jobs of raw face-left / face-right observations for the tests of
// the reduction, its command and its window.

#include <initializer_list>
#include <string>
#include <string_view>

namespace velorin::prueba {

// A record: its head, then each field blank-filled to 16 characters.
inline std::string RegistroAcu(std::string_view cabeza, std::initializer_list<std::string_view> campos) {
  std::string r(cabeza);
  for (std::string_view c : campos) {
    std::string campo(c);
    campo.resize(16, ' ');
    r += campo;
  }
  return r;
}

inline std::string E0(std::string_view estacion, std::string_view altura,
                      std::string_view factor = "1.00000000000000") {
  return RegistroAcu("E0NM", {estacion, altura, factor});
}

inline std::string E1(std::string_view estacion, std::string_view referencia, std::string_view acimut,
                      std::string_view cd, std::string_view ci) {
  return RegistroAcu("E1NM", {estacion, referencia, acimut, cd, ci});
}

inline std::string Mira(std::string_view altura, std::string_view constante = "0.0000000000000",
                        std::string_view offset = "0.00000000000000") {
  return RegistroAcu("77NM", {altura, constante, offset});
}

// An observation of a face ("F1" or "F2") with its status character and
// three errors.
inline std::string D9(std::string_view cara, std::string_view estacion, std::string_view punto, std::string_view dg,
                      std::string_view v, std::string_view hz, std::string_view codigo = "", char estado = '1',
                      std::string_view edis = "0.0010", std::string_view ev = "0.00020",
                      std::string_view ehz = "0.00030") {
  std::string r = RegistroAcu("D9" + std::string(cara), {estacion, punto, dg, v, hz, codigo});
  r += estado;
  return r + RegistroAcu("", {edis, ev, ehz});
}

// Lines joined by CR LF.
inline std::string Trabajo(std::initializer_list<std::string> lineas) {
  std::string t;
  for (const std::string& l : lineas) {
    t += l;
    t += "\r\n";
  }
  return t;
}

// A job of two setups: at S1 two targets observed in both faces, one
// deleted observation (status ">") and an unknown record; at S2 one target in
// face left only.
inline std::string TrabajoCirculoPequeno() {
  return Trabajo({
      "00EDSC V10-70       0000                211121",
      "10NMPRUEBA          122212",
      E0("S1", "1.520"),
      E1("S1", "R1", "100.0000", "0.0000", "200.0010"),
      Mira("1.600", "0.0300"),
      D9("F1", "S1", "P1", "25.0010", "98.0000", "10.0000", "MURO"),
      D9("F2", "S1", "P1", "25.0030", "302.0010", "210.0020", "MURO"),
      D9("F1", "S1", "P9", "40.0000", "100.0000", "50.0000", "", '>'),
      "13TMXYZ",
      D9("F1", "S1", "A2", "12.5000", "101.0000", "399.9990"),
      D9("F1", "S1", "A2", "12.5020", "101.0020", "0.0010"),
      D9("F2", "S1", "A2", "12.5010", "299.0000", "200.0000"),
      E0("S2", "1.480"),
      E1("S2", "S1", "300.0000", "100.0000", "300.0000"),
      Mira("1.700"),
      D9("F1", "S2", "P5", "33.3330", "95.5000", "150.2500", "ARQ"),
  });
}

}  // namespace velorin::prueba
