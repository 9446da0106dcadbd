// Save As into the other encoding: the Save dialog offers both encodings, the chosen
// extension decides, and a conversion that cannot be exact asks first.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "model/GestorVRML.h"
#include "shell/TMain.h"
#include "tests/gui/DialogoFichero.h"
#include "tests/gui/EscenaFalsa.h"
#include "tests/gui/MainDePrueba.h"
#include "tests/support/FicheroGzip.h"
#include "tests/support/ProgramaTemporal.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>

// Saves scenes from the real main window through its Save dialog, with EscenaFalsa in place of the
// scene window. A test puts a tree into the fake window, queues the dialog's answer and calls
// GuardarEscenaComo, which runs the dialog and returns whether the scene was saved. The written
// file is then read back as text, inflated when it is compressed. The orders recorded by the fake
// window show whether the main window went on with the new file.
class PruebaGuardarOtraCodificacion : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTemporal> programa;
    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<TMain> ventana;
    // Set by MainConEscenaFalsa in init, together with the window it belongs to. It must not be
    // used once that window is gone.
    EscenaFalsa* escena = nullptr;

    // The scene of the file as the scene window holds it.
    void Abrir(const std::string& ruta, const std::string& texto) {
        // The file is read with the window's own manager, and the tree is handed over to the fake
        // scene. The scene is marked as modified and the recorded orders are cleared, so that a
        // test sees only what its save does.
        ProgramaTemporal::Escribir(ruta, texto);
        LecturaFichero l = ventana->gestorVRML->LeerFichero(ruta, AperturaEscena::X3D);
        QVERIFY(l.raiz);
        escena->escena.PonerRaiz(l.raiz.release());
        escena->escena.modificada = true;
        escena->ordenes.clear();
    }

