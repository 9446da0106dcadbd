#include "dialogs/TfrmConfiguracion.h"

#include "base/Interaccion.h"
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/ValidacionAjustes.h"
#include "widgets/QtFuentes.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& t) {
    return QString::fromStdString(t);
}
std::string S(const QString& t) {
    return t.toStdString();
}

constexpr const char* kColor = "colorTexto";

const char* const kMuestra =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D 3.0//EN\" "
    "\"http://www.web3d.org/specifications/x3d-3.0.dtd\">\n"
    "<X3D profile='Immersive' version='3.0'>\n"
    "  <Scene>\n"
    "    <!-- A box that turns -->\n"
    "    <Transform DEF='Caja' translation='0 1 0'>\n"
    "      <Shape>\n"
    "        <Appearance>\n"
    "          <Material diffuseColor='0.8 0.2 0.2'/>\n"
    "        </Appearance>\n"
    "        <Box size='2 2 2'/>\n"
    "      </Shape>\n"
    "    </Transform>\n"
    "    <TimeSensor DEF='Reloj' cycleInterval='4' loop='true'/>\n"
    "    <OrientationInterpolator DEF='Giro' key='0 0.5 1' "
    "keyValue='0 1 0 0 0 1 0 3.14 0 1 0 6.28'/>\n"
    "    <ROUTE fromNode='Reloj' fromField='fraction_changed' toNode='Giro' "
    "toField='set_fraction'/>\n"
    "    <ROUTE fromNode='Giro' fromField='value_changed' toNode='Caja' toField='rotation'/>\n"
    "  </Scene>\n"
    "</X3D>\n";

// Red in the low byte; a system colour as the application palette's text colour until the
// program gives the window its own conversion.
QColor ColorRGB(ColorTexto color) {
    if ((color & 0xFF000000u) == Configuracion::COLOR_SISTEMA)
        return QPalette().color(QPalette::Text);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

std::function<QColor(ColorTexto)> colorPaneles = ColorRGB;

QPixmap Imagen(const std::string& ruta) {
    return ruta.empty() ? QPixmap() : QPixmap(Q(ruta));
}

constexpr uint8_t kCodigosAcceso[] = {RUTADO_NINGUNO, RUTADO_ENTRADA, RUTADO_SALIDA,
                                      RUTADO_ENTRADA_SALIDA};
const char* const kImagenesRutado[] = {"RutadoNinguno.bmp", "RutadoSalida.bmp", "RutadoEntrada.bmp",
                                       "RutadoEntradaSalida.bmp"};

} // namespace

uint32_t TfrmConfiguracion::ColorDe(const QPushButton* panel) {
    return panel->property(kColor).toUInt();
}

QColor TfrmConfiguracion::ColorVisible(uint32_t color) {
    return colorPaneles(color);
}

void TfrmConfiguracion::PonerColor(QPushButton* panel, uint32_t color) {
    panel->setProperty(kColor, color);
    panel->setStyleSheet("background-color: " + colorPaneles(color).name() +
                         "; border: 1px solid #555;");
}

QIcon TfrmConfiguracion::IconoBoton(const char* nombre) {
    return QIcon(Q(CarpetaImagenes() + "Btn" + nombre + "20.png"));
}

// ---------------------------------------------------------------- opening and closing

bool TfrmConfiguracion::MostrarConfiguracion(int pagina) {
    if (pagina < 0 || pagina >= Carpetas->count()) return false;
    if (!CargarPaginas()) return false;
    Carpetas->setCurrentIndex(pagina);
    setProperty("paginaActiva", Q(NombrePagina()));
    if (parentWidget()) setWindowTitle(parentWidget()->window()->windowTitle());
    ActualizarMuestra();
    const bool aceptada = exec() == QDialog::Accepted;
    Terminar();
    return aceptada;
}

std::string TfrmConfiguracion::NombrePagina() const {
    static const char* const nombres[] = {"Fuente", "Tipos", "Nodos", "AutoTexto", "General"};
    int i = Carpetas->currentIndex();
    return i >= 0 && i < 5 ? nombres[i] : "";
}

bool TfrmConfiguracion::CargarPaginas() {
    fuenteCargada = AjustesFuente::Desde(*configuracion);
    PonerFuente(fuenteCargada);
    catalogos = {};
    conjunto = 0;
    if (!CargarConjunto(0)) return false;
    autotexto = EdicionAutoTexto();
    // a missing file has shown its warning: the page starts empty
    autotexto.Leer(RutaAutoTexto());
    autotexto.modificado = false;
    editandoAT = anadiendoAT = false;
    LlenarAutoTexto("", -1);
    PonerGeneral(AjustesGenerales::Desde(*configuracion));
    ActualizarMuestra();
    return true;
}

bool TfrmConfiguracion::CargarConjunto(int tipoEscena) {
    if (!catalogos[tipoEscena]) {
        auto edicion = std::make_unique<EdicionCatalogos>(tipoEscena);
        if (!edicion->Cargar(false)) return false;
        catalogos[tipoEscena] = std::move(edicion);
    }
    conjunto = tipoEscena;
    editandoTipo = anadiendoTipo = editandoNodo = anadiendoNodo = false;
    editandoCampo = anadiendoCampo = false;
    LlenarTipos();
    LlenarNombresNodos();
    NodosMostrar(Edicion().Nodos().NumNodos() > 0 ? 0 : -1);
    return true;
}

