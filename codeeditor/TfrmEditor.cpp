/*
 * Runs the editor window as a modal dialog around one scene. EditarCodigo adds the scene's tab,
 * fills it and blocks in exec(); EntregarEscena then hands the text back if the person kept it and
 * removes that tab, while other files stay open for the next call. The tabs live in
 * TPestanasEditor, whose ficheros and actual are used here by reference, and MostrarTab is the
 * route for changing tab. volviendo and mantener carry the person's answer from whichever way of
 * leaving was used to EntregarEscena. Keys pass through TeclaTexto before the text control sees
 * them.
 */
#include "codeeditor/TfrmEditor.h"

#include "base/Interaccion.h"
#include "catalog/Configuracion.h"
#include "codeeditor/QtColoreado.h"
#include "codeeditor/TColoreador.h"
#include "codeeditor/TPanelInsercion.h"
#include "running/Ejecucion.h"
#include "widgets/QtTexto.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

namespace {

// Puts line ends between the lines and none after the last, so that TPestanasEditor::Lineas splits
// the text back into the same list: {"a", "b"} becomes "a\nb". An empty list and a list with one
// empty line both give an empty text.
QString Unir(const ListaLineas& lineas) {
    std::string texto;
    for (size_t i = 0; i < lineas.size(); ++i) {
        if (i) texto += '\n';
        texto += lineas[i];
    }
    return Q(texto);
}

// The last line count that is still coloured and completed. It must stay one below
// LINEAS_SIN_COLOREADO: 50000 lines are coloured, 50001 are not.
constexpr int LIMITE_LINEAS = 50000;

} // namespace

TfrmEditor::TfrmEditor(QWidget* parent)
    : QDialog(parent), TabControl(new QTabBar(this)), Texto(CrearTexto(this)),
      pestanas(std::make_unique<TPestanasEditor>(TabControl, Texto)), ficheros(pestanas->ficheros),
      actual(pestanas->actual) {
    setObjectName("frmEditor");
    setMinimumSize(555, 332);
    resize(900, 640);
    setSizeGripEnabled(true);
    Texto->installEventFilter(this);
    Texto->viewport()->installEventFilter(this);
    coloreador = new TColoreador(Texto);
    pnlMarcas = new QWidget(this);
    pnlInsercion = new TPanelInsercion(Texto);
    lbVRML = pnlInsercion->lbVRML;
    lbAT = pnlInsercion->lbAT;
    QWidget* barraEstado = CrearBarraEstado();

    TimerAC = new QTimer(this);
    // Single shot and started again by each typed letter, so it fires once, after a pause in the
    // typing. TeclaTexto passes the configured delay on starting it, which replaces the interval
    // set here.
    TimerAC->setSingleShot(true);
    TimerAC->setInterval(2000);
    connect(TimerAC, &QTimer::timeout, this, &TfrmEditor::Autocompletar);

    // The menus come first because the bookmark panel and the tool bar are built from their
    // actions; before this call those pointers have nothing to show.
    CrearMenus();
    CrearPanelMarcas();
    Colocar(CrearBarraHerramientas(), barraEstado);

    connect(pestanas.get(), &TPestanasEditor::Elegida, this, &TfrmEditor::MostrarTab);
    connect(pestanas.get(), &TPestanasEditor::Cambiado, this, &TfrmEditor::ActualizarEstado);
    connect(pestanas.get(), &TPestanasEditor::DeshacerPosible, mnDeshacer, &QAction::setEnabled);
    connect(Texto, &QPlainTextEdit::cursorPositionChanged, this, &TfrmEditor::ActualizarEstado);
}

TfrmEditor::~TfrmEditor() {
    Texto->setDocument(nullptr); // while the window can still take the control's signals
}

QPlainTextEdit* TfrmEditor::CrearTexto(QWidget* ventana) {
    auto* texto = new QPlainTextEdit(ventana);
    texto->setObjectName("Texto");
    // Without wrapping each line of the text takes one row on the screen, however long it is.
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    texto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab types a tab character instead of moving to the next control.
    texto->setTabChangesFocus(false);
    return texto;
}

QWidget* TfrmEditor::CrearBarraEstado() {
    auto* barraEstado = new QStatusBar(this);
    barraEstado->setSizeGripEnabled(false);
    pnlInsert = new QLabel("INS");
    pnlModificado = new QLabel;
    pnlLineas = new QLabel;
    pnlFilaCol = new QLabel;
    pnlTipoEscena = new QLabel;
    lbNombreFichero = new QLabel;
    pnlModificado->setMinimumWidth(60);
    pnlFilaCol->setMinimumWidth(130);
    for (QLabel* l : {pnlInsert, pnlModificado, pnlLineas, pnlFilaCol, pnlTipoEscena})
        barraEstado->addWidget(l);
    barraEstado->addWidget(lbNombreFichero, 1);
    return barraEstado;
}

void TfrmEditor::CrearPanelMarcas() {
    auto* capaMarcas = new QVBoxLayout(pnlMarcas);
    capaMarcas->setContentsMargins(0, 0, 0, 0);
    capaMarcas->setSpacing(1);
    for (int k = 0; k < 4; ++k) {
        auto* poner = new QToolButton(pnlMarcas);
        // The buttons share the menu's actions, so enabling and triggering stay in one place.
        // setDefaultAction copies the action's text to the button, which is why the short "S1" or
        // "M1" is set after it.
        poner->setDefaultAction(mnPonerMarca[k]);
        poner->setText(QString("S%1").arg(k + 1));
        poner->setObjectName(QString("sbSetMarca%1").arg(k + 1));
        auto* ir = new QToolButton(pnlMarcas);
        ir->setDefaultAction(mnIrAMarca[k]);
        ir->setText(QString("M%1").arg(k + 1));
        ir->setObjectName(QString("sbMarca%1").arg(k + 1));
        capaMarcas->addWidget(poner);
        capaMarcas->addWidget(ir);
    }
    capaMarcas->addStretch(1);
}

