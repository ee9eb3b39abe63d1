/*
 * Builds, once per process, the two tables that describe every GDM and ACU converter window. Small
 * helpers turn a description and an extension into a dialog filter string and assemble each row's
 * button texts and checks. VentanasGdmProgramas and VentanasAcuProgramas each fill a
 * function-local static vector inside an immediately invoked lambda, so the rows are built on the
 * first call and the same reference is returned after that. NombreControl maps a kind of road data
 * to the objectName stem of its controls, and RutaDe gives a writable reference to the path stored
 * for that kind in a window's inputs.
 */
#include "gui/road/ventanas_programas.h"

#include <utility>

namespace velorin::gui {

namespace {

using D = DatoCarretera;

// Filters are "description|pattern" pairs joined by "|". This pair closes every filter built here,
// and it is used alone where a kind of data takes any file.
const QString kTodos = QStringLiteral("Todos los Archivos (*.*)|*.*");

// "Descripción (*.ext)|*.ext" followed by every file.
QString Filtro(const char* descripcion, const char* extension) {
  const QString ext = QString::fromUtf8(extension);
  return QString::fromUtf8(descripcion) + QStringLiteral(" (*.") + ext + QStringLiteral(")|*.") + ext +
         QLatin1Char('|') + kTodos;
}

// Option buttons of the given kinds, every file for each.
std::vector<TipoVentanaGdm> TodosLosFicheros(std::initializer_list<D> datos) {
  // The kinds keep the order of the list they are given in.
  std::vector<TipoVentanaGdm> tipos;
  for (D d : datos) {
    tipos.push_back({d, kTodos});
  }
  return tipos;
}

DescripcionVentanaGdm Gdm(std::string_view clave, Orden menu, const char* formulario, const char* titulo,
                          const char* programa, std::vector<TipoVentanaGdm> tipos) {
  // Gdm fills only the fields that every GDM row has. ISPOL's list, extra file and superelevation
  // fields keep their defaults until the caller sets them. For example, programa "ISPOL" gives
  // "Fichero ISPOL" and "Falta Fichero ISPOL".
  DescripcionVentanaGdm d;
  d.Clave = clave;
  d.Menu = menu;
  d.Formulario = QString::fromUtf8(formulario);
  d.Titulo = QString::fromUtf8(titulo);
  d.BotonFichero = QStringLiteral("Fichero ") + QString::fromUtf8(programa);
  d.FaltaFichero = QStringLiteral("Falta Fichero ") + QString::fromUtf8(programa);
  d.Tipos = std::move(tipos);
  return d;
}

// The plan, profile and sections buttons "Planta X", "Alzado X", "Sección X".
std::vector<BotonVentanaAcu> BotonesAcu(const char* programa, const QString& planta, const QString& alzado,
                                        const QString& seccion) {
  const QString p = QString::fromUtf8(programa);
  return {{D::kPlanta, QStringLiteral("Planta ") + p, planta},
          {D::kAlzado, QStringLiteral("Alzado ") + p, alzado},
          {D::kSecciones, QStringLiteral("Sección ") + p, seccion}};
}

DescripcionVentanaAcu Acu(std::string_view clave, Orden menu, const char* formulario, const char* titulo,
                          std::vector<BotonVentanaAcu> botones) {
  // The braces follow the member order of DescripcionVentanaAcu: Clave, Menu, Formulario, Titulo,
  // Botones, FaltaPlanta. Taludes keeps its default of true. Reordering the struct's members would
  // assign these values to the wrong fields.
  return {clave,
          menu,
          QString::fromUtf8(formulario),
          QString::fromUtf8(titulo),
          std::move(botones),
          QStringLiteral("Falta Fichero de Planta")};
}

}  // namespace

const std::vector<DescripcionVentanaGdm>& VentanasGdmProgramas() {
  // A static local is initialised only on the first call, and that is thread-safe in C++11.
  // Callers may therefore keep the returned reference.
  static const std::vector<DescripcionVentanaGdm> ventanas = [] {
    std::vector<DescripcionVentanaGdm> v;

    // ISPOL is the only GDM row with five kinds, a drop-down "Tipo :", the companion platforms
    // file and the superelevation offsets. Its sections kind accepts any file.
    DescripcionVentanaGdm ispol = Gdm("ispol", Orden::kIspolAGdm, "FrmIspol", "Conversión ISPOL --> GDM", "ISPOL",
                                      {{D::kPlanta, Filtro("Fichero Planta", "eje")},
                                       {D::kAlzado, Filtro("Fichero Rasantes", "ras")},
                                       {D::kSecciones, kTodos},
                                       {D::kPeraltes, Filtro("Fichero Peraltes", "prl")},
                                       {D::kPlataformas, Filtro("Fichero Plataformas", "anc")}});
    ispol.TipoEnLista = true;
    ispol.BotonExtra = QStringLiteral("Secciones ISPOL");
    ispol.FiltroExtra = kTodos;
    ispol.FaltaExtra = QStringLiteral("Falta Fichero Extra");
    ispol.DesplazamientoPeralte = true;
    v.push_back(std::move(ispol));

    v.push_back(Gdm("inroads", Orden::kInroadsAGdm, "FrmInRoads", "Conversión InRoads --> GDM", "InRoads",
                    {{D::kPlanta, Filtro("Fichero Planta", "pla")},
                     {D::kAlzado, Filtro("Fichero Alzado", "alz")},
                     {D::kSecciones, Filtro("Fichero Secciones", "sec")}}));
    // For HTRAZADO and Cartomap, every kind accepts any file.
    v.push_back(Gdm("htrazado", Orden::kHTrazadoAGdm, "FrmHtrazado", "Conversión HTRAZADO --> GDM", "HTRAZADO",
                    TodosLosFicheros({D::kPlanta, D::kAlzado, D::kPeraltes})));
    v.push_back(Gdm("cartomap", Orden::kCartomapAGdm, "Frm_Cartomap_GDM", "Conversión CARTOMAP --> GDM", "Cartomap",
                    TodosLosFicheros({D::kPlanta, D::kAlzado, D::kSecciones})));
    // The MDW converter grew from one for ACS files: its texts still say so.
    v.push_back(Gdm("mdw", Orden::kMdwAGdm, "FrmACS_GDM", "Conversión MDW --> GDM", "ACS",
                    {{D::kPlanta, Filtro("Fichero Planta", "txt")},
                     {D::kAlzado, Filtro("Fichero Alzado", "txt")},
                     {D::kSecciones, Filtro("Fichero Secciones", "txt")}}));
    v.push_back(Gdm("mdt", Orden::kMdtAGdm, "FrmMDT", "Conversión MDT --> GDM", "MDT",
                    {{D::kPlanta, Filtro("Fichero Planta", "eje")},
                     {D::kAlzado, Filtro("Fichero Alzado", "ras")},
                     {D::kSecciones, Filtro("Fichero Secciones", "tra")}}));

    DescripcionVentanaGdm protopo =
        Gdm("protopo", Orden::kProtopoAGdm, "FrmProtopo2GDM", "Conversión Protopo --> GDM", "Protopo",
            {{D::kPlanta, Filtro("Fichero Planta", "pla")}, {D::kAlzado, Filtro("Fichero Alzado", "alz")}});
    // Protopo has only the plan and profile kinds, and it shows "No incluir pendientes".
    protopo.SinPendientes = true;
    v.push_back(std::move(protopo));
    return v;
  }();
  return ventanas;
}

const std::vector<DescripcionVentanaAcu>& VentanasAcuProgramas() {
  static const std::vector<DescripcionVentanaAcu> ventanas = [] {
    std::vector<DescripcionVentanaAcu> v;

    DescripcionVentanaAcu ispol = Acu("ispol", Orden::kIspolAAcu, "Frm_IspolACU", "Conversión ISPOL --> ACU",
                                      BotonesAcu("ISPOL", Filtro("Fichero Planta", "ali"),
                                                 Filtro("Fichero Alzado", "ras"), Filtro("Fichero Alzado", "sc1")));
    // The ISPOL row replaces the plan check text that Acu set by default.
    ispol.FaltaPlanta = QStringLiteral("Falta Fichero de PLanta");
    v.push_back(std::move(ispol));

    v.push_back(Acu("inroads", Orden::kInroadsAAcu, "FrmInroads_ACU", "Conversión Inroads --> ACU",
                    BotonesAcu("Inroads", Filtro("Fichero Planta", "pla"), Filtro("Fichero Alzado", "alz"),
                               Filtro("Fichero Secciones", "trv"))));

    // HTrazado has a superelevation input and a sections button that is
    // never enabled; its road has no end slopes to apply.
    std::vector<BotonVentanaAcu> htrazado = BotonesAcu("HTrazado", kTodos, kTodos, kTodos);
    // BotonesAcu returns plan, profile and sections, so back() is the sections button here.
    htrazado.back().Activo = false;
    // Inserting before the last element gives the order plan, profile, superelevation, sections.
    // The disabled sections button stays last.
    htrazado.insert(htrazado.end() - 1, {D::kPeraltes, QStringLiteral("Peraltes HTrazado"), kTodos});
    DescripcionVentanaAcu hAcu =
        Acu("htrazado", Orden::kHTrazadoAAcu, "FrmHTrazado_ACU", "Conversión HTrazado --> ACU", std::move(htrazado));
    hAcu.Taludes = false;
    v.push_back(std::move(hAcu));

    v.push_back(Acu("cartomap", Orden::kCartomapAAcu, "FrmCartomap_ACU", "Conversión CartoMap --> ACU",
                    BotonesAcu("CartoMap", kTodos, kTodos, kTodos)));
    v.push_back(Acu("mxroad", Orden::kMxRoadAAcu, "FrmMXRoad2ACU", "Conversión MX-Road --> ACU",
                    BotonesAcu("MX-Road", kTodos, kTodos, kTodos)));
    v.push_back(Acu("mdt", Orden::kMdtAAcu, "FrmMDT_ACU", "Conversión MDT --> ACU",
                    BotonesAcu("MDT", Filtro("Fichero Planta", "eje"),
                               QStringLiteral("Fichero Alzado (*.ras)|*.ras|Fichero Alzado (*.trm)|*.trm|") + kTodos,
                               Filtro("Fichero Secciones", "tra"))));
    return v;
  }();
  return ventanas;
}

QString NombreControl(DatoCarretera dato) {
  // kPlataformas breaks out to the final return. That return also answers any value not named in
  // the switch, so the function always returns a name.
  switch (dato) {
    case DatoCarretera::kPlanta:
      return QStringLiteral("Planta");
    case DatoCarretera::kAlzado:
      return QStringLiteral("Alzado");
    case DatoCarretera::kSecciones:
      return QStringLiteral("Seccion");
    case DatoCarretera::kPeraltes:
      return QStringLiteral("Peraltes");
    case DatoCarretera::kPlataformas:
      break;
  }
  return QStringLiteral("Plataformas");
}

std::string& RutaDe(EntradasPrograma& entradas, DatoCarretera dato) {
  // De is called through a const view, and its result is cast back to non-const. The cast is well
  // defined because entradas itself is not const, and it spares a second, non-const overload.
  return const_cast<std::string&>(std::as_const(entradas).De(dato));
}

}  // namespace velorin::gui
