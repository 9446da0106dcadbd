/*
 * Builds synthetic X3D scenes as benchmark input, either written to a file or returned as text.
 * The two file generators append to the buffer of a Salida, which passes it to disk in large
 * pieces, and they return the byte count that Cerrar gives, or 0 when the file can't be opened.
 * Their coordinates and colours come from an Azar created afresh in each call, so equal arguments
 * give equal bytes. The three string generators use no random values and build the whole scene in
 * memory, with numbered names that differ from one entry to the next.
 */
#include "bench/GeneradorEscenas.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Leaves the X3D and Scene elements open, so a scene begun with it is well-formed only once CIERRE
// is appended.
const char* const CABECERA = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D 3.0//EN\" "
                             "\"http://www.web3d.org/specifications/x3d-3.0.dtd\">\n"
                             "<X3D profile='Immersive' version='3.0'>\n"
                             "  <head>\n"
                             "    <meta name='generator' content='tramoya-bench'/>\n"
                             "  </head>\n"
                             "  <Scene>\n";
const char* const CIERRE = "  </Scene>\n</X3D>\n";

// A small fixed-sequence generator, so that every run writes the same files.
class Azar {
public:
    // Xorshift step on 32 bits. The state must never be zero, because shifts and XORs of zero stay
    // zero; from a nonzero seed it can't get there.
    uint32_t Siguiente() {
        estado ^= estado << 13;
        estado ^= estado >> 17;
        estado ^= estado << 5;
        return estado;
    }
    // Takes one of a million equal steps from min, leaving max out: with -50 and 50, a remainder
    // of 250000 gives -25. Rounding in Numero can still print the upper bound, as 0.99996 becomes
    // 1.0000.
    double Real(double min, double max) {
        return min + (max - min) * (Siguiente() % 1000000) / 1e6;
    }

private:
    uint32_t estado = 2463534242u;
};

// Four fixed decimals, so 0.25 gives "0.2500". to_chars ignores the locale, which keeps the
// decimal point a point, and writes no terminator, hence the append up to fin. The buffer is sized
// for small values such as the coordinates here, not for the whole range of double.
void Numero(std::string& s, double v) {
    char buf[32];
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    s.append(buf, fin);
}

void Entero(std::string& s, long long v) {
    char buf[24];
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, fin);
}

// Owns the output file and a text buffer that callers fill through Texto(). Abierta() has to be
// checked first, since without a file nothing is ever flushed. Binary mode keeps each '\n' a
// single byte, so the counts match the file size on every platform.
class Salida {
public:
    explicit Salida(const std::string& ruta) : f(std::fopen(ruta.c_str(), "wb")) {}
    // Closes the file only if Cerrar has not done so; text still in the buffer is not written
    // here.
    ~Salida() {
        if (f) std::fclose(f);
    }
    bool Abierta() const { return f != nullptr; }
    // Counts the buffered bytes too, as total alone lags behind by up to a megabyte or more
    // between flushes.
    long long Tamano() const { return total + static_cast<long long>(texto.size()); }
    std::string& Texto() { return texto; }
    // Without siempre, it waits until more than 1 MiB has gathered, so it is cheap to call after
    // each entry. The string is cleared but stays the same object, so references from Texto()
    // remain valid.
    void Volcar(bool siempre = false) {
        if (f && (siempre || texto.size() > (1 << 20))) {
            total += static_cast<long long>(std::fwrite(texto.data(), 1, texto.size(), f));
            texto.clear();
        }
    }
    long long Cerrar() {
        Volcar(true);
        if (f && std::fclose(f) != 0) total = 0;
        // The stream is gone even when fclose fails, so the pointer is dropped in both cases to
        // keep the destructor from closing it again.
        f = nullptr;
        return total;
    }

private:
    std::FILE* f;
    std::string texto;
    long long total = 0;
};

// One list value: "a b c, d e f, ..." on one line, or one entry per line below the attribute.
template <class F>
void Lista(Salida& out, int entradas, bool porLineas, const std::string& sangria, F&& entrada) {
    std::string& s = out.Texto();
    for (int i = 0; i < entradas; ++i) {
        if (porLineas) {
            // The line break goes before each entry, the first included, so the list starts below
            // its attribute.
            s += '\n';
            s += sangria;
        } else if (i > 0) {
            s += ' ';
        }
        entrada(s, i);
        out.Volcar();
    }
}

} // namespace