QToolBar* TfrmEditor::CrearBarraHerramientas() {
    auto* barra = new QToolBar(this);
    auto boton = [barra](QAction* a, const char* pista) {
        a->setToolTip(pista);
        barra->addAction(a);
    };
    boton(mnNuevo, "New");
    boton(mnAbrir, "Open");
    boton(mnGuardar, "Save");
    boton(mnGuardarComo, "Save as");
    barra->addSeparator();
    boton(mnCortar, "Cut");
    boton(mnCopiar, "Copy");
    boton(mnPegar, "Paste");
    boton(mnBuscar, "Search");
    boton(mnBuscarSiguiente, "Search Again");
    barra->addSeparator();
    boton(mnEjecutar, "Run Scene");
    boton(mnConfiguracion, "Settings");
    boton(mnConsola, "QVR Console");
    barra->addSeparator();
    boton(mnMantener, "Return and maintain changes");
    boton(mnDescartar, "Return and discard changes");
    boton(mnManual, "Help");
    return barra;
}

void TfrmEditor::Colocar(QToolBar* barra, QWidget* barraEstado) {
    auto* centro = new QHBoxLayout;
    centro->setContentsMargins(0, 0, 0, 0);
    centro->addWidget(pnlMarcas);
    auto* columnaTexto = new QVBoxLayout;
    columnaTexto->setSpacing(0);
    columnaTexto->addWidget(TabControl);
    columnaTexto->addWidget(Texto, 1);
    centro->addLayout(columnaTexto, 1);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(2, 2, 2, 2);
    // A QDialog has no menu area of its own, so the layout holds the bar above the other widgets.
    capa->setMenuBar(menu);
    capa->addWidget(barra);
    capa->addLayout(centro, 1);
    capa->addWidget(barraEstado);
}

// Creates a menu entry that also works by its shortcut. The action is added to the window as well
// as to the menu, and the context limits the shortcut to this window and its children, so it acts
// with the focus in the text or in any other child. The object name is the handle for finding the
// action from outside.
QAction* TfrmEditor::Orden(QMenu* m, const char* nombre, const QString& texto,
                           const QKeySequence& atajo) {
    QAction* a = m->addAction(texto);
    a->setObjectName(nombre);
    a->setShortcut(atajo);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    return a;
}

void TfrmEditor::CrearMenus() {
    menu = new QMenuBar(this);
    CrearMenuArchivo();
    CrearMenuEdicion();
    CrearMenuMarcas();
    CrearMenusUtilidades();
    // findChildren goes down through the submenus too, so opening "Return" also closes the popup
    // and refreshes the check mark.
    for (QMenu* m : menu->findChildren<QMenu*>())
        connect(m, &QMenu::aboutToShow, this, [this] {
            pnlInsercion->hide();
            // The check mark is read from the configuration each time a menu opens, since it can
            // change elsewhere. If this flips the action, its toggled handler finds both values
            // equal and writes nothing.
            mnAutocompletar->setChecked(configuracion && configuracion->autocompletar);
        });
}

