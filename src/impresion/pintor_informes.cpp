#include "impresion/pintor_informes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QStringList>
#include <optional>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/shell/error.h"
#include "core/shell/ficheros.h"

namespace velorin::impresion {
namespace {

constexpr double kTwipsPorPulgada = 1440;
constexpr int kTwipsPorPunto = 20;
constexpr int kResolucionPdf = 1200;

QFont FuenteBase(const FuenteInforme& fuente) {
  QFont f;
  if (fuente.letra == LetraInforme::kArial) {
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setStyleHint(QFont::SansSerif);
  } else {
    f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
  }
  f.setBold(fuente.negrita);
  return f;
}

// The fonts of one report with their ascents, made once each; the painter's
// font changes only when the item's font does (most items are data lines).
class Fuentes {
 public:
  // Puts the item's font on the painter; returns its ascent.
  double Pon(QPainter& pintor, const FuenteInforme& fuente) {
    const auto& [f, ascenso] = De(fuente);
    if (!actual_ || !(*actual_ == fuente)) {
      pintor.setFont(f);
      actual_ = fuente;
    }
    return ascenso;
  }

 private:
  const std::pair<QFont, double>& De(const FuenteInforme& fuente) {
    for (const auto& [clave, valor] : hechas_) {
      if (clave == fuente) {
        return valor;
      }
    }
    QFont f = FuenteQt(fuente);
    const double ascenso = QFontMetricsF(f).ascent();
    hechas_.push_back({fuente, {f, ascenso}});
    return hechas_.back().second;
  }

  std::optional<FuenteInforme> actual_;
  std::vector<std::pair<FuenteInforme, std::pair<QFont, double>>> hechas_;
};

void PintaElemento(QPainter& pintor, const ElementoInforme& e, Fuentes& fuentes) {
  switch (e.tipo) {
    case ElementoInforme::Tipo::kTexto: {
      const double ascenso = fuentes.Pon(pintor, e.fuente);
      pintor.drawText(QPointF(e.x, e.y + ascenso), QString::fromUtf8(e.texto));
      break;
    }
    case ElementoInforme::Tipo::kBanda:
      pintor.fillRect(QRectF(QPointF(e.x, e.y), QPointF(e.x2, e.y2)), QColor(kGrisBanda, kGrisBanda, kGrisBanda));
      break;
    case ElementoInforme::Tipo::kLinea:
      pintor.setPen(QPen(Qt::black, 0));
      pintor.drawLine(QPointF(e.x, e.y), QPointF(e.x2, e.y2));
      break;
  }
}

// Qt's PDF engine builds each page in a buffer of a few hundred kilobytes and
// compresses it with a new zlib state. With glibc's default thresholds every
// page maps that memory and gives it back to the system again, and a third of
// a long report went to page faults. Freed memory is kept for reuse instead
// (up to 64 MB; blocks from 32 MB up still get their own mapping).
void ConservaMemoriaLiberada() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

// A printer that reports an error ends the job there.
void CompruebaImpresora(QPagedPaintDevice& dispositivo, QPainter& pintor) {
  auto* impresora = dynamic_cast<QPrinter*>(&dispositivo);
  if (impresora != nullptr && impresora->printerState() == QPrinter::Error) {
    impresora->abort();
    pintor.end();
    throw Error("No se ha podido imprimir en la impresora " + impresora->printerName().toStdString());
  }
}

}  // namespace

QFont FuenteQt(const FuenteInforme& fuente) {
  QFont f = FuenteBase(fuente);
  f.setPixelSize(fuente.puntos * kTwipsPorPunto);
  return f;
}

MedidasInforme Mide(QPagedPaintDevice& dispositivo) {
  const double pulgadasPorPixel = 1.0 / dispositivo.logicalDpiY();
  QFont datos = FuenteBase(kFuenteDatosInforme);
  datos.setPointSize(kFuenteDatosInforme.puntos);
  const QFontMetricsF metricas(datos, &dispositivo);
  const QRect imprimible = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiY());
  return {metricas.height() * pulgadasPorPixel * kTwipsPorPulgada,
          imprimible.height() * pulgadasPorPixel * kTwipsPorPulgada};
}

int PintaInforme(QPagedPaintDevice& dispositivo, const DatosInforme& datos, ListadoInforme listado) {
  const std::vector<PaginaInforme> paginas = MaquetaInforme(datos, listado, Mide(dispositivo));
  ConservaMemoriaLiberada();
  QPainter pintor;
  if (!pintor.begin(&dispositivo)) {
    auto* impresora = dynamic_cast<QPrinter*>(&dispositivo);
    throw Error(impresora != nullptr
                    ? "No se ha podido imprimir en la impresora " + impresora->printerName().toStdString()
                    : std::string("no se ha podido empezar el documento"));
  }
  pintor.scale(dispositivo.logicalDpiX() / kTwipsPorPulgada, dispositivo.logicalDpiY() / kTwipsPorPulgada);
  Fuentes fuentes;
  for (std::size_t i = 0; i < paginas.size(); ++i) {
    if (i > 0 && !dispositivo.newPage()) {
      CompruebaImpresora(dispositivo, pintor);
      pintor.end();
      throw Error("no se ha podido empezar la página " + std::to_string(i + 1));
    }
    for (const ElementoInforme& e : paginas[i]) {
      PintaElemento(pintor, e, fuentes);
    }
    CompruebaImpresora(dispositivo, pintor);
  }
  pintor.end();
  CompruebaImpresora(dispositivo, pintor);
  return static_cast<int>(paginas.size());
}

int EscribePdf(const DatosInforme& datos, ListadoInforme listado, const std::string& ruta) {
  QSaveFile fichero(QString::fromStdString(ruta));
  if (!fichero.open(QIODevice::WriteOnly)) {
    throw ErrorFichero(MensajeNoGuardado(ruta, fichero.errorString().toStdString()), ruta);
  }
  int paginas = 0;
  try {
    QPdfWriter pdf(&fichero);
    pdf.setResolution(kResolucionPdf);
    pdf.setCreator(QStringLiteral("Velorin"));
    pdf.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    paginas = PintaInforme(pdf, datos, listado);
  } catch (const ErrorFichero&) {
    throw;
  } catch (const Error& e) {
    throw ErrorFichero(MensajeNoGuardado(ruta, e.what()), ruta);
  }
  if (!fichero.commit()) {
    throw ErrorFichero(MensajeNoGuardado(ruta, fichero.errorString().toStdString()), ruta);
  }
  return paginas;
}

int Imprime(QPrinter& impresora, const DatosInforme& datos, ListadoInforme listado) {
  if (!impresora.isValid()) {
    throw Error("No hay ninguna impresora disponible");
  }
  return PintaInforme(impresora, datos, listado);
}

}  // namespace velorin::impresion
