/*
 * Builds the modal settings dialog and runs its life from opening to Accept or Cancel.
 * MostrarConfiguracion fills the five pages, blocks in exec() and then drops the working copies,
 * whichever way the window was closed. Types and Nodes work on one EdicionCatalogos per set, read
 * the first time the set is shown and kept in catalogos, while conjunto tells which one Edicion()
 * gives. Accept stores the pages and the modified copies, writes the configuration and applies it,
 * in that order; Cancel just closes. Edicion() dereferences its slot, so CargarConjunto must have
 * succeeded before it is used.
 */
#include "dialogs/TfrmConfiguracion.h"

#include "base/Interaccion.h"
#include "catalog/Configuracion.h"
#include "dialogs/QtAjustes.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The pictures of the entry buttons, chosen by caption; Edit turns into Save while editing.
void PonerIconos(QWidget* ventana) {
    static const std::pair<const char*, const char*> iconos[] = {{"New", "Nuevo"},
                                                                 {" New Element", "Nuevo"},
                                                                 {"Edit", "Editar"},
                                                                 {"Edit Element", "Editar"},
                                                                 {"Save", "Salvar"},
                                                                 {"Save Element", "Salvar"},
                                                                 {"Delete", "Eliminar"},
                                                                 {"Delete Element", "Eliminar"},
                                                                 {"Del. All", "EliminarTodo"},
                                                                 {"Clear", "Limpiar"},
                                                                 {"...", "Examinar"}};
    // Captions are compared whole, so the space in front of " New Element" counts. A button whose
    // caption is not in the table keeps the icon it had.
    for (QPushButton* b : ventana->findChildren<QPushButton*>())
        for (const auto& [texto, icono] : iconos)
            if (b->text() == texto) b->setIcon(IconoBoton(icono));
}

// Enter in the page's edit boxes does nothing (the dialog's default button would close it).
class SinIntro : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        // Returning true stops the key before the edit box sees it; other keys and events go on as
        // usual.
        if (e->type() != QEvent::KeyPress) return false;
        int k = static_cast<QKeyEvent*>(e)->key();
        return k == Qt::Key_Return || k == Qt::Key_Enter;
    }
};

} // namespace

TfrmConfiguracion::TfrmConfiguracion(QWidget* parent) : QDialog(parent) {
    setObjectName("frmConfiguracion");
    setModal(true);
    Carpetas = new QTabWidget(this);
    Carpetas->setObjectName("Carpetas");
    // The tab order must follow the Pagina enum and the names in NombrePagina, since both are used
    // with the tab index.
    Carpetas->addTab(paginaFuente = new TPaginaFuente(*this), "Font");
    Carpetas->addTab(paginaTipos = new TPaginaTipos(*this), "Types");
    Carpetas->addTab(paginaNodos = new TPaginaNodos(*this), "Nodes");
    Carpetas->addTab(paginaAutoTexto = new TPaginaAutoTexto, "Autotext");
    Carpetas->addTab(paginaGeneral = new TPaginaGeneral(*this), "General");
    CrearBotones();
    // the X3D and QVR buttons of both catalogue pages switch the set they show
    for (QPushButton* x3d : {paginaTipos->TiposSbX3D, paginaNodos->NodosSbX3D})
        connect(x3d, &QPushButton::clicked, this, [this] { CambiarConjunto(ESCENA_X3D); });
    for (QPushButton* qvr : {paginaTipos->TiposSbQVR, paginaNodos->NodosSbQVR})
        connect(qvr, &QPushButton::clicked, this, [this] { CambiarConjunto(ESCENA_QVR); });
    // Connected after the tabs are added, so the change to the first tab does not reach it;
    // MostrarConfiguracion sets the property itself.
    connect(Carpetas, &QTabWidget::currentChanged, this,
            [this] { setProperty("paginaActiva", Q(NombrePagina())); });
    // findChildren finds just the widgets already in the tree, so the icons and the key filter
    // come after the pages and buttons.
    PonerIconos(this);
    auto* filtro = new SinIntro(this);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->installEventFilter(filtro);

    elegirColor = [this](uint32_t& color) {
        QColor c = QColorDialog::getColor(ColorVisible(color), this);
        // An invalid colour means the dialog was cancelled: color keeps its value.
        if (!c.isValid()) return false;
        // Red goes in the low byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023, or
        // 0x0080FF.
        color = static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
                (static_cast<uint32_t>(c.blue()) << 16);
        return true;
    };
    elegirFichero = [this](const QString& titulo, const QString& carpeta, const QString& filtro) {
        QFileDialog d(this, titulo, carpeta, filtro);
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::ExistingFile);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::string();
        return S(d.selectedFiles().front());
    };
    resize(760, 600);
}

TfrmConfiguracion::~TfrmConfiguracion() = default;

// Default and Help at the left, Accept and Cancel at the right, under the pages.
void TfrmConfiguracion::CrearBotones() {
    sbRestaurar = Boton("Default", "sbRestaurar");
    sbAyuda = Boton("Help", "sbAyuda");
    sbAceptar = Boton("Accept", "sbAceptar");
    sbCancelar = Boton("Cancel", "sbCancelar");
    // The layout takes in Carpetas, so the constructor must create it before calling CrearBotones.
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Carpetas);
    todo->addLayout(FilaBotones({sbRestaurar, sbAyuda}, {sbAceptar, sbCancelar}));
    connect(sbRestaurar, &QPushButton::clicked, this, &TfrmConfiguracion::sbRestaurarClick);
    connect(sbAyuda, &QPushButton::clicked, this, [this] {
        // ayuda may be unset, and calling an empty std::function throws.
        if (ayuda) ayuda();
    });
    connect(sbAceptar, &QPushButton::clicked, this, &TfrmConfiguracion::sbAceptarClick);
    connect(sbCancelar, &QPushButton::clicked, this, &TfrmConfiguracion::sbCancelarClick);
}