void TfrmConfiguracion::CambiarConjunto(int tipoEscena) {
    if (tipoEscena == conjunto || editandoTipo || editandoNodo || editandoCampo) return;
    // both sets are kept in memory until Accept: switching drops nothing
    std::string nombre;
    if (const Nodo* n = Edicion().Nodos().DameNodo(nodoMostrado)) nombre = n->nombre;
    if (!CargarConjunto(tipoEscena)) {
        Terminar();
        reject();
        return;
    }
    int indice = Edicion().Nodos().IndiceNodo(nombre);
    if (indice >= 0) NodosMostrar(indice);
}

void TfrmConfiguracion::GuardarPaginas() {
    AjustesFuente f = LeerFuente();
    f.Aplicar(*configuracion);
    for (auto& c : catalogos) {
        if (!c) continue;
        if (c->tiposModificados) c->GuardarTipos();
        if (c->nodosModificados) c->GuardarNodos();
    }
    if (autotexto.modificado && autotexto.Guardar()) autotexto.modificado = false;
    LeerGeneral().Aplicar(*configuracion);
}

void TfrmConfiguracion::sbAceptarClick() {
    GuardarPaginas();
    configuracion->Guardar();
    configuracion->AplicarCambios();
    accept();
}

void TfrmConfiguracion::sbCancelarClick() {
    reject();
}

void TfrmConfiguracion::Terminar() {
    autotexto = EdicionAutoTexto();
    catalogos = {};
}

void TfrmConfiguracion::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F1 && !evento->isAutoRepeat()) {
        if (ayuda) ayuda();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(evento);
}

void TfrmConfiguracion::sbRestaurarClick() {
    const char* juego = conjunto == 1 ? "QVR" : "X3D";
    std::string que;
    switch (Carpetas->currentIndex()) {
    case PAGINA_FUENTE:
        que = "font values";
        break;
    case PAGINA_TIPOS:
        que = std::string(juego) + " types";
        break;
    case PAGINA_NODOS:
        que = std::string(juego) + " nodes";
        break;
    case PAGINA_AUTOTEXTO:
        que = "autotext values";
        break;
    default:
        que = "general variable values";
        break;
    }
    if (interaccion().Preguntar("The default " + que + " will be loaded. Dou you wish to continue?",
                                "Pregunta") != Respuesta::Si)
        return;
    switch (Carpetas->currentIndex()) {
    case PAGINA_FUENTE:
        PonerFuente(AjustesFuente::Defecto(*configuracionVD));
        ActualizarMuestra();
        break;
    case PAGINA_TIPOS:
    case PAGINA_NODOS: {
        if (editandoTipo || editandoNodo || editandoCampo) return;
        bool tipos = Carpetas->currentIndex() == PAGINA_TIPOS;
        if (!(tipos ? Edicion().CargarTiposDefecto() : Edicion().CargarNodosDefecto())) return;
        CargarConjunto(conjunto);
        break;
    }
    case PAGINA_AUTOTEXTO: {
        EdicionAutoTexto defecto;
        if (!defecto.Leer(EdicionAutoTexto::RutaDefecto())) return;
        autotexto.elementos = std::move(defecto.elementos);
        autotexto.modificado = true;
        editandoAT = anadiendoAT = false;
        LlenarAutoTexto("", -1);
        break;
    }
    default:
        PonerGeneral(AjustesGenerales::Desde(*configuracionVD));
        break;
    }
}

// ---------------------------------------------------------------- font page

void TfrmConfiguracion::PonerFuente(const AjustesFuente& a) {
    cargando = true;
    FntCbModo->setCurrentIndex(a.textoEnriquecido ? 0 : 1);
    // a font the system lacks shows the family really used in its place
    const QString familia = FamiliaCodigo(a.fuente);
    int i = FntCbFuente->findText(familia, Qt::MatchFixedString);
    if (i < 0) {
        const QString usada = QFontInfo(QFont(familia)).family();
        i = FntCbFuente->findText(usada, Qt::MatchFixedString);
        if (i < 0) {
            FntCbFuente->insertItem(0, usada);
            i = 0;
        }
    }
    FntCbFuente->setCurrentIndex(i);
    FntLbFuenteUsada->setText("Shown with: " +
                              QFontInfo(QFont(FntCbFuente->currentText())).family());
    auto tam = [](QComboBox* c, int t) {
        int j = c->findText(QString::number(t));
        c->setCurrentIndex(j < 0 ? 0 : j);
    };
    tam(FntCbTamEditor, a.tamFuenteEditor);
    tam(FntCbTamCodigo, a.tamFuenteCodigo);
    tamCodigoUltimo = false;
    PonerColor(FntPnlColorFondo, a.colorFondo);
    PonerColor(FntPnlColorGen, a.general.color);
    FntCbNegritaGen->setChecked(a.general.estilo & 1);
    FntCbCursivaGen->setChecked(a.general.estilo & 2);
    registros = a.registros;
    cargando = false;
    FntLbElementos->setCurrentRow(-1);
    FntLbElementos->setCurrentRow(0);
}