long long GenerarEscenaCoordenadas(const std::string& ruta, int megabytes) {
    Salida out(ruta);
    if (!out.Abierta()) return 0;
    Azar azar;
    out.Texto() += CABECERA;
    const int vertices = 20000;
    const long long objetivo = static_cast<long long>(megabytes) << 20;
    // The size is tested only between meshes, so the file passes the target by up to one mesh plus
    // the closing tags. With 0 megabytes the header already exceeds the target and no mesh is
    // written.
    for (int malla = 0; out.Tamano() < objetivo; ++malla) {
        // Even meshes put each list on one line, odd ones put an entry on each line, so one file
        // exercises both layouts.
        const bool porLineas = malla % 2 == 1;
        std::string& s = out.Texto();
        s += "    <Transform DEF='Malla";
        Entero(s, malla);
        s += "' translation='";
        Numero(s, azar.Real(-50, 50));
        s += ' ';
        Numero(s, azar.Real(-50, 50));
        s += " 0'>\n      <Shape>\n        <Appearance>\n          <Material diffuseColor='";
        Numero(s, azar.Real(0, 1));
        s += " 0.5 0.5'/>\n        </Appearance>\n"
             "        <IndexedFaceSet solid='false' creaseAngle='0.5' coordIndex='";
        const std::string sangria = "          ";
        // The last entry, i = 39995, has a = 19997 and a + 2 = 19999, so the indices stay within
        // the 20000 points written below. Each -1 ends a face.
        Lista(out, 2 * vertices - 4, porLineas, sangria, [&](std::string& t, int i) {
            int a = (i / 2) % vertices;
            Entero(t, a);
            t += ' ';
            Entero(t, (a + 1 + i % 2) % vertices);
            t += ' ';
            Entero(t, (a + 2) % vertices);
            t += " -1";
        });
        out.Texto() += "'>\n          <Coordinate point='";
        Lista(out, vertices, porLineas, sangria + "  ", [&](std::string& t, int) {
            // One call per statement fixes the order in which the random numbers are drawn; as
            // arguments of a single call their order would be up to the compiler.
            Numero(t, azar.Real(-10, 10));
            t += ' ';
            Numero(t, azar.Real(-10, 10));
            t += ' ';
            Numero(t, azar.Real(-10, 10));
            t += ',';
        });
        out.Texto() += "'/>\n          <Normal vector='";
        Lista(out, vertices, porLineas, sangria + "  ", [&](std::string& t, int) {
            Numero(t, azar.Real(-1, 1));
            t += ' ';
            Numero(t, azar.Real(-1, 1));
            t += ' ';
            Numero(t, azar.Real(-1, 1));
        });
        out.Texto() += "'/>\n          <TextureCoordinate point='";
        Lista(out, vertices, porLineas, sangria + "  ", [&](std::string& t, int) {
            Numero(t, azar.Real(0, 1));
            t += ' ';
            Numero(t, azar.Real(0, 1));
        });
        out.Texto() += "'/>\n        </IndexedFaceSet>\n      </Shape>\n    </Transform>\n";
    }
    out.Texto() += CIERRE;
    return out.Cerrar();
}

