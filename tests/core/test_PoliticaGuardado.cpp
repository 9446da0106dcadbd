// The decisions of Save and Save As: when a name is chosen, which question comes first, and
// the encoding and gzip form a chosen name gives the scene.
#include "shell/PoliticaGuardado.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

#include <filesystem>

using Paso = PoliticaGuardado::Paso;
using Forma = PoliticaGuardado::Forma;

// Finding a name comes before asking about loss: "?:\New Scene.x3d" with pierde true still expects
// ElegirNombre, while the same flag on "mundo.wrl" expects Preguntar. Empty, blank, slash-ended
// and '?'-led names all count as having no file to write to.
TEST(PoliticaGuardado, GuardarEligeNombrePreguntaOEscribe) {
    struct Caso {
        const char* fichero;
        bool pierde;
        Paso paso;
    } casos[] = {
        {"", false, Paso::ElegirNombre},
        {"   ", false, Paso::ElegirNombre},
        {"/tmp/escenas/", false, Paso::ElegirNombre},
        {"?:\\New Scene.x3d", false, Paso::ElegirNombre},
        {"?:\\New Scene.x3d", true, Paso::ElegirNombre},
        {"/tmp/escenas/mundo.x3d", false, Paso::Escribir},
        {"/tmp/escenas/mundo.x3d", true, Paso::Preguntar},
        {"mundo.wrl", true, Paso::Preguntar},
        // Only the first character marks a new scene.
        {" ?mundo.x3d", false, Paso::Escribir},
    };
    for (const auto& c : casos) {
        // The quotes keep the empty and the blank name apart in a failure message.
        SCOPED_TRACE(std::string("'") + c.fichero + "'");
        EXPECT_EQ(PoliticaGuardado::AlGuardar(c.fichero, c.pierde), c.paso);
    }
    // No does not abandon the save: it leads to choosing another name, and Cancelar is the answer
    // that stops it.
    EXPECT_EQ(PoliticaGuardado::TrasPregunta(Respuesta::Si), Paso::Escribir);
    EXPECT_EQ(PoliticaGuardado::TrasPregunta(Respuesta::No), Paso::ElegirNombre);
    EXPECT_EQ(PoliticaGuardado::TrasPregunta(Respuesta::Cancelar), Paso::Cancelar);
}

TEST(PoliticaGuardado, LaPreguntaAntesDeReemplazar) {
    const std::string problemas = "The file mundo.x3d was read with problems. What could not be "
                                  "read is not in the scene, and saving over the file loses it. "
                                  "Save anyway?";
    // The question shows the last part of the path, so "/a/b/" must not appear in it.
    EXPECT_EQ(PoliticaGuardado::PreguntaLeidaConProblemas("/a/b/mundo.x3d"), problemas);
    // The first flag decides whether anything is asked: with it false the result is an empty
    // string, meaning no question, even when the second flag is true. With both true the warning
    // about problems takes the place of the plain replace question, so the user gets one question
    // and not two.
    EXPECT_EQ(PoliticaGuardado::PreguntaAlReemplazar("/a/b/mundo.x3d", false, false), "");
    EXPECT_EQ(PoliticaGuardado::PreguntaAlReemplazar("/a/b/mundo.x3d", false, true), "");
    EXPECT_EQ(PoliticaGuardado::PreguntaAlReemplazar("/a/b/mundo.x3d", true, true), problemas);
    EXPECT_EQ(PoliticaGuardado::PreguntaAlReemplazar("/a/b/mundo.x3d", true, false),
              "The file mundo.x3d already exists. Do you want to replace it?");
}