AjustesFuente TfrmConfiguracion::LeerFuente() const {
    AjustesFuente a;
    a.textoEnriquecido = FntCbModo->currentIndex() == 0;
    a.fuente = S(FntCbFuente->currentText());
    // keep the configured name when the list only shows its substitute
    const QString sustituta = FamiliaCodigo(fuenteCargada.fuente);
    if (!ExisteFamilia(Q(fuenteCargada.fuente)) &&
        (FntCbFuente->currentText().compare(sustituta, Qt::CaseInsensitive) == 0 ||
         FntCbFuente->currentText().compare(QFontInfo(QFont(sustituta)).family(),
                                            Qt::CaseInsensitive) == 0))
        a.fuente = fuenteCargada.fuente;
    bool ok = false;
    a.tamFuenteEditor = FntCbTamEditor->currentText().toInt(&ok);
    if (!ok) a.tamFuenteEditor = 10;
    a.tamFuenteCodigo = FntCbTamCodigo->currentText().toInt(&ok);
    if (!ok) a.tamFuenteCodigo = 10;
    a.colorFondo = ColorDe(FntPnlColorFondo);
    a.general.color = ColorDe(FntPnlColorGen);
    a.general.estilo =
        (FntCbNegritaGen->isChecked() ? 1 : 0) + (FntCbCursivaGen->isChecked() ? 2 : 0);
    a.registros = registros;
    return a;
}

void TfrmConfiguracion::MostrarElemento(int fila) {
    if (fila < 0 || fila >= AjustesFuente::NUM_ELEMENTOS) return;
    cargando = true;
    FntCbNegrita->setChecked(registros[fila].estilo & 1);
    FntCbCursiva->setChecked(registros[fila].estilo & 2);
    PonerColor(FntPnlColorProps, registros[fila].color);
    cargando = false;
}

void TfrmConfiguracion::FntPaletaClick(int indice) {
    if (indice >= 0 && indice < 20) PonerColor(FntPnlSeleccionado, ColorDe(FntPnl[indice]));
}

void TfrmConfiguracion::btnOtrosClick() {
    uint32_t color = ColorDe(FntPnlOtro);
    if (!elegirColor || !elegirColor(color)) return;
    PonerColor(FntPnlOtro, color);
    PonerColor(FntPnlSeleccionado, color);
}

void TfrmConfiguracion::FntPnlDestinoClick(QPushButton* destino) {
    PonerColor(destino, ColorDe(FntPnlSeleccionado));
    if (destino == FntPnlColorProps) {
        int fila = FntLbElementos->currentRow();
        if (fila >= 0) registros[fila].color = ColorDe(FntPnlSeleccionado);
    }
    ActualizarMuestra();
}

void TfrmConfiguracion::PonerConversorColor(std::function<QColor(uint32_t)> conversor) {
    colorPaneles = conversor ? std::move(conversor) : ColorRGB;
}

void TfrmConfiguracion::ActualizarMuestra() {
    if (!configuracion) return;
    const AjustesFuente guardada = AjustesFuente::Desde(*configuracion);
    AjustesFuente pagina = LeerFuente();
    if (tamCodigoUltimo) pagina.tamFuenteEditor = pagina.tamFuenteCodigo;
    pagina.Aplicar(*configuracion);
    const QString texto = kMuestra;
    const GestorNodos* nodos = catalogos[0] ? &catalogos[0]->Nodos() : nullptr;
    if (formatearMuestra) {
        formatearMuestra(FntMuestra, texto, pagina.textoEnriquecido, nodos);
    } else {
        FntMuestra->setPlainText(texto);
        QPalette paleta = FntMuestra->palette();
        paleta.setColor(QPalette::Base, colorPaneles(pagina.colorFondo));
        paleta.setColor(QPalette::Text, colorPaneles(pagina.general.color));
        FntMuestra->setPalette(paleta);
        FntMuestra->setFont(FuenteOSistema(FamiliaCodigo(pagina.fuente), pagina.tamFuenteEditor));
    }
    guardada.Aplicar(*configuracion);
}

// ---------------------------------------------------------------- types page

bool TfrmConfiguracion::ValidarImagen(const QString& fichero, QLabel* vista, int tamano,
                                      bool mensajes, bool jpg) {
    std::string ruta;
    if (!ValidarFicheroImagen(S(fichero), jpg ? ClaseImagen::BMPoJPG : ClaseImagen::SoloBMP,
                              mensajes, ruta))
        return false;
    if (ruta.empty()) {
        if (vista) vista->clear();
        return true;
    }
    QPixmap imagen(Q(ruta));
    if (imagen.isNull()) return false;
    if (vista) vista->setPixmap(imagen);
    if (tamano > 0 && (imagen.width() != tamano || imagen.height() != tamano)) {
        if (mensajes) AvisarTamanoImagen(tamano);
        return false;
    }
    return true;
}

