/*
 * Shows a modal report on converting a scene between the X3D and QVR node sets and applies the
 * conversion if the user accepts it. CompararEscena picks the direction, resets the window and
 * blocks in exec(). The first showEvent queues ConstruirInforme, which runs the comparison and
 * fills the table and the counts. Control then returns to CompararEscena, which changes the scene
 * only after an accepted, finished report. The steps share raiz, comparacion and informeHecho, so
 * a new run has to reset them before the window opens.
 */
#include "dialogs/TfrmVs.h"

#include "base/Interaccion.h"
#include "base/Utilidad.h"
#include "catalog/GestorNodos.h"
#include "model/NodoArbol.h"
#include "widgets/QtTexto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// CargarImagen hands back through ruta the path that the pixmap is read from. If that file can't
// be read the pixmap is null, and the label or icon just stays blank.
QPixmap Imagen(const char* fichero) {
    std::string ruta;
    CargarImagen(&ruta, fichero, fichero);
    return QPixmap(Q(ruta));
}

// Any value other than Error and Aviso gets the OK picture. The large names serve the summary, the
// small ones the table rows.
const char* IconoResultado(ResultadoComparacion r, bool grande) {
    switch (r) {
    case ResultadoComparacion::Error:
        return grande ? "Parar48.png" : "Parar20.png";
    case ResultadoComparacion::Aviso:
        return grande ? "Aviso48.png" : "Aviso20.png";
    default:
        return grande ? "Correcto48.png" : "Correcto20.png";
    }
}

const char* TextoResultado(ResultadoComparacion r) {
    return r == ResultadoComparacion::Error   ? "Error"
           : r == ResultadoComparacion::Aviso ? "Warning"
                                              : "OK";
}

} // namespace

TfrmVs::TfrmVs(QWidget* parent) : QDialog(parent) {
    setObjectName("frmVs");
    setModal(true);
    QHBoxLayout* cabeza = CrearCabeza();
    // Returns no layout but sets sgInforme, so it has to run before the table is added to capa
    // below.
    CrearInforme();
    QHBoxLayout* abajo = CrearResumen();
    QHBoxLayout* botones = CrearBotones();
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(cabeza);
    capa->addWidget(sgInforme, 1);
    capa->addLayout(abajo);
    capa->addLayout(botones);
    resize(800, 560);
}

// The title and the pictures of the two node sets, from and to.
QHBoxLayout* TfrmVs::CrearCabeza() {
    lbTitulo = new QLabel("Conversion Report", this);
    QFont grande = lbTitulo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    lbTitulo->setFont(grande);

    imgOrigen = new QLabel(this);
    imgFlecha = new QLabel(this);
    imgDestino = new QLabel(this);
    imgFlecha->setPixmap(Imagen("Flecha.png"));
    auto* pnlTipos = new QHBoxLayout;
    pnlTipos->addWidget(imgOrigen);
    pnlTipos->addWidget(imgFlecha);
    pnlTipos->addWidget(imgDestino);
    pnlTipos->addStretch();
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(lbTitulo);
    cabeza->addStretch();
    cabeza->addLayout(pnlTipos);
    return cabeza;
}

// The table of the report: one row for each element found.
void TfrmVs::CrearInforme() {
    sgInforme = new QTableWidget(1, 4, this);
    sgInforme->setObjectName("sgInforme");
    sgInforme->setHorizontalHeaderLabels({"Elements", "Comments", "Actions", ""});
    const int anchos[] = {204, 317, 164, 52};
    for (int i = 0; i < 4; ++i)
        sgInforme->setColumnWidth(i, anchos[i]);
    sgInforme->verticalHeader()->setDefaultSectionSize(20);
    sgInforme->verticalHeader()->hide();
    sgInforme->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgInforme->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns add up to 737 pixels; with 24 to spare the table is never narrower than 761, so
    // all four fit at their initial widths.
    sgInforme->setMinimumWidth(204 + 317 + 164 + 52 + 24);
}