void TfrmConfiguracion::PonerConversorColor(std::function<QColor(uint32_t)> conversor) {
    PonerConversorPaneles(std::move(conversor));
}

// ---------------------------------------------------------------- opening and closing

bool TfrmConfiguracion::MostrarConfiguracion(int pagina) {
    if (pagina < 0 || pagina >= Carpetas->count()) return false;
    if (!CargarPaginas()) return false;
    Carpetas->setCurrentIndex(pagina);
    // Set by hand because setCurrentIndex emits nothing when the page is already the current one.
    setProperty("paginaActiva", Q(NombrePagina()));
    if (parentWidget()) setWindowTitle(parentWidget()->window()->windowTitle());
    paginaFuente->ActualizarMuestra();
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
    paginaFuente->Cargar();
    catalogos = {};
    conjunto = 0;
    // Just the X3D set is read here; the QVR one waits until CambiarConjunto asks for it. The old
    // copies were dropped above, so edits of an earlier opening can not come back.
    if (!CargarConjunto(0)) return false;
    paginaAutoTexto->Cargar();
    paginaGeneral->Cargar();
    paginaFuente->ActualizarMuestra();
    return true;
}

bool TfrmConfiguracion::CargarConjunto(int tipoEscena) {
    if (!catalogos[tipoEscena]) {
        auto edicion = std::make_unique<EdicionCatalogos>(tipoEscena);
        if (!edicion->Cargar(false)) return false;
        // Stored once loading has worked, so a slot is either null or a loaded copy. On failure
        // conjunto and both pages stay as they were.
        catalogos[tipoEscena] = std::move(edicion);
    }
    // Changed before the pages load, because Edicion() follows it.
    conjunto = tipoEscena;
    paginaTipos->Cargar();
    paginaNodos->Cargar();
    return true;
}

bool TfrmConfiguracion::Editando() const {
    return paginaTipos->editandoTipo || paginaNodos->editandoNodo || paginaNodos->editandoCampo;
}

void TfrmConfiguracion::CambiarConjunto(int tipoEscena) {
    if (tipoEscena == conjunto || Editando()) return;
    // both sets are kept in memory until Accept: switching drops nothing
    std::string nombre;
    // The node shown is remembered by name, since its index may differ in the other set. If the
    // other set lacks it, the page stays as CargarConjunto left it.
    if (const Nodo* n = Edicion().Nodos().DameNodo(paginaNodos->NodoMostrado())) nombre = n->nombre;
    if (!CargarConjunto(tipoEscena)) {
        Terminar();
        // Ends the exec() in MostrarConfiguracion, which then returns false.
        reject();
        return;
    }
    int indice = Edicion().Nodos().IndiceNodo(nombre);
    if (indice >= 0) paginaNodos->NodosMostrar(indice);
}

const GestorNodos* TfrmConfiguracion::NodosMuestra() const {
    return catalogos[0] ? &catalogos[0]->Nodos() : nullptr;
}

void TfrmConfiguracion::TiposCambiados() {
    paginaNodos->TiposCambiados();
}

void TfrmConfiguracion::GuardarPaginas() {
    paginaFuente->Guardar();
    for (auto& c : catalogos) {
        // A set that was not shown since the window opened has no copy and so nothing to write.
        if (!c) continue;
        if (c->tiposModificados) c->GuardarTipos();
        if (c->nodosModificados) c->GuardarNodos();
    }
    paginaAutoTexto->Guardar();
    paginaGeneral->Guardar();
}

void TfrmConfiguracion::sbAceptarClick() {
    // The pages go into the configuration first; written or applied earlier, it would still hold
    // the old values.
    GuardarPaginas();
    configuracion->Guardar();
    configuracion->AplicarCambios();
    accept();
}

void TfrmConfiguracion::sbCancelarClick() {
    reject();
}

void TfrmConfiguracion::Terminar() {
    paginaAutoTexto->Soltar();
    // Frees the copies of both sets, so pointers got through Edicion() or NodosMuestra() end here.
    catalogos = {};
}

void TfrmConfiguracion::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F1 && !evento->isAutoRepeat()) {
        if (ayuda) ayuda();
        return;
    }
    // QDialog would press its default button on these keys. Escape still reaches it and closes the
    // window as rejected.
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
    // Asked before anything is touched; an answer other than Si leaves the page as it is.
    if (interaccion().Preguntar("The default " + que + " will be loaded. Dou you wish to continue?",
                                "Pregunta") != Respuesta::Si)
        return;
    switch (Carpetas->currentIndex()) {
    case PAGINA_FUENTE:
        paginaFuente->Restaurar();
        break;
    case PAGINA_TIPOS:
    case PAGINA_NODOS: {
        // A reload would replace the entry being edited, so an edit under way keeps the copies
        // unchanged.
        if (Editando()) return;
        bool tipos = Carpetas->currentIndex() == PAGINA_TIPOS;
        if (!(tipos ? Edicion().CargarTiposDefecto() : Edicion().CargarNodosDefecto())) return;
        // The slot is already filled, so no file is read here: the call makes both pages show the
        // restored copy.
        CargarConjunto(conjunto);
        break;
    }
    case PAGINA_AUTOTEXTO:
        paginaAutoTexto->Restaurar();
        break;
    default:
        paginaGeneral->Restaurar();
        break;
    }
}