void TfrmConfiguracion::LlenarTipos() {
    const GestorTipos& tipos = Edicion().Tipos();
    TiposGrupo->setTitle(conjunto == 1 ? "QVR Type List." : " X3D Type List.");
    TiposGrid->setRowCount(std::max(1, tipos.NumTipos()));
    TiposGrid->clearContents();
    static const char* const hijos[] = {"None", "SFNode", "MFNode"};
    for (int i = 0; i < tipos.NumTipos(); ++i) {
        const Tipo* t = tipos.DameTipo(i);
        auto* icono = new QTableWidgetItem;
        icono->setIcon(QIcon(Imagen(t->imagen)));
        TiposGrid->setItem(i, 0, icono);
        TiposGrid->setItem(i, 1, new QTableWidgetItem(Q(t->ficheroImagen)));
        TiposGrid->setItem(i, 2, new QTableWidgetItem(Q(t->nombre)));
        TiposGrid->setItem(i, 3, new QTableWidgetItem(Q(t->ejemplo)));
        TiposGrid->setItem(
            i, 4, new QTableWidgetItem(hijos[t->hijos >= 0 && t->hijos <= 2 ? t->hijos : 0]));
    }
    NodosCbTipoCampo->clear();
    for (int i = 0; i < tipos.NumTipos(); ++i)
        NodosCbTipoCampo->addItem(Q(tipos.DameTipo(i)->nombre));
    TiposGrid->setCurrentCell(0, 2);
    TiposSeleccionar(0);
    HabilitarTipos();
}

void TfrmConfiguracion::TiposSeleccionar(int fila) {
    if (editandoTipo) return;
    const Tipo* t = Edicion().Tipos().DameTipo(fila);
    TiposEdIcono->setText(t ? Q(t->ficheroImagen) : QString());
    TiposEdNombre->setText(t ? Q(t->nombre) : QString());
    TiposEdEjemplo->setText(t ? Q(t->ejemplo) : QString());
    TiposCbHijos->setCurrentIndex(t && t->hijos >= 0 && t->hijos <= 2 ? t->hijos : 0);
    if (t)
        TiposImgIcono->setPixmap(Imagen(t->imagen));
    else
        TiposImgIcono->clear();
}

void TfrmConfiguracion::HabilitarTipos() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{TiposEdIcono, TiposEdNombre, TiposEdEjemplo, TiposCbHijos,
                                         TiposSbLimpiar, TiposSbExaminar})
        w->setEnabled(editandoTipo);
    TiposSbAnadirEditar->setText(editandoTipo ? "Save" : "Edit");
    TiposSbAnadirEditar->setIcon(IconoBoton(editandoTipo ? "Salvar" : "Editar"));
    TiposGrid->setEnabled(!editandoTipo);
    for (QPushButton* b : {TiposSbNuevo, TiposSbBorrar, TiposSbBorrarTodo, TiposSbX3D, TiposSbQVR})
        b->setEnabled(!editandoTipo);
}

void TfrmConfiguracion::TiposSbNuevoClick() {
    editandoTipo = anadiendoTipo = true;
    TiposEdIcono->clear();
    TiposEdNombre->clear();
    TiposEdEjemplo->clear();
    TiposCbHijos->setCurrentIndex(0);
    TiposImgIcono->clear();
    HabilitarTipos();
}

void TfrmConfiguracion::TiposSbAnadirEditarClick() {
    if (!editandoTipo) {
        if (!Edicion().Tipos().DameTipo(TiposGrid->currentRow())) return;
        editandoTipo = true;
        anadiendoTipo = false;
        HabilitarTipos();
        return;
    }
    if (!ValidarImagen(TiposEdIcono->text(), TiposImgIcono, 20, true, false)) return;
    if (!ValidarPalabra(S(TiposEdNombre->text()), "the type's name")) return;
    const std::string icono = NombreFichero(Recortar(S(TiposEdIcono->text())));
    int fila = TiposGrid->currentRow();
    if (anadiendoTipo) {
        Edicion().AnadirTipo(S(TiposEdNombre->text()), icono, S(TiposEdEjemplo->text()),
                             TiposCbHijos->currentIndex());
        fila = Edicion().Tipos().NumTipos() - 1;
    } else {
        Edicion().CambiarTipo(fila, S(TiposEdNombre->text()), icono, S(TiposEdEjemplo->text()),
                              TiposCbHijos->currentIndex());
    }
    editandoTipo = anadiendoTipo = false;
    LlenarTipos();
    TiposGrid->setCurrentCell(fila, 2);
    TiposSeleccionar(fila);
    LlenarCampos();
}

void TfrmConfiguracion::TiposSbBorrarClick() {
    if (editandoTipo) return;
    int fila = TiposGrid->currentRow();
    if (!Edicion().Tipos().DameTipo(fila)) return;
    Edicion().BorrarTipo(fila);
    LlenarTipos();
    int n = Edicion().Tipos().NumTipos();
    TiposGrid->setCurrentCell(std::min(fila, std::max(0, n - 1)), 2);
    LlenarCampos();
}

void TfrmConfiguracion::TiposSbBorrarTodoClick() {
    if (editandoTipo) return;
    Edicion().BorrarTodosTipos();
    LlenarTipos();
    LlenarCampos();
}