TEST(PoliticaGuardado, ElNombreDecideCodificacionYCompresion) {
    ProgramaTemporal programa(false);
    const std::string anterior = programa.Ruta("mundo.x3d");
    const std::string enlace = programa.Ruta("enlace.x3d");
    ProgramaTemporal::Escribir(anterior, "<X3D/>");
    // This file has to exist and differ from anterior, so that its row tests replacing another
    // file and not just writing a new name.
    ProgramaTemporal::Escribir(programa.Ruta("otro.x3d"), "<X3D/>");
    // The link gives the scene's file a second path. Its row expects gzip to be kept, so comparing
    // the two paths as text would not be enough.
    std::filesystem::create_symlink(anterior, enlace);
    struct Caso {
        std::string elegido;
        const char* codificacion; // the scene's
        bool comprimido;          // the scene's
        // An empty convertirA means the encoding stays as it is; otherwise it names the new one.
        // The flag is the resulting form, not a change: "nuevo.wrz" from an XML scene gives
        // {"VRML", true}.
        Forma forma;
    } casos[] = {
        {programa.Ruta("nuevo.x3d"), "XML", false, {"", false}},
        {programa.Ruta("nuevo.x3dz"), "XML", false, {"", true}},
        {programa.Ruta("nuevo.X3DZ"), "XML", false, {"", true}},
        {programa.Ruta("nuevo.x3dv"), "XML", false, {"VRML", false}},
        {programa.Ruta("nuevo.wrz"), "XML", true, {"VRML", true}},
        {programa.Ruta("nuevo.wrl.gz"), "XML", false, {"VRML", true}},
        {programa.Ruta("nuevo.wrl"), "VRML", false, {"", false}},
        {programa.Ruta("nuevo.x3d"), "VRML", true, {"XML", false}},
        // A name of no known encoding keeps the scene's.
        {programa.Ruta("nuevo.txt"), "VRML", false, {"", false}},
        {programa.Ruta("nuevo.gz"), "XML", false, {"", true}},
        // A compressed scene stays compressed over its own file, by any name of it...
        {anterior, "XML", true, {"", true}},
        {enlace, "XML", true, {"", true}},
        // ... and not over another file, nor when it was not compressed.
        {programa.Ruta("otro.x3d"), "XML", true, {"", false}},
        {programa.Ruta("nuevo.x3d"), "XML", true, {"", false}},
        {anterior, "XML", false, {"", false}},
        // A conversion takes the form of its name only.
        {anterior, "VRML", true, {"XML", false}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.elegido + " " + c.codificacion + (c.comprimido ? " gzip" : ""));
        // The scene's own file is anterior in every row, so c.elegido alone decides whether the
        // save goes over it.
        const Forma forma =
            PoliticaGuardado::FormaDeNombre(c.elegido, anterior, c.codificacion, c.comprimido);
        EXPECT_EQ(forma.convertirA, c.forma.convertirA);
        EXPECT_EQ(forma.comprimido, c.forma.comprimido);
    }
}

TEST(PoliticaGuardado, LaPreguntaDeConversionListaDiezProblemas) {
    EXPECT_EQ(PoliticaGuardado::PreguntaConversion("XML", {"a: uno", "b: dos"}),
              "The scene cannot be written exactly in the XML encoding:\na: uno\nb: dos\nSave it "
              "anyway?");
    std::vector<std::string> problemas;
    std::string diez;
    // All twelve problems go into the list but only p1 to p10 into the expected text, which leaves
    // 12 - 10 = 2 for "(2 more)".
    for (int i = 1; i <= 12; ++i) {
        problemas.push_back("p" + std::to_string(i));
        if (i <= 10) diez += "\np" + std::to_string(i);
    }
    EXPECT_EQ(PoliticaGuardado::PreguntaConversion("VRML", problemas),
              "The scene cannot be written exactly in the classic encoding:" + diez +
                  "\n(2 more)\nSave it anyway?");
    // Exactly ten is the boundary: p1 to p10 remain, all are listed, and the "more" line must
    // vanish instead of reading "(0 more)".
    problemas.resize(10);
    EXPECT_EQ(PoliticaGuardado::PreguntaConversion("VRML", problemas),
              "The scene cannot be written exactly in the classic encoding:" + diez +
                  "\nSave it anyway?");
}