private slots:
    void init() {
        programa = std::make_unique<ProgramaTemporal>();
        grabadora = std::make_unique<InteraccionGrabadora>();
        CrearConfiguraciones();
        // The dialogs start in the last folder, so it is pointed at the temporary one before the
        // window is built.
        configuracion->ultimaCarpeta = programa->carpeta.string();
        ventana = MainConEscenaFalsa(escena);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
    }
    // The window is destroyed before the configuration and the recorder, and the temporary folder
    // goes last, after everything that can use its files.
    void cleanup() {
        ventana.reset();
        DestruirConfiguraciones();
        grabadora.reset();
        programa.reset();
    }

    // Both encodings, the scene's own first.
    void ofreceAmbasCodificaciones() {
        const QString xml = "X3D scenes (*.x3d *.x3dz)";
        const QString clasica = "Classic X3D scenes (*.x3dv *.wrl *.x3dvz *.wrz)";
        for (const char* codificacion : {"XML", "VRML"}) {
            // The encoding is set straight on the root, since the order of the filters depends on
            // nothing else here. The empty answer cancels the dialog, so nothing is saved, but the
            // filters have been set by then.
            escena->escena.raiz->GetRaiz()->codificacion = codificacion;
            ResponderDialogo(ventana->dlgSalvar, "");
            QVERIFY(!ventana->GuardarEscenaComo());
            const bool esXml = codificacion == std::string("XML");
            QCOMPARE(ventana->dlgSalvar->nameFilters(),
                     QStringList({esXml ? xml : clasica, esXml ? clasica : xml, "All files (*)"}));
        }
    }

    // The dialog starts with the scene's own encoding; a name without an extension gets the
    // one of the chosen encoding.
    void sinExtensionLaDelFiltro() {
        const std::string clasica = programa->Ruta("propia.x3dv");
        Abrir(clasica, "#X3D V3.0 utf8\nGroup { }\n");
        // The filter is looked at while the dialog runs, as GuardarEscenaComo does not return
        // before it closes. The check is queued ahead of the answer.
        QTimer::singleShot(0, ventana->dlgSalvar, [this] {
            QCOMPARE(ventana->dlgSalvar->selectedNameFilter(),
                     QString("Classic X3D scenes (*.x3dv *.wrl *.x3dvz *.wrz)"));
        });
        ResponderDialogo(ventana->dlgSalvar, programa->Ruta("nueva"));
        QVERIFY(ventana->GuardarEscenaComo());
        // The name "nueva" has no extension and the selected filter is the classic one, so the
        // file gets the first extension of that filter, x3dv.
        QVERIFY(std::filesystem::exists(programa->Ruta("nueva.x3dv")));
    }

    // The extension decides: the converted file is written and the scene goes on from it.
    void laExtensionDecide() {
        const std::string xml = programa->Ruta("a.x3d");
        Abrir(xml, "<X3D><Scene>\n<Transform DEF='T' translation='1 2 3'/>\n</Scene></X3D>\n");
        const std::string clasica = programa->Ruta("clasica.x3dv");
        ResponderDialogo(ventana->dlgSalvar, clasica);
        QVERIFY(ventana->GuardarEscenaComo());
        const std::string escrito = ProgramaTemporal::Leer(clasica);
        QVERIFY2(escrito.starts_with("#X3D V3.0 utf8"), escrito.c_str());
        QVERIFY2(escrito.find("DEF T Transform {") != std::string::npos, escrito.c_str());
        // After the conversion the scene window is told to open the new file as X3D, type 0, so
        // the tree on screen comes from what was written. The recent entry carries the letter V
        // for the same type.
        QCOMPARE(escena->ordenes, std::vector<std::string>{"AbrirComo " + clasica + " 0"});
        QCOMPARE(configuracion->ficherosRecientes[0], "V" + clasica);
        QVERIFY(grabadora->preguntas.empty());

        // and back to XML, compressed by its name
        Abrir(clasica, escrito);
        const std::string comprimida = programa->Ruta("b.x3dz");
        ResponderDialogo(ventana->dlgSalvar, comprimida);
        QVERIFY(ventana->GuardarEscenaComo());
        ListaLineas lineas;
        // The loader inflates the file, so the lines can be searched as plain XML.
        QVERIFY(CargarLineas(lineas, comprimida, false, Codificacion::Bytes));
        const std::string texto = UnirLineas(lineas, "\n");
        QVERIFY2(texto.find("<Transform DEF='T' translation='1 2 3'/>") != std::string::npos,
                 texto.c_str());
    }

    // A gzip name gives a gzip file, converted or in the scene's own encoding; the file
    // inflates to the scene in the name's encoding.
    void nombreComprimidoEscribeGzip() {
        const std::string xml =
            "<X3D><Scene>\n<Transform DEF='T' translation='1 2 3'/>\n</Scene></X3D>\n";
        const std::string clasica = "#X3D V3.0 utf8\nDEF T Transform {\n  translation 1 2 3\n}\n";
        // The texts are held by reference, so the two strings above must outlive this table. The
        // first and third cases change the encoding, from classic to XML and from XML to classic;
        // the second and fourth only compress.
        const struct {
            const char* origen;
            const std::string& texto;
            const char* destino;
            const char* buscado;
        } casos[] = {
            {"a.x3dv", clasica, "a.x3dz", "<Transform DEF='T' translation='1 2 3'/>"},
            {"b.x3d", xml, "b.x3dz", "DEF='T'"},
            {"c.x3d", xml, "c.wrz", "DEF T Transform {"},
            {"d.x3dv", clasica, "d.x3dvz", "DEF T Transform {"},
        };
        for (const auto& c : casos) {
            Abrir(programa->Ruta(c.origen), c.texto);
            const std::string destino = programa->Ruta(c.destino);
            ResponderDialogo(ventana->dlgSalvar, destino);
            QVERIFY2(ventana->GuardarEscenaComo(), c.destino);
            std::string texto;
            // An empty result means that the file is valid gzip, and texto then holds the inflated
            // content.
            const std::string fallo = FalloGzip(destino, texto);
            QVERIFY2(fallo.empty(), fallo.c_str());
            QVERIFY2(texto.find(c.buscado) != std::string::npos, texto.c_str());
        }
        QVERIFY(grabadora->mensajes.empty());
    }

    // A conversion that is not exact asks; No writes nothing, Yes writes it anyway.
    void conversionInexactaPregunta() {
        const std::string xml = programa->Ruta("c.x3d");
        // Frob is not a registered node, so its field has no known type and the classic text
        // cannot be exact.
        Abrir(xml, "<X3D><Scene>\n<Frob a='1'/>\n</Scene></X3D>\n");
        const std::string clasica = programa->Ruta("otra.wrl");
        grabadora->respuestas = {Respuesta::No};
        ResponderDialogo(ventana->dlgSalvar, clasica);
        QVERIFY(!ventana->GuardarEscenaComo());
        QCOMPARE(grabadora->preguntas.size(), size_t(1));
        QVERIFY2(grabadora->preguntas[0].starts_with(
                     "The scene cannot be written exactly in the classic encoding:\n\\Frob The "
                     "node Frob is not registered"),
                 grabadora->preguntas[0].c_str());
        // After No there is no trace of the attempt: no file, no order to the scene window, and
        // the scene is still modified.
        QVERIFY(!std::filesystem::exists(clasica));
        QVERIFY(escena->ordenes.empty());
        QVERIFY(escena->escena.modificada);

        // The same save with Yes goes through, and the unregistered node is in the written file.
        grabadora->respuestas = {Respuesta::Si};
        ResponderDialogo(ventana->dlgSalvar, clasica);
        QVERIFY(ventana->GuardarEscenaComo());
        QVERIFY(ProgramaTemporal::Leer(clasica).find("Frob {") != std::string::npos);
    }
};

QTEST_MAIN(PruebaGuardarOtraCodificacion)
#include "test_GuardarOtraCodificacion.moc"
