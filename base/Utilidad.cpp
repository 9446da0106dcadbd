/*
 * Finds the program's folders, loads and saves whole text files, and gives the small string and
 * number helpers used around that. Loading goes from LeerBytes through Descomprimir to FinDeLinea
 * inside LeerTexto, which only returns a code; CargarTexto turns the code into a message and
 * CargarLineas cuts the lines. Saving goes through EscrituraSegura, whose outcome is known at
 * Terminar. The state kept between calls is the folders, fixed on first use, and a function
 * pointer that names the images folder.
 */
#include "base/Utilidad.h"

#include "base/CarpetasPrograma.h"
#include "base/CodificacionTexto.h"
#include "base/EscrituraSegura.h"
#include "base/Fichero.h"
#include "base/Interaccion.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

#ifndef TRAMOYA_DATOS_RELATIVOS
// Where an installed program's data lies, counted from the executable's folder; a build may define
// another value.
#define TRAMOYA_DATOS_RELATIVOS "../share/tramoya"
#endif

std::string CarpetaEjecutable() {
    char ruta[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", ruta, sizeof ruta - 1);
    if (n <= 0) return ".";
    // readlink writes no terminating zero, so the length has to come from n.
    std::string s(ruta, n);
    auto barra = s.rfind('/');
    // For an executable directly under the root, substr(0, 0) would give an empty path.
    return barra == 0 ? std::string("/") : s.substr(0, barra);
}

// A HOME that is set but empty counts as unset; the password database is asked next. The result is
// empty when neither knows a folder.
std::string CarpetaPersonal() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* p = ::getpwuid(::getuid()); p && p->pw_dir) return p->pw_dir;
    return {};
}

// TRAMOYA_HOME is read on each call (tests change it); the rest is fixed for the run.
CarpetasPrograma Carpetas() {
    static const std::string ejecutable = CarpetaEjecutable();
    if (const char* home = std::getenv("TRAMOYA_HOME"); home && *home)
        return CarpetasPrograma::Elegir(ejecutable, home, nullptr, nullptr, {});
    // Worked out on the first call that gets here: later changes to HOME or XDG_CONFIG_HOME have
    // no effect on this run.
    static const CarpetasPrograma fijas = [] {
        const std::string personal = CarpetaPersonal();
        return CarpetasPrograma::Elegir(ejecutable, nullptr, std::getenv("XDG_CONFIG_HOME"),
                                        personal.c_str(), TRAMOYA_DATOS_RELATIVOS);
    }();
    return fijas;
}

} // namespace

std::string CarpetaPrograma() {
    return Carpetas().programa;
}

std::string RutaPrograma(const std::string& relativa) {
    return CarpetaPrograma() + "/" + relativa;
}

// The path is returned even when filling the folder failed: the error is shown once, and the
// caller goes on with the folder as it is.
std::string CarpetaUsuario() {
    CarpetasPrograma c = Carpetas();
    if (c.instalado) {
        // Filled once a run, so that files added by a newer version arrive too.
        static const bool llenada = [&c] {
            std::string razon;
            if (CarpetasPrograma::LlenarUsuario(c.programa, c.usuario, razon)) return true;
            Mensaje("The user folder cannot be prepared: " + razon, TipoMensaje::Error);
            return false;
        }();
        (void)llenada;
    }
    return c.usuario;
}

std::string RutaUsuario(const std::string& relativa) {
    return CarpetaUsuario() + "/" + relativa;
}

// Swallows std::exception, so that code in the middle of its work can report without being cut
// short; an exception of a type not derived from it still passes.
void Mensaje(const std::string& texto, TipoMensaje tipo) {
    try {
        interaccion().Mostrar(tipo, texto);
    } catch (const std::exception&) {
        // a box that cannot be shown is not an error of the caller
    }
}

// Does not come back: FinalizarPrograma ends the program, here with code 1. ElegirImagen relies on
// this, having nothing to return after the call.
void MensajeFatal(const std::string& texto) {
    interaccion().Mostrar(TipoMensaje::Error, texto);
    FinalizarPrograma(1);
}

void MensajeSinMemoria() {
    MensajeFatal("It is not possible to allocate memory.");
}

// stat follows links, so a dangling link counts as missing, while a folder counts as existing. Any
// failure of stat, such as a folder on the way that may not be searched, gives the same answer as
// a missing file.
bool ExisteFichero(const std::string& ruta, bool avisar) {
    struct stat st {};
    if (!ruta.empty() && ::stat(ruta.c_str(), &st) == 0) return true;
    if (avisar) Mensaje("The following file doesn't exist: " + ruta, TipoMensaje::Advertencia);
    return false;
}