void TfrmConfiguracion::TiposSbExaminarClick() {
    const QString anterior = TiposEdIcono->text();
    std::string elegido = elegirFichero ? elegirFichero("Icon", Q(CarpetaImagenes()),
                                                        "Pictures (*.bmp *.BMP);;All files (*)")
                                        : std::string();
    if (elegido.empty()) return;
    if (ValidarImagen(Q(elegido), TiposImgIcono, 20, true, false)) {
        TiposEdIcono->setText(Q(NombreFichero(elegido)));
    } else {
        TiposEdIcono->setText(anterior);
        ValidarImagen(anterior, TiposImgIcono, 20, false, false);
    }
}

// ---------------------------------------------------------------- nodes page

void TfrmConfiguracion::LlenarNombresNodos() {
    const GestorNodos& nodos = Edicion().Nodos();
    NodosGrupo->setTitle(conjunto == 1 ? "QVR Nodes" : "X3D Nodes");
    NodosCbNombre->setEditable(false);
    NodosCbNombre->clear();
    for (int i = 0; i < nodos.NumNodos(); ++i)
        NodosCbNombre->addItem(Q(nodos.DameNodo(i)->nombre));
}

void TfrmConfiguracion::NodosMostrar(int indice) {
    const GestorNodos& nodos = Edicion().Nodos();
    const Nodo* n = nodos.DameNodo(indice);
    nodoMostrado = n ? indice : -1;
    NodosCbNombre->setCurrentIndex(nodoMostrado);
    NodosEdTipo->setText(n ? Q(n->categoria) : QString());
    NodosEdIcono->setText(n ? Q(n->icono) : QString());
    NodosEdImagen->setText(n ? Q(n->imagen) : QString());
    NodosMmDescripcion->setText(n ? Q(n->descripcion) : QString());
    NodosMmDescripcion->setCursorPosition(0);
    std::string icono;
    CargarImagen(&icono, n ? n->icono : "",
                 conjunto == 1 ? configuracion->imgNodoQVR : configuracion->imgNodoX3D);
    NodosIcono->setPixmap(Imagen(icono));
    NodosLbContador->setText("Node " + QString::number(nodoMostrado + 1) + " of " +
                             QString::number(nodos.NumNodos()));
    LlenarCampos();
    HabilitarNodos();
}

void TfrmConfiguracion::LlenarCampos() {
    const Nodo* n = Edicion().Nodos().DameNodo(nodoMostrado);
    NodosGrid->clearContents();
    NodosGrid->setRowCount(n ? n->NumCampos() : 0);
    for (int i = 0; n && i < n->NumCampos(); ++i) {
        const Campo* c = n->DameCampo(i);
        auto* rutado = new QTableWidgetItem;
        rutado->setIcon(QIcon(Q(CarpetaImagenes() + kImagenesRutado[c->rutado & 3])));
        NodosGrid->setItem(i, 0, rutado);
        NodosGrid->setItem(i, 1, new QTableWidgetItem(Q(c->nombre)));
        auto* tipo = new QTableWidgetItem;
        if (c->tipo) tipo->setIcon(QIcon(Imagen(c->tipo->imagen)));
        NodosGrid->setItem(i, 2, tipo);
        NodosGrid->setItem(i, 3, new QTableWidgetItem(Q(EdicionCatalogos::NombreTipoCampo(*c))));
        NodosGrid->setItem(i, 4, new QTableWidgetItem(Q(c->valorDefecto)));
    }
    editandoCampo = anadiendoCampo = false;
    if (n && n->NumCampos() > 0) NodosGrid->setCurrentCell(0, 1);
    NodosSeleccionarCampo(NodosGrid->currentRow());
    HabilitarNodos();
}

void TfrmConfiguracion::HabilitarNodos() {
    for (QWidget* w : std::initializer_list<QWidget*>{NodosEdTipo, NodosEdIcono, NodosEdImagen,
                                                      NodosMmDescripcion})
        w->setEnabled(editandoNodo);
    for (QPushButton* b : NodosGrupo->findChildren<QPushButton*>())
        if (b != NodosSbAnterior && b != NodosSbSiguiente) b->setEnabled(editandoNodo);
    NodosSbAnterior->setEnabled(!editandoNodo);
    NodosSbSiguiente->setEnabled(!editandoNodo);
    NodosSbEditar->setText(editandoNodo ? "Save" : "Edit");
    NodosSbEditar->setIcon(IconoBoton(editandoNodo ? "Salvar" : "Editar"));
    for (QPushButton* b : {NodosSbNuevo, NodosSbX3D, NodosSbQVR})
        b->setEnabled(!editandoNodo && !editandoCampo);
    for (QWidget* w : std::initializer_list<QWidget*>{NodosEdNombreCampo, NodosCbTipoCampo,
                                                      NodosCbRutado, NodosEdValorCampo})
        w->setEnabled(editandoCampo);
    NodosSbEditarCampo->setText(editandoCampo ? "Save" : "Edit");
    NodosSbEditarCampo->setIcon(IconoBoton(editandoCampo ? "Salvar" : "Editar"));
    NodosGrid->setEnabled(!editandoCampo);
}

void TfrmConfiguracion::NodosSbNuevoClick() {
    if (editandoNodo || editandoCampo) return;
    editandoNodo = anadiendoNodo = true;
    NodosCbNombre->setEditable(true);
    NodosCbNombre->setEditText("");
    for (QLineEdit* e : {NodosEdTipo, NodosEdIcono, NodosEdImagen, NodosMmDescripcion})
        e->clear();
    NodosIcono->clear();
    NodosGrid->setRowCount(0);
    HabilitarNodos();
}

