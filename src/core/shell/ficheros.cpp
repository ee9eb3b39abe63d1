#include "core/shell/ficheros.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "core/shell/error.h"
#include "core/shell/rutas.h"

namespace velorin {
namespace fs = std::filesystem;

namespace {

std::string TextoErrno(int codigo) {
  // strerror texts come in the C locale's language; only the path matters to
  // the user, the reason is a hint.
  return codigo == 0 ? std::string() : std::string(std::strerror(codigo));
}

}  // namespace

std::FILE* AbreFicheroC(const std::string& ruta, const char* modo) {
#ifdef _WIN32
  const std::wstring wmodo(modo, modo + std::strlen(modo));
  return _wfopen(RutaNativa(ruta).c_str(), wmodo.c_str());
#else
  return std::fopen(RutaNativa(ruta).c_str(), modo);
#endif
}

std::string LeeFicheroEntero(const std::string& ruta) {
  std::ifstream f(RutaNativa(ruta), std::ios::binary);
  if (!f) {
    throw ErrorFichero(MensajeNoAbierto(ruta), ruta);
  }
  std::ostringstream bytes;
  bytes << f.rdbuf();
  if (f.bad()) {
    throw ErrorFichero("Error al leer el fichero:\r\n" + ruta, ruta);
  }
  return bytes.str();
}

// ---------------------------------------------------------------- LectorLineas

LectorLineas::LectorLineas(std::unique_ptr<std::istream> entrada, std::string ruta)
    : entrada_(std::move(entrada)), ruta_(std::move(ruta)) {}

LectorLineas::LectorLineas(LectorLineas&&) noexcept = default;
LectorLineas& LectorLineas::operator=(LectorLineas&&) noexcept = default;
LectorLineas::~LectorLineas() = default;

LectorLineas LectorLineas::DeFichero(const std::string& ruta) {
  auto f = std::make_unique<std::ifstream>(RutaNativa(ruta), std::ios::binary);
  if (!*f) {
    throw ErrorFichero(MensajeNoAbierto(ruta), ruta);
  }
  return LectorLineas(std::move(f), ruta);
}

LectorLineas LectorLineas::DeTexto(std::string bytes) {
  return LectorLineas(std::make_unique<std::istringstream>(std::move(bytes), std::ios::binary), {});
}

bool LectorLineas::Siguiente(std::string& linea) {
  linea.clear();
  std::streambuf* buf = entrada_->rdbuf();
  using Rasgos = std::char_traits<char>;
  auto c = buf->sbumpc();
  if (Rasgos::eq_int_type(c, Rasgos::eof())) {
    if (entrada_->bad()) {
      throw ErrorFichero("Error al leer el fichero:\r\n" + ruta_, ruta_);
    }
    return false;
  }
  while (!Rasgos::eq_int_type(c, Rasgos::eof())) {
    const char ch = Rasgos::to_char_type(c);
    if (ch == '\n') {
      break;
    }
    if (ch == '\r') {
      if (Rasgos::eq_int_type(buf->sgetc(), Rasgos::to_int_type('\n'))) {
        buf->sbumpc();
      }
      break;
    }
    linea += ch;
    c = buf->sbumpc();
  }
  ++numeroLinea_;
  return true;
}

// ---------------------------------------------------------------- FicheroSalida

std::string MensajeNoAbierto(const std::string& ruta) { return "No se ha podido abrir el fichero:\r\n" + ruta; }

std::string MensajeNoGuardado(const std::string& ruta, const std::string& motivo) {
  std::string m = "No se ha podido guardar el fichero:\r\n" + ruta;
  if (!motivo.empty()) {
    m += "\r\n" + motivo;
  }
  return m;
}

FicheroSalida::FicheroSalida(std::string ruta) : ruta_(std::move(ruta)) {
  const fs::path destino = RutaNativa(ruta_);
  std::random_device azar;
  for (int intento = 0; intento < 50 && fichero_ == nullptr; ++intento) {
    const std::string nombre = "." + RutaUtf8(destino.filename()) + "." + std::to_string(azar() % 1000000) + ".tmp";
    temporal_ = RutaUtf8(destino.parent_path() / RutaNativa(nombre));
    errno = 0;
    fichero_ = AbreFicheroC(temporal_, "wbx");  // "x": never reuse an existing file
    if (fichero_ == nullptr && errno != EEXIST) {
      Falla(TextoErrno(errno));
    }
  }
  if (fichero_ == nullptr) {
    Falla({});
  }
}

FicheroSalida::~FicheroSalida() {
  if (!confirmado_) {
    Descarta();
  }
}

void FicheroSalida::Descarta() noexcept {
  if (fichero_ != nullptr) {
    std::fclose(fichero_);
    fichero_ = nullptr;
  }
  if (!temporal_.empty()) {
    std::error_code ec;
    fs::remove(RutaNativa(temporal_), ec);
  }
}

void FicheroSalida::Falla(const std::string& motivo) {
  Descarta();
  throw ErrorFichero(MensajeNoGuardado(ruta_, motivo), ruta_);
}

void FicheroSalida::Escribe(std::string_view bytes) {
  if (fichero_ == nullptr) {
    Falla({});
  }
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), fichero_) != bytes.size()) {
    Falla(TextoErrno(errno));
  }
}

void FicheroSalida::EscribeLinea(std::string_view linea) {
  Escribe(linea);
  Escribe("\r\n");
}

void FicheroSalida::Confirma() {
  if (fichero_ == nullptr) {
    Falla({});
  }
  const bool ok = std::fflush(fichero_) == 0 && !std::ferror(fichero_);
  const int codigo = errno;
  const bool cerrado = std::fclose(fichero_) == 0;
  fichero_ = nullptr;
  if (!ok || !cerrado) {
    Falla(TextoErrno(codigo));
  }
  std::error_code ec;
  const fs::path destino = RutaNativa(ruta_);
  const fs::path temporal = RutaNativa(temporal_);
  // Keep the permissions of the file being replaced.
  const auto estado = fs::status(destino, ec);
  if (!ec && fs::is_regular_file(estado)) {
    fs::permissions(temporal, estado.permissions(), ec);
  }
  fs::rename(temporal, destino, ec);
  if (ec) {
    Falla(ec.message());
  }
  confirmado_ = true;
}

}  // namespace velorin
