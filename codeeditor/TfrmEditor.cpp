#include "codeeditor/TfrmEditor.h"

#include "base/Interaccion.h"
#include "catalog/AutoTexto.h"
#include "catalog/Configuracion.h"
#include "codeeditor/InsercionTexto.h"
#include "codeeditor/QtColoreado.h"
#include "codeeditor/TColoreador.h"
#include "running/Ejecucion.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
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

QString Q(const std::string& texto) {
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

std::string S(const QString& texto) {
    const QByteArray b = texto.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

QString Unir(const ListaLineas& lineas) {
    std::string texto;
    for (size_t i = 0; i < lineas.size(); ++i) {
        if (i) texto += '\n';
        texto += lineas[i];
    }
    return Q(texto);
}

ListaLineas Partir(const QString& texto) {
    ListaLineas lineas;
    for (const QString& l : texto.split(QChar('\n')))
        lineas.push_back(S(l));
    return lineas;
}

// The extension of a file name, upper case, without its dot.
std::string Extension(const std::string& fichero) {
    const std::string nombre = NombreFichero(fichero);
    const size_t punto = nombre.rfind('.');
    return punto == std::string::npos ? std::string() : EnMayusculas(nombre.substr(punto + 1));
}

bool EsLetraPalabra(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

constexpr int LIMITE_LINEAS = 50000;

} // namespace

TfrmEditor::TfrmEditor(QWidget* parent) : QDialog(parent) {
    setObjectName("frmEditor");
    setMinimumSize(555, 332);
    resize(900, 640);
    setSizeGripEnabled(true);

    TabControl = new QTabBar(this);
    TabControl->setObjectName("TabControl");
    TabControl->setExpanding(false);
    TabControl->setDocumentMode(true);

    Texto = new QPlainTextEdit(this);
    Texto->setObjectName("Texto");
    Texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    Texto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Texto->setTabChangesFocus(false);
    Texto->installEventFilter(this);
    Texto->viewport()->installEventFilter(this);
    coloreador = new TColoreador(Texto);

    pnlMarcas = new QWidget(this);
    auto* capaMarcas = new QVBoxLayout(pnlMarcas);
    capaMarcas->setContentsMargins(0, 0, 0, 0);
    capaMarcas->setSpacing(1);

    pnlInsercion = new QFrame(Texto->viewport());
    pnlInsercion->setFrameShape(QFrame::Box);
    lbVRML = new QListWidget(pnlInsercion);
    lbVRML->setObjectName("lbVRML");
    lbAT = new QListWidget(pnlInsercion);
    lbAT->setObjectName("lbAT");
    for (QListWidget* l : {lbVRML, lbAT}) {
        QFont fija = l->font();
        fija.setFamily("Courier New");
        fija.setStyleHint(QFont::TypeWriter);
        l->setFont(fija);
        l->installEventFilter(this);
    }
    auto* capaPanel = new QVBoxLayout(pnlInsercion);
    capaPanel->setContentsMargins(1, 1, 1, 1);
    capaPanel->addWidget(lbVRML);
    capaPanel->addWidget(lbAT);
    pnlInsercion->resize(340, 150);
    pnlInsercion->hide();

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

    TimerAC = new QTimer(this);
    TimerAC->setSingleShot(true);
    TimerAC->setInterval(2000);
    connect(TimerAC, &QTimer::timeout, this, &TfrmEditor::Autocompletar);

    CrearMenus();
    for (int k = 0; k < 4; ++k) {
        auto* poner = new QToolButton(pnlMarcas);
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
    capa->setMenuBar(menu);
    capa->addWidget(barra);
    capa->addLayout(centro, 1);
    capa->addWidget(barraEstado);

    connect(TabControl, &QTabBar::currentChanged, this, [this](int i) {
        if (!cargando && i >= 0 && i != actual) MostrarTab(i);
    });
    connect(Texto, &QPlainTextEdit::cursorPositionChanged, this, &TfrmEditor::ActualizarEstado);
    connect(lbVRML, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        InsertarTexto(S(item->data(Qt::UserRole).toString()), longitudPalabra);
    });
    connect(lbAT, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        InsertarTexto(S(item->data(Qt::UserRole).toString()), 0);
    });
}

TfrmEditor::~TfrmEditor() {
    Texto->setDocument(nullptr);
    for (DatosFichero& d : ficheros)
        delete d.texto;
}

void TfrmEditor::CrearMenus() {
    menu = new QMenuBar(this);
    auto orden = [this](QMenu* m, const char* nombre, const QString& texto,
                        const QKeySequence& atajo = {}) {
        QAction* a = m->addAction(texto);
        a->setObjectName(nombre);
        a->setShortcut(atajo);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    QMenu* archivo = menu->addMenu("&File");
    mnNuevo = orden(archivo, "mnNuevo", "&New", QKeySequence(Qt::CTRL | Qt::Key_N));
    mnAbrir = orden(archivo, "mnAbrir", "&Open");
    mnGuardar = orden(archivo, "mnGuardar", "&Save", QKeySequence(Qt::CTRL | Qt::Key_G));
    mnGuardarComo = orden(archivo, "mnGuardarComo", "Save &As");
    mnGuardarTodo =
        orden(archivo, "mnGuardarTodo", "Save Al&l", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnCerrar = orden(archivo, "mnCerrar", "&Close", QKeySequence(Qt::CTRL | Qt::Key_F4));
    QMenu* volver = archivo->addMenu("&Return");
    mnMantener =
        orden(volver, "mnMantener", "&Maintain Changes", QKeySequence(Qt::CTRL | Qt::Key_Return));
    mnDescartar = orden(volver, "mnDescartar", "&Discard Changes");
    QMenu* edicion = menu->addMenu("&Edit");
    mnDeshacer = orden(edicion, "mnDeshacer", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnCortar = orden(edicion, "mnCortar", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
    mnCopiar = orden(edicion, "mnCopiar", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    mnPegar = orden(edicion, "mnPegar", "&Paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    edicion->addSeparator();
    mnBuscar = orden(edicion, "mnBuscar", "&Search", QKeySequence(Qt::CTRL | Qt::Key_F));
    mnBuscarSiguiente =
        orden(edicion, "mnBuscarSiguiente", "Search &Again", QKeySequence(Qt::Key_F3));
    mnBuscarSiguiente->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_L)});
    QMenu* marcas = menu->addMenu("&Marks");
    for (int k = 0; k < 4; ++k) {
        mnIrAMarca[k] = orden(marcas, ("mnIrAMarca" + std::to_string(k + 1)).c_str(),
                              QString("Go to Mark &%1").arg(k + 1));
        mnIrAMarca[k]->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + k)));
        connect(mnIrAMarca[k], &QAction::triggered, this, [this, k] { IrAMarca(k); });
    }
    marcas->addSeparator();
    for (int k = 0; k < 4; ++k) {
        mnPonerMarca[k] = orden(marcas, ("mnPonerMarca" + std::to_string(k + 1)).c_str(),
                                QString("&%1 - Set Mark %2").arg(QChar('A' + k)).arg(k + 1));
        mnPonerMarca[k]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + k)));
        connect(mnPonerMarca[k], &QAction::triggered, this, [this, k] { PonerMarca(k); });
    }
    QMenu* utilidades = menu->addMenu("&Utilities");
    mnIrALinea = orden(utilidades, "mnIrALinea", "&Go to Line", QKeySequence(Qt::ALT | Qt::Key_G));
    mnConfiguracion = orden(utilidades, "mnConfiguracion", "&Settings", QKeySequence(Qt::Key_F12));
    mnConfiguracion->setEnabled(false);
    mnAutoTexto = orden(utilidades, "mnAutoTexto", "Insert &AutoText",
                        QKeySequence(Qt::CTRL | Qt::Key_Insert));
    mnAutocompletar = orden(utilidades, "mnAutocompletar", "Auto&Complete");
    mnAutocompletar->setCheckable(true);
    QMenu* ejecutar = menu->addMenu("&Run");
    mnEjecutar = orden(ejecutar, "mnEjecutar", "&Run Scene", QKeySequence(Qt::Key_F9));
    mnConsola = orden(ejecutar, "mnConsola", "View QVR &Console", QKeySequence(Qt::Key_F8));
    QMenu* ayudaMenu = menu->addMenu("&Help");
    mnManual = orden(ayudaMenu, "mnManual", "User &Manual", QKeySequence(Qt::Key_F1));
    mnAcerca = orden(ayudaMenu, "mnAcerca", "&About T R A M O Y A");
    mnAcerca->setEnabled(false);
    for (QMenu* m : menu->findChildren<QMenu*>())
        connect(m, &QMenu::aboutToShow, this, [this] {
            OcultarPanel();
            mnAutocompletar->setChecked(configuracion && configuracion->autocompletar);
        });

    connect(mnNuevo, &QAction::triggered, this, &TfrmEditor::Nuevo);
    connect(mnAbrir, &QAction::triggered, this, &TfrmEditor::Abrir);
    connect(mnGuardar, &QAction::triggered, this, [this] { Guardar(actual); });
    connect(mnGuardarComo, &QAction::triggered, this, [this] { GuardarComo(actual); });
    connect(mnGuardarTodo, &QAction::triggered, this, &TfrmEditor::GuardarTodo);
    connect(mnCerrar, &QAction::triggered, this, [this] { CerrarTab(actual); });
    connect(mnMantener, &QAction::triggered, this, &TfrmEditor::MantenerCambios);
    connect(mnDescartar, &QAction::triggered, this, &TfrmEditor::DescartarCambios);
    connect(mnDeshacer, &QAction::triggered, Texto, &QPlainTextEdit::undo);
    connect(mnCortar, &QAction::triggered, Texto, &QPlainTextEdit::cut);
    connect(mnCopiar, &QAction::triggered, Texto, &QPlainTextEdit::copy);
    connect(mnPegar, &QAction::triggered, this, [this] {
        // Pasted as plain text; a paste that takes the text past the colouring limit
        // formats it again.
        const QString texto = QApplication::clipboard()->text();
        if (texto.isEmpty()) return;
        const int antes = Texto->document()->blockCount();
        Texto->insertPlainText(texto);
        if (antes <= LIMITE_LINEAS && Texto->document()->blockCount() > LIMITE_LINEAS)
            Formatear(nullptr);
    });
    connect(mnBuscar, &QAction::triggered, this, &TfrmEditor::Buscar);
    connect(mnBuscarSiguiente, &QAction::triggered, this, &TfrmEditor::BuscarSiguiente);
    connect(mnIrALinea, &QAction::triggered, this, &TfrmEditor::IrALineaPedida);
    connect(mnAutoTexto, &QAction::triggered, this, &TfrmEditor::InsertarAutoTexto);
    connect(mnAutocompletar, &QAction::toggled, this, [](bool activo) {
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

void TfrmEditor::PonerCatalogos(const GestorNodos* x3d, const GestorNodos* qvr) {
    nodosX3D = x3d;
    nodosQVR = qvr;
}

const GestorNodos* TfrmEditor::Catalogo() const {
    return tipoEscena == ESCENA_QVR ? nodosQVR : nodosX3D;
}

int TfrmEditor::TabEscena() const {
    for (size_t i = 0; i < ficheros.size(); ++i)
        if (ficheros[i].esEscena) return static_cast<int>(i);
    return -1;
}

bool TfrmEditor::EsX3D(int i) const {
    return i >= 0 && i < static_cast<int>(ficheros.size()) &&
           Extension(ficheros[static_cast<size_t>(i)].fichero) == "X3D";
}

QString TfrmEditor::TextoTab(int i) const {
    return ficheros[static_cast<size_t>(i)].texto->toPlainText();
}

void TfrmEditor::TituloTab(int i) {
    TabControl->setTabText(i, Q(NombreFichero(ficheros[static_cast<size_t>(i)].fichero)));
}

int TfrmEditor::AnadirFichero(const std::string& fichero, const QString& texto, bool esEscena,
                              bool modificado) {
    DatosFichero datos;
    datos.fichero = fichero;
    datos.esEscena = esEscena;
    datos.modificado = modificado;
    datos.texto = new QTextDocument;
    datos.texto->setDocumentLayout(new QPlainTextDocumentLayout(datos.texto));
    datos.texto->setPlainText(texto);
    datos.texto->setModified(false);
    QTextDocument* doc = datos.texto;
    connect(doc, &QTextDocument::contentsChange, this,
            [this, doc](int posicion, int quitados, int anadidos) {
                CambioTexto(doc, posicion, quitados, anadidos);
            });
    connect(doc, &QTextDocument::modificationChanged, this, [this, doc](bool cambio) {
        if (cambio) CambioTexto(doc, 0, 0, 0);
    });
    connect(doc, &QTextDocument::undoAvailable, this, [this, doc](bool posible) {
        if (Texto->document() == doc) mnDeshacer->setEnabled(posible);
    });
    ficheros.push_back(std::move(datos));
    const int i = static_cast<int>(ficheros.size()) - 1;
    cargando = true;
    TabControl->addTab(QString());
    cargando = false;
    TituloTab(i);
    return i;
}

void TfrmEditor::CambioTexto(QTextDocument* doc, int posicion, int quitados, int anadidos) {
    if (cargando) return; // the text put in by the window itself
    for (DatosFichero& d : ficheros) {
        if (d.texto != doc) continue;
        // A change that keeps the length is a format change (colouring) or an overwrite:
        // no mark moves. QTextDocument counts its final paragraph mark in the length.
        if (quitados != anadidos)
            d.marcas.Ajustar(posicion, quitados, anadidos, doc->characterCount() - 1);
        if (doc->isModified()) d.cambiado = d.modificado = true;
    }
    ActualizarEstado();
}

void TfrmEditor::GuardarEstadoTab() {
    if (actual < 0 || actual >= static_cast<int>(ficheros.size())) return;
    DatosFichero& d = Actual();
    const QTextCursor c = Texto->textCursor();
    d.inicioSeleccion = c.selectionStart();
    d.longitudSeleccion = c.selectionEnd() - c.selectionStart();
    d.primeraLinea = PrimeraLineaVisible(Texto);
}

void TfrmEditor::Formatear(const QString* texto) {
    const bool x3d = EsX3D(actual);
    coloreador->PonerCatalogo(x3d ? Catalogo() : nullptr);
    cargando = texto != nullptr;
    FormatearTexto(Texto, texto, x3d ? USO_EDITOR : USO_EDITOR_SIN_COLOR, Catalogo());
    cargando = false;
    // A fixed-pitch face whatever the configured font resolves to.
    QFont fuente = Texto->font();
    fuente.setStyleHint(QFont::TypeWriter);
    fuente.setFixedPitch(true);
    Texto->setFont(fuente);
}

void TfrmEditor::MostrarTab(int i) {
    if (i < 0 || i >= static_cast<int>(ficheros.size())) return;
    if (i != actual) GuardarEstadoTab();
    OcultarPanel();
    Texto->setUpdatesEnabled(false);
    actual = i;
    cargando = true;
    TabControl->setCurrentIndex(i);
    Texto->setDocument(Actual().texto);
    cargando = false;
    Formatear(nullptr);
    const DatosFichero& d = Actual();
    QTextCursor c(d.texto);
    const int ultima = std::max(0, d.texto->characterCount() - 1);
    c.setPosition(std::min(d.inicioSeleccion, ultima));
    c.setPosition(std::min(d.inicioSeleccion + d.longitudSeleccion, ultima),
                  QTextCursor::KeepAnchor);
    Texto->setTextCursor(c);
    DesplazarA(Texto, d.primeraLinea);
    mnDeshacer->setEnabled(d.texto->isUndoAvailable());
    Texto->setUpdatesEnabled(true);
    LlenarAutoTexto();
    ActualizarEstado();
}

void TfrmEditor::LlenarAutoTexto() {
    lbAT->clear();
    if (actual < 0) return;
    for (const auto& [identificador, texto] : ListarAutoTexto(Extension(Actual().fichero))) {
        auto* item = new QListWidgetItem(Q(identificador), lbAT);
        item->setData(Qt::UserRole, Q(texto));
    }
}

void TfrmEditor::ActualizarEstado() {
    if (actual < 0 || actual >= static_cast<int>(ficheros.size())) return;
    const DatosFichero& d = Actual();
    const QTextCursor c = Texto->textCursor();
    pnlInsert->setText(Texto->overwriteMode() ? "OVE" : "INS");
    pnlModificado->setText(d.modificado ? "Modified" : "");
    pnlLineas->setText("Lines: " + QString::number(Texto->document()->blockCount()));
    pnlFilaCol->setText("Row: " + QString::number(c.blockNumber() + 1) +
                        " Col: " + QString::number(c.positionInBlock() + 1));
    pnlTipoEscena->setText(tipoEscena == ESCENA_QVR ? "QVR Scene" : "X3D Scene");
    if (!d.fichero.empty() && d.fichero[0] == '?') {
        lbNombreFichero->setText("(New)");
        return;
    }
    // A name too wide for the label loses characters after its third behind "···".
    QString nombre = Q(d.fichero);
    const QFontMetrics medida(lbNombreFichero->font());
    const int ancho = std::max(lbNombreFichero->width(), 100);
    if (medida.horizontalAdvance(nombre) > ancho && nombre.size() > 7) {
        nombre.insert(3, QString::fromUtf8("\u00B7\u00B7\u00B7"));
        while (nombre.size() > 7 && medida.horizontalAdvance(nombre) > ancho)
            nombre.remove(6, 1);
    }
    lbNombreFichero->setText(nombre);
}

void TfrmEditor::Nuevo() {
    GuardarEstadoTab();
    if (actual >= 0) Ejecucion::BorrarCopiasPrueba(Actual().fichero);
    const int i = AnadirFichero(NUEVO_FICHERO, QString(), false, false);
    ficheros[static_cast<size_t>(i)].cambiado = true;
    MostrarTab(i);
}

void TfrmEditor::Abrir() {
    if (!elegirFicheroAbrir) return;
    const std::string nombre = elegirFicheroAbrir();
    if (nombre.empty() || !ExisteFichero(nombre, true)) return;
    if (configuracion) {
        configuracion->ultimaCarpeta = std::filesystem::path(nombre).parent_path().string();
        configuracion->AplicarCambios();
    }
    ListaLineas lineas;
    bool comprimido = false;
    std::string finLinea;
    if (!CargarLineas(lineas, nombre, true, Codificacion::Bytes, &comprimido, &finLinea)) return;
    GuardarEstadoTab();
    const int i = AnadirFichero(nombre, Unir(lineas), false, false);
    ficheros[static_cast<size_t>(i)].comprimido = comprimido;
    ficheros[static_cast<size_t>(i)].finLinea = finLinea;
    MostrarTab(i);
}

void TfrmEditor::PonerFormaEscena(bool comprimido, const std::string& finLinea) {
    formaPuesta = true;
    comprimidoEscena = comprimido;
    finLineaEscena = finLinea.empty() ? "\r\n" : finLinea;
}

bool TfrmEditor::Guardar(int i) {
    if (i < 0 || i >= static_cast<int>(ficheros.size())) return false;
    DatosFichero& d = ficheros[static_cast<size_t>(i)];
    if (!d.cambiado && !d.modificado) return true;
    const std::string nombre = Recortar(d.fichero);
    if (NombreFichero(nombre).empty() || nombre[0] == '?') return GuardarComo(i);
    if (!GuardarLineas(Partir(d.texto->toPlainText()), d.fichero, true, Codificacion::Bytes,
                       d.comprimido, d.finLinea))
        return false; // still modified: the text is not on disk
    d.modificado = false;
    d.texto->setModified(false);
    ActualizarEstado();
    return true;
}

bool TfrmEditor::GuardarComo(int i) {
    if (i < 0 || i >= static_cast<int>(ficheros.size()) || !elegirFicheroGuardar) return false;
    DatosFichero& d = ficheros[static_cast<size_t>(i)];
    const std::string nombre = elegirFicheroGuardar(d.fichero);
    if (nombre.empty()) return false;
    if (configuracion) {
        configuracion->ultimaCarpeta = std::filesystem::path(nombre).parent_path().string();
        configuracion->AplicarCambios();
    }
    if (ExisteFichero(nombre, false) &&
        interaccion().Preguntar("The file " + nombre + " already exists. Overwrite?", "Pregunta") !=
            Respuesta::Si)
        return false;
    // The gzip form follows the new name, or stays with the same file.
    const bool comprimir =
        EsNombreComprimido(nombre) || (d.comprimido && MismoFichero(nombre, d.fichero));
    if (!GuardarLineas(Partir(d.texto->toPlainText()), nombre, true, Codificacion::Bytes, comprimir,
                       d.finLinea))
        return false;
    d.comprimido = comprimir;
    Ejecucion::BorrarCopiasPrueba(d.fichero);
    d.fichero = nombre;
    d.modificado = false;
    d.texto->setModified(false);
    d.cambiado = true;
    TituloTab(i);
    if (i == actual) LlenarAutoTexto();
    ActualizarEstado();
    return true;
}

void TfrmEditor::GuardarTodo() {
    for (int i = 0; i < static_cast<int>(ficheros.size()); ++i)
        Guardar(i);
}

bool TfrmEditor::CerrarTab(int i) {
    if (i < 0 || i >= static_cast<int>(ficheros.size())) return false;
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
    OcultarPanel();
    if (Texto->document() == d.texto) Texto->setDocument(nullptr);
    delete d.texto;
    ficheros.erase(ficheros.begin() + i);
    cargando = true;
    TabControl->removeTab(i);
    cargando = false;
    if (ficheros.empty()) {
        actual = -1;
        volviendo = true;
        mantener = false;
        if (isVisible()) QDialog::reject();
        return true;
    }
    if (actual >= static_cast<int>(ficheros.size())) actual = static_cast<int>(ficheros.size()) - 1;
    const int mostrar = actual;
    actual = -1; // the closed tab's state is gone
    MostrarTab(mostrar);
    return true;
}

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

bool TfrmEditor::PuedeVolver() {
    if (volviendo) return true;
    const int escena = TabEscena();
    if (escena < 0 || !ficheros[static_cast<size_t>(escena)].cambiado) {
        volviendo = true;
        return true;
    }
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
    QDialog::closeEvent(evento);
}

void TfrmEditor::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!primeraPintura) return;
    primeraPintura = false;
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
    Actual().marcas.Poner(k, c.selectionEnd());
}

