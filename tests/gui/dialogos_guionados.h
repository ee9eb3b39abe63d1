#pragma once

// A dialog service for window tests: it answers from a script and records
// what the window showed, so no real dialog ever opens.

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "gui/shell/servicio_dialogos.h"

namespace velorin::gui::prueba {

class DialogosGuionados : public ServicioDialogos {
 public:
  struct MensajeMostrado {
    IconoMensaje icono;
    QString titulo;
    QString texto;
  };
  struct DialogoFichero {
    QString titulo;
    QString carpeta;
    QString filtro;
    QString nombre;  // the name a save dialog proposed
  };

  // Scripted answers, used in order.
  std::deque<QString> ficheros;  // open/save dialogs: a path, or "" to cancel
  std::deque<RespuestaSiNo> preguntas;
  std::deque<bool> confirmados;
  std::deque<RespuestaSiNoCancelar> preguntasConCancelar;
  std::deque<std::function<int(QDialog&)>> ventanas;

  // The filter a save dialog reports for each scripted answer; when none is
  // scripted, the first filter whose pattern matches the chosen name's
  // extension (ignoring case), else the first filter.
  std::deque<int> filtros;

  // What the window did.
  std::vector<MensajeMostrado> mensajes;
  std::vector<DialogoFichero> dialogosFichero;
  QStringList ventanasMostradas;  // objectNames of our own modal windows
  QStringList editados;
  QStringList confirmaciones;
  QStringList preguntasHechas;      // texts of the Yes/No/Cancel questions
  QStringList preguntasSiNoHechas;  // texts of the Yes/No questions
  std::vector<std::pair<QString, QStringList>> programas;
  QStringList inesperados;  // questions nobody scripted an answer for

  // Answers the next modal window with a result code, checking its name.
  void Responde(const QString& nombre, int codigo) {
    ventanas.push_back([this, nombre, codigo](QDialog& d) {
      if (d.objectName() != nombre) {
        inesperados << QStringLiteral("se esperaba %1 y se mostró %2").arg(nombre, d.objectName());
      }
      return codigo;
    });
  }

  void Mensaje(QWidget*, IconoMensaje icono, const QString& titulo, const QString& texto) override {
    mensajes.push_back({icono, titulo, texto});
  }
  RespuestaSiNo Pregunta(QWidget*, const QString&, const QString& texto) override {
    preguntasSiNoHechas << texto;
    if (preguntas.empty()) {
      inesperados << QStringLiteral("pregunta sin respuesta: ") + texto;
      return RespuestaSiNo::kNo;
    }
    const RespuestaSiNo r = preguntas.front();
    preguntas.pop_front();
    return r;
  }
  RespuestaSiNoCancelar PreguntaConCancelar(QWidget*, const QString&, const QString& texto) override {
    preguntasHechas << texto;
    if (preguntasConCancelar.empty()) {
      inesperados << QStringLiteral("pregunta sin respuesta: ") + texto;
      return RespuestaSiNoCancelar::kCancelar;
    }
    const RespuestaSiNoCancelar r = preguntasConCancelar.front();
    preguntasConCancelar.pop_front();
    return r;
  }
  bool Confirma(QWidget*, const QString&, const QString& texto) override {
    confirmaciones << texto;
    if (confirmados.empty()) {
      inesperados << QStringLiteral("confirmación sin respuesta: ") + texto;
      return false;
    }
    const bool r = confirmados.front();
    confirmados.pop_front();
    return r;
  }
  QString AbrirFichero(QWidget*, const QString& titulo, const QString& carpeta, const QString& filtro) override {
    return Fichero(titulo, carpeta, filtro);
  }
  QString GuardarFichero(QWidget*, const QString& titulo, const QString& carpeta, const QString& nombre,
                         const QString& filtro, int* filtroElegido = nullptr) override {
    const QString ruta = Fichero(titulo, carpeta, filtro, nombre);
    if (filtroElegido != nullptr) {
      *filtroElegido = FiltroDe(ruta, filtro);
    }
    return ruta;
  }
  QString EligeFicheroDestino(QWidget*, const QString& titulo, const QString& carpeta, const QString& filtro) override {
    return Fichero(titulo, carpeta, filtro);
  }
  int Ejecuta(QDialog& dialogo) override {
    ventanasMostradas << dialogo.objectName();
    if (ventanas.empty()) {
      inesperados << QStringLiteral("ventana sin respuesta: ") + dialogo.objectName();
      return QDialog::Rejected;
    }
    auto respuesta = std::move(ventanas.front());
    ventanas.pop_front();
    return respuesta(dialogo);
  }
  void AbreEnEditorDeTexto(const QString& ruta) override { editados << ruta; }
  bool IniciaPrograma(const QString& programa, const QStringList& argumentos) override {
    programas.emplace_back(programa, argumentos);
    return true;
  }

 private:
  int FiltroDe(const QString& ruta, const QString& filtro) {
    if (!filtros.empty()) {
      const int f = filtros.front();
      filtros.pop_front();
      return f;
    }
    const QStringList partes = filtro.split(QLatin1Char('|'));
    for (qsizetype i = 1; i < partes.size(); i += 2) {
      for (const QString& patron : partes[i].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (patron != QLatin1String("*.*") && ruta.endsWith(patron.mid(1), Qt::CaseInsensitive)) {
          return static_cast<int>(i / 2);
        }
      }
    }
    return 0;
  }
  QString Fichero(const QString& titulo, const QString& carpeta, const QString& filtro,
                  const QString& nombre = QString()) {
    dialogosFichero.push_back({titulo, carpeta, filtro, nombre});
    if (ficheros.empty()) {
      inesperados << QStringLiteral("diálogo de fichero sin respuesta: ") + titulo;
      return {};
    }
    const QString r = ficheros.front();
    ficheros.pop_front();
    return r;
  }
};

}  // namespace velorin::gui::prueba
