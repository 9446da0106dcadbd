// The catalogue views and the comparison window driven headless: the report built after
// showing, Cancel and Accept, Prev/Next over repeated names, the kind switch, the types
// view, the ROUTE links and the field value window's modified mark.
#include "base/InteraccionGrabadora.h"
#include "dialogs/TfrmDetallesNodo.h"
#include "dialogs/TfrmEdicionCampos.h"
#include "dialogs/TfrmRutado.h"
#include "dialogs/TfrmTipos.h"
#include "dialogs/TfrmVs.h"
#include "dialogs/VinculosRutado.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "tests/support/CatalogosPrueba.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <cstdlib>

namespace {

std::string Escena(const std::string& cuerpo) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D version='3.0' profile='Immersive'>\n"
           "<Scene>\n" +
           cuerpo + "\n</Scene>\n</X3D>";
}

// Splits at each "\n" and drops it. "a\n\nb" gives "a", "" and "b": the empty middle line is kept,
// while a final "\n" adds no line after it, and an empty text gives no lines at all.
ListaLineas Lineas(const std::string& texto) {
    ListaLineas lineas;
    size_t inicio = 0;
    while (inicio < texto.size()) {
        size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        lineas.push_back(texto.substr(inicio, fin - inicio));
        inicio = fin + 1;
    }
    return lineas;
}

// Runs f on the next modal dialog once it is shown and its queued work has run.
void AlAbrir(std::function<void()> f) {
    // The timer only fires inside a running event loop, here the one of the modal dialog, so this
    // must be called before the call that opens the dialog and blocks. That same blocking keeps
    // the caller's locals alive while f uses them by reference.
    QTimer::singleShot(50, [f = std::move(f)] {
        QApplication::processEvents();
        f();
    });
}

} // namespace