void TfrmEditor::IrAMarca(int k) {
    if (actual < 0) return;
    QTextCursor c = Texto->textCursor();
    c.setPosition(std::min(Actual().marcas.Dar(k), Texto->document()->characterCount() - 1));
    Texto->setTextCursor(c);
    Texto->ensureCursorVisible();
}

void TfrmEditor::Buscar() {
    if (!pedirBusquedaTexto) return;
    std::string texto = textoBusqueda;
    bool mayusculas = distinguirMayusculas;
    if (!pedirBusquedaTexto(texto, mayusculas)) return;
    textoBusqueda = texto;
    distinguirMayusculas = mayusculas;
    BuscarSiguiente();
}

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

void TfrmEditor::SeleccionarLinea(int linea) {
    const QTextBlock b = Texto->document()->findBlockByNumber(linea - 1);
    if (!b.isValid()) return;
    QTextCursor c(Texto->document());
    c.setPosition(b.position());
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

void TfrmEditor::Ejecutar() {
    const int i = EsX3D(actual) ? actual : TabEscena();
    if (i < 0 || !lanzarVisor) return;
    GuardarEstadoTab();
    const DatosFichero& d = ficheros[static_cast<size_t>(i)];
    std::string fichero = Recortar(d.fichero);
    if (fichero.empty()) fichero = NUEVO_FICHERO;
    if (fichero[0] == '?' || d.modificado) {
        const std::string copia = Ejecucion::NombreCopiaPrueba(fichero);
        if (Ejecucion::CopiaEsElFichero(fichero, copia) ||
            !GuardarLineas(Partir(d.texto->toPlainText()), copia, true, Codificacion::Bytes, false,
                           d.finLinea)) {
            if (Ejecucion::CopiaEsElFichero(fichero, copia))
                Mensaje("An error occurred while saving the file:" + copia, TipoMensaje::Error);
            return;
        }
        fichero = copia;
    }
    const int linea = lanzarVisor(fichero, Ejecucion::VISOR_POR_TIPO, tipoEscena);
    if (linea >= 0) SeleccionarLineaEnTodas(linea);
}

void TfrmEditor::MostrarPanel(QListWidget* lista) {
    lbVRML->setVisible(lista == lbVRML);
    lbAT->setVisible(lista == lbAT);
    const QRect cursor = Texto->cursorRect();
    const int alto = pnlInsercion->height(), ancho = pnlInsercion->width();
    int y = cursor.bottom() + Texto->fontMetrics().height() + 2;
    if (y + alto > Texto->viewport()->height()) y = std::max(0, cursor.top() - alto);
    int x = cursor.left();
    if (x + ancho > Texto->viewport()->width()) x = std::max(0, x - ancho);
    pnlInsercion->move(x, y);
    pnlInsercion->show();
    pnlInsercion->raise();
}

void TfrmEditor::OcultarPanel() {
    pnlInsercion->hide();
}

void TfrmEditor::Autocompletar() {
    TimerAC->stop();
    if (!EsX3D(actual) || Texto->textCursor().hasSelection()) return;
    if (Texto->document()->blockCount() > LIMITE_LINEAS) {
        if (!avisoLineas)
            Mensaje("When the file has got more than " + std::to_string(LIMITE_LINEAS) +
                        " lines it is not possible to use the autocomple feature.",
                    TipoMensaje::Informacion);
        avisoLineas = true;
        OcultarPanel();
        return;
    }
    const QTextCursor c = Texto->textCursor();
    const QString linea = c.block().text();
    const int columna = c.positionInBlock();
    if (columna < linea.size() && EsLetraPalabra(linea[columna])) {
        OcultarPanel();
        return;
    }
    const std::string antes = S(linea.left(columna));
    const std::string palabra = ListaAutocompletar::PalabraAntes(antes, antes.size());
    const int i = listaAutocompletar.Buscar(palabra);
    if (i < 0) {
        OcultarPanel();
        return;
    }
    longitudPalabra = static_cast<int>(palabra.size());
    lbVRML->setCurrentRow(i);
    lbVRML->scrollToItem(lbVRML->item(i), QAbstractItemView::PositionAtTop);
    MostrarPanel(lbVRML);
}

void TfrmEditor::InsertarAutoTexto() {
    if (actual < 0) return;
    if (lbAT->count() == 0) {
        Mensaje(" You can use the settings window to create autotext elements for " +
                    Extension(Actual().fichero) + " files.",
                TipoMensaje::Informacion);
        return;
    }
    lbAT->setCurrentRow(0);
    MostrarPanel(lbAT);
    lbAT->setFocus();
}

void TfrmEditor::InsertarTexto(const std::string& texto, int quitar) {
    QTextCursor c = Texto->textCursor();
    c.clearSelection();
    quitar = std::clamp(quitar, 0, c.positionInBlock());
    const int sangria = c.positionInBlock() - quitar;
    const InsercionTexto insercion = InsercionTexto::Preparar(texto, sangria);
    c.beginEditBlock();
    c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, quitar);
    c.removeSelectedText();
    c.insertText(insercion.primera.empty() ? QString("\n") : Q(insercion.primera));
    QTextCursor fin = c;
    fin.movePosition(QTextCursor::EndOfBlock);
    for (const std::string& l : insercion.siguientes)
        fin.insertText("\n" + Q(l));
    c.endEditBlock();
    Texto->setTextCursor(c);
    OcultarPanel();
    Texto->setFocus();
}