void TfrmConfiguracion::NodosSbEditarClick() {
    if (editandoCampo) return;
    if (!editandoNodo) {
        if (!Edicion().Nodos().DameNodo(nodoMostrado)) return;
        editandoNodo = true;
        anadiendoNodo = false;
        const QString nombre = NodosCbNombre->currentText();
        NodosCbNombre->setEditable(true);
        NodosCbNombre->setEditText(nombre);
        HabilitarNodos();
        return;
    }
    if (!ValidarImagen(NodosEdIcono->text(), nullptr, 30, true, false)) return;
    if (!ValidarImagen(NodosEdImagen->text(), nullptr, 0, true, true)) return;
    if (!ValidarPalabra(S(NodosCbNombre->currentText()), "The node's name")) return;
    EdicionCatalogos::DatosNodo datos{S(NodosCbNombre->currentText()), S(NodosEdTipo->text()),
                                      NombreFichero(Recortar(S(NodosEdIcono->text()))),
                                      NombreFichero(Recortar(S(NodosEdImagen->text()))),
                                      S(NodosMmDescripcion->text())};
    int indice = nodoMostrado;
    if (anadiendoNodo)
        indice = Edicion().AnadirNodo(datos);
    else
        Edicion().CambiarNodo(indice, datos);
    editandoNodo = anadiendoNodo = false;
    LlenarNombresNodos();
    NodosMostrar(indice);
}

void TfrmConfiguracion::NodosSbBorrarClick() {
    if (editandoNodo || editandoCampo || nodoMostrado < 0) return;
    int indice = nodoMostrado;
    Edicion().BorrarNodo(indice);
    LlenarNombresNodos();
    int n = Edicion().Nodos().NumNodos();
    NodosMostrar(indice < n ? indice : n - 1);
}

void TfrmConfiguracion::NodosSbBorrarTodoClick() {
    if (editandoNodo || editandoCampo) return;
    Edicion().BorrarTodosNodos();
    LlenarNombresNodos();
    NodosMostrar(-1);
}

void TfrmConfiguracion::NodosSbExaminarClick(QLineEdit* destino, bool icono) {
    std::string elegido =
        elegirFichero ? elegirFichero(icono ? "Icon" : "Image", Q(CarpetaImagenes()),
                                      icono ? "Pictures (*.bmp *.BMP);;All files (*)"
                                            : "Pictures (*.bmp *.BMP *.jpg *.JPG);;All files (*)")
                      : std::string();
    if (elegido.empty()) return;
    if (ValidarImagen(Q(elegido), nullptr, icono ? 30 : 0, true, !icono))
        destino->setText(Q(NombreFichero(elegido)));
}

void TfrmConfiguracion::NodosSeleccionarCampo(int fila) {
    if (editandoCampo) return;
    const Nodo* n = Edicion().Nodos().DameNodo(nodoMostrado);
    const Campo* c = n ? n->DameCampo(fila) : nullptr;
    NodosEdNombreCampo->setText(c ? Q(c->nombre) : QString());
    NodosEdValorCampo->setText(c ? Q(c->valorDefecto) : QString());
    // a type name kept from the file (no type of the copy has it) is offered for this field
    while (NodosCbTipoCampo->count() > Edicion().Tipos().NumTipos())
        NodosCbTipoCampo->removeItem(NodosCbTipoCampo->count() - 1);
    const QString tipo = c ? Q(EdicionCatalogos::NombreTipoCampo(*c)) : QString();
    if (!tipo.isEmpty() && NodosCbTipoCampo->findText(tipo) < 0) NodosCbTipoCampo->addItem(tipo);
    NodosCbTipoCampo->setCurrentIndex(c ? NodosCbTipoCampo->findText(tipo) : -1);
    int acceso = -1;
    for (int i = 0; c && i < 4; ++i)
        if (kCodigosAcceso[i] == c->rutado) acceso = i;
    NodosCbRutado->setCurrentIndex(acceso);
}

void TfrmConfiguracion::NodosSbNuevoCampoClick() {
    if (editandoNodo) {
        Mensaje("During the node edition its fields can not be modified.",
                TipoMensaje::Informacion);
        return;
    }
    if (editandoCampo || nodoMostrado < 0) return;
    editandoCampo = anadiendoCampo = true;
    NodosEdNombreCampo->clear();
    NodosEdValorCampo->clear();
    NodosCbTipoCampo->setCurrentIndex(-1);
    NodosCbRutado->setCurrentIndex(-1);
    HabilitarNodos();
}