namespace {

// Only a regular file (a link is followed) is read: a FIFO, a device, a socket or a folder
// could block or never end. The open does not wait for a FIFO's writer.
FalloCarga LeerBytes(const std::string& ruta, std::string& bytes) {
    int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return FalloCarga::Lectura;
    struct stat st {};
    // Asked of the open descriptor and not of the path, so that the file tested is the one read,
    // even if the name changes hands in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FalloCarga::NoRegular;
    }
    // Read straight into the string, sized by the file (one more byte sees the end).
    size_t tamano = 1 << 16;
    // A file of 1000 bytes gets a buffer of 1001: one read can take it all and the next returns 0
    // with no need to grow. A size of 0, which files in /proc also report, keeps the 64 kB.
    if (st.st_size > 0) tamano = static_cast<size_t>(st.st_size) + 1;
    bytes.clear();
    // Room for the CR that line ends made of LF alone take later (NormalizarSaltos), which
    // costs nothing until it is used.
    bytes.reserve(tamano + tamano / 16 + 64);
    bytes.resize(tamano);
    size_t usados = 0;
    for (;;) {
        // Happens when the file gave no size or grew after fstat. With a full buffer read would be
        // asked for 0 bytes, return 0 and pass for the end of the file.
        if (usados == bytes.size()) bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(fd, bytes.data() + usados, bytes.size() - usados);
        if (n < 0) {
            // A signal came before any byte did; nothing was read, so the same call is made again.
            if (errno == EINTR) continue;
            ::close(fd);
            bytes.clear();
            return FalloCarga::Lectura;
        }
        if (n == 0) break;
        usados += static_cast<size_t>(n);
    }
    ::close(fd);
    // Drops the unfilled tail; the capacity stays, and NormalizarSaltos uses it.
    bytes.resize(usados);
    return FalloCarga::Ninguno;
}

// The line breaks of a text from left to right: the next CR and the next LF are each found
// with memchr, as files run to hundreds of megabytes.
class Saltos {
public:
    explicit Saltos(std::string_view texto)
        : texto(texto), cr(Buscar('\r', 0)), lf(Buscar('\n', 0)) {}
    // The first CR or LF at or after desde; npos when there is none.
    size_t Siguiente(size_t desde) {
        // Each position found stays good until desde passes it, so calls must come with a desde
        // that never goes back. In a text without CR the search for one runs once: npos is never
        // less than desde.
        if (cr < desde) cr = Buscar('\r', desde);
        if (lf < desde) lf = Buscar('\n', desde);
        // npos is the largest size_t, so the minimum is the break that exists, or npos when
        // neither does.
        return std::min(cr, lf);
    }

private:
    size_t Buscar(char c, size_t desde) const {
        if (desde >= texto.size()) return std::string_view::npos;
        const void* p = std::memchr(texto.data() + desde, c, texto.size() - desde);
        return p ? static_cast<size_t>(static_cast<const char*>(p) - texto.data())
                 : std::string_view::npos;
    }

    // Only a view: the text must stay alive and unmoved while positions are asked for.
    std::string_view texto;
    size_t cr, lf;
};

} // namespace