// The counts of nodes, fields and ROUTEs and of the results, with the results' pictures.
QHBoxLayout* TfrmVs::CrearResumen() {
    auto* resumen = new QGridLayout;
    // Puts a caption in the given column and an empty value label in the next, so each group takes
    // two grid columns. The value label is returned for the caller to keep.
    auto etiqueta = [this](QGridLayout* g, int fila, int columna, const char* texto) {
        g->addWidget(new QLabel(texto, this), fila, columna);
        auto* valor = new QLabel(this);
        g->addWidget(valor, fila, columna + 1);
        return valor;
    };
    const char* grupos[] = {"Nodes", "Fields", "ROUTED"};
    // Addresses of the label members, so that the loop below can assign them. The order within
    // each row must match titulos.
    QLabel** valores[3][4] = {
        {&lbTotalNodos, &lbBorradosNodos, &lbCompatiblesNodos, &lbPorcentajeNodos},
        {&lbTotalCampos, &lbBorradosCampos, &lbCompatiblesCampos, &lbPorcentajeCampos},
        {&lbTotalRutas, &lbBorradosRutas, &lbCompatiblesRutas, &lbPorcentajeRutas}};
    const char* titulos[] = {"Total:", "Deleted:", "Compatibs:", "Compatibility"};
    for (int g = 0; g < 3; ++g) {
        auto* titulo = new QLabel(grupos[g], this);
        titulo->setStyleSheet("font-weight: bold");
        resumen->addWidget(titulo, 0, g * 2, 1, 2);
        // For example g = 1, i = 2 creates lbCompatiblesCampos in row 3, with its caption in
        // column 2 and its value in column 3.
        for (int i = 0; i < 4; ++i)
            *valores[g][i] = etiqueta(resumen, i + 1, g * 2, titulos[i]);
    }
    // The three groups above fill columns 0 to 5, so the results start at column 6.
    auto* titulo = new QLabel("Results", this);
    titulo->setStyleSheet("font-weight: bold");
    resumen->addWidget(titulo, 0, 6, 1, 2);
    lbErrores = etiqueta(resumen, 1, 6, "Error");
    lbAvisos = etiqueta(resumen, 2, 6, "Warning");
    lbCorrectos = etiqueta(resumen, 3, 6, "OK");
    imgError = new QLabel(this);
    imgAviso = new QLabel(this);
    imgCorrecto = new QLabel(this);
    imgError->setPixmap(Imagen(IconoResultado(ResultadoComparacion::Error, true)));
    imgAviso->setPixmap(Imagen(IconoResultado(ResultadoComparacion::Aviso, true)));
    imgCorrecto->setPixmap(Imagen(IconoResultado(ResultadoComparacion::OK, true)));
    auto* iconos = new QVBoxLayout;
    iconos->addWidget(imgError);
    iconos->addWidget(imgAviso);
    iconos->addWidget(imgCorrecto);
    auto* abajo = new QHBoxLayout;
    abajo->addLayout(resumen);
    abajo->addLayout(iconos);
    return abajo;
}

QHBoxLayout* TfrmVs::CrearBotones() {
    btnAceptar = new QPushButton("Accept", this);
    btnCancelar = new QPushButton("Cancel", this);
    btnAyuda = new QPushButton("Help", this);
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter could
    // press Accept and convert the scene.
    for (QPushButton* b : {btnAceptar, btnCancelar, btnAyuda})
        b->setAutoDefault(false);
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAyuda, &QPushButton::clicked, this, [this] {
        if (ayuda) ayuda();
    });
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    botones->addWidget(btnAyuda);
    return botones;
}

TfrmVs::~TfrmVs() = default;

// Returns true only when the conversion was applied. With no scene, no root data or a missing node
// set it returns false without opening the window. The scene must stay alive while the dialog is
// open, because raiz only points to it.
bool TfrmVs::CompararEscena(NodoArbol* escena, const GestorNodos* nodosX3D,
                            const GestorNodos* nodosQVR, const std::string& prefijo,
                            const std::string& sufijo,
                            const std::function<void(NodoArbol*)>& quitar) {
    const TipoRaiz* datos = escena ? escena->GetRaiz() : nullptr;
    if (!datos || !nodosX3D || !nodosQVR) return false;
    if (parentWidget()) setWindowTitle(parentWidget()->window()->windowTitle());
    // The scene's own type is the source and the other set the target; a type other than
    // ESCENA_QVR counts as X3D.
    const bool qvr = datos->tipoEscena == ESCENA_QVR;
    comparacion = std::make_unique<Comparacion>(qvr ? *nodosQVR : *nodosX3D,
                                                qvr ? *nodosX3D : *nodosQVR, prefijo, sufijo);
    imgOrigen->setPixmap(Imagen(qvr ? "EscenaQVR48.png" : "EscenaX3D48.png"));
    imgDestino->setPixmap(Imagen(qvr ? "EscenaX3D48.png" : "EscenaQVR48.png"));
    raiz = escena;
    primeraPintura = true;
    informeHecho = false;
    imgError->hide();
    imgAviso->hide();
    imgCorrecto->hide();
    LimpiarEtiquetas();
    // Drops the rows of an earlier report and leaves one blank row, which AnadirFila recognises
    // and fills first.
    sgInforme->setRowCount(1);
    for (int c = 0; c < 4; ++c)
        sgInforme->setItem(0, c, new QTableWidgetItem());
    // The window can be accepted before the queued report has run; informeHecho makes that count
    // as a cancel.
    const bool aceptado = exec() == QDialog::Accepted && informeHecho;
    if (aceptado) {
        CursorEspera espera;
        comparacion->Aplicar(raiz, quitar);
    }
    // A ConstruirInforme still queued after closing finds raiz null and does nothing.
    raiz = nullptr;
    return aceptado;
}