void TfrmEditor::CrearMenuArchivo() {
    QMenu* archivo = menu->addMenu("&File");
    mnNuevo = Orden(archivo, "mnNuevo", "&New", QKeySequence(Qt::CTRL | Qt::Key_N));
    mnAbrir = Orden(archivo, "mnAbrir", "&Open");
    mnGuardar = Orden(archivo, "mnGuardar", "&Save", QKeySequence(Qt::CTRL | Qt::Key_G));
    mnGuardarComo = Orden(archivo, "mnGuardarComo", "Save &As");
    mnGuardarTodo =
        Orden(archivo, "mnGuardarTodo", "Save Al&l", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnCerrar = Orden(archivo, "mnCerrar", "&Close", QKeySequence(Qt::CTRL | Qt::Key_F4));
    QMenu* volver = archivo->addMenu("&Return");
    mnMantener =
        Orden(volver, "mnMantener", "&Maintain Changes", QKeySequence(Qt::CTRL | Qt::Key_Return));
    mnDescartar = Orden(volver, "mnDescartar", "&Discard Changes");

    connect(mnNuevo, &QAction::triggered, this, &TfrmEditor::Nuevo);
    connect(mnAbrir, &QAction::triggered, this, &TfrmEditor::Abrir);
    // The lambdas read actual when the action fires, so they act on the tab shown then and not on
    // the one shown when the menu was built.
    connect(mnGuardar, &QAction::triggered, this, [this] { Guardar(actual); });
    connect(mnGuardarComo, &QAction::triggered, this, [this] { GuardarComo(actual); });
    connect(mnGuardarTodo, &QAction::triggered, this, &TfrmEditor::GuardarTodo);
    connect(mnCerrar, &QAction::triggered, this, [this] { CerrarTab(actual); });
    connect(mnMantener, &QAction::triggered, this, &TfrmEditor::MantenerCambios);
    connect(mnDescartar, &QAction::triggered, this, &TfrmEditor::DescartarCambios);
}

void TfrmEditor::CrearMenuEdicion() {
    QMenu* edicion = menu->addMenu("&Edit");
    mnDeshacer = Orden(edicion, "mnDeshacer", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnCortar = Orden(edicion, "mnCortar", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
    mnCopiar = Orden(edicion, "mnCopiar", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    mnPegar = Orden(edicion, "mnPegar", "&Paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    edicion->addSeparator();
    mnBuscar = Orden(edicion, "mnBuscar", "&Search", QKeySequence(Qt::CTRL | Qt::Key_F));
    mnBuscarSiguiente =
        Orden(edicion, "mnBuscarSiguiente", "Search &Again", QKeySequence(Qt::Key_F3));
    // setShortcuts replaces the single shortcut given to Orden, so F3 has to be repeated in the
    // list.
    mnBuscarSiguiente->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_L)});

    // Undo, cut and copy act on whatever document the control holds, so they need no reconnection
    // when the tab changes.
    connect(mnDeshacer, &QAction::triggered, Texto, &QPlainTextEdit::undo);
    connect(mnCortar, &QAction::triggered, Texto, &QPlainTextEdit::cut);
    connect(mnCopiar, &QAction::triggered, Texto, &QPlainTextEdit::copy);
    connect(mnPegar, &QAction::triggered, this, &TfrmEditor::Pegar);
    connect(mnBuscar, &QAction::triggered, this, &TfrmEditor::Buscar);
    connect(mnBuscarSiguiente, &QAction::triggered, this, &TfrmEditor::BuscarSiguiente);
}

void TfrmEditor::CrearMenuMarcas() {
    QMenu* marcas = menu->addMenu("&Marks");
    for (int k = 0; k < 4; ++k) {
        mnIrAMarca[k] = Orden(marcas, ("mnIrAMarca" + std::to_string(k + 1)).c_str(),
                              QString("Go to Mark &%1").arg(k + 1));
        // Qt numbers the digit keys in sequence, so Key_1 + k runs from Key_1 to Key_4 while the
        // bookmarks themselves count from 0.
        mnIrAMarca[k]->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + k)));
        connect(mnIrAMarca[k], &QAction::triggered, this, [this, k] { IrAMarca(k); });
    }
    marcas->addSeparator();
    for (int k = 0; k < 4; ++k) {
        mnPonerMarca[k] = Orden(marcas, ("mnPonerMarca" + std::to_string(k + 1)).c_str(),
                                QString("&%1 - Set Mark %2").arg(QChar('A' + k)).arg(k + 1));
        mnPonerMarca[k]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + k)));
        connect(mnPonerMarca[k], &QAction::triggered, this, [this, k] { PonerMarca(k); });
    }
}

// Utilities, Run and Help.
void TfrmEditor::CrearMenusUtilidades() {
    QMenu* utilidades = menu->addMenu("&Utilities");
    mnIrALinea = Orden(utilidades, "mnIrALinea", "&Go to Line", QKeySequence(Qt::ALT | Qt::Key_G));
    mnConfiguracion = Orden(utilidades, "mnConfiguracion", "&Settings", QKeySequence(Qt::Key_F12));
    // Stays disabled until PonerVentanasPrograma supplies something to open; the same holds for
    // mnAcerca.
    mnConfiguracion->setEnabled(false);
    mnAutoTexto = Orden(utilidades, "mnAutoTexto", "Insert &AutoText",
                        QKeySequence(Qt::CTRL | Qt::Key_Insert));
    mnAutocompletar = Orden(utilidades, "mnAutocompletar", "Auto&Complete");
    mnAutocompletar->setCheckable(true);
    QMenu* ejecutar = menu->addMenu("&Run");
    mnEjecutar = Orden(ejecutar, "mnEjecutar", "&Run Scene", QKeySequence(Qt::Key_F9));
    mnConsola = Orden(ejecutar, "mnConsola", "View QVR &Console", QKeySequence(Qt::Key_F8));
    QMenu* ayudaMenu = menu->addMenu("&Help");
    mnManual = Orden(ayudaMenu, "mnManual", "User &Manual", QKeySequence(Qt::Key_F1));
    mnAcerca = Orden(ayudaMenu, "mnAcerca", "&About T R A M O Y A");
    mnAcerca->setEnabled(false);

    connect(mnIrALinea, &QAction::triggered, this, &TfrmEditor::IrALineaPedida);
    connect(mnAutoTexto, &QAction::triggered, this, &TfrmEditor::InsertarAutoTexto);
    connect(mnAutocompletar, &QAction::toggled, this, [](bool activo) {
        // The signal also comes from the setChecked made when a menu opens; the comparison lets
        // only a real change reach AplicarCambios.
        if (configuracion && configuracion->autocompletar != activo) {
            configuracion->autocompletar = activo;
            configuracion->AplicarCambios();
        }
    });
    connect(mnEjecutar, &QAction::triggered, this, &TfrmEditor::Ejecutar);
    connect(mnConsola, &QAction::triggered, this, [this] {
        if (!verConsola) return;
        const int linea = verConsola();
        if (linea >= 0) SeleccionarLineaEnTodas(linea);
    });
    connect(mnManual, &QAction::triggered, this, [this] {
        if (ayuda) ayuda();
    });
}

