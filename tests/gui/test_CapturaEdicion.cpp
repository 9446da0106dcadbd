// An example scene being edited: the Caja Transform open in the node editor, a value just
// changed, and on the Events page a ROUTE from an Out event to that field about to be made.
// Saved as a picture of the main window when TRAMOYA_CAPTURA_EDICION names the file, as in
// the README's development notes; otherwise skipped.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "dialogs/TfrmEditorNodos.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"
#include "shell/TModeloArbol.h"
#include "shell/TfrmEscena.h"
#include "tests/gui/MainDePrueba.h"
#include "tests/gui/MainRanuras.h"
#include "tests/support/ProgramaTemporal.h"

#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QtTest>

class PruebaCapturaEdicion : public QObject {
    Q_OBJECT

    static NodoArbol* Buscar(NodoArbol* raiz, const std::string& def) {
        RecorridoArbol r(raiz, ELEM_NODO, false);
        for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente())
            if (e->GetNodo()->def == def) return e;
        return nullptr;
    }
    static NodoArbol* Campo(NodoArbol* nodo, const std::string& nombre) {
        for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i)
            if (NodoArbol* h = nodo->hijos.Obtener(i);
                h && h->EsCampo() && h->GetCampo()->nombre == nombre)
                return h;
        return nullptr;
    }

private slots:
    void EditarEjemplo() {
        const QByteArray salida = qgetenv("TRAMOYA_CAPTURA_EDICION");
        if (salida.isEmpty()) QSKIP("needs TRAMOYA_CAPTURA_EDICION");
        ProgramaTemporal programa;
        InteraccionGrabadora grabadora;
        CrearConfiguraciones();
        auto ventana = MainDePrueba();
        ventana->setGeometry(0, 0, 1200, 820);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        ventana->AbrirEscena(1, programa.Ruta("Examples/Example1.x3d"));
        auto* escena = dynamic_cast<TfrmEscena*>(ventana->frmEscena);
        QVERIFY(escena);
        NodoArbol* caja = Buscar(escena->Escena().raiz, "Caja");
        QVERIFY(caja);
        escena->Seleccionar(caja);
        escena->TreeView->expand(escena->modelo->Indice(caja));
        TfrmEditorNodos* editor = ventana->frmEditorNodos;
        editor->MostrarElemento(Campo(caja, "scale"));
        editor->edDatosCampo->selectAll();
        QTest::keyClicks(editor->edDatosCampo, "1.5 1.5 1.5");
        editor->Carpetas->setCurrentWidget(editor->TabEventos);
        const auto filas = editor->gridEventos->findItems("Bote.value_changed", Qt::MatchExactly);
        QVERIFY(!filas.isEmpty());
        editor->gridEventos->setCurrentItem(filas.front());
        editor->gridEventos->setFocus();
        QTest::qWait(200);
        QVERIFY(ventana->grab().save(QString::fromUtf8(salida)));
        QVERIFY(grabadora.mensajes.empty());
    }
};

TRAMOYA_QTEST_MAIN(PruebaCapturaEdicion)
#include "test_CapturaEdicion.moc"