// Show events can come more than once while the dialog is open, for example after minimizing;
// primeraPintura lets only the first start the report.
void TfrmVs::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!primeraPintura) return;
    primeraPintura = false;
    // The zero timer defers the work to the event loop, so the window can appear first and exec()
    // is already running if the report has to call reject().
    QTimer::singleShot(0, this, &TfrmVs::ConstruirInforme);
}

void TfrmVs::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F1 && ayuda) {
        ayuda();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TfrmVs::LimpiarEtiquetas() {
    for (QLabel* l :
         {lbTotalNodos, lbBorradosNodos, lbCompatiblesNodos, lbPorcentajeNodos, lbTotalCampos,
          lbBorradosCampos, lbCompatiblesCampos, lbPorcentajeCampos, lbTotalRutas, lbBorradosRutas,
          lbCompatiblesRutas, lbPorcentajeRutas, lbErrores, lbAvisos, lbCorrectos})
        l->clear();
}

void TfrmVs::AnadirFila(const FilaComparacion& fila) {
    int n = sgInforme->rowCount();
    // With the blank row n is 1 and r is 0, so the count stays at 1. For the next row n is still 1
    // but the cell has text, so r is 1 and the table grows to 2.
    const bool primeraVacia =
        n == 1 && (!sgInforme->item(0, 0) || sgInforme->item(0, 0)->text().isEmpty());
    const int r = primeraVacia ? 0 : n;
    if (!primeraVacia) sgInforme->setRowCount(n + 1);
    sgInforme->setItem(r, 0, new QTableWidgetItem(Q(fila.elemento)));
    sgInforme->setItem(r, 1, new QTableWidgetItem(Q(fila.comentario)));
    sgInforme->setItem(r, 2, new QTableWidgetItem(Q(fila.accion)));
    auto* resultado =
        new QTableWidgetItem(QIcon(Imagen(IconoResultado(fila.resultado, false))), "");
    // The cell shows only an icon, so the result's name is kept as item data and as the tooltip.
    resultado->setData(Qt::UserRole, TextoResultado(fila.resultado));
    resultado->setToolTip(TextoResultado(fila.resultado));
    sgInforme->setItem(r, 3, resultado);
}

void TfrmVs::ConstruirInforme() {
    if (!raiz || !comparacion || informeHecho) return;
    {
        CursorEspera espera;
        LimpiarEtiquetas();
        // On false, reject() ends exec() with informeHecho still false, so CompararEscena returns
        // false and leaves the scene alone.
        if (!comparacion->Informe(raiz)) {
            Mensaje("The scene doesn't contain nodes.", TipoMensaje::Informacion);
            reject();
            return;
        }
        informeHecho = true;
        // Holds back repainting until all rows are in, so a long report isn't redrawn row by row.
        sgInforme->setUpdatesEnabled(false);
        for (const FilaComparacion& fila : comparacion->filas)
            AnadirFila(fila);
        sgInforme->setUpdatesEnabled(true);
    }
    const Comparacion& c = *comparacion;
    // The deleted count is derived, not counted: 12 in total with 9 compatible shows 3 deleted.
    // Porcentaje takes the part first and the total second.
    auto mostrar = [](QLabel* total, QLabel* borrados, QLabel* compatibles, QLabel* porcentaje,
                      int t, int comp) {
        total->setText(QString::number(t));
        borrados->setText(QString::number(t - comp));
        compatibles->setText(QString::number(comp));
        porcentaje->setText(Q(Comparacion::Porcentaje(comp, t)));
    };
    mostrar(lbTotalNodos, lbBorradosNodos, lbCompatiblesNodos, lbPorcentajeNodos, c.totalNodos,
            c.nodosCompatibles);
    mostrar(lbTotalCampos, lbBorradosCampos, lbCompatiblesCampos, lbPorcentajeCampos, c.totalCampos,
            c.camposCompatibles);
    mostrar(lbTotalRutas, lbBorradosRutas, lbCompatiblesRutas, lbPorcentajeRutas, c.totalRutas,
            c.rutasCompatibles);
    const int errores = c.NumFilas(ResultadoComparacion::Error);
    const int avisos = c.NumFilas(ResultadoComparacion::Aviso);
    lbErrores->setText(QString::number(errores));
    lbAvisos->setText(QString::number(avisos));
    lbCorrectos->setText(QString::number(c.NumFilas(ResultadoComparacion::OK)));
    // Exactly one picture shows, that of the worst result: no errors and 2 warnings gives only the
    // warning. A report without rows shows the OK picture.
    imgError->setVisible(errores > 0);
    imgAviso->setVisible(errores == 0 && avisos > 0);
    imgCorrecto->setVisible(errores == 0 && avisos == 0);
}
