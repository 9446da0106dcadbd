// The utility dialog's pages driven as a person would: keys and buttons on the modal page,
// answers read back, messages recorded. With TRAMOYA_CAPTURAS set to a folder, a picture of
// each page opened is saved there.
#include "base/InteraccionGrabadora.h"
#include "dialogs/TfrmUtilidad.h"
#include "model/NodoArbol.h"
#include "shell/QtInteraccion.h"
#include "tests/support/CatalogosPrueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QtTest>
#include <cstdlib>
#include <deque>
#include <functional>
#include <source_location>

namespace {

using Accion = std::function<void(TfrmUtilidad&)>;

// Runs one action on each modal opening of the dialog, in order; an action ends the page.
// Fails the test, and closes what is open so that the test goes on, when the page opens
// with no action left, when a page stays open after its action, when another modal window
// opens, and when the script ends with actions that never ran. A failed check inside an
// action ends its page at once.
class Guion : public QObject {
public:
    // The script is built just before the call that opens the page, and frm must outlive it. The
    // default for donde is evaluated where the constructor is called, so a failure points at the
    // test that wrote the script. The call under test blocks in the dialog's own event loop, where
    // the 5 ms timer still fires and lets Paso act on the open page.
    Guion(TfrmUtilidad& frm, std::deque<Accion> acciones,
          std::source_location donde = std::source_location::current())
        : frm(frm), acciones(std::move(acciones)), donde(donde) {
        frm.installEventFilter(this);
        connect(&temporizador, &QTimer::timeout, this, &Guion::Paso);
        temporizador.start(5);
    }
    // Runs at the end of the script's scope, after the calls it serves. Leftover actions are
    // reported only if the test has not failed yet, since an earlier failure already explains why
    // they did not run.
    ~Guion() override {
        temporizador.stop();
        frm.removeEventFilter(this);
        if (!acciones.empty() && !QTest::currentTestFailed())
            Fallar(QString("%1 scripted action(s) never ran").arg(acciones.size()));
    }
    Guion(const Guion&) = delete;
    Guion& operator=(const Guion&) = delete;

protected:
    // A Show event is what tells a new opening from a page still open after its action, even when
    // the next page opens between two ticks. Returning false lets the dialog handle the event as
    // usual.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == &frm && evento->type() == QEvent::Show) nuevaApertura = true;
        return false;
    }

private:
    // Reported at the script's line in the test.
    void Fallar(const QString& motivo) const {
        // qFail records the failure and returns, so the caller must still close the page.
        QTest::qFail(qPrintable(motivo), donde.file_name(), static_cast<int>(donde.line()));
    }

    // One tick. Foreign modal windows come first, even during an action, because that action may
    // be waiting for them to close. Then a page already handled is watched, and a new one gets the
    // next action.
    void Paso() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != &frm) {
            Fallar(QString("a modal window no action was written for opened: %1 \"%2\"")
                       .arg(modal->metaObject()->className(), modal->windowTitle()));
            // Rejecting ends a dialog's own loop as a cancel. If more windows are stacked, the
            // following ticks close them one by one.
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
            return;
        }
        // The modal test also skips pages shown without blocking, such as the progress page, so
        // they use up no action.
        if (enAccion || !frm.isVisible() || modal != &frm) return;
        const QString pagina = QString::fromStdString(frm.PaginaActiva());
        if (!nuevaApertura) {
            // A failed check left the action before it could close the page; rejecting here lets
            // the blocked call return.
            if (QTest::currentTestFailed()) {
                frm.done(QDialog::Rejected);
            } else if (reloj.isValid() && reloj.elapsed() > 3000) {
                Fallar("the page " + pagina + " stayed open after its action");
                frm.done(QDialog::Rejected);
            }
            return;
        }
        // Cleared before the action runs, so that a page opened again by that action counts as
        // new.
        nuevaApertura = false;
        if (acciones.empty()) {
            Fallar("the page " + pagina + " opened with no scripted action left");
            frm.done(QDialog::Rejected);
            return;
        }
        // TRAMOYA_CAPTURAS=folder keeps a picture of every page opened, to look at.
        if (const char* carpeta = std::getenv("TRAMOYA_CAPTURAS"))
            frm.grab().save(QString("%1/%2.png").arg(carpeta, pagina));
        // Run from the event loop rather than from this timer's slot, so that the timer
        // still fires inside the action (a modal window opened by it is seen).
        enAccion = true;
        // The action is moved into the lambda, which owns it by the time pop_front drops the slot.
        // With this as context the call is cancelled if the script is destroyed first.
        QTimer::singleShot(0, this, [this, a = std::move(acciones.front())] {
            a(frm);
            enAccion = false;
            // The 3 seconds for the page to close count from here, not from the start of the
            // action.
            reloj.start();
        });
        acciones.pop_front();
    }

    TfrmUtilidad& frm;
    std::deque<Accion> acciones;
    std::source_location donde;
    QTimer temporizador;
    // Not valid until the first action has returned, which Paso tests before reading it.
    QElapsedTimer reloj;
    bool nuevaApertura = false;
    // True from the moment an action is queued until it returns, so that ticks in between do not
    // start the next one.
    bool enAccion = false;
};