// CR LF, CR and LF each end a line, also when mixed. An end at the very end opens no further line:
// "a\r\nb\n" gives a and b, "\n\n" gives two empty lines, and an empty text gives none.
void PartirLineas(const std::string& bytes, ListaLineas& lineas) {
    lineas.clear();
    Saltos saltos(bytes);
    size_t inicio = 0;
    const size_t n = bytes.size();
    for (size_t i = saltos.Siguiente(0); i != std::string::npos; i = saltos.Siguiente(inicio)) {
        lineas.emplace_back(bytes, inicio, i - inicio);
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    if (inicio < n) lineas.emplace_back(bytes, inicio, n - inicio);
}

// A bare name lies in the current folder, and a name directly under the root in "/", so the result
// is never empty and can be joined with a slash.
std::string CarpetaRuta(const std::string& ruta) {
    const size_t barra = ruta.rfind('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? std::string("/") : ruta.substr(0, barra);
}

// Follows the links one at a time and returns the last name even if nothing exists there, so a
// dangling link still tells where its file is to be made.
std::string DestinoEnlace(const std::string& ruta) {
    std::string actual = ruta;
    for (int saltos = 0; saltos < 40; ++saltos) {
        char destino[PATH_MAX];
        const ssize_t n = ::readlink(actual.c_str(), destino, sizeof destino - 1);
        // readlink fails both on what is not a link and on a missing name; either one is the end
        // of the chain.
        if (n <= 0) return actual;
        std::string siguiente(destino, n);
        // A relative target counts from the folder of its link: /a/b pointing to c/d gives /a/c/d.
        if (siguiente[0] != '/') siguiente = CarpetaRuta(actual) + "/" + siguiente;
        actual = std::move(siguiente);
    }
    return actual; // a loop: opening it fails with its own reason
}

// Device and inode together identify a file, so paths through symbolic or hard links match. When
// either cannot be examined the answer is false, even for two equal names.
bool MismoFichero(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool EscribirFicheroSeguro(const std::string& ruta, const std::string& datos, std::string* razon) {
    EscrituraSegura escritura(ruta);
    // The result can be left aside: a failure is kept inside and Terminar returns it with its
    // reason.
    escritura.Escribir(datos);
    return escritura.Terminar(razon);
}

bool EsComprimido(const std::string& datos) {
    return datos.size() >= 2 && static_cast<unsigned char>(datos[0]) == 0x1f &&
           static_cast<unsigned char>(datos[1]) == 0x8b;
}

std::string Comprimir(const std::string& datos) {
    z_stream z{};
    // 15 is the largest window; the 16 added asks zlib for a gzip header and trailer in place of
    // its own.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    std::string salida;
    salida.resize(deflateBound(&z, datos.size()) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.data()));
    z.avail_in = 0;
    size_t leidos = 0;
    int estado = Z_OK;
    while (estado != Z_STREAM_END) {
        if (z.avail_in == 0) {
            // zlib counts the input in an unsigned int, so it is handed over in pieces of at most
            // 1 GB: 2.5 GB go as 1, 1 and 0.5.
            const size_t pieza = std::min<size_t>(datos.size() - leidos, 1u << 30);
            z.avail_in = static_cast<uInt>(pieza);
            leidos += pieza;
        }
        if (z.total_out == salida.size()) salida.resize(salida.size() * 2);
        // Taken again on every turn from total_out, because a resize may have moved the buffer.
        z.next_out = reinterpret_cast<Bytef*>(salida.data() + z.total_out);
        z.avail_out = static_cast<uInt>(std::min<size_t>(salida.size() - z.total_out, 1u << 30));
        // Z_FINISH goes with the last piece only; sooner it would close the stream before the rest
        // came. Empty input finishes on the first turn and still makes a valid gzip file.
        estado = deflate(&z, leidos == datos.size() ? Z_FINISH : Z_NO_FLUSH);
        if (estado == Z_STREAM_ERROR) break;
    }
    salida.resize(z.total_out);
    deflateEnd(&z);
    return salida;
}

// Joins the text of all members in datos. After false, datos may still hold the members that came
// before the damage, so the caller must not use it as the file's text. Empty input gives true and
// an empty text.
bool Descomprimir(const std::string& comprimidos, std::string& datos) {
    datos.clear();
    size_t inicio = 0;
    // A file may hold several gzip members one after the other.
    while (inicio < comprimidos.size() && EsComprimido(comprimidos.substr(inicio, 2))) {
        z_stream z{};
        if (inflateInit2(&z, 15 + 16) != Z_OK) throw std::bad_alloc();
        const size_t base = datos.size();
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(comprimidos.data() + inicio));
        size_t pendientes = comprimidos.size() - inicio;
        int estado = Z_OK;
        char bloque[1 << 16];
        while (estado != Z_STREAM_END) {
            if (z.avail_in == 0) {
                // The input ran out inside a member: estado is not Z_STREAM_END, so the check
                // after the loop reports the file as damaged.
                if (pendientes == 0) break;
                const size_t pieza = std::min<size_t>(pendientes, 1u << 30);
                z.avail_in = static_cast<uInt>(pieza);
                pendientes -= pieza;
            }
            z.next_out = reinterpret_cast<Bytef*>(bloque);
            z.avail_out = sizeof bloque;
            estado = inflate(&z, Z_NO_FLUSH);
            // Lack of memory says nothing about the file, so it is thrown and not reported as
            // damage; the stream must be freed first.
            if (estado == Z_MEM_ERROR) {
                inflateEnd(&z);
                throw std::bad_alloc();
            }
            if (estado != Z_OK && estado != Z_STREAM_END) break;
            datos.append(bloque, sizeof bloque - z.avail_out);
        }
        // What this member took, header and trailer included. zlib may have been handed bytes of
        // the next member too, so the next start comes from this count and not from the pieces
        // given.
        const size_t consumidos = z.total_in;
        inflateEnd(&z);
        if (estado != Z_STREAM_END) {
            // Takes back the partial text of the broken member.
            datos.resize(base);
            return false;
        }
        inicio += consumidos;
    }
    // Padding with zero bytes after the last member is common; anything else is damage.
    for (size_t i = inicio; i < comprimidos.size(); ++i)
        if (comprimidos[i] != '\0') return false;
    return true;
}

// The most frequent kind wins; a tie goes to CR LF, then to LF. One CR LF, three LF and three CR
// give LF, and a text without any line end gives CR LF.
std::string FinDeLinea(const std::string& bytes) {
    size_t crlf = 0, lf = 0, cr = 0;
    const size_t n = bytes.size();
    Saltos saltos(bytes);
    for (size_t i = saltos.Siguiente(0); i != std::string::npos; i = saltos.Siguiente(i + 1)) {
        if (bytes[i] == '\n') {
            ++lf;
        } else if (i + 1 < n && bytes[i + 1] == '\n') {
            ++crlf;
            // Steps over the LF of the pair, which would be counted again as one alone.
            ++i;
        } else {
            ++cr;
        }
    }
    if (crlf >= lf && crlf >= cr) return "\r\n";
    return lf >= cr ? "\n" : "\r";
}

void MensajeErrorGuardado(const std::string& ruta, const std::string& razon) {
    Mensaje("An error occurred while saving the file:" + ruta + " (" + razon + ")",
            TipoMensaje::Error);
}

void AnadirLinea(std::string& datos, const std::string& l, const std::string& finLinea) {
    const bool crlf = finLinea.size() == 2 && finLinea[0] == '\r' && finLinea[1] == '\n';
    // Pairs inside a line would leave a file with mixed ends, so they become finLinea: with LF,
    // "a\r\nb" is added as "a\nb\n". A CR or LF alone inside the line stays as it is.
    if (!crlf && l.find("\r\n") != std::string::npos) {
        for (size_t i = 0; i < l.size(); ++i) {
            if (l[i] == '\r' && i + 1 < l.size() && l[i + 1] == '\n') {
                datos += finLinea;
                ++i;
            } else {
                datos += l[i];
            }
        }
    } else {
        datos += l;
    }
    datos += finLinea;
}

std::string UnirLineas(const ListaLineas& lineas, const std::string& finLinea) {
    // Exact unless pairs inside a line turn into a shorter end, so the joined text is not moved
    // while it grows.
    size_t total = 0;
    for (const auto& l : lineas)
        total += l.size() + finLinea.size();
    std::string datos;
    datos.reserve(total);
    for (const auto& l : lineas)
        AnadirLinea(datos, l, finLinea);
    return datos;
}

FalloCarga LeerTexto(std::string& bytes, const std::string& ruta, Codificacion codificacion,
                     bool* comprimido, std::string* finLinea) {
    // The outputs get their defaults before anything can fail, so they are defined whatever is
    // returned.
    bytes.clear();
    if (comprimido) *comprimido = false;
    if (finLinea) *finLinea = "\r\n";
    if (const FalloCarga fallo = LeerBytes(ruta, bytes); fallo != FalloCarga::Ninguno) {
        bytes.clear();
        return fallo;
    }
    // Only Bytes unpacks; with another value the data stays as read, even if it begins like gzip.
    if (codificacion == Codificacion::Bytes && EsComprimido(bytes)) {
        std::string datos;
        if (!Descomprimir(bytes, datos)) {
            bytes.clear();
            return FalloCarga::Comprimido;
        }
        // The unpacked text replaces the read buffer, and the spare room LeerBytes reserved goes
        // with the old one; NormalizarSaltos may then have to grow the string.
        bytes.swap(datos);
        if (comprimido) *comprimido = true;
    }
    // Has to come after unpacking: the ends wanted are those of the text, not chance bytes of
    // compressed data.
    if (finLinea) *finLinea = FinDeLinea(bytes);
    return FalloCarga::Ninguno;
}

bool CargarTexto(std::string& bytes, const std::string& ruta, bool reloj, Codificacion codificacion,
                 bool* comprimido, std::string* finLinea) {
    // Set here as well as in LeerTexto, since a missing file returns before that one runs.
    bytes.clear();
    if (comprimido) *comprimido = false;
    if (finLinea) *finLinea = "\r\n";
    // Asked first so that a missing file gets its own warning; LeerTexto would only report it as a
    // failed read.
    if (!ExisteFichero(ruta, true)) return false;
    CursorEspera cursor(reloj);
    switch (LeerTexto(bytes, ruta, codificacion, comprimido, finLinea)) {
    case FalloCarga::Ninguno:
        return true;
    case FalloCarga::Lectura:
        Mensaje("An error occurred while loading the file:" + ruta, TipoMensaje::Error);
        return false;
    case FalloCarga::Comprimido:
        Mensaje("An error occurred while loading the file:" + ruta + " (damaged compressed data)",
                TipoMensaje::Error);
        return false;
    case FalloCarga::NoRegular:
        Mensaje("An error occurred while loading the file:" + ruta + " (not a regular file)",
                TipoMensaje::Error);
        return false;
    }
    return false;
}

bool CargarLineas(ListaLineas& lineas, const std::string& ruta, bool reloj,
                  Codificacion codificacion, bool* comprimido, std::string* finLinea) {
    std::string bytes;
    // On failure lineas keeps what it had; it is replaced only once a text was read.
    if (!CargarTexto(bytes, ruta, reloj, codificacion, comprimido, finLinea)) return false;
    PartirLineas(bytes, lineas);
    // Decoding after the cut gives the same lines, as CR and LF are the same bytes in UTF-8 and
    // Windows-1252.
    if (codificacion == Codificacion::Programa) CodificacionTexto::DecodificarLineas(lineas);
    return true;
}

// Makes every line end CR LF, gives one to a last line that lacks it, and returns the number of
// lines. One pass counts, a second moves the text. "a\nb" has 3 bytes, one loose end and an open
// last line: 3 + 1 + 2 = 6 bytes, "a\r\nb\r\n", and 2 lines.
size_t NormalizarSaltos(std::string& texto) {
    Saltos saltos(texto);
    const size_t n = texto.size();
    size_t lineas = 0, sueltos = 0; // line ends, and those that are not CR LF
    size_t inicio = 0;
    for (size_t i = saltos.Siguiente(0); i != std::string::npos; i = saltos.Siguiente(inicio)) {
        ++lineas;
        if (texto[i] == '\r' && i + 1 < n && texto[i + 1] == '\n')
            ++i;
        else
            ++sueltos;
        inicio = i + 1;
    }
    const bool ultima = inicio < n; // a last line without its end
    if (ultima) ++lineas;
    // Every end is CR LF already, so the text is not touched.
    if (sueltos == 0 && !ultima) return lineas;
    // In place, from the end: each run of text moves by the CR or LF still to be added
    // before it. A file's read leaves room for that (the string grows only without it).
    const size_t total = n + sueltos + (ultima ? 2 : 0);
    texto.resize(total);
    // Taken after the resize, which may move the text; saltos looks at the old place and must not
    // be used from here on.
    char* t = texto.data();
    size_t j = total;
    if (ultima) {
        t[--j] = '\n';
        t[--j] = '\r';
    }
    // The last CR or LF before position i, or npos. Each is looked for again only once the
    // walk has passed the one found, so the text is searched once.
    const char* cr = t + n;
    const char* lf = t + n;
    auto anterior = [&](size_t i) {
        auto buscar = [&](const char*& p, char c) {
            // A null pointer means none is left further back and ends the searches for that
            // character. The first call searches for both, as t + n is not before i = n.
            if (p && p >= t + i) p = static_cast<const char*>(i ? ::memrchr(t, c, i) : nullptr);
        };
        buscar(cr, '\r');
        buscar(lf, '\n');
        // The later of the two, since the walk goes backwards; when one is null the other is
        // taken, null or not.
        const char* p = !cr ? lf : !lf ? cr : std::max(cr, lf);
        return p ? static_cast<size_t>(p - t) : std::string::npos;
    };
    size_t i = n; // t[0, i) is still to be moved
    while (i > 0) {
        const size_t salto = anterior(i);
        const size_t desde = salto == std::string::npos ? 0 : salto + 1;
        // Before this step j - i is the number of loose ends still ahead, so the target never lies
        // before the source and no unmoved text is overwritten. In "a\nb", i = 3 and j = 4: b goes
        // from 2 to 3, CR LF fill 1 and 2, and a stays at 0. Source and target may overlap, hence
        // memmove.
        j -= i - desde;
        std::memmove(t + j, t + desde, i - desde);
        // That was the first line, with no line end before it.
        if (salto == std::string::npos) break;
        i = salto;
        // the line end: CR LF kept, CR or LF alone made CR LF
        if (t[salto] == '\n' && salto > 0 && t[salto - 1] == '\r') --i;
        t[--j] = '\n';
        t[--j] = '\r';
    }
    return lineas;
}

bool GuardarLineas(const ListaLineas& lineas, const std::string& ruta, bool reloj,
                   Codificacion codificacion, bool comprimir, const std::string& finLinea) {
    CursorEspera cursor(reloj);
    ListaLineas codificadas;
    const ListaLineas* fuente = &lineas;
    if (codificacion == Codificacion::Programa) {
        // CodificarLineas changes the lines in place, so a copy is encoded and the caller's list
        // stays UTF-8.
        codificadas = lineas;
        CodificacionTexto::CodificarLineas(codificadas);
        fuente = &codificadas;
    }
    // Written as it is joined, a block at a time: the whole text is never held.
    EscrituraSegura escritura(ruta, comprimir);
    // Failed writes are not looked at here: they are remembered and come out at Terminar.
    for (const auto& l : *fuente)
        escritura.EscribirLinea(l, finLinea);
    std::string razon;
    if (!escritura.Terminar(&razon)) {
        MensajeErrorGuardado(ruta, razon);
        return false;
    }
    return true;
}

// Counts the characters between line ends, so the ends themselves add nothing. A read error stops
// the count and gives the longest found so far; 0 also stands for a file that cannot be
// positioned.
int LongitudLineaMaxima(Fichero& fichero) {
    if (!fichero.Posicionar(0)) return 0;
    int maxima = 0, actual = 0;
    while (!fichero.FinFichero()) {
        unsigned char c = fichero.LeerCaracter();
        if (fichero.Error() != Fichero::ERR_NINGUNO) break;
        if (c == '\r' || c == '\n') {
            actual = 0;
        } else if (++actual > maxima) {
            maxima = actual;
        }
    }
    // Back to the start, not to where the caller had it.
    fichero.Posicionar(0);
    return maxima;
}

void NombreValoresDefecto(std::string& ruta) {
    // The dot is looked for in the file name alone, so one in a folder's name makes no extension.
    // /a/mesa.wrl becomes /a/mesa VD.wrl, and a name without a dot is left as it is.
    std::string nombre = NombreFichero(ruta);
    auto punto = nombre.rfind('.');
    if (punto == std::string::npos) return;
    std::string extension = nombre.substr(punto);
    auto donde = ruta.find(extension);
    if (donde != std::string::npos) ruta.insert(donde, " VD");
}

namespace {

// Not every printable character is here: "=", ":", parentheses and all bytes from 0x80 up count
// against the text, which the margin in PocoTexto allows for.
bool EsCaracterDeTexto(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '"' || c == '#' || c == '\'' ||
           c == '+' || c == ',' || c == '-' || c == '.' || c == '/' || (c >= '0' && c <= '9') ||
           c == '<' || c == '>' || (c >= 'A' && c <= 'Z') || c == '[' || c == '\\' || c == ']' ||
           c == '_' || (c >= 'a' && c <= 'z') || c == '{' || c == '}';
}

// True when fewer than 85 in 100 of the first 500 bytes are usual in text, in whole percent: of
// 500, 424 give 84 and true, 425 give 85 and false. An empty sample is not binary.
bool PocoTexto(std::string_view muestra) {
    const size_t n = std::min<size_t>(muestra.size(), 500);
    if (n == 0) return false;
    size_t cuenta = 0;
    for (size_t i = 0; i < n; ++i)
        if (EsCaracterDeTexto(static_cast<unsigned char>(muestra[i]))) ++cuenta;
    return (cuenta * 100) / n < 85;
}

} // namespace

bool PareceBinario(const ListaLineas* lineas) {
    if (!lineas || lineas->empty()) return false;
    std::string unido;
    for (size_t i = 0; i < lineas->size() && i < 15; ++i)
        unido += (*lineas)[i];
    return PocoTexto(unido);
}

bool PareceBinario(std::string_view texto) {
    // The first 15 lines without their ends, as PartirLineas cuts them.
    std::string unido;
    size_t lineas = 0;
    // Stops at 500 bytes because PocoTexto looks no further; one huge line is then not copied
    // whole.
    for (size_t i = 0; i < texto.size() && lineas < 15 && unido.size() < 500; ++i) {
        const char c = texto[i];
        if (c == '\r' || c == '\n') {
            ++lineas;
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            unido += c;
        }
    }
    return PocoTexto(unido);
}

namespace {
// Called each time the folder is asked for, so the name may change during the run; while null, the
// folder is Images. No lock guards it, so it must be set before other threads ask.
std::string (*nombreCarpetaImagenes)() = nullptr;
} // namespace

void PonerNombreCarpetaImagenes(std::string (*nombre)()) {
    nombreCarpetaImagenes = nombre;
}

std::string CarpetaImagenes() {
    return CarpetaPrograma() + "/" + (nombreCarpetaImagenes ? nombreCarpetaImagenes() : "Images") +
           "/";
}

namespace {

// Tries fichero, then defecto, in the images folder. When neither exists the program ends, so
// false comes only from a null ruta. The last parameter changes nothing but the name in that final
// message, and is the one difference between CargarImagen and CargarBitmap.
bool ElegirImagen(std::string* ruta, const std::string& fichero, const std::string& defecto,
                  bool nombrarSiempreDefecto) {
    if (!ruta) return false;
    const std::string carpeta = CarpetaImagenes();
    // An empty name would test the folder itself, which ExisteFichero accepts.
    if (!Recortar(fichero).empty() && ExisteFichero(carpeta + fichero, false)) {
        *ruta = carpeta + fichero;
        return true;
    }
    if (ExisteFichero(carpeta + defecto, false)) {
        *ruta = carpeta + defecto;
        return true;
    }
    bool nombrarDefecto = nombrarSiempreDefecto || Recortar(fichero).empty();
    MensajeFatal("The following file doesn't exist: " + carpeta +
                 (nombrarDefecto ? defecto : fichero));
}

} // namespace

bool CargarImagen(std::string* ruta, const std::string& fichero, const std::string& defecto) {
    return ElegirImagen(ruta, fichero, defecto, false);
}

bool CargarBitmap(std::string* ruta, const std::string& fichero, const std::string& defecto) {
    return ElegirImagen(ruta, fichero, defecto, true);
}

// The whole text, less the spaces around it, must be a number: "1.5x" fails. On every failure
// valor is 0. from_chars ignores the locale, so the decimal mark is a point.
bool LeerReal(const std::string& texto, float& valor, bool avisar) {
    std::string t = Recortar(texto);
    valor = 0;
    // An empty text fails without the message, even with avisar.
    if (t.empty()) return false;
    const char* inicio = t.data();
    const char* fin = t.data() + t.size();
    // from_chars does not accept a leading plus.
    if (*inicio == '+') ++inicio;
    float v = 0;
    auto [p, ec] = std::from_chars(inicio, fin, v);
    // ec also catches numbers a float cannot hold, such as 1e99.
    if (ec == std::errc() && p == fin && inicio != fin) {
        valor = v;
        return true;
    }
    if (avisar) Mensaje("Error real format: " + t, TipoMensaje::Informacion);
    return false;
}

float ValorReal(const std::string& texto, bool avisar) {
    // Needs no value here: LeerReal sets it to 0 before anything can fail.
    float v;
    LeerReal(texto, v, avisar);
    return v;
}

// Unlike LeerReal it trims nothing, so " 5" fails, and it does not reset valor. After false valor
// is not to be used: "abc" leaves it as it was, but "12x" leaves 12 in it.
bool LeerEntero(std::string_view texto, long long& valor) {
    const char* inicio = texto.data();
    const char* fin = texto.data() + texto.size();
    if (inicio != fin && *inicio == '+') ++inicio;
    if (inicio == fin) return false;
    auto [p, ec] = std::from_chars(inicio, fin, valor);
    return ec == std::errc() && p == fin;
}

std::string TextoReal(double valor) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, valor);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// Only the space parts words, here and in Palabra and ExtraerPalabra: "a\tb c" has two.
int NumPalabras(std::string_view texto) {
    int n = 0;
    bool enPalabra = false;
    for (char c : texto) {
        if (c == ' ') {
            enPalabra = false;
        } else if (!enPalabra) {
            enPalabra = true;
            ++n;
        }
    }
    return n;
}