bool TfrmEditor::TeclaLista(QKeyEvent* tecla) {
    const int filas = lbVRML->count();
    const int fila = lbVRML->currentRow();
    auto ir = [&](int destino) {
        lbVRML->setCurrentRow(std::clamp(destino, 0, std::max(filas - 1, 0)));
        return true;
    };
    switch (tecla->key()) {
    case Qt::Key_Up:
        return ir(fila - 1);
    case Qt::Key_Down:
        return ir(fila + 1);
    case Qt::Key_PageUp:
        return ir(fila - 7);
    case Qt::Key_PageDown:
        return ir(fila + 7);
    case Qt::Key_Home:
        return ir(0);
    case Qt::Key_End:
        return ir(filas - 1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QListWidgetItem* item = lbVRML->currentItem())
            InsertarTexto(S(item->data(Qt::UserRole).toString()), longitudPalabra);
        return true;
    case Qt::Key_Escape:
        OcultarPanel();
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Shift:
    case Qt::Key_Control:
        return false;
    default:
        if (!tecla->text().isEmpty() && EsLetraPalabra(tecla->text().front())) return false;
        OcultarPanel();
        return false;
    }
}

bool TfrmEditor::TeclaTexto(QKeyEvent* tecla) {
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    if (pnlInsercion->isVisible() && lbVRML->isVisible()) return TeclaLista(tecla);
    // Ctrl+K and Ctrl+Q followed by 1 to 4 set and go to a bookmark; the text control would
    // take Ctrl+K for itself.
    if (prefijoMarca && tecla->key() != Qt::Key_Control) {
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
        MostrarTab((actual + 1) % static_cast<int>(ficheros.size()));
        return true;
    }
    if ((tecla->key() == Qt::Key_Backtab || tecla->key() == Qt::Key_Tab) &&
        mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        const int n = static_cast<int>(ficheros.size());
        MostrarTab((actual + n - 1) % n);
        return true;
    }
    if (EsX3D(actual) && configuracion && configuracion->autocompletar &&
        configuracion->retardoAutocompletar > 0 && !tecla->text().isEmpty() &&
        EsLetraPalabra(tecla->text().front()) && !(mods & (Qt::ControlModifier | Qt::AltModifier)))
        TimerAC->start(configuracion->retardoAutocompletar);
    return false;
}