void Teclear(QWidget* w, Qt::Key tecla) {
    QTest::keyClick(w, tecla);
}

// A node element with one field element per field of its catalogue entry.
NodoArbol* AnadirNodo(NodoArbol* padre, const GestorNodos& catalogo, const std::string& tipo,
                      const std::string& def) {
    NodoArbol* nodo = NodoArbol::CrearElemento(ELEM_NODO);
    nodo->GetNodo()->tipo = tipo;
    nodo->GetNodo()->def = def;
    // tipo must be in the given catalogue, as the entry is used straight away. The tree keeps
    // pointers into the catalogue, so the catalogue must outlive it.
    const Nodo* entrada = catalogo.BuscarNodo(tipo);
    nodo->GetNodo()->nodo = entrada;
    for (const auto& c : entrada->campos) {
        NodoArbol* campo = NodoArbol::CrearElemento(ELEM_CAMPO);
        campo->GetCampo()->nombre = c->nombre;
        campo->GetCampo()->campo = c.get();
        campo->GetCampo()->valor = c->valorDefecto;
        nodo->AnadirHijo(campo);
    }
    padre->AnadirHijo(nodo);
    return nodo;
}

// Owns a whole test tree and frees it from the root at the end of the scope. It must not be
// copied, as both copies would delete the same root. In these tests type 0 goes with the X3D
// catalogue and type 1 with the QVR one.
struct Arbol {
    explicit Arbol(uint8_t tipoEscena) : raiz(NodoArbol::CrearElemento(ELEM_RAIZ)) {
        raiz->GetRaiz()->tipoEscena = tipoEscena;
    }
    ~Arbol() { NodoArbol::BorrarSubarbol(raiz); }
    NodoArbol* raiz;
};

// Keeps the order and the repeats, both of which the tests compare.
std::vector<std::string> Elementos(QComboBox* c) {
    std::vector<std::string> v;
    for (int i = 0; i < c->count(); ++i)
        v.push_back(c->itemText(i).toStdString());
    return v;
}

// isHidden looks at the widget itself, while isVisible is also false when the dialog around it is
// not shown.
bool Visible(QWidget* w) {
    return !w->isHidden();
}

} // namespace