// Pasted as plain text; a paste that takes the text past the colouring limit formats it again.
void TfrmEditor::Pegar() {
    const QString texto = QApplication::clipboard()->text();
    if (texto.isEmpty()) return;
    const int antes = Texto->document()->blockCount();
    Texto->insertPlainText(texto);
    // Only the crossing matters: going from 49990 lines to 50010 formats once, while a text
    // already above the limit was formatted without colour before and is left alone.
    if (antes <= LIMITE_LINEAS && Texto->document()->blockCount() > LIMITE_LINEAS)
        Formatear(nullptr);
}

// Only the pointers are kept, so both catalogues must outlive their use by this window or be
// replaced by another call.
void TfrmEditor::PonerCatalogos(const GestorNodos* x3d, const GestorNodos* qvr) {
    nodosX3D = x3d;
    nodosQVR = qvr;
}

// Any kind other than ESCENA_QVR takes the X3D catalogue.
const GestorNodos* TfrmEditor::Catalogo() const {
    return tipoEscena == ESCENA_QVR ? nodosQVR : nodosX3D;
}

int TfrmEditor::AnadirFichero(const std::string& fichero, const QString& texto, bool esEscena,
                              bool modificado) {
    return pestanas->Anadir(fichero, texto, esEscena, modificado);
}

// Formats the control for the current tab; null keeps the text it has. The tab's extension decides
// the colouring, so a tab that is not X3D gets no catalogue and the plain use. Call it after
// Cambiar, since it works on the document then in the control.
void TfrmEditor::Formatear(const QString* texto) {
    const bool x3d = pestanas->EsX3D(actual);
    coloreador->PonerCatalogo(x3d ? Catalogo() : nullptr);
    // Text put in by the program must not count as an edit. The flag is cleared afterwards without
    // regard to its former value, so this method must not be called while a caller still needs it
    // raised.
    pestanas->cargando = texto != nullptr;
    FormatearTexto(Texto, texto, x3d ? USO_EDITOR : USO_EDITOR_SIN_COLOR, Catalogo());
    pestanas->cargando = false;
    // A fixed-pitch face whatever the configured font resolves to.
    QFont fuente = Texto->font();
    fuente.setStyleHint(QFont::TypeWriter);
    fuente.setFixedPitch(true);
    Texto->setFont(fuente);
}

// Shows a tab; an index out of range does nothing, which callers use when no tab is left. The
// order is fixed: the old tab's caret is saved while its document is still in the control, then
// the documents are swapped, the new one is formatted, and its caret and scroll position are put
// back last.
void TfrmEditor::MostrarTab(int i) {
    if (!pestanas->Valida(i)) return;
    if (i != actual) pestanas->GuardarEstado();
    pnlInsercion->hide();
    // Painting is held back so that the half-prepared view, with the new text but not yet its
    // format or position, never shows.
    Texto->setUpdatesEnabled(false);
    pestanas->Cambiar(i);
    Formatear(nullptr);
    pestanas->RestaurarEstado();
    // undoAvailable comes only when a document's undo state changes, not when another document is
    // shown, so the action is set by hand here.
    mnDeshacer->setEnabled(Actual().texto->isUndoAvailable());
    Texto->setUpdatesEnabled(true);
    pnlInsercion->LlenarAutoTexto(pestanas->Extension(i));
    ActualizarEstado();
}

// Refreshes the status bar from the current tab. It runs on each caret move and each edit, and
// also in moments when no tab is current, hence the first test.
void TfrmEditor::ActualizarEstado() {
    if (!pestanas->Valida(actual)) return;
    const DatosFichero& d = Actual();
    const QTextCursor c = Texto->textCursor();
    pnlInsert->setText(Texto->overwriteMode() ? "OVE" : "INS");
    pnlModificado->setText(d.modificado ? "Modified" : "");
    pnlLineas->setText("Lines: " + QString::number(Texto->document()->blockCount()));
    // Qt counts blocks and columns from 0 and the bar from 1: a caret at the very start reads
    // "Row: 1 Col: 1".
    pnlFilaCol->setText("Row: " + QString::number(c.blockNumber() + 1) +
                        " Col: " + QString::number(c.positionInBlock() + 1));
    pnlTipoEscena->setText(tipoEscena == ESCENA_QVR ? "QVR Scene" : "X3D Scene");
    // A leading '?' marks a file that has no name on disk yet; Guardar and Ejecutar rely on the
    // same mark.
    if (!d.fichero.empty() && d.fichero[0] == '?') {
        lbNombreFichero->setText("(New)");
        return;
    }
    // A name too wide for the label loses characters after its third behind "···".
    QString nombre = Q(d.fichero);
    const QFontMetrics medida(lbNombreFichero->font());
    const int ancho = std::max(lbNombreFichero->width(), 100);
    if (medida.horizontalAdvance(nombre) > ancho && nombre.size() > 7) {
        // The three dots take positions 3 to 5, so position 6 is the first character behind them.
        // Removing there again and again eats the path from its start and keeps its end:
        // "C:\escenas\casa.x3d" can shrink to "C:\···\casa.x3d". The limit of 7 leaves at least
        // one character after the dots.
        nombre.insert(3, QString::fromUtf8("\u00B7\u00B7\u00B7"));
        while (nombre.size() > 7 && medida.horizontalAdvance(nombre) > ancho)
            nombre.remove(6, 1);
    }
    lbNombreFichero->setText(nombre);
}