// Each private slot is a test, apart from initTestCase and cleanupTestCase, run once at either
// end, and init, run before each test. The tests share the catalogues, the message recorder and
// gestor; each builds its own windows and scenes, presses the real widgets and then checks the
// widgets, the tree or the recorded messages.
class PruebaVistas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        catalogos = std::make_unique<CatalogosPrueba>();
        // Must follow the construction above, since PonerEn hands gestor pointers into the
        // catalogues. Done once, it serves every Leer and Escrito of the suite.
        catalogos->PonerEn(gestor);
        grabadora = std::make_unique<InteraccionGrabadora>();
    }
    void cleanupTestCase() {
        grabadora.reset();
        catalogos.reset();
    }
    // Tests expect exact message counts, so what an earlier one recorded must not carry over.
    void init() { grabadora->mensajes.clear(); }

    void comparacionCancelarYAceptar() {
        RaizEscena raiz(Leer(Escena("<Transform DEF='T'/><Anchor DEF='A'/>\n"
                                    "<PositionInterpolator DEF='P'/>\n"
                                    "<ROUTE fromNode='P' fromField='value_changed' toNode='T' "
                                    "toField='set_translation'/>")));
        QVERIFY(raiz);
        // The scene as written before the dialog, to prove that Cancel leaves the tree as it was.
        const ListaLineas antes = Escrito(raiz.get());
        TfrmVs frm;
        int filas = 0;
        QString resultadoPrimera, porcentaje;
        bool iconoError = false;
        // The values are copied out here and checked after the dialog closes: a failed QVERIFY in
        // the lambda would return before the click on Cancel and leave the modal dialog waiting.
        AlAbrir([&] {
            filas = frm.sgInforme->rowCount();
            resultadoPrimera = frm.sgInforme->item(0, 3)->data(Qt::UserRole).toString();
            porcentaje = frm.lbPorcentajeNodos->text();
            iconoError = !frm.imgError->isHidden();
            // TRAMOYA_CAPTURAS=folder keeps a picture of the report, to look at.
            if (const char* carpeta = std::getenv("TRAMOYA_CAPTURAS"))
                frm.grab().save(QString("%1/comparacion.png").arg(carpeta));
            frm.btnCancelar->click();
        });
        QVERIFY(!frm.CompararEscena(raiz.get(), catalogos->nodosX3D.get(),
                                    catalogos->nodosQVR.get(), "set_", "_changed", nullptr));
        QVERIFY(filas > 10);
        QCOMPARE(resultadoPrimera, QString("OK"));
        // Two of the three nodes have a match, Anchor being the one without: 2 / 3 is 66.67, shown
        // cut down to 66.
        QCOMPARE(porcentaje, QString("66%"));
        QVERIFY(iconoError);
        QCOMPARE(Escrito(raiz.get()), antes);

        std::vector<std::string> quitados;
        // The same window is used again, so this also covers a second comparison after a cancelled
        // one.
        AlAbrir([&] { frm.btnAceptar->click(); });
        QVERIFY(frm.CompararEscena(raiz.get(), catalogos->nodosX3D.get(), catalogos->nodosQVR.get(),
                                   "set_", "_changed", [&](NodoArbol* e) {
                                       // The callback is handed the elements to drop and deletes
                                       // them itself, so the type has to be read before
                                       // BorrarSubarbol. GetNodo is null for elements that aren't
                                       // nodes.
                                       if (e->GetNodo()) quitados.push_back(e->GetNodo()->tipo);
                                       NodoArbol::BorrarSubarbol(e);
                                   }));
        QCOMPARE(quitados, std::vector<std::string>{"Anchor"});
        // The ROUTE survives the conversion, but its target field loses the "set_" prefix.
        const NodoArbol* ruta = raiz->Hijo(0, ELEM_RUTADO);
        QVERIFY(ruta);
        QCOMPARE(ruta->GetRutado()->toField, std::string("translation"));
    }

    void comparacionSinNodos() {
        RaizEscena raiz(Leer(Escena("<!-- nothing -->")));
        TfrmVs frm;
        // No AlAbrir here: with only a comment in the scene, the call must report and return
        // without opening the dialog, which nothing would close.
        QVERIFY(!frm.CompararEscena(raiz.get(), catalogos->nodosX3D.get(),
                                    catalogos->nodosQVR.get(), "set_", "_changed", nullptr));
        QCOMPARE(grabadora->mensajes.size(), size_t(1));
        QCOMPARE(grabadora->mensajes[0].texto, std::string("The scene doesn't contain nodes."));
        QVERIFY(!frm.CompararEscena(nullptr, catalogos->nodosX3D.get(), catalogos->nodosQVR.get(),
                                    "set_", "_changed", nullptr));
    }

    void detallesAnteriorSiguienteYTipo() {
        // Names repeat: Prev and Next move from the current index, not from the first
        // entry of the name.
        GestorNodos repetidos;
        // Kind 0 is X3D and 1 is QVR, the same numbers the installed catalogues are loaded with.
        repetidos.tipoEscena = 0;
        for (const char* nombre : {"Box", "Group", "Box", "Cone"})
            repetidos.AnadirNodo()->nombre = nombre;
        GestorNodos vacio;
        vacio.tipoEscena = 1;
        TfrmDetallesNodo frm({&repetidos, &catalogos->tiposX3D, &vacio, &catalogos->tiposQVR});
        // Index 2 is the second "Box". A look-up by name would land on index 0, and Prev and Next
        // would then move from there.
        QVERIFY(frm.CargarIndice(&repetidos, &catalogos->tiposX3D, 2));
        QCOMPARE(frm.pnlIndicador->text(), QString("Node 3/4"));
        QCOMPARE(frm.cbNodos->currentIndex(), 2);
        frm.sbSiguiente->click();
        QCOMPARE(frm.Indice(), 3);
        QVERIFY(!frm.sbSiguiente->isEnabled());
        // Two steps back from 3 reach 1, passing the repeated "Box" at 2 on the way.
        frm.sbAnterior->click();
        frm.sbAnterior->click();
        QCOMPARE(frm.Indice(), 1);
        QCOMPARE(frm.lbTitulo->text(), QString("Group"));
        // An empty catalogue of the other kind empties the grid.
        frm.btnQVR->click();
        QCOMPARE(frm.Indice(), -1);
        // An emptied grid keeps one blank row.
        QCOMPARE(frm.sgCampos->rowCount(), 1);
        QVERIFY(frm.sgCampos->item(0, 1)->text().isEmpty());
        QVERIFY(!frm.CargarIndice(&vacio, &catalogos->tiposQVR, 0));

        // The installed catalogues: a name in both shows the bulb; one only in X3D goes to
        // the first QVR entry.
        TfrmDetallesNodo reales({catalogos->nodosX3D.get(), &catalogos->tiposX3D,
                                 catalogos->nodosQVR.get(), &catalogos->tiposQVR});
        const int transform = catalogos->nodosX3D->IndiceNodo("Transform");
        QVERIFY(reales.CargarIndice(catalogos->nodosX3D.get(), &catalogos->tiposX3D, transform));
        // The window is never shown, so isVisible would be false whatever the bulb's state;
        // isHidden tells whether the bulb itself was hidden.
        QVERIFY(!reales.sbBombilla->isHidden());
        QCOMPARE(reales.sgCampos->rowCount(),
                 catalogos->nodosX3D->DameNodo(transform)->NumCampos());
        reales.sbBombilla->click();
        QCOMPARE(reales.Catalogo(), catalogos->nodosQVR.get());
        QCOMPARE(reales.lbTitulo->text(), QString("Transform"));
        const int anchor = catalogos->nodosX3D->IndiceNodo("Anchor");
        // The bulb left the QVR catalogue on view, and the index of Anchor belongs to the X3D one,
        // so the kind is switched back before the index is set.
        reales.btnX3D->click();
        reales.cbNodos->setCurrentIndex(anchor);
        QVERIFY(reales.sbBombilla->isHidden());
        reales.btnQVR->click();
        QCOMPARE(reales.Indice(), 0);
    }

    void tiposVista() {
        TfrmTipos frm(&catalogos->tiposX3D, &catalogos->tiposQVR);
        // Llenar fills the window without opening it, unlike MostrarTipos below, which blocks
        // until Escape closes it.
        frm.Llenar(&catalogos->tiposX3D);
        QCOMPARE(frm.lbTitulo->text(), QString("X3D Types"));
        QCOMPARE(frm.sgTipos->rowCount(), catalogos->tiposX3D.NumTipos());
        QCOMPARE(frm.sgTipos->item(0, 1)->text().toStdString(),
                 catalogos->tiposX3D.DameTipo(0)->nombre);
        frm.btnQVR->click();
        QCOMPARE(frm.lbTitulo->text(), QString("QVR Types"));
        bool abierto = false;
        AlAbrir([&] {
            abierto = frm.isVisible();
            QTest::keyClick(&frm, Qt::Key_Escape);
        });
        frm.MostrarTipos(&catalogos->tiposX3D);
        QVERIFY(abierto);
        GestorTipos vacio;
        vacio.tipoEscena = 1;
        frm.Llenar(&vacio);
        // The title follows the kind of the catalogue, even with no types in it.
        QCOMPARE(frm.lbTitulo->text(), QString("QVR Types"));
        QCOMPARE(frm.sgTipos->rowCount(), 0);
    }

    void vinculosRutado() {
        QCOMPARE(SinAfijosRutado("set_translation", "set_", "_changed"),
                 std::string("translation"));
        QCOMPARE(SinAfijosRutado("translation_changed", "set_", "_changed"),
                 std::string("translation"));
        // The suffix goes only from the end of the name.
        QCOMPARE(SinAfijosRutado("a_changedX", "set_", "_changed"), std::string("a_changedX"));
        // A name that is nothing but the prefix stays whole, since stripping it would leave no
        // name.
        QCOMPARE(SinAfijosRutado("set_", "set_", "_changed"), std::string("set_"));

        TfrmRutado frm;
        RaizEscena sin(Leer(Escena("<Group/>")));
        frm.MostrarRutas(sin.get(), &catalogos->tiposX3D, "set_", "_changed");
        QCOMPARE(grabadora->mensajes.size(), size_t(1));
        QCOMPARE(grabadora->mensajes[0].texto,
                 std::string("There isn't information about ROUTEs links."));

        RaizEscena raiz(Leer(Escena("<Transform DEF='T'/><PositionInterpolator DEF='P'/>\n"
                                    "<ROUTE fromNode='P' fromField='value_changed' toNode='T' "
                                    "toField='set_translation'/>\n"
                                    "<ROUTE fromNode='X' fromField='a' toNode='Y' toField='b'/>")));
        // CargarRutas fills the grid without opening the window, so no AlAbrir is needed.
        QVERIFY(frm.CargarRutas(raiz.get(), &catalogos->tiposX3D, "set_", "_changed"));
        QCOMPARE(frm.sgRutas->rowCount(), 2);
        QCOMPARE(frm.sgRutas->item(0, 1)->text(), QString("Root"));
        QCOMPARE(frm.sgRutas->item(0, 2)->text(), QString("P.value_changed"));
        QCOMPARE(frm.sgRutas->item(0, 3)->text(), QString("T.set_translation"));
        // Both ends of the first ROUTE are found in the scene, which gives the link its type. The
        // second names nodes that no DEF declares, so its row is still listed but has no icon.
        QCOMPARE(frm.sgRutas->item(0, 0)->toolTip(), QString("SFVec3f"));
        QVERIFY(frm.sgRutas->item(1, 0)->icon().isNull());
        QCOMPARE(frm.sgRutas->currentRow(), 0);
    }

    void valorDeCampo() {
        RaizEscena raiz(Leer(Escena("<WorldInfo title='uno'/>")));
        NodoArbol* nodo = raiz->Hijo(0, ELEM_NODO);
        NodoArbol* titulo = nullptr;
        // Hijo gives the i-th field child and null past the last, which ends the loop. The field
        // is sought by name because its place among the node's fields isn't assumed.
        for (int i = 0; NodoArbol* c = nodo->Hijo(i, ELEM_CAMPO); ++i)
            if (c->GetCampo()->nombre == "title") titulo = c;
        QVERIFY(titulo);
        TfrmEdicionCampos frm;
        int marcas = 0;
        auto marcar = [&] { ++marcas; };
        // Accepting an untouched value must not count as a modification.
        AlAbrir([&] { frm.btnAceptar->click(); });
        frm.EditarValorCampo(titulo, catalogos->nodosX3D.get(), &catalogos->tiposX3D, marcar);
        QCOMPARE(marcas, 0);
        QCOMPARE(titulo->GetCampo()->valor, std::string("uno"));

        AlAbrir([&] {
            frm.edValor->setPlainText("dos\ntres");
            // Ctrl+Enter accepts, as the button does. The editor's "\n" is stored in the field as
            // "\r\n".
            QTest::keyClick(frm.edValor, Qt::Key_Return, Qt::ControlModifier);
        });
        frm.EditarValorCampo(titulo, catalogos->nodosX3D.get(), &catalogos->tiposX3D, marcar);
        QCOMPARE(marcas, 1);
        QCOMPARE(titulo->GetCampo()->valor, std::string("dos\r\ntres"));

        AlAbrir([&] {
            // On reopening, the stored "\r\n" shows as a plain "\n" again. Leaving by btnVolver
            // discards "otro", so neither the value nor the count changes.
            QCOMPARE(frm.edValor->toPlainText(), QString("dos\ntres"));
            frm.edValor->setPlainText("otro");
            frm.btnVolver->click();
        });
        frm.EditarValorCampo(titulo, catalogos->nodosX3D.get(), &catalogos->tiposX3D, marcar);
        QCOMPARE(marcas, 1);
        QCOMPARE(titulo->GetCampo()->valor, std::string("dos\r\ntres"));
    }

private:
    // The caller owns the tree returned, which is why the tests put it straight into a RaizEscena.
    // Reading problems are collected but not checked.
    NodoArbol* Leer(const std::string& texto) {
        ListaLineas lineas = Lineas(texto), problemas;
        return gestor.LeerEscena(&lineas, &problemas, false, nullptr, false, ESCENA_X3D,
                                 "escena.x3d");
    }
    // Writes the tree back to lines, so two states of a scene can be compared as text.
    ListaLineas Escrito(NodoArbol* raiz) {
        ListaLineas lineas;
        gestor.EscribirEscena(raiz, &lineas, 0);
        return lineas;
    }

    // Held by pointer so that initTestCase and cleanupTestCase decide when they are built and
    // destroyed.
    std::unique_ptr<CatalogosPrueba> catalogos;
    std::unique_ptr<InteraccionGrabadora> grabadora;
    GestorVRML gestor;
};

QTEST_MAIN(PruebaVistas)
#include "test_Vistas.moc"