// The tests of modal pages write their script first, then call the dialog, which blocks until an
// action closes the page, and then check what came back. One dialog serves all tests, so the
// histories and texts left by one are there for the next; a test that depends on them sets them
// itself.
class PruebaUtilidad : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        catalogos = std::make_unique<CatalogosPrueba>();
        grabadora = std::make_unique<InteraccionGrabadora>();
        frm = std::make_unique<TfrmUtilidad>();
    }
    void cleanupTestCase() {
        frm.reset();
        grabadora.reset();
        catalogos.reset();
    }
    void init() { grabadora->mensajes.clear(); }

    void tamanosTituloYCentro() {
        QCOMPARE(frm->windowTitle(), QString("T R A M O Y A"));
        QVERIFY(frm->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(frm->windowFlags() & Qt::WindowCloseButtonHint));
        std::string texto;
        Guion g(*frm, {[](TfrmUtilidad& f) {
            QCOMPARE(f.size(), QSize(639, 147));
            const QRect pantalla = f.screen()->geometry();
            // Centred with whole divisions: a screen of 1920 by 1080 gives x = 1281 / 2 = 640 and
            // y = 933 / 2 = 466.
            QCOMPARE(f.pos(), QPoint((pantalla.width() - 639) / 2, (pantalla.height() - 147) / 2));
            QCOMPARE(f.property("paginaActiva").toString(), QString("Comentario"));
            f.btnCancelarComentario->click();
        }});
        QVERIFY(!frm->PedirComentario(texto));
    }

    void comentario() {
        std::string texto = "old";
        Guion g(*frm, {[](TfrmUtilidad& f) {
                           QCOMPARE(f.focusWidget(), f.edComentario);
                           QCOMPARE(f.edComentario->text(), QString("old"));
                           f.edComentario->setText("   a comment ");
                           Teclear(f.edComentario, Qt::Key_Return);
                       },
                       [](TfrmUtilidad& f) {
                           f.edComentario->setText("dropped");
                           Teclear(f.edComentario, Qt::Key_Escape);
                       }});
        // The two calls take the two actions in order. Enter accepts and drops the leading blanks
        // but keeps the last one; Esc leaves the caller's text as it was.
        QVERIFY(frm->PedirComentario(texto));
        QCOMPARE(texto, std::string("a comment "));
        QVERIFY(!frm->PedirComentario(texto));
        QCOMPARE(texto, std::string("a comment "));
    }

    void useSinNombresNoAbre() {
        Arbol arbol(0);
        // A name of blanks counts as no name, so there is nothing to offer.
        AnadirNodo(arbol.raiz, *catalogos->nodosX3D, "Shape", "  ");
        std::string def, tipo;
        Guion g(*frm, {}); // the page must not open
        QVERIFY(!frm->PedirUSE(arbol.raiz, def, tipo));
        QCOMPARE(grabadora->Textos(),
                 std::vector<std::string>{
                     " To create USE sentences it is needed to specify a node identifier."});
    }

    void useNombreYTipo() {
        Arbol arbol(0);
        NodoArbol* t = AnadirNodo(arbol.raiz, *catalogos->nodosX3D, "Transform", " Caja ");
        // Hung from a field of the Transform, so the search must go down through field elements.
        // The list follows the tree order and keeps the repeated name.
        AnadirNodo(t->Hijo(0, ELEM_CAMPO), *catalogos->nodosX3D, "Shape", "Forma");
        AnadirNodo(arbol.raiz, *catalogos->nodosX3D, "Group", "Caja");
        std::string def = "Forma", tipo = "sin tocar";
        {
            // The block destroys this script before g2 is made; two live scripts would each run an
            // action on the same opening.
            Guion g(*frm, {[](TfrmUtilidad& f) {
                QCOMPARE(Elementos(f.cbUSE), (std::vector<std::string>{"Caja", "Forma", "Caja"}));
                QCOMPARE(f.cbUSE->currentText(), QString("Forma"));
                // A blank name is refused by a message to the recorder, which opens no window, so
                // the same action can go on.
                f.cbUSE->setEditText("  ");
                Teclear(f.focusWidget(), Qt::Key_Return); // refused: the page stays
                QVERIFY(f.isVisible());
                f.cbUSE->setEditText(" Caja  ");
                f.btnAceptarUSE->click();
            }});
            QVERIFY(frm->PedirUSE(arbol.raiz, def, tipo));
            QCOMPARE(def, std::string("Caja"));
            QCOMPARE(tipo, std::string("Transform")); // the first node of that name
            QCOMPARE(grabadora->Textos(),
                     std::vector<std::string>{
                         "You must specify an identifier or cancel the operation."});
        }
        // A typed name that no node has leaves the type as it was.
        tipo = "sin tocar";
        Guion g2(*frm, {[](TfrmUtilidad& f) {
            f.cbUSE->setEditText("Otro");
            f.btnAceptarUSE->click();
        }});
        QVERIFY(frm->PedirUSE(arbol.raiz, def, tipo));
        QCOMPARE(def, std::string("Otro"));
        QCOMPARE(tipo, std::string("sin tocar"));
    }

    void pregunta_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("esperada");
        QTest::newRow("S") << int(Qt::Key_S) << int(Respuesta::Si);
        QTest::newRow("N") << int(Qt::Key_N) << int(Respuesta::No);
        QTest::newRow("C") << int(Qt::Key_C) << int(Respuesta::Cancelar);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Respuesta::Cancelar);
        // Enter answers Cancel because that button has the focus when the page opens.
        QTest::newRow("Enter on Cancel") << int(Qt::Key_Return) << int(Respuesta::Cancelar);
    }
    void pregunta() {
        QFETCH(int, tecla);
        QFETCH(int, esperada);
        Guion g(*frm, {[tecla](TfrmUtilidad& f) {
            QCOMPARE(f.size(), QSize(380, 145));
            QCOMPARE(f.focusWidget(), f.btnCancelarPregunta);
            QCOMPARE(f.edPregunta->toPlainText(), QString("Save?\n\n Now?"));
            QVERIFY(f.edPregunta->isReadOnly());
            // The key goes to the focused Cancel button, so S and N must work there and not only
            // on their own buttons.
            QTest::keyClick(f.focusWidget(), Qt::Key(tecla));
        }});
        QCOMPARE(int(frm->Preguntar("Save?\n\n Now?", "Pregunta")), esperada);
    }

    void preguntaConBotones() {
        Guion g(*frm, {[](TfrmUtilidad& f) { f.btnSi->click(); },
                       [](TfrmUtilidad& f) {
                           QTest::keyClick(f.btnNo, Qt::Key_S); // any of the three buttons
                       },
                       [](TfrmUtilidad& f) { f.btnNo->click(); }});
        QCOMPARE(frm->Preguntar("a", "Advertencia"), Respuesta::Si);
        QCOMPARE(frm->Preguntar("b", "Informacion"), Respuesta::Si);
        QCOMPARE(frm->Preguntar("c", "Pregunta"), Respuesta::No);
    }

    void problemas_data() {
        QTest::addColumn<int>("como");
        QTest::addColumn<int>("esperado");
        // esperado is the index of the problem to edit, or -1 when the list is just accepted. The
        // action leaves row 1 selected, hence the 1; with no selection Edit falls back to 0.
        QTest::newRow("Accept") << 0 << -1;
        QTest::newRow("Edit") << 1 << 1;
        QTest::newRow("Enter in the list") << 2 << 1;
        QTest::newRow("double click on the location") << 3 << 1;
        QTest::newRow("Edit with nothing selected") << 4 << 0;
    }
    void problemas() {
        QFETCH(int, como);
        QFETCH(int, esperado);
        // Each line splits at its first blank: what comes before is the location, the rest, blank
        // included, is the message. The third has no blank, so it is all location and its message
        // is empty.
        const ListaLineas lista = {"\\Transform:T1 Unknown field: foo", "\\Shape:S bad value",
                                   "SinBlanco"};
        Guion g(*frm, {[como](TfrmUtilidad& f) {
            QCOMPARE(f.size(), QSize(733, 250));
            QCOMPARE(f.lbTituloErrores->text(),
                     QString("Detected Problems while loading the Scene:"));
            QCOMPARE(f.lbErrores->count(), 3);
            QCOMPARE(f.lbErrores->item(0)->text(), QString(" Unknown field: foo"));
            QCOMPARE(f.lbErrores->item(2)->text(), QString());
            QCOMPARE(f.edUbicacion->text(), QString("\\Transform:T1"));
            f.lbErrores->setCurrentRow(2);
            QCOMPARE(f.edUbicacion->text(), QString("SinBlanco"));
            // Ending on row 1 makes the expected result differ from both the opening row and the
            // fallback, which are 0.
            f.lbErrores->setCurrentRow(1);
            QCOMPARE(f.edUbicacion->text(), QString("\\Shape:S"));
            switch (como) {
            case 0:
                f.btnAceptarErrores->click();
                break;
            case 1:
                f.btnEditarErrores->click();
                break;
            case 2:
                Teclear(f.lbErrores, Qt::Key_Return);
                break;
            case 3:
                QTest::mouseDClick(f.edUbicacion, Qt::LeftButton);
                break;
            case 4:
                f.lbErrores->setCurrentRow(-1);
                f.btnEditarErrores->click();
                break;
            }
        }});
        QCOMPARE(frm->MostrarProblemas(lista, "Detected Problems while loading the Scene:"),
                 esperado);
    }

    void problemasUnaLineaYVacia() {
        const ListaLineas una = {"\\X problem"};
        Guion g(*frm, {[](TfrmUtilidad& f) { f.btnEditarErrores->click(); },
                       [](TfrmUtilidad& f) { f.btnAceptarErrores->click(); }});
        // Returns before opening, so it takes no action. If a page did open here, the two scripted
        // actions would shift and the last call would have none.
        QCOMPARE(frm->MostrarProblemas({}, "t"), -1); // no page for no problems
        QCOMPARE(frm->MostrarProblemas(una, "t"), 0);
        QCOMPARE(frm->MostrarProblemas(una, "t"), -1);
    }

    void rutaCamposPorTipoDeEscena_data() {
        QTest::addColumn<int>("tipoEscena");
        QTest::addColumn<QString>("salida");
        QTest::addColumn<QString>("entrada");
        // For scene type 0 the two affixes given to PedirRuta are applied to translation, at the
        // end for output and in front for input. For type 1 the bare name serves both ways.
        QTest::newRow("X3D") << 0 << "translation_changed"
                             << "set_translation";
        QTest::newRow("QVR") << 1 << "translation"
                             << "translation";
    }
    void rutaCamposPorTipoDeEscena() {
        QFETCH(int, tipoEscena);
        QFETCH(QString, salida);
        QFETCH(QString, entrada);
        Arbol arbol(static_cast<uint8_t>(tipoEscena));
        const GestorNodos& nodos = tipoEscena == 0 ? *catalogos->nodosX3D : *catalogos->nodosQVR;
        AnadirNodo(arbol.raiz, nodos, "Transform", "T1");
        AnadirNodo(arbol.raiz, nodos, "TimeSensor", "Reloj");
        // The page opens with the nodes given and both fields empty; the script then points the
        // output at the Transform too.
        std::string nodoSalida = "Reloj", campoSalida, campoEntrada, nodoEntrada = "T1";
        Guion g(*frm, {[&](TfrmUtilidad& f) {
            QCOMPARE(f.size(), QSize(632, 230));
            QCOMPARE(f.focusWidget(), f.cbNodoSalida);
            QCOMPARE(Elementos(f.cbNodoSalida), (std::vector<std::string>{"T1", "Reloj"}));
            // The sensor's output-only field as it is; the Transform offers translation.
            QVERIFY(f.cbCampoSalida->findText("fraction_changed") >= 0);
            QCOMPARE(f.cbCampoSalida->currentText(), QString()); // given empty
            QVERIFY(f.cbCampoEntrada->findText(entrada) >= 0);
            QVERIFY(f.cbCampoEntrada->findText("translation_changed") < 0);
            // Changing the text alone must refill the field list for the new node, as typing
            // would.
            f.cbNodoSalida->setEditText("T1");
            QVERIFY(f.cbCampoSalida->findText(salida) >= 0);
            f.cbCampoSalida->setEditText(salida);
            // The icon shows once the field text names a field of the node.
            QVERIFY(Visible(f.imgTipoSalida));
            f.cbCampoEntrada->setEditText(entrada);
            QVERIFY(Visible(f.imgTipoEntrada));
            f.cbNodoEntrada->setEditText("T1 ");
            f.btnAceptarRuta->click();
        }});
        QVERIFY(frm->PedirRuta(arbol.raiz, "set_", "_changed", nodoSalida, campoSalida,
                               campoEntrada, nodoEntrada));
        QCOMPARE(nodoSalida, std::string("T1"));
        QCOMPARE(QString::fromStdString(campoSalida), salida);
        QCOMPARE(QString::fromStdString(campoEntrada), entrada);
        QCOMPARE(nodoEntrada, std::string("T1 ")); // returned as it stands
        QVERIFY(grabadora->mensajes.empty());
    }

    void rutaCambiarNodoDeEntrada() {
        Arbol arbol(0);
        AnadirNodo(arbol.raiz, *catalogos->nodosX3D, "Transform", "T1");
        AnadirNodo(arbol.raiz, *catalogos->nodosX3D, "Transform", "T2");
        AnadirNodo(arbol.raiz, *catalogos->nodosX3D, "TimeSensor", "Reloj");
        std::string nodoSalida = "Reloj", campoSalida = "fraction_changed",
                    campoEntrada = "set_translation", nodoEntrada = "T1";
        Guion g(*frm, {[](TfrmUtilidad& f) {
            QCOMPARE(f.cbCampoSalida->currentText(), QString("fraction_changed"));
            QCOMPARE(f.cbCampoEntrada->currentText(), QString("set_translation"));
            QVERIFY(Visible(f.imgTipoSalida));
            QVERIFY(Visible(f.imgTipoEntrada));
            // Hidden by hand because T1 and T2 have the same field: only a refresh on the change
            // of node can bring the icon back.
            f.imgTipoEntrada->hide();
            f.cbNodoEntrada->setEditText("T2");
            QCOMPARE(f.cbCampoEntrada->currentText(), QString("set_translation"));
            QVERIFY(Visible(f.imgTipoEntrada));
            QVERIFY(!f.imgTipoEntrada->pixmap().isNull());
            // A node without that field keeps the text but shows no type.
            f.cbNodoEntrada->setEditText("Reloj");
            QCOMPARE(f.cbCampoEntrada->currentText(), QString("set_translation"));
            QVERIFY(!Visible(f.imgTipoEntrada));
            // An empty field box takes the first field of the node.
            f.cbCampoEntrada->setEditText("");
            f.cbNodoEntrada->setEditText("T2");
            QCOMPARE(f.cbCampoEntrada->currentText(), f.cbCampoEntrada->itemText(0));
            QVERIFY(Visible(f.imgTipoEntrada));
            f.btnCancelarRuta->click();
        }});
        QVERIFY(!frm->PedirRuta(arbol.raiz, "set_", "_changed", nodoSalida, campoSalida,
                                campoEntrada, nodoEntrada));
        QCOMPARE(nodoEntrada, std::string("T1"));
    }

    void rutaSinNombresYCajaVacia() {
        Arbol arbol(0);
        // With no named node the lists are empty, but unlike the USE page this one opens and takes
        // free text.
        AnadirNodo(arbol.raiz, *catalogos->nodosX3D, "Shape", "");
        std::string a, b, c, d;
        Guion g(*frm, {[](TfrmUtilidad& f) {
            QCOMPARE(f.cbNodoSalida->count(), 0);
            QCOMPARE(f.cbCampoSalida->count(), 0);
            f.cbNodoSalida->setEditText("A");
            f.cbCampoSalida->setEditText("b");
            f.cbCampoEntrada->setEditText("c");
            Teclear(f.focusWidget(), Qt::Key_Return); // the input node is empty: refused
            QVERIFY(f.isVisible());
            f.cbNodoEntrada->setEditText("D");
            Teclear(f.focusWidget(), Qt::Key_Return);
        }});
        QVERIFY(frm->PedirRuta(arbol.raiz, "set_", "_changed", a, b, c, d));
        QCOMPARE((std::vector<std::string>{a, b, c, d}),
                 (std::vector<std::string>{"A", "b", "c", "D"}));
        const std::string aviso =
            "To create ROUTE links it is needed to specify the node identifiers.";
        QCOMPARE(grabadora->Textos(), (std::vector<std::string>{aviso, aviso}));
        QCOMPARE(grabadora->mensajes[0].tipo, TipoMensaje::Advertencia);
    }

    void busquedaArbol() {
        // The dialog keeps its history between calls and tests, so it starts empty here.
        frm->historialArbol.clear();
        std::string texto = "Shape";
        int objetivo = 2;
        bool mayusculas = false;
        Guion g(*frm,
                {[](TfrmUtilidad& f) {
                     QCOMPARE(f.size(), QSize(488, 245));
                     QCOMPARE(f.lbObjetivo->count(), 8);
                     QCOMPARE(f.lbObjetivo->item(5)->text(), QString("Fields (contents)"));
                     QCOMPARE(f.lbObjetivo->currentRow(), 2);
                     QCOMPARE(f.cbBusquedaArbol->currentText(), QString("Shape"));
                     QCOMPARE(f.cbBusquedaArbol->lineEdit()->selectedText(), QString("Shape"));
                     QVERIFY(!f.cbMayusculasArbol->isChecked());
                     f.cbMayusculasArbol->setChecked(true);
                     f.lbObjetivo->setCurrentRow(4);
                     Teclear(f.focusWidget(), Qt::Key_Return);
                 },
                 [](TfrmUtilidad& f) {
                     QCOMPARE(Elementos(f.cbBusquedaArbol), std::vector<std::string>{"Shape"});
                     f.cbBusquedaArbol->setEditText("   ");
                     f.btnAceptarArbol->click(); // OK even when empty, not kept
                 },
                 [](TfrmUtilidad& f) {
                     f.cbBusquedaArbol->setEditText("Box");
                     Teclear(f.focusWidget(), Qt::Key_Escape);
                 }});
        QVERIFY(frm->PedirBusquedaArbol(texto, objetivo, mayusculas));
        QCOMPARE(texto, std::string("Shape"));
        QCOMPARE(objetivo, 4);
        QVERIFY(mayusculas);
        // Row 4 is still selected from the first call, and that is what comes back in objetivo.
        objetivo = 9; // out of the list: the selection stays
        QVERIFY(frm->PedirBusquedaArbol(texto, objetivo, mayusculas));
        QCOMPARE(texto, std::string("   "));
        QCOMPARE(objetivo, 4);
        QCOMPARE(frm->historialArbol, std::vector<std::string>{"Shape"});
        // Cancelling keeps the text, and Box does not enter the history.
        QVERIFY(!frm->PedirBusquedaArbol(texto, objetivo, mayusculas));
        QCOMPARE(texto, std::string("   "));
        QCOMPARE(frm->historialArbol, std::vector<std::string>{"Shape"});
    }

    void busquedaTexto() {
        frm->historialTexto = {"old"};
        std::string texto;
        bool mayusculas = true;
        Guion g(*frm, {[](TfrmUtilidad& f) {
            QCOMPARE(f.size(), QSize(491, 184));
            QCOMPARE(f.cbMayusculasTexto->text(), QString("Case Sentitive"));
            f.cbBusquedaTexto->setEditText("  ");
            // Enter and the button must both refuse blanks, which the tree search accepts.
            Teclear(f.focusWidget(), Qt::Key_Return);
            f.btnAceptarTexto->click();
            QVERIFY(f.isVisible()); // only blanks: the page stays open
            f.cbBusquedaTexto->setEditText("new");
            f.cbMayusculasTexto->setChecked(false);
            f.btnAceptarTexto->click();
        }});
        QVERIFY(frm->PedirBusquedaTexto(texto, mayusculas));
        QCOMPARE(texto, std::string("new"));
        QVERIFY(!mayusculas);
        // The newest text goes in front, and the two search pages keep separate histories.
        QCOMPARE(frm->historialTexto, (std::vector<std::string>{"new", "old"}));
        QVERIFY(frm->historialArbol != frm->historialTexto);
    }

    void progreso() {
        int ahora = 1000;
        // The test sets the time by hand, in milliseconds, so no check depends on how fast it
        // runs.
        frm->reloj = [&] { return ahora; };
        // Pending paint and move requests are served while the task runs, a tenth of a
        // second apart at most, so that the window is drawn before the task ends.
        int servidas = 0;
        // A probe: a zero timer runs only when events are served, so the count shows whether the
        // dialog served them inside the call.
        QTimer::singleShot(0, frm.get(), [&] { ++servidas; });
        frm->IniciarProgreso("Reading", 10, true, "lines");
        QCOMPARE(servidas, 1);
        QVERIFY(frm->isVisible());
        QVERIFY(!frm->isModal());
        QCOMPARE(frm->size(), QSize(449, 170));
        QCOMPARE(frm->pnlPorcentaje->text(), QString("0%"));
        QCOMPARE(frm->pnlPasos->text(), QString("0/10"));
        QCOMPARE(frm->lbTituloProgreso->text(), QString("Reading"));
        // Index of the one icon shown, the first if there were several, or -1 for none.
        auto icono = [&] {
            for (int i = 0; i < 3; ++i)
                if (Visible(frm->imgProgreso[i])) return i;
            return -1;
        };
        QCOMPARE(icono(), 0);
        frm->AvanzarProgreso(3, "");
        QCOMPARE(frm->pnlPorcentaje->text(), QString("30%"));
        QCOMPARE(frm->pbProgreso->value(), 3);
        QCOMPARE(frm->pnlPasos->text(), QString("3/10"));
        QCOMPARE(frm->lbMensajeProgreso->text(), QString("lines"));
        QCOMPARE(icono(), 0); // the first step only starts the clock
        ahora += 250;
        frm->AvanzarProgreso(4, "more");
        QCOMPARE(icono(), 0);
        QCOMPARE(frm->lbMensajeProgreso->text(), QString("more"));
        // The icon waits are measured from the step at 1250: 1350 is 100 ms on and changes
        // nothing, 1500 is 250 ms on and moves to the next icon.
        ahora += 100;
        frm->AvanzarProgreso(5, "");
        QCOMPARE(icono(), 0); // under 200 ms
        ahora += 150;
        frm->AvanzarProgreso(6, "");
        QCOMPARE(icono(), 1);
        // The clock goes back from 1500 to 20. A plain difference would be -1480 and stay under
        // 200, yet the icon must still move.
        ahora = 20; // a new minute
        frm->AvanzarProgreso(7, "");
        QCOMPARE(icono(), 2);
        frm->AvanzarProgreso(6, ""); // lower: the percentage and the bar stay
        QCOMPARE(frm->pnlPorcentaje->text(), QString("70%"));
        QCOMPARE(frm->pbProgreso->value(), 7);
        // The clock still stands at 20, so this second probe stays queued; 100 ms later the next
        // step serves it and the count goes from 1 to 2.
        QTimer::singleShot(0, frm.get(), [&] { ++servidas; });
        frm->AvanzarProgreso(8, "");
        QCOMPARE(servidas, 1); // 20 ms after the last
        ahora += 100;
        frm->AvanzarProgreso(9, "");
        QCOMPARE(servidas, 2);
        // Past the maximum of 10 the step is cut to 10, so the page shows 100% and 10/10.
        frm->AvanzarProgreso(25, "");
        QCOMPARE(frm->pnlPorcentaje->text(), QString("100%"));
        QCOMPARE(frm->pnlPasos->text(), QString("10/10"));
        frm->TerminarProgreso();
        QVERIFY(!frm->isVisible());

        // A maximum of 0: nothing to do, so the work is all done.
        frm->IniciarProgreso("Writing", 0, false, "");
        QVERIFY(!Visible(frm->pnlPasos));
        // 0 of 0 has no ratio to compute and must count as complete. The bar still needs a range,
        // as Qt draws one with both ends at 0 as busy.
        frm->AvanzarProgreso(0, "");
        QCOMPARE(frm->pnlPorcentaje->text(), QString("100%"));
        QCOMPARE(frm->pbProgreso->value(), frm->pbProgreso->maximum());
        QVERIFY(frm->pbProgreso->maximum() > frm->pbProgreso->minimum());
        frm->TerminarProgreso();
        // Ending twice must do nothing the second time.
        frm->TerminarProgreso();
        QVERIFY(!frm->isVisible());
        frm->AvanzarProgreso(5, "ignored"); // not started: nothing happens
    }

    void elegirTipoEscena() {
        const std::string texto =
            " The file: a.x3d is valid as a X3D and as a QVR scene. Open the file as:";
        Guion g(*frm, {[&](TfrmUtilidad& f) {
                           QCOMPARE(f.size(), QSize(495, 251));
                           QCOMPARE(f.edElegir->toPlainText().toStdString(), texto);
                           QVERIFY(Visible(f.pnlTick));
                           QVERIFY(!Visible(f.pnlStop));
                           QCOMPARE(f.btnQVR->text(), QString("Scene"));
                           QCOMPARE(f.btnX3D->text(), QString("Scene"));
                           QCOMPARE(f.focusWidget(), f.btnQVR);
                           Teclear(f.focusWidget(), Qt::Key_Return);
                       },
                       [](TfrmUtilidad& f) {
                           QVERIFY(Visible(f.pnlStop));
                           QVERIFY(!Visible(f.pnlTick));
                           // The result is a plain bool, with no value left for a cancelled page,
                           // so a button has to be pressed.
                           Teclear(f.focusWidget(), Qt::Key_Escape); // no choice by Esc
                           QVERIFY(f.isVisible());
                           f.btnX3D->click();
                       },
                       [](TfrmUtilidad& f) {
                           QVERIFY(!Visible(f.pnlStop));
                           QVERIFY(!Visible(f.pnlTick));
                           f.btnQVR->click();
                       }});
        // True stands for QVR and false for X3D. The second argument picks the picture: Tick, Stop
        // or, when empty, none.
        QVERIFY(frm->ElegirTipoEscena(texto, "Tick"));
        QVERIFY(!frm->ElegirTipoEscena("x", "Stop"));
        QVERIFY(frm->ElegirTipoEscena("x", ""));
    }

    void irALinea_data() {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<int>("mensaje"); // -1 none, else the kind
        QTest::newRow("1") << "1" << -1;
        // A whole number below 1 gives a warning; text that is not a whole number gives an error.
        // The field lets digits, the dot and the minus through, so 12.5 and 3- reach that check.
        QTest::newRow("0") << "0" << int(TipoMensaje::Advertencia);
        QTest::newRow("-5") << "-5" << int(TipoMensaje::Advertencia);
        QTest::newRow("12.5") << "12.5" << int(TipoMensaje::Error);
        QTest::newRow("3-") << "3-" << int(TipoMensaje::Error);
        QTest::newRow("empty") << "" << int(TipoMensaje::Error);
    }
    void irALinea() {
        QFETCH(QString, tecleado);
        QFETCH(int, mensaje);
        std::deque<Accion> acciones = {[tecleado](TfrmUtilidad& f) {
            QCOMPARE(f.edLinea->text(), QString("7"));
            QCOMPARE(f.edLinea->selectedText(), QString("7"));
            // The old 7 is selected, so one Backspace empties the field, which the empty row
            // relies on. For 12.5 the keys are a12.5 x, and the letters and the blank are filtered
            // out.
            QTest::keyClick(f.edLinea, Qt::Key_Backspace);
            QTest::keyClicks(f.edLinea, "a" + tecleado + " x");
            QCOMPARE(f.edLinea->text(), tecleado); // letters and blanks are not typed
            Teclear(f.edLinea, Qt::Key_Return);
        }};
        // After a message PedirLinea opens the page again by itself, so a refused input needs a
        // second action to cancel it.
        if (mensaje != -1)
            acciones.push_back([](TfrmUtilidad& f) {
                QCOMPARE(f.edLinea->text(), QString("7")); // opened again with the given line
                f.btnCancelarLinea->click();
            });
        Guion g(*frm, std::move(acciones));
        int linea = 7;
        QCOMPARE(frm->PedirLinea(linea), mensaje == -1);
        // A refused number never reaches the caller: after the cancel linea is still 7.
        QCOMPARE(linea, mensaje == -1 ? tecleado.toInt() : 7);
        if (mensaje == -1) {
            QVERIFY(grabadora->mensajes.empty());
        } else {
            QCOMPARE(grabadora->mensajes.size(), size_t(1));
            QCOMPARE(int(grabadora->mensajes[0].tipo), mensaje);
            QCOMPARE(grabadora->mensajes[0].texto,
                     std::string(mensaje == int(TipoMensaje::Error)
                                     ? " Format error, You must introduce an integer number."
                                     : " You must introduce a number greater than 1."));
        }
    }

    void irALineaSinLinea() {
        int linea = -1;
        Guion g(*frm, {[](TfrmUtilidad& f) {
            QCOMPARE(f.edLinea->text(), QString());
            Teclear(f.edLinea, Qt::Key_Escape);
        }});
        QVERIFY(!frm->PedirLinea(linea));
        QCOMPARE(linea, -1);
    }

    void f1AbreLaAyuda() {
        int veces = 0;
        frm->ayuda = [&] { ++veces; };
        std::string texto;
        Guion g(*frm, {[](TfrmUtilidad& f) {
            // F1 is sent to the text field and has to reach the dialog's help from there.
            Teclear(f.edComentario, Qt::Key_F1);
            f.btnCancelarComentario->click();
        }});
        frm->PedirComentario(texto);
        QCOMPARE(veces, 1);
        // The callback refers to a local of this test and the dialog lives on, so it is removed
        // here.
        frm->ayuda = nullptr;
    }

    // The program's question and progress go through the question and progress pages.
    void interaccionQt() {
        QtInteraccion qt;
        qt.PonerUtilidad(frm.get());
        // From here the program's questions go to the real dialog rather than the recorder.
        InstalarInteraccion(&qt);
        Guion g(*frm, {[](TfrmUtilidad& f) {
            QCOMPARE(f.PaginaActiva(), std::string("Pregunta"));
            f.btnNo->click();
        }});
        // The results are kept in locals until the recorder is back. A failed check returns at
        // once, and would otherwise leave qt installed after its destruction.
        const Respuesta r = interaccion().Preguntar("Keep?", "Pregunta");
        interaccion().IniciarProgreso("Writing", 0, true, "scene");
        interaccion().AvanzarProgreso(0, "");
        const QString porcentaje = frm->pnlPorcentaje->text();
        const bool visible = frm->isVisible();
        interaccion().TerminarProgreso();
        InstalarInteraccion(grabadora.get());
        QCOMPARE(r, Respuesta::No);
        QVERIFY(visible);
        QCOMPARE(porcentaje, QString("100%"));
        QVERIFY(!frm->isVisible());
    }

private:
    // The dialog is declared last and so destroyed first, in the same order as cleanupTestCase.
    std::unique_ptr<CatalogosPrueba> catalogos;
    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<TfrmUtilidad> frm;
};

QTEST_MAIN(PruebaUtilidad)
#include "test_TfrmUtilidad.moc"