void TfrmEditor::Nuevo() {
    pestanas->GuardarEstado();
    if (actual >= 0) Ejecucion::BorrarCopiasPrueba(Actual().fichero);
    const int i = AnadirFichero(NUEVO_FICHERO, QString(), false, false);
    // Without this mark Guardar would see nothing to save in an untouched new tab and return at
    // once.
    ficheros[static_cast<size_t>(i)].cambiado = true;
    MostrarTab(i);
}

void TfrmEditor::GuardarCarpeta(const std::string& fichero) {
    if (!configuracion) return;
    // Keeps the folder only: "/a/b/casa.x3d" stores "/a/b".
    configuracion->ultimaCarpeta = std::filesystem::path(fichero).parent_path().string();
    configuracion->AplicarCambios();
}

void TfrmEditor::Abrir() {
    if (!elegirFicheroAbrir) return;
    const std::string nombre = elegirFicheroAbrir();
    // An empty name means that nothing was chosen.
    if (nombre.empty() || !ExisteFichero(nombre, true)) return;
    GuardarCarpeta(nombre);
    ListaLineas lineas;
    bool comprimido = false;
    std::string finLinea;
    // The file is read before any tab is added, so a failed load leaves the open tabs as they
    // were.
    if (!CargarLineas(lineas, nombre, true, Codificacion::Bytes, &comprimido, &finLinea)) return;
    pestanas->GuardarEstado();
    const int i = AnadirFichero(nombre, Unir(lineas), false, false);
    // The form found on disk goes with the tab, so that Guardar writes the file back with the same
    // compression and line ends.
    ficheros[static_cast<size_t>(i)].comprimido = comprimido;
    ficheros[static_cast<size_t>(i)].finLinea = finLinea;
    MostrarTab(i);
}

void TfrmEditor::PonerFormaEscena(bool comprimido, const std::string& finLinea) {
    pestanas->PonerFormaEscena(comprimido, finLinea);
}

// Saves under the tab's own name and returns true also when there was nothing to save, so
// CerrarTab can take false as "do not close". A tab without a usable name goes through
// GuardarComo, where the person can still cancel.
bool TfrmEditor::Guardar(int i) {
    if (!pestanas->Valida(i)) return false;
    DatosFichero& d = ficheros[static_cast<size_t>(i)];
    // cambiado outlives a save, because it tells that the file changed in this window; a tab with
    // it set is written again on each call.
    if (!d.cambiado && !d.modificado) return true;
    const std::string nombre = Recortar(d.fichero);
    if (NombreFichero(nombre).empty() || nombre[0] == '?') return GuardarComo(i);
    if (!pestanas->Escribir(i, d.fichero, d.comprimido))
        return false; // still modified: the text is not on disk
    pestanas->Guardada(i);
    ActualizarEstado();
    return true;
}

// Asks for a name, writes the text there and makes it the tab's file. Each refusal or failure
// returns before the tab is touched, so it keeps its old name, form and marks.
bool TfrmEditor::GuardarComo(int i) {
    if (!pestanas->Valida(i) || !elegirFicheroGuardar) return false;
    DatosFichero& d = ficheros[static_cast<size_t>(i)];
    const std::string nombre = elegirFicheroGuardar(d.fichero);
    if (nombre.empty()) return false;
    GuardarCarpeta(nombre);
    if (ExisteFichero(nombre, false) &&
        interaccion().Preguntar("The file " + nombre + " already exists. Overwrite?", "Pregunta") !=
            Respuesta::Si)
        return false;
    // The gzip form follows the new name, or stays with the same file.
    const bool comprimir =
        EsNombreComprimido(nombre) || (d.comprimido && MismoFichero(nombre, d.fichero));
    // The tab's data changes only after the text has been written.
    if (!pestanas->Escribir(i, nombre, comprimir)) return false;
    d.comprimido = comprimir;
    // The test copies belong to the old name, so they go before fichero is replaced.
    Ejecucion::BorrarCopiasPrueba(d.fichero);
    d.fichero = nombre;
    pestanas->Guardada(i);
    // Being on disk is not enough for the scene: cambiado makes PuedeVolver ask whether the
    // changes go back to the caller.
    d.cambiado = true;
    pestanas->Titulo(i);
    // The new name may have another extension, and the autotext list depends on it.
    if (i == actual) pnlInsercion->LlenarAutoTexto(pestanas->Extension(i));
    ActualizarEstado();
    return true;
}

// The results are not looked at: a cancelled or failed save leaves that tab modified and the loop
// goes on with the next one.
void TfrmEditor::GuardarTodo() {
    for (int i = 0; i < static_cast<int>(ficheros.size()); ++i)
        Guardar(i);
}

// Closes a tab after asking about unsaved changes. It returns false, with the tab still open, when
// the person cancels or the save chosen does not succeed, which includes cancelling the name in
// GuardarComo.
bool TfrmEditor::CerrarTab(int i) {
    if (!pestanas->Valida(i)) return false;
    DatosFichero& d = ficheros[static_cast<size_t>(i)];
    if (d.modificado) {
        switch (interaccion().Preguntar("Save changes to " + d.fichero + "?", "Pregunta")) {
        case Respuesta::Si:
            if (!Guardar(i)) return false;
            break;
        case Respuesta::No:
            break;
        default:
            return false;
        }
    }
    pnlInsercion->hide();
    // Quitar erases the entry from the vector, so the reference d must not be used from here on.
    pestanas->Quitar(i);
    if (ficheros.empty()) {
        actual = -1;
        // With no tab left there is nothing to ask or hand back: the answer is set beforehand and
        // the dialog closes through QDialog::reject, past the question in this class's own reject.
        volviendo = true;
        mantener = false;
        if (isVisible()) QDialog::reject();
        return true;
    }
    MostrarTrasQuitar();
    return true;
}