void TfrmConfiguracion::NodosSbEditarCampoClick() {
    if (editandoNodo) {
        Mensaje("During the node edition its fields can not be modified.",
                TipoMensaje::Informacion);
        return;
    }
    const Nodo* n = Edicion().Nodos().DameNodo(nodoMostrado);
    if (!n) return;
    if (!editandoCampo) {
        if (!n->DameCampo(NodosGrid->currentRow())) return;
        editandoCampo = true;
        anadiendoCampo = false;
        HabilitarNodos();
        return;
    }
    if (!ValidarPalabra(S(NodosEdNombreCampo->text()), "The field's name")) return;
    if (!ValidarPalabra(S(NodosCbTipoCampo->currentText()), "The field's type")) return;
    int acceso = NodosCbRutado->currentIndex();
    if (acceso < 0 || acceso > 3) {
        Mensaje("You must select a ROUTE type for the field.", TipoMensaje::Informacion);
        return;
    }
    int fila = NodosGrid->currentRow();
    if (anadiendoCampo) {
        Edicion().AnadirCampo(nodoMostrado, S(NodosEdNombreCampo->text()),
                              S(NodosCbTipoCampo->currentText()), kCodigosAcceso[acceso],
                              S(NodosEdValorCampo->text()));
        fila = n->NumCampos() - 1;
    } else {
        Edicion().CambiarCampo(nodoMostrado, fila, S(NodosEdNombreCampo->text()),
                               S(NodosCbTipoCampo->currentText()), kCodigosAcceso[acceso],
                               S(NodosEdValorCampo->text()));
    }
    editandoCampo = anadiendoCampo = false;
    LlenarCampos();
    NodosGrid->setCurrentCell(fila, 1);
}

void TfrmConfiguracion::NodosSbBorrarCampoClick() {
    if (editandoNodo) {
        Mensaje("During the node edition its fields can not be modified.",
                TipoMensaje::Informacion);
        return;
    }
    const Nodo* n = Edicion().Nodos().DameNodo(nodoMostrado);
    if (editandoCampo || !n || !n->DameCampo(NodosGrid->currentRow())) return;
    Edicion().BorrarCampo(nodoMostrado, NodosGrid->currentRow());
    LlenarCampos();
}

// ---------------------------------------------------------------- autotext page

void TfrmConfiguracion::LlenarAutoTexto(const std::string& extension, int elemento) {
    cargando = true;
    lbExtensionesAT->clear();
    const auto extensiones = autotexto.Extensiones();
    int filaExtension = extensiones.empty() ? -1 : 0;
    for (size_t i = 0; i < extensiones.size(); ++i) {
        lbExtensionesAT->addItem(Q(extensiones[i]));
        if (extensiones[i] == extension) filaExtension = static_cast<int>(i);
    }
    cargando = false;
    lbExtensionesAT->setCurrentRow(filaExtension);
    ATSeleccionarExtension(filaExtension);
    if (elemento >= 0) {
        const std::string ext = filaExtension >= 0 ? extensiones[filaExtension] : "";
        const auto indices = autotexto.ElementosDe(ext);
        for (size_t i = 0; i < indices.size(); ++i)
            if (indices[i] == elemento) lbElementosAT->setCurrentRow(static_cast<int>(i));
    }
    HabilitarAT();
}

void TfrmConfiguracion::ATSeleccionarExtension(int fila) {
    if (cargando || editandoAT) return;
    lbElementosAT->clear();
    if (fila < 0 || !lbExtensionesAT->item(fila)) {
        ATSeleccionarElemento(-1);
        return;
    }
    for (int i : autotexto.ElementosDe(S(lbExtensionesAT->item(fila)->text())))
        lbElementosAT->addItem(Q(autotexto.elementos[i].identificador));
    lbElementosAT->setCurrentRow(lbElementosAT->count() > 0 ? 0 : -1);
    ATSeleccionarElemento(lbElementosAT->currentRow());
}

void TfrmConfiguracion::ATSeleccionarElemento(int fila) {
    if (editandoAT) return;
    int indice = -1;
    if (fila >= 0 && lbExtensionesAT->currentItem()) {
        auto indices = autotexto.ElementosDe(S(lbExtensionesAT->currentItem()->text()));
        if (fila < static_cast<int>(indices.size())) indice = indices[fila];
    }
    const DatosAT* e = indice >= 0 ? &autotexto.elementos[indice] : nullptr;
    edElementoAT->setText(e ? Q(e->identificador) : QString());
    edExtensionAT->setText(e ? Q(e->extension) : QString());
    mmAT->setPlainText(e ? Q(e->texto).replace("\r\n", "\n") : QString());
}

void TfrmConfiguracion::HabilitarAT() {
    gbElementoAT->setEnabled(editandoAT);
    btnEditarAT->setText(editandoAT ? "Save Element" : "Edit Element");
    btnEditarAT->setIcon(IconoBoton(editandoAT ? "Salvar" : "Editar"));
    lbExtensionesAT->setEnabled(!editandoAT);
    lbElementosAT->setEnabled(!editandoAT);
    btnNuevoAT->setEnabled(!editandoAT);
    btnBorrarAT->setEnabled(!editandoAT);
}

void TfrmConfiguracion::btnNuevoATClick() {
    if (editandoAT) return;
    editandoAT = anadiendoAT = true;
    edElementoAT->clear();
    mmAT->clear();
    edExtensionAT->setText(lbExtensionesAT->currentItem() ? lbExtensionesAT->currentItem()->text()
                                                          : QString());
    HabilitarAT();
}