// n counts from 1, so NumPalabras gives the number of the last word. The result is empty when
// there is no such word.
std::string Palabra(std::string_view texto, int n) {
    int k = 0;
    size_t i = 0;
    while (i < texto.size()) {
        while (i < texto.size() && texto[i] == ' ')
            ++i;
        if (i >= texto.size()) break;
        size_t inicio = i;
        while (i < texto.size() && texto[i] != ' ')
            ++i;
        if (++k == n) return std::string(texto.substr(inicio, i - inicio));
    }
    return {};
}

// Takes the first word out of texto and leaves the space after it: "  uno dos" gives uno and
// leaves " dos". A text of spaces alone gives an empty word and becomes empty, so a loop over it
// ends.
std::string ExtraerPalabra(std::string& texto) {
    size_t i = 0;
    while (i < texto.size() && texto[i] == ' ')
        ++i;
    size_t inicio = i;
    while (i < texto.size() && texto[i] != ' ')
        ++i;
    std::string palabra = texto.substr(inicio, i - inicio);
    texto.erase(0, i);
    return palabra;
}

// n counts from 0, where Palabra counts from 1; past the last line the result is empty.
std::string Linea(std::string_view texto, int n) {
    int k = 0;
    size_t i = 0;
    while (i < texto.size()) {
        size_t inicio = i;
        while (i < texto.size() && texto[i] != '\r' && texto[i] != '\n')
            ++i;
        if (k == n) return std::string(texto.substr(inicio, i - inicio));
        if (i < texto.size()) {
            ++i; // the CR or LF
            if (i < texto.size() && (texto[i] == '\r' || texto[i] == '\n')) ++i;
        }
        ++k;
    }
    return {};
}