void TfrmEditor::MostrarTrasQuitar() {
    // The tab that moved into the closed one's place is shown, or the new last one: with three
    // tabs and the last closed, min(2, 1) shows tab 1. With none left the result is -1 and
    // MostrarTab does nothing.
    const int mostrar = std::min(actual, static_cast<int>(ficheros.size()) - 1);
    actual = -1; // the closed tab's state is gone, the others' is kept
    MostrarTab(mostrar);
}

// The menu entry is itself the answer, so volviendo is set and no question follows;
// DescartarCambios does the same with the opposite answer.
void TfrmEditor::MantenerCambios() {
    volviendo = true;
    mantener = true;
    accept();
}

void TfrmEditor::DescartarCambios() {
    volviendo = true;
    mantener = false;
    QDialog::reject();
}

// Decides whether the window may close, and records in mantener whether the scene goes back to the
// caller. volviendo remembers that the answer is known, so the several close paths that pass
// through here ask only once. Only the scene tab matters; changes in other tabs raise no question,
// as those tabs stay open.
bool TfrmEditor::PuedeVolver() {
    if (volviendo) return true;
    const int escena = pestanas->Escena();
    if (escena < 0 || !ficheros[static_cast<size_t>(escena)].cambiado) {
        // Nothing changed in the scene: mantener keeps the false set by EditarCodigo, and the
        // caller's data stays as it was.
        volviendo = true;
        return true;
    }
    // The two escaped bytes are the UTF-8 form of "¿". The literal is split behind them because
    // the D of "Do" is a hexadecimal digit and would be read as part of the escape.
    const std::string pregunta = "The file has changed. \xC2\xBF"
                                 "Do you wish to keep       \n\n the changes and return?   ";
    switch (interaccion().Preguntar(pregunta, "Pregunta")) {
    case Respuesta::Si:
        mantener = true;
        break;
    case Respuesta::No:
        mantener = false;
        break;
    default:
        return false;
    }
    volviendo = true;
    return true;
}

void TfrmEditor::reject() {
    if (!PuedeVolver()) return;
    // Rejecting with the changes kept has to end as an acceptance, so that the dialog's result
    // agrees with the answer.
    if (mantener)
        accept();
    else
        QDialog::reject();
}

void TfrmEditor::closeEvent(QCloseEvent* evento) {
    if (!PuedeVolver()) {
        evento->ignore();
        return;
    }
    // QDialog's handler calls reject() on a visible dialog; PuedeVolver then returns true at once
    // because volviendo is already set.
    QDialog::closeEvent(evento);
}

void TfrmEditor::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // EditarCodigo raises primeraPintura for each session, so showing the window again within a
    // session does not move the caret.
    if (!primeraPintura) return;
    primeraPintura = false;
    // Put off to the event loop so that the view has its final size when the line is scrolled into
    // place.
    QTimer::singleShot(0, this, [this] {
        if (lineaElegir >= 0)
            SeleccionarLineaEnTodas(lineaElegir);
        else
            IrALinea(Texto, filaCursor + 1, columnaCursor + 1);
    });
}

void TfrmEditor::PonerMarca(int k) {
    if (actual < 0) return;
    const QTextCursor c = Texto->textCursor();
    // The bookmark goes to the end of the selection, or to the caret when nothing is selected.
    Actual().marcas.Poner(k, c.selectionEnd());
}

void TfrmEditor::IrAMarca(int k) {
    if (actual < 0) return;
    QTextCursor c = Texto->textCursor();
    // characterCount includes the final paragraph mark, so the last valid caret position is one
    // less; a bookmark beyond the text lands there.
    c.setPosition(std::min(Actual().marcas.Dar(k), Texto->document()->characterCount() - 1));
    Texto->setTextCursor(c);
    Texto->ensureCursorVisible();
}

void TfrmEditor::Buscar() {
    if (!pedirBusquedaTexto) return;
    // The dialog works on copies, so cancelling it leaves the previous search ready for "Search
    // Again".
    std::string texto = textoBusqueda;
    bool mayusculas = distinguirMayusculas;
    if (!pedirBusquedaTexto(texto, mayusculas)) return;
    textoBusqueda = texto;
    distinguirMayusculas = mayusculas;
    BuscarSiguiente();
}

// Searches forward from the end of the selection. As a match is left selected, the next call goes
// on behind it instead of finding it again. The search does not start over at the top: past the
// last match it gives the message and the caret stays.
void TfrmEditor::BuscarSiguiente() {
    if (textoBusqueda.empty() || actual < 0) return;
    const QTextCursor desde = Texto->textCursor();
    const QTextCursor hallado = Texto->document()->find(
        Q(textoBusqueda), desde.selectionEnd(),
        distinguirMayusculas ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags());
    if (hallado.isNull()) {
        Mensaje("The searched string was not found", TipoMensaje::Informacion);
        return;
    }
    Texto->setTextCursor(hallado);
    Texto->ensureCursorVisible();
}

// Selects a line counted from 1; a number outside the text finds no valid block and changes
// nothing.
void TfrmEditor::SeleccionarLinea(int linea) {
    const QTextBlock b = Texto->document()->findBlockByNumber(linea - 1);
    if (!b.isValid()) return;
    QTextCursor c(Texto->document());
    c.setPosition(b.position());
    // A block's length counts its separator, which the selection leaves out: "abc" at position 10
    // has length 4, so 10 to 13 is selected.
    c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    Texto->setTextCursor(c);
    Texto->ensureCursorVisible();
}