bool TfrmEditor::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Texto && evento->type() == QEvent::KeyPress && actual >= 0)
        return TeclaTexto(static_cast<QKeyEvent*>(evento));
    if (objeto == Texto && evento->type() == QEvent::KeyRelease && pnlInsercion->isVisible() &&
        lbVRML->isVisible()) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Backspace ||
            (!tecla->text().isEmpty() && EsLetraPalabra(tecla->text().front())))
            Autocompletar();
    }
    if (objeto == lbAT && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (QListWidgetItem* item = lbAT->currentItem())
                InsertarTexto(S(item->data(Qt::UserRole).toString()), 0);
            return true;
        }
        if (tecla->key() == Qt::Key_Escape) {
            OcultarPanel();
            Texto->setFocus();
            return true;
        }
    }
    if (objeto == lbAT && evento->type() == QEvent::FocusOut && lbAT->isVisible())
        QTimer::singleShot(0, this, [this] {
            if (!lbAT->hasFocus()) OcultarPanel();
        });
    return QDialog::eventFilter(objeto, evento);
}

bool TfrmEditor::EditarCodigo(ListaLineas& lineas, std::string& fichero, int linea, int& fila,
                              int& columna, uint8_t tipo, bool& modificado) {
    GuardarEstadoTab();
    tipoEscena = tipo;
    const int i = AnadirFichero(fichero, QString(), true, modificado);
    DatosFichero& forma = ficheros[static_cast<size_t>(i)];
    if (formaPuesta) {
        forma.comprimido = comprimidoEscena;
        forma.finLinea = finLineaEscena;
    } else if (ExisteFichero(Recortar(fichero), false)) {
        ListaLineas delFichero; // its form only
        CargarLineas(delFichero, Recortar(fichero), false, Codificacion::Bytes, &forma.comprimido,
                     &forma.finLinea);
    }
    formaPuesta = false;
    listaAutocompletar.Construir(Catalogo(), configuracion ? configuracion->anidamiento : 3);
    lbVRML->clear();
    for (const ItemAutocompletar& item : listaAutocompletar.Items()) {
        auto* elemento = new QListWidgetItem(Q(item.etiqueta), lbVRML);
        elemento->setData(Qt::UserRole, Q(item.texto));
    }
    actual = -1;
    MostrarTab(i);
    const QString texto = Unir(lineas);
    Formatear(&texto);
    Actual().texto->clearUndoRedoStacks();
    Actual().texto->setModified(false);
    if (titulo) setWindowTitle(titulo());
    lineaElegir = linea;
    filaCursor = fila;
    columnaCursor = columna;
    primeraPintura = true;
    volviendo = false;
    mantener = false;

    exec();

    GuardarEstadoTab();
    OcultarPanel();
    TimerAC->stop();
    const int escena = TabEscena();
    if (escena < 0) return false;
    for (const DatosFichero& d : ficheros)
        if (Extension(d.fichero) == "X3D") Ejecucion::BorrarCopiasPrueba(d.fichero);
    DatosFichero& d = ficheros[static_cast<size_t>(escena)];
    const bool mantenidos = mantener;
    if (mantenidos) {
        lineas = Partir(d.texto->toPlainText());
        fichero = d.fichero;
        modificado = d.modificado;
        if (escena == actual) {
            const QTextCursor c = Texto->textCursor();
            fila = c.blockNumber();
            columna = c.positionInBlock();
        }
    }
    // The scene tab goes without a question: its text has been handed back or dropped.
    d.modificado = false;
    {
        if (Texto->document() == d.texto) Texto->setDocument(nullptr);
        delete d.texto;
        ficheros.erase(ficheros.begin() + escena);
        cargando = true;
        TabControl->removeTab(escena);
        cargando = false;
        actual = ficheros.empty() ? -1 : std::min(actual, static_cast<int>(ficheros.size()) - 1);
        if (actual >= 0) {
            const int mostrar = actual;
            actual = -1;
            MostrarTab(mostrar);
        }
    }
    return mantenidos;
}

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