// Counts CR LF pairs, plus a last line left open: "a\r\n" has 1, "a\r\nb" has 2 and an empty text
// 0. A CR or LF alone in the middle adds nothing.
int NumLineas(std::string_view texto) {
    int n = 0;
    for (size_t i = 0; i + 1 < texto.size(); ++i)
        if (texto[i] == '\r' && texto[i + 1] == '\n') ++n;
    if (!texto.empty() && texto.back() != '\r' && texto.back() != '\n') ++n;
    return n;
}

// n counts from 0: "<a><b>" with 1 gives b. Without a closing ">" the rest of the text is
// returned, and with too few "<" an empty one.
std::string EntreAngulos(std::string_view texto, int n) {
    size_t i = 0;
    for (int k = 0; k <= n; ++k) {
        i = texto.find('<', i);
        if (i == std::string_view::npos) return {};
        ++i;
    }
    size_t fin = texto.find('>', i);
    return std::string(texto.substr(i, fin == std::string_view::npos ? fin : fin - i));
}

// Builds a second string, as inserting in place would shift the rest of the text at every
// backslash.
void DuplicarBarras(std::string& texto) {
    std::string s;
    s.reserve(texto.size());
    for (char c : texto) {
        s.push_back(c);
        if (c == '\\') s.push_back(c);
    }
    texto.swap(s);
}