long long GenerarEscenaAnidada(const std::string& ruta, int numNodos, int copias) {
    Salida out(ruta);
    if (!out.Abierta()) return 0;
    Azar azar;
    out.Texto() += CABECERA;
    // Transforms with five children each; every leaf is a Transform with a Shape
    // (an Appearance with a Material, or a USE of one, and a geometry), a TouchSensor and a
    // PlaneSensor: six or seven nodes.
    // The deepest tree that stays within a fifth above the number asked for.
    const int ramas = 5;
    int profundidad = 1;
    // Each pass sizes the tree one level deeper than profundidad and stops when that one is too
    // big. A leaf averages 6.1 nodes, as one in ten carries a Material. For 1000 nodes the limit
    // is 1200: depth 3 has 31 + 762 = 793 and fits, depth 4 has 3968, so 3 stays. Small or
    // negative requests still get depth 1. The count is for one copy, before copias multiplies it.
    for (;;) {
        long long hojas = 1, internos = 0;
        for (int i = 0; i <= profundidad; ++i)
            internos += hojas, hojas *= ramas;
        if ((internos + hojas * 61 / 10) * 5 > numNodos * 6LL) break;
        ++profundidad;
    }
    int contador = 0;
    int numHoja = 0;
    struct Paso {
        int nivel;
        int hijo;
    };
    // Enough levels for any int numNodos, which leads to a depth of 12 at most.
    std::string sangrias[32];
    for (int i = 0; i < 32; ++i)
        sangrias[i] = std::string(4 + 2 * i, ' ');
    // Explicit walk: open a Transform, then its children, then close it.
    std::vector<Paso> pila{{0, 0}};
    auto abrir = [&](int nivel) {
        std::string& s = out.Texto();
        s += sangrias[nivel];
        s += "<Transform DEF='N";
        Entero(s, contador++);
        s += "' translation='";
        Numero(s, azar.Real(-5, 5));
        s += ' ';
        Numero(s, azar.Real(-5, 5));
        s += " 0'>\n";
    };
    auto hoja = [&](int nivel) {
        std::string& s = out.Texto();
        const std::string& a = sangrias[nivel];
        // Numbering runs on through all copies, so DEF names don't repeat.
        int n = numHoja++;
        s += a + "<Transform translation='1 0 0'>\n";
        s += a + "  <Shape>\n";
        if (n % 10 == 0) {
            s += a + "    <Appearance DEF='A";
            Entero(s, n);
            s += "'>\n" + a + "      <Material diffuseColor='";
            Numero(s, azar.Real(0, 1));
            s += " 0.2 0.2'/>\n" + a + "    </Appearance>\n";
        } else {
            s += a + "    <Appearance USE='A";
            // Refers to the Appearance of the same group of ten: leaf 37 uses A30. Leaves are
            // numbered in writing order, so the DEF always comes before its USE, sometimes in the
            // previous copy.
            Entero(s, n - n % 10);
            s += "'/>\n";
        }
        s += a + (n % 2 ? "    <Box size='0.5 0.5 0.5'/>\n" : "    <Sphere radius='0.25'/>\n");
        s += a + "  </Shape>\n";
        s += a + "  <TouchSensor description='leaf ";
        Entero(s, n);
        s += "'/>\n" + a + "  <PlaneSensor description='drag'/>\n" + a + "</Transform>\n";
        out.Volcar();
    };
    for (int copia = 0; copia < copias; ++copia) {
        pila.assign(1, {0, 0});
        abrir(0);
        while (!pila.empty()) {
            Paso& p = pila.back();
            // On the last inner level the children are leaves, written at once without going on
            // the stack; setting hijo to ramas then sends this step to the closing branch.
            if (p.nivel + 1 >= profundidad) {
                for (int i = 0; i < ramas; ++i)
                    hoja(p.nivel + 1);
                p.hijo = ramas;
            }
            if (p.hijo < ramas) {
                // The child is counted and the level copied before push_back, which may move the
                // elements and leave p dangling.
                ++p.hijo;
                int nivel = p.nivel + 1;
                abrir(nivel);
                pila.push_back({nivel, 0});
            } else {
                out.Texto() += sangrias[p.nivel] + "</Transform>\n";
                pila.pop_back();
            }
        }
    }
    out.Texto() += CIERRE;
    return out.Cerrar();
}

// Declares n prototypes first and then one instance of each, since the classic encoding needs a
// PROTO before its use. Instance i replaces the default position with "i 0 0".
std::string EscenaProtosClasicos(int n) {
    std::string s = "#X3D V3.0 utf8\nPROFILE Immersive\n";
    for (int i = 0; i < n; ++i) {
        s += "PROTO P";
        Entero(s, i);
        s += " [ initializeOnly SFVec3f posicion 0 0 0 ] {\n  Transform { translation IS posicion "
             "}\n}\n";
    }
    for (int i = 0; i < n; ++i) {
        s += "P";
        Entero(s, i);
        s += " { posicion ";
        Entero(s, i);
        s += " 0 0 }\n";
    }
    return s;
}

// Gives n nodes whose type names all differ, in the XML or the classic encoding, each with a
// single field valor set to 1.
std::string EscenaNoRegistrados(int n, bool xml) {
    std::string s = xml ? std::string(CABECERA) : "#X3D V3.0 utf8\nPROFILE Immersive\n";
    for (int i = 0; i < n; ++i) {
        s += xml ? "    <NoRegistrado" : "NoRegistrado";
        Entero(s, i);
        s += xml ? " valor='1'/>\n" : " { valor 1 }\n";
    }
    if (xml) s += CIERRE;
    return s;
}

// Each Transform names a different containerField, campo0 up to campo n-1, either inside one Group
// or directly under the Scene.
std::string EscenaContainerField(int n, bool enGrupo) {
    std::string s = CABECERA;
    if (enGrupo) s += "    <Group>\n";
    for (int i = 0; i < n; ++i) {
        s += enGrupo ? "      <Transform containerField='campo"
                     : "    <Transform containerField='campo";
        Entero(s, i);
        s += "'/>\n";
    }
    if (enGrupo) s += "    </Group>\n";
    s += CIERRE;
    return s;
}