void TfrmEditor::SeleccionarLineaEnTodas(int linea) {
    const int anterior = actual;
    for (int i = 0; i < static_cast<int>(ficheros.size()); ++i) {
        MostrarTab(i);
        SeleccionarLinea(linea);
    }
    MostrarTab(anterior);
}

void TfrmEditor::IrALineaPedida() {
    if (!pedirLinea || actual < 0) return;
    int linea = Texto->textCursor().blockNumber() + 1;
    while (pedirLinea(linea)) {
        const int total = Texto->document()->blockCount();
        if (linea > total) {
            Mensaje(" The number line must be <= " + std::to_string(total),
                    TipoMensaje::Informacion);
            continue;
        }
        SeleccionarLinea(std::max(linea, 1));
        return;
    }
}

// Runs the current tab if it is X3D and otherwise the scene's tab. A file that is named and saved
// is run from disk; unsaved or unnamed text is written to a test copy first, so trying a scene
// does not overwrite the person's file.
void TfrmEditor::Ejecutar() {
    const int i = pestanas->EsX3D(actual) ? actual : pestanas->Escena();
    if (i < 0 || !lanzarVisor) return;
    pestanas->GuardarEstado();
    const DatosFichero& d = ficheros[static_cast<size_t>(i)];
    std::string fichero = Recortar(d.fichero);
    if (fichero.empty()) fichero = NUEVO_FICHERO;
    if (fichero[0] == '?' || d.modificado) {
        const std::string copia = Ejecucion::NombreCopiaPrueba(fichero);
        // The order of the two tests matters: if the copy's name turns out to be the file itself,
        // Escribir is not reached and the file keeps its content. The copy is written without
        // gzip.
        if (Ejecucion::CopiaEsElFichero(fichero, copia) || !pestanas->Escribir(i, copia, false)) {
            if (Ejecucion::CopiaEsElFichero(fichero, copia))
                Mensaje("An error occurred while saving the file:" + copia, TipoMensaje::Error);
            return;
        }
        fichero = copia;
    }
    const int linea = lanzarVisor(fichero, Ejecucion::VISOR_POR_TIPO, tipoEscena);
    if (linea >= 0) SeleccionarLineaEnTodas(linea);
}

// Reached from the timer and from key releases. Stopping the timer first keeps a pending shot from
// repeating the work.
void TfrmEditor::Autocompletar() {
    TimerAC->stop();
    if (!pestanas->EsX3D(actual) || Texto->textCursor().hasSelection()) return;
    if (Texto->document()->blockCount() > LIMITE_LINEAS) {
        // The message is given the first time only; later calls just keep the popup closed.
        if (!avisoLineas)
            Mensaje("When the file has got more than " + std::to_string(LIMITE_LINEAS) +
                        " lines it is not possible to use the autocomple feature.",
                    TipoMensaje::Informacion);
        avisoLineas = true;
        pnlInsercion->hide();
        return;
    }
    pnlInsercion->Autocompletar();
}

void TfrmEditor::InsertarAutoTexto() {
    if (actual < 0) return;
    if (!pnlInsercion->MostrarAutoTexto())
        Mensaje(" You can use the settings window to create autotext elements for " +
                    pestanas->Extension(actual) + " files.",
                TipoMensaje::Informacion);
}

// Handles a key before the text control; true means it is used up. The completion list comes
// first, so Escape closes the list before it can close the window, and the arrows move in the list
// instead of the text.
bool TfrmEditor::TeclaTexto(QKeyEvent* tecla) {
    // The keypad flag is dropped so that Insert on the keypad compares equal to the main key.
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    if (pnlInsercion->MostrandoAutocompletar()) return pnlInsercion->TeclaLista(tecla);
    // Ctrl+K and Ctrl+Q followed by 1 to 4 set and go to a bookmark; the text control would
    // take Ctrl+K for itself.
    if (prefijoMarca && tecla->key() != Qt::Key_Control) {
        // The key becomes a bookmark index: Key_1 gives 0 and Key_3 gives 2. The prefix lasts for
        // one key, and a key that is no bookmark digit goes on to its usual handling below.
        // Control itself is let through without using the prefix up, so it may be released and
        // pressed again between the two keys.
        const int k = tecla->key() - Qt::Key_1;
        const bool poner = prefijoMarca == 'K';
        prefijoMarca = 0;
        if (k >= 0 && k < MarcasTexto::NUM_MARCAS) {
            poner ? PonerMarca(k) : IrAMarca(k);
            return true;
        }
    }
    if (mods == Qt::ControlModifier && (tecla->key() == Qt::Key_K || tecla->key() == Qt::Key_Q)) {
        prefijoMarca = tecla->key() == Qt::Key_K ? 'K' : 'Q';
        return true;
    }
    if (tecla->key() == Qt::Key_Insert && mods == Qt::ControlModifier) {
        InsertarAutoTexto(); // the text control would copy
        return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (tecla->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        Texto->setOverwriteMode(!Texto->overwriteMode());
        ActualizarEstado();
        return true;
    }
    if (tecla->key() == Qt::Key_Tab && mods == Qt::ControlModifier) {
        // Wraps around: from tab 2 of three, (2 + 1) % 3 is 0. The vector is not empty here, since
        // eventFilter calls only with a current tab.
        MostrarTab((actual + 1) % static_cast<int>(ficheros.size()));
        return true;
    }
    // Qt usually reports Shift+Tab as Key_Backtab, so both key codes are accepted.
    if ((tecla->key() == Qt::Key_Backtab || tecla->key() == Qt::Key_Tab) &&
        mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        const int n = static_cast<int>(ficheros.size());
        // Adding n keeps the value from going negative: from tab 0 of three, (0 + 3 - 1) % 3 is 2.
        MostrarTab((actual + n - 1) % n);
        return true;
    }
    // A word character restarts the wait and still goes into the text. A delay of 0 or less turns
    // off the automatic list, and Ctrl or Alt combinations are commands, not typing.
    if (pestanas->EsX3D(actual) && configuracion && configuracion->autocompletar &&
        configuracion->retardoAutocompletar > 0 && !tecla->text().isEmpty() &&
        TPanelInsercion::EsLetraPalabra(tecla->text().front()) &&
        !(mods & (Qt::ControlModifier | Qt::AltModifier)))
        TimerAC->start(configuracion->retardoAutocompletar);
    return false;
}

bool TfrmEditor::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Texto && evento->type() == QEvent::KeyPress && actual >= 0)
        return TeclaTexto(static_cast<QKeyEvent*>(evento));
    // On the press the character is not in the text yet; on the release it is, so the open list is
    // matched against the word as it now stands. Backspace counts too, because it shortens the
    // word.
    if (objeto == Texto && evento->type() == QEvent::KeyRelease &&
        pnlInsercion->MostrandoAutocompletar()) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Backspace ||
            (!tecla->text().isEmpty() && TPanelInsercion::EsLetraPalabra(tecla->text().front())))
            Autocompletar();
    }
    return QDialog::eventFilter(objeto, evento);
}