// The comma counts as white space, as in VRML.
bool EsSeparador(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',';
}

// Compares bytes, so the prefix may end inside a UTF-8 character: á and é share their first byte
// and give 1.
int PrefijoComun(std::string_view a, std::string_view b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return static_cast<int>(n);
}

// ASCII only, whatever the locale: the bytes of accented UTF-8 letters pass unchanged, also in
// EnMayusculas and IgualesSinMayusculas, where á and Á therefore differ.
char Mayuscula(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Takes off spaces only; tabs and line ends stay, unlike in RecortarVista.
std::string Recortar(std::string_view texto) {
    return RecortarDerecha(RecortarIzquierda(texto));
}

// Takes off control characters too and copies nothing: the result points into the caller's text
// and must not outlive it.
std::string_view RecortarVista(std::string_view t) {
    size_t a = 0, b = t.size();
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and accented
    // letters would be trimmed as blanks.
    while (a < b && static_cast<unsigned char>(t[a]) <= ' ')
        ++a;
    while (b > a && static_cast<unsigned char>(t[b - 1]) <= ' ')
        --b;
    return t.substr(a, b - a);
}

std::string RecortarIzquierda(std::string_view texto) {
    size_t i = texto.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(texto.substr(i));
}

std::string RecortarDerecha(std::string_view texto) {
    size_t i = texto.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(texto.substr(0, i + 1));
}

std::string EnMayusculas(std::string_view texto) {
    std::string s(texto);
    for (char& c : s)
        c = Mayuscula(c);
    return s;
}

bool IgualesSinMayusculas(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Mayuscula(a[i]) != Mayuscula(b[i])) return false;
    return true;
}