void TfrmConfiguracion::btnEditarATClick() {
    if (!editandoAT) {
        if (lbElementosAT->currentRow() < 0) return;
        editandoAT = true;
        anadiendoAT = false;
        HabilitarAT();
        return;
    }
    int indice = -1;
    if (!anadiendoAT && lbExtensionesAT->currentItem()) {
        auto indices = autotexto.ElementosDe(S(lbExtensionesAT->currentItem()->text()));
        int fila = lbElementosAT->currentRow();
        if (fila >= 0 && fila < static_cast<int>(indices.size())) indice = indices[fila];
    }
    const std::string id = S(edElementoAT->text()), ext = S(edExtensionAT->text()),
                      texto = S(mmAT->toPlainText());
    if (anadiendoAT)
        indice = autotexto.Anadir(id, ext, texto);
    else if (!autotexto.Cambiar(indice, id, ext, texto))
        indice = -1;
    if (indice < 0) return; // refused: the boxes stay for a correction
    editandoAT = anadiendoAT = false;
    LlenarAutoTexto(autotexto.elementos[indice].extension, indice);
}

void TfrmConfiguracion::btnBorrarATClick() {
    if (editandoAT || !lbExtensionesAT->currentItem()) return;
    const std::string ext = S(lbExtensionesAT->currentItem()->text());
    auto indices = autotexto.ElementosDe(ext);
    int fila = lbElementosAT->currentRow();
    if (fila < 0 || fila >= static_cast<int>(indices.size())) return;
    autotexto.Borrar(indices[fila]);
    LlenarAutoTexto(ext, -1);
}

// ---------------------------------------------------------------- general page

void TfrmConfiguracion::PonerGeneral(const AjustesGenerales& a) {
    edGenPrimeraLineaQVR->setText(Q(a.primeraLineaQVR));
    edGenPrimeraLineaX3D->setText(Q(a.primeraLineaX3D));
    edGenPalabrasReservadas->setText(Q(a.palabrasReservadas));
    edGenNodosSinAnidamiento->setText(Q(a.nodosSinAnidamiento));
    rbGenHerramientasVentana->setChecked(a.disposicionHerramientas == "VENTANA");
    rbGenHerramientasBarra->setChecked(a.disposicionHerramientas == "BARRA");
    rbGenHerramientasOcultar->setChecked(a.disposicionHerramientas == "OCULTA");
    rbGenEscenaIniQVR->setChecked(a.tipoEscenaPorDefecto == ESCENA_QVR);
    rbGenEscenaIniX3D->setChecked(a.tipoEscenaPorDefecto != ESCENA_QVR);
    edGenVisorX3D->setText(Q(a.visorX3D));
    edGenVisorQVR->setText(Q(a.visorQVR));
    cbUsarConsolaQVR->setChecked(a.consolaQVR);
    edGenUIT->setText(Q(a.urlToolkit));
    cbGenAutoCompletar->setChecked(a.autocompletar);
    cbGenNombrarNodos->setChecked(a.nombrePorDefecto);
    comboGenJustificado->setCurrentIndex(
        comboGenJustificado->findText(QString::number(a.anidamiento)));
    comboGenRetardoAC->setCurrentIndex(
        comboGenRetardoAC->findText(QString::number(a.retardoAutocompletar)));
}

AjustesGenerales TfrmConfiguracion::LeerGeneral() const {
    AjustesGenerales a = AjustesGenerales::Desde(*configuracion);
    a.primeraLineaQVR = S(edGenPrimeraLineaQVR->text());
    a.primeraLineaX3D = S(edGenPrimeraLineaX3D->text());
    a.palabrasReservadas = S(edGenPalabrasReservadas->text());
    a.nodosSinAnidamiento = S(edGenNodosSinAnidamiento->text());
    if (rbGenHerramientasVentana->isChecked()) a.disposicionHerramientas = "VENTANA";
    if (rbGenHerramientasBarra->isChecked()) a.disposicionHerramientas = "BARRA";
    if (rbGenHerramientasOcultar->isChecked()) a.disposicionHerramientas = "OCULTA";
    a.tipoEscenaPorDefecto = rbGenEscenaIniQVR->isChecked() ? 1 : 0;
    a.visorX3D = S(edGenVisorX3D->text());
    a.visorQVR = S(edGenVisorQVR->text());
    a.consolaQVR = cbUsarConsolaQVR->isChecked();
    a.urlToolkit = S(edGenUIT->text());
    a.autocompletar = cbGenAutoCompletar->isChecked();
    a.nombrePorDefecto = cbGenNombrarNodos->isChecked();
    bool ok = false;
    int n = comboGenJustificado->currentText().toInt(&ok);
    a.anidamiento = comboGenJustificado->currentIndex() >= 0 && ok ? n : -1;
    n = comboGenRetardoAC->currentText().toInt(&ok);
    a.retardoAutocompletar = comboGenRetardoAC->currentIndex() >= 0 && ok ? n : -1;
    return a;
}

void TfrmConfiguracion::GenVisorClick(QLineEdit* destino) {
    // a viewer on this system is any program file: every file is shown
    std::string elegido =
        elegirFichero ? elegirFichero("Viewer", Q(ExpandirInicio(configuracion->ultimaCarpeta)),
                                      "All files (*)")
                      : std::string();
    if (!elegido.empty()) destino->setText(Q(elegido));
}
