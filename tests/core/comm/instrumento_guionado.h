#pragma once

// A port and a clock for driving transfers in tests: the port answers each
// command from a script, the clock is moved by hand. Run() delivers the
// answers and fires the timer until the operation ends.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/comm/transferencia.h"
#include "core/shell/error.h"

namespace velorin::prueba {

class RelojFalso : public comm::Temporizador {
 public:
  comm::Ms Ahora() const override { return ahora; }
  void Programa(std::optional<comm::Ms> cuando) override { programado = cuando; }
  comm::Ms ahora = 1000;
  std::optional<comm::Ms> programado;
};

// A piece the instrument sends: after `retraso` ms.
struct Pieza {
  std::string bytes;
  comm::Ms retraso = 1;
};

class PuertoGuionado : public comm::Puerto {
 public:
  explicit PuertoGuionado(RelojFalso& reloj) : reloj_(reloj) {}

  // What the instrument answers to each command (the bytes up to CR); a
  // command with no entry gets no answer.
  std::map<std::string, std::vector<Pieza>> respuestas;
  // Pieces sent at the start of listening (passive transfers).
  std::vector<Pieza> alAbrir;
  // Lose the line after this many pieces of an answer.
  std::optional<int> cortaTras;
  bool fallaAbrir = false;

  std::string enviado;
  int aperturas = 0;
  int cierres = 0;
  bool abierto = false;

  void Abre(const comm::AjustesLinea&, comm::ReceptorPuerto& receptor) override {
    if (fallaAbrir)
      throw Error(std::string(comm::kPuertoNoAbre));
    receptor_ = &receptor;
    abierto = true;
    ++aperturas;
    Programa(alAbrir);
  }
  void Escribe(std::string_view bytes) override {
    enviado += bytes;
    orden_ += bytes;
    for (std::size_t cr; (cr = orden_.find('\r')) != std::string::npos;) {
      const std::string orden = orden_.substr(0, cr);
      orden_.erase(0, cr + 1);
      if (auto r = respuestas.find(orden); r != respuestas.end())
        Programa(r->second);
    }
  }
  void Cierra() override {
    abierto = false;
    ++cierres;
    pendientes_.clear();
    orden_.clear();
  }

  // Runs until the transfer is idle: delivers what is due, else moves the
  // clock to the next piece or timer. A limit guards against a hang.
  void Ejecuta(comm::Transferencia& transferencia, std::function<void()> alPaso = {}) {
    for (int paso = 0; transferencia.Ocupada() && paso < 100000; ++paso) {
      if (alPaso)
        alPaso();
      std::optional<comm::Ms> siguiente = reloj_.programado;
      if (!pendientes_.empty() && (!siguiente || pendientes_.front().first <= *siguiente)) {
        auto [cuando, pieza] = pendientes_.front();
        pendientes_.pop_front();
        reloj_.ahora = std::max(reloj_.ahora, cuando);
        if (pieza.empty()) {
          receptor_->AlPerderLinea("línea cortada");
        } else {
          receptor_->AlRecibir(pieza);
        }
        continue;
      }
      if (!siguiente)
        return;  // waiting for the user
      reloj_.ahora = std::max(reloj_.ahora, *siguiente);
      reloj_.programado.reset();
      transferencia.Vence();
    }
  }

 private:
  void Programa(const std::vector<Pieza>& piezas) {
    comm::Ms t = reloj_.ahora;
    int n = 0;
    for (const Pieza& p : piezas) {
      t += p.retraso;
      if (cortaTras && n++ == *cortaTras) {
        pendientes_.emplace_back(t, std::string());
        return;
      }
      pendientes_.emplace_back(t, p.bytes);
    }
  }

  RelojFalso& reloj_;
  comm::ReceptorPuerto* receptor_ = nullptr;
  std::string orden_;
  std::deque<std::pair<comm::Ms, std::string>> pendientes_;
};

// What a transfer showed and asked, answered from a script.
class AvisosGuionados : public comm::AvisosTransferencia {
 public:
  std::vector<std::string> estados;
  std::vector<std::string> nombres;
  std::vector<std::string> memoria;
  std::vector<std::pair<std::string, bool>> mensajes;
  std::vector<std::string> propuestas;
  std::deque<std::optional<std::string>> rutas;  // answers of the save dialog, in order
  bool separar = true;
  std::optional<int> separarPreguntado;
  std::optional<comm::ResultadoOperacion> resultado;

  void Estado(const std::string& texto) override { estados.push_back(texto); }
  void Directorio(const std::vector<std::string>& n) override { nombres = n; }
  void Memoria(const std::string& linea) override { memoria.push_back(linea); }
  void Mensaje(const std::string& texto, bool error) override { mensajes.emplace_back(texto, error); }
  std::optional<std::string> RutaGuardar(const std::string& propuesto) override {
    propuestas.push_back(propuesto);
    if (rutas.empty())
      return std::nullopt;
    auto r = rutas.front();
    rutas.pop_front();
    return r;
  }
  bool Separar(int n) override {
    separarPreguntado = n;
    return separar;
  }
  void Terminada(const comm::ResultadoOperacion& r) override { resultado = r; }
};

}  // namespace velorin::prueba