// Edits one scene and returns true if the changes are kept. lineas, fichero, fila, columna and
// modificado are both input and output, and are written only in that case. tipoEscena has to be
// set before the tab is shown, because Catalogo() depends on it.
bool TfrmEditor::EditarCodigo(ListaLineas& lineas, std::string& fichero, int linea, int& fila,
                              int& columna, uint8_t tipo, bool& modificado) {
    pestanas->GuardarEstado();
    tipoEscena = tipo;
    const int i = AnadirFichero(fichero, QString(), true, modificado);
    pestanas->TomarFormaEscena(i);
    pnlInsercion->LlenarAutocompletar(Catalogo(), configuracion ? configuracion->anidamiento : 3);
    // The state of the tab shown before was saved at the start; with no current tab MostrarTab
    // does not save it again.
    actual = -1;
    MostrarTab(i);
    const QString texto = Unir(lineas);
    // The tab is created empty and filled here, through Formatear, which keeps the text from
    // counting as an edit.
    Formatear(&texto);
    // Undo must not go back past the text received. The document then starts as unmodified, while
    // the tab's own modificado keeps the value given by the caller.
    Actual().texto->clearUndoRedoStacks();
    Actual().texto->setModified(false);
    if (titulo) setWindowTitle(titulo());
    lineaElegir = linea;
    filaCursor = fila;
    columnaCursor = columna;
    primeraPintura = true;
    // Answers left from the previous session would otherwise let the window close without asking.
    volviendo = false;
    mantener = false;

    exec();

    return EntregarEscena(lineas, fichero, fila, columna, modificado);
}

bool TfrmEditor::EntregarEscena(ListaLineas& lineas, std::string& fichero, int& fila, int& columna,
                                bool& modificado) {
    pestanas->GuardarEstado();
    pnlInsercion->hide();
    TimerAC->stop();
    const int escena = pestanas->Escena();
    // The person may have closed the scene's tab; nothing is handed back then.
    if (escena < 0) return false;
    for (int i = 0; i < static_cast<int>(ficheros.size()); ++i)
        if (pestanas->EsX3D(i)) Ejecucion::BorrarCopiasPrueba(pestanas->Dar(i).fichero);
    DatosFichero& d = pestanas->Dar(escena);
    const bool mantenidos = mantener;
    if (mantenidos) {
        lineas = pestanas->Lineas(escena);
        fichero = d.fichero;
        modificado = d.modificado;
        // The caret is handed back only if the scene is the tab shown, since the control holds no
        // other tab's caret; otherwise fila and columna keep the caller's values.
        if (escena == actual) {
            const QTextCursor c = Texto->textCursor();
            fila = c.blockNumber();
            columna = c.positionInBlock();
        }
    }
    // The scene tab goes without a question: its text has been handed back or dropped.
    d.modificado = false;
    pestanas->Quitar(escena);
    MostrarTrasQuitar();
    return mantenidos;
}

// Connects the two windows of the program and enables their entries; an empty function leaves its
// entry disabled. Each call adds a connection, so a second call with the same function would open
// its window twice.
void TfrmEditor::PonerVentanasPrograma(std::function<void()> ajustes,
                                       std::function<void()> acerca) {
    if (ajustes) {
        connect(mnConfiguracion, &QAction::triggered, this, [this, ajustes] {
            ajustes();
            Formatear(nullptr); // the fonts and colours just set
        });
        mnConfiguracion->setEnabled(true);
    }
    if (acerca) {
        connect(mnAcerca, &QAction::triggered, this, acerca);
        mnAcerca->setEnabled(true);
    }
}