// An empty text is blank too, and so is one of tabs or other control characters.
bool EsLineaEnBlanco(std::string_view texto) {
    for (char c : texto)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

// Either slash ends a folder, so C:\a\b.wrl gives b.wrl; a path that ends in one gives an empty
// name.
std::string NombreFichero(std::string_view ruta) {
    auto i = ruta.find_last_of("/\\");
    return std::string(i == std::string_view::npos ? ruta : ruta.substr(i + 1));
}

// Works on the path's text: the file need not exist and links are not followed, so /a/b/../c
// becomes /a/c even if b is a link. On an error the path comes back as given.
std::string RutaAbsoluta(const std::string& ruta) {
    if (ruta.empty()) return ruta;
    std::error_code ec;
    const std::filesystem::path absoluta = std::filesystem::absolute(ruta, ec);
    return ec ? ruta : absoluta.lexically_normal().string();
}

// Only the person's own folder is expanded; ~otro/x stays as it is. substr(1) keeps the slash:
// with HOME at /h, ~/x becomes /h/x.
std::string ExpandirInicio(const std::string& ruta) {
    if (ruta != "~" && !ruta.starts_with("~/")) return ruta;
    const char* inicio = std::getenv("HOME");
    if (!inicio || !*inicio) return ruta;
    return inicio + ruta.substr(1);
}

// Judges by the name alone, in any case of letters; EsComprimido looks at the contents. A file
// called just .gz has no name before the extension and does not count.
bool EsNombreComprimido(std::string_view ruta) {
    const std::string nombre = EnMayusculas(NombreFichero(ruta));
    for (std::string_view extension : {".X3DZ", ".X3DVZ", ".WRZ", ".GZ"})
        if (nombre.size() > extension.size() && nombre.ends_with(extension)) return true;
    return false;
}
