// A whole XML scene may be written by several threads, the file in order by one of them.
// The text must be the one a single thread writes, whatever the split: every real scene
// and a large made one are written both ways, with splits as fine as they go, pieces of a
// line, turns for every value and threads that wait at once, and compared line by line.
#include "base/LineasAFichero.h"
#include "model/EscritorEscena.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "tests/support/EscenasXml.h"
#include "tests/support/LecturaPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Paralelo = EscritorEscena::Paralelo;

const Paralelo MODOS[] = {
    // a piece per line, a split at every chance
    {.hilos = 3, .arranque = 0, .pieza = 1, .grande = 1 << 20, .pendiente = 1, .siempre = true},
    // nearly every value in the writer's turn
    {.hilos = 2, .arranque = 0, .pieza = 200, .grande = 8, .pendiente = 300, .siempre = true},
    {.hilos = 5, .arranque = 0, .pieza = 4096, .siempre = true},
    {.hilos = 7}, // as it is used
};

class EscrituraParalela : public LecturaPrueba {
protected:
    ListaLineas Escribir(NodoArbol* raiz, const Paralelo& modo) {
        gestor.Escritor().FijarParalelo(modo);
        ListaLineas lineas;
        EXPECT_TRUE(gestor.EscribirEscena(raiz, &lineas, 0));
        return lineas;
    }

    // Into a file, which takes the threads' lines as they stand.
    std::string EscribirFichero(NodoArbol* raiz, const Paralelo& modo, const std::string& fin) {
        gestor.Escritor().FijarParalelo(modo);
        // Its own name: the suite may run in several processes at once.
        const fs::path ruta = fs::temp_directory_path() /
                              ("tramoya-escritura-paralela-" + std::to_string(::getpid()) + ".x3d");
        LineasAFichero fichero(ruta.string(), false, fin);
        EXPECT_TRUE(gestor.EscribirEscena(raiz, fichero, 0));
        EXPECT_TRUE(fichero.Terminar());
        std::ifstream f(ruta, std::ios::binary);
        std::stringstream datos;
        datos << f.rdbuf();
        fs::remove(ruta);
        return datos.str();
    }

    // Every way gives the text of one thread, as lines and in files with either line end.
    void Comparar(NodoArbol* raiz) {
        const ListaLineas una = Escribir(raiz, Paralelo{});
        const std::string lf = EscribirFichero(raiz, Paralelo{}, "\n");
        const std::string crlf = EscribirFichero(raiz, Paralelo{}, "\r\n");
        for (size_t i = 0; i < std::size(MODOS); ++i) {
            SCOPED_TRACE("way " + std::to_string(i));
            const ListaLineas varias = Escribir(raiz, MODOS[i]);
            ASSERT_EQ(varias.size(), una.size());
            for (size_t n = 0; n < una.size(); ++n)
                ASSERT_EQ(varias[n], una[n]) << "line " << n + 1;
            ASSERT_TRUE(EscribirFichero(raiz, MODOS[i], "\n") == lf);
            ASSERT_TRUE(EscribirFichero(raiz, MODOS[i], "\r\n") == crlf);
        }
    }
};

// Nodes in lists and single fields, DEF names used far from where they are given (and
// given twice), USEs first in a single field, comments, ROUTEs, raw elements and values
// long enough to be written in the file's turn.
std::string EscenaGrande() {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<X3D profile='Immersive' version='3.0'>\n<Scene>\n"
                    "<Appearance DEF='Lejos'/>\n";
    const std::string largo(70 * 1024, '1');
    for (int i = 0; i < 40; ++i) {
        s += "<Transform DEF='T" + std::to_string(i) + "'>\n<!-- group " + std::to_string(i) +
             " -->\n";
        for (int j = 0; j < 60; ++j) {
            const std::string n = std::to_string(i) + "_" + std::to_string(j);
            s += "<Transform translation='" + std::to_string(j) + " 0 0'><Shape>";
            if (j % 3 == 0)
                s += "<Appearance USE='Lejos'/>";
            else
                s += "<Appearance DEF='A" + n + "'><Material diffuseColor='0.5 0 0'/></Appearance>";
            s += j % 5 == 0 ? "<Sphere/>" : "<Box size='1 1 1'/>";
            s += "</Shape><TouchSensor DEF='S" + n + "' description='d" + n + "'/>";
            if (j > 0)
                s += "<Shape><Appearance USE='A" + std::to_string(i) + "_" + std::to_string(j - 1) +
                     "'/></Shape>";
            s += "</Transform>\n";
            if (j % 7 == 0)
                s += "<ROUTE fromNode='S" + n + "' fromField='isActive' toNode='T" +
                     std::to_string(i) + "' toField='set_translation'/>\n";
        }
        if (i % 10 == 3)
            s += "<Shape><IndexedFaceSet coordIndex='" + largo +
                 "'/></Shape>\n"
                 "<Script DEF='Guion" +
                 std::to_string(i) + "'><![CDATA[ecmascript: " + largo + "]]></Script>\n";
        if (i > 0) s += "<Group USE='T" + std::to_string(i - 1) + "'/>\n";
        s += "</Transform>\n<Appearance DEF='Lejos'/>\n";
    }
    s += "</Scene>\n</X3D>\n";
    return s;
}

TEST_F(EscrituraParalela, ALargeSceneIsWrittenAsByOneThread) {
    Lectura l = Leer(EscenaGrande());
    ASSERT_TRUE(l.raiz);
    Comparar(l.raiz.get());
}

// The golden scenes and, where it is present, every XML file of the corpus.
TEST_F(EscrituraParalela, RealScenesAreWrittenAsByOneThread) {
    const std::vector<fs::path> ficheros = EscenasXmlReales();
    for (const fs::path& f : ficheros) {
        SCOPED_TRACE(f.string());
        LecturaFichero l = gestor.LeerFichero(f.string(), AperturaEscena::Automatica);
        if (!l.raiz) continue;
        Comparar(l.raiz.get());
    }
}

} // namespace
