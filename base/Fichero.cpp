/*
 * Gives access to a file by bytes and by lines through one window in memory. ventana holds the
 * file from inicioVentana on and posicion is an offset inside it, so the current place is their
 * sum. Leaving the window goes through Recargar, which first writes back what changed; Sincronizar
 * and Cerrar write it too. Failures leave their reason in error, and a successful read or write
 * does not reset it.
 */
#include "base/Fichero.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

// Lack of memory does not leave the constructor: ventana stays empty and AbrirCon then refuses
// with ERR_VENTANA.
Fichero::Fichero() {
    try {
        ventana.assign(TAMANO_VENTANA, 0);
    } catch (const std::bad_alloc&) {
        error = ERR_VENTANA;
    }
}

Fichero::~Fichero() {
    // The result is lost here; a caller that must know whether the last bytes were written calls
    // Cerrar itself.
    if (abierto) Cerrar();
}

int Fichero::CodigoError(int e) {
    switch (e) {
    case 0:
        return ERR_NINGUNO;
    case ENOENT:
    case ENOTDIR:
        return ERR_NO_ENCONTRADO;
    case EMFILE:
    case ENFILE:
        return ERR_DEMASIADOS;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERR_ACCESO;
    case ENOMEM:
        return ERR_MEMORIA;
    case EBADF:
        return ERR_CERRADO_SIN_ABRIR;
    case EEXIST:
        return ERR_EXISTE;
    default:
        // On Linux EIO is 5, so it is reported as 1005.
        return 1000 + e; // other system errors keep their own number
    }
}

int Fichero::AbrirCon(const std::string& nombre, int banderas) {
    if (abierto) Cerrar();
    if (ventana.empty()) {
        error = ERR_VENTANA;
        return 0;
    }
    int fd = ::open(nombre.c_str(), banderas | O_CLOEXEC, 0666);
    // Not tried with O_CREAT, since Crear must not succeed on a file it could not empty.
    if (fd < 0 && (errno == EACCES || errno == EROFS) && !(banderas & O_CREAT))
        fd = ::open(nombre.c_str(), O_RDONLY | O_CLOEXEC); // readable, writes will fail
    if (fd < 0) {
        error = CodigoError(errno);
        return 0;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // Worked out before close, which may change errno. If fstat failed, st is still zero and
        // does not look like a folder, so errno decides.
        error = S_ISDIR(st.st_mode) ? ERR_ACCESO : CodigoError(errno);
        ::close(fd);
        return 0;
    }
    descriptor = fd;
    abierto = true;
    nombreFichero = nombre;
    longitud = st.st_size;
    error = ERR_NINGUNO;
    std::fill(ventana.begin(), ventana.end(), 0);
    modificado = false;
    inicioVentana = 0;
    posicion = 0;
    if (!Recargar(0)) {
        // Cerrar puts its own value in error, so the reason for the failed load is saved around
        // it.
        int e = error;
        Cerrar();
        error = e;
        return 0;
    }
    return 1;
}

int Fichero::Abrir(const std::string& nombre) {
    return AbrirCon(nombre, O_RDWR);
}

int Fichero::Crear(const std::string& nombre) {
    return AbrirCon(nombre, O_RDWR | O_CREAT | O_TRUNC);
}

bool Fichero::EscribirVentana() {
    if (!modificado) return true;
    // Limited by longitud because the window may hold leftover bytes past the end of the file,
    // which must not be written.
    int64_t cuantos = std::min<int64_t>(TAMANO_VENTANA, longitud - inicioVentana);
    int64_t hecho = 0;
    while (hecho < cuantos) {
        int64_t pieza = std::min<int64_t>(TAMANO_PIEZA, cuantos - hecho);
        ssize_t n = ::pwrite(descriptor, ventana.data() + hecho, pieza, inicioVentana + hecho);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = CodigoError(errno);
            return false;
        }
        if (n == 0) {
            error = CodigoError(ENOSPC);
            return false;
        }
        hecho += n;
    }
    // Cleared only once everything is out; after a failure the window still counts as changed and
    // the next call writes it again from its start.
    modificado = false;
    return true;
}

bool Fichero::Recargar(int64_t desplazamiento) {
    // Must come first, as the window is about to be overwritten. If it fails, window and position
    // stay as they were.
    if (!EscribirVentana()) return false;
    // Starting RETROCESO bytes early lets a short step back stay inside the window. Near the start
    // of the file the window begins at 0 and posicion equals the offset. RETROCESO must be less
    // than TAMANO_VENTANA, or posicion would fall outside.
    inicioVentana = std::max<int64_t>(0, desplazamiento - RETROCESO);
    posicion = desplazamiento - inicioVentana;
    // An offset beyond the end can make the difference negative; the clamp turns that into nothing
    // to read.
    int64_t cuantos = std::clamp<int64_t>(longitud - inicioVentana, 0, TAMANO_VENTANA);
    int64_t hecho = 0;
    while (hecho < cuantos) {
        int64_t pieza = std::min<int64_t>(TAMANO_PIEZA, cuantos - hecho);
        ssize_t n = ::pread(descriptor, ventana.data() + hecho, pieza, inicioVentana + hecho);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = CodigoError(errno);
            return false;
        }
        if (n == 0) break; // the file shrank under us
        hecho += n;
    }
    return true;
}

int Fichero::Cerrar() {
    if (!abierto) {
        error = ERR_CERRADO_SIN_ABRIR;
        return 0;
    }
    bool bien = EscribirVentana();
    // The first failure is the one reported: an error from close counts only if the window was
    // written. Either way the object ends up with no file open.
    int e = error;
    if (::close(descriptor) != 0 && bien) {
        bien = false;
        e = CodigoError(errno);
    }
    descriptor = -1;
    abierto = false;
    std::fill(ventana.begin(), ventana.end(), 0);
    posicion = 0;
    inicioVentana = 0;
    modificado = false;
    nombreFichero.clear();
    longitud = 0;
    error = bien ? ERR_SIN_FICHERO : e;
    return bien ? 1 : 0;
}

int Fichero::Posicionar(int64_t desplazamiento) {
    if (!abierto) {
        error = ERR_SIN_FICHERO;
        return 0;
    }
    if (desplazamiento < 0) desplazamiento = 0;
    // A move inside the window needs no system call and leaves changed bytes waiting there.
    if (desplazamiento >= inicioVentana && desplazamiento < inicioVentana + TAMANO_VENTANA) {
        posicion = desplazamiento - inicioVentana;
        return 1;
    }
    return Recargar(desplazamiento) ? 1 : 0;
}

unsigned char Fichero::LeerCaracter() {
    if (!abierto) {
        error = ERR_SIN_FICHERO;
        return 0;
    }
    // The end of the file is not tested here; callers ask FinFichero first, as LeerLinea does.
    ultimoCaracter = ventana[posicion];
    ++posicion;
    // Reloads as soon as the last byte is used, so that the next one can be read straight from
    // ventana; LeerLinea relies on this to peek after a CR.
    if (posicion >= TAMANO_VENTANA) Recargar(inicioVentana + posicion);
    return ultimoCaracter;
}

unsigned char Fichero::LeerCaracter(bool& hayError) {
    unsigned char c = LeerCaracter();
    hayError = error != ERR_NINGUNO;
    return c;
}

int Fichero::EscribirCaracter(unsigned char c) {
    if (!abierto) {
        error = ERR_SIN_FICHERO;
        return 0;
    }
    bool crece = FinFichero();
    // Raised before any reload, because EscribirVentana writes no further than longitud and would
    // leave the new byte out. A byte written before the end replaces one and changes no length.
    if (crece) ++longitud;
    ventana[posicion] = c;
    modificado = true;
    ++posicion;
    if (posicion >= TAMANO_VENTANA && !Recargar(inicioVentana + posicion)) {
        if (crece) --longitud;
        return 0;
    }
    return 1;
}

// "ab\r\ncd" gives "ab", then "cd". At the end of the file it returns 1 with an empty line, just
// as for a blank one, so callers tell them apart with FinFichero. A CR alone ends a line too.
int Fichero::LeerLinea(std::string& linea) {
    linea.clear();
    if (!abierto) {
        error = ERR_SIN_FICHERO;
        return 0;
    }
    while (!FinFichero()) {
        unsigned char c = LeerCaracter();
        if (error != ERR_NINGUNO) return 0;
        if (c == '\r') {
            if (!FinFichero()) {
                // the LF of the CR LF pair
                unsigned char siguiente = ventana[posicion];
                if (siguiente == '\n') LeerCaracter();
            }
            return 1;
        }
        if (c == '\n') return 1; // a bare LF also ends the line
        linea.push_back(static_cast<char>(c));
    }
    return 1;
}

int Fichero::EscribirTexto(const std::string& texto) {
    for (char c : texto)
        if (!EscribirCaracter(static_cast<unsigned char>(c))) return 0;
    return 1;
}

int Fichero::EscribirLinea(const std::string& texto) {
    return EscribirTexto(texto) && EscribirCaracter('\r') && EscribirCaracter('\n');
}

int Fichero::Sincronizar() {
    if (!abierto) {
        error = ERR_SIN_FICHERO;
        return 0;
    }
    // fsync covers only what the system has already been given, so the window goes out first.
    if (!EscribirVentana()) return 0;
    if (::fsync(descriptor) != 0) {
        error = CodigoError(errno);
        return 0;
    }
    return 1;
}

bool Fichero::Existe(const std::string& nombre) {
    int fd = ::open(nombre.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // Failures other than a missing path count as existing: a file that may not be read (EACCES)
    // is still there.
    return errno != ENOENT && errno != ENOTDIR;
}

int Fichero::Borrar(const std::string& nombre) {
    if (::unlink(nombre.c_str()) != 0) {
        error = CodigoError(errno);
        return 0;
    }
    error = ERR_NINGUNO;
    return 1;
}

int Fichero::Renombrar(const std::string& anterior, const std::string& nuevo) {
    // rename() replaces an existing target in one step
    if (::rename(anterior.c_str(), nuevo.c_str()) != 0) {
        error = CodigoError(errno);
        return 0;
    }
    error = ERR_NINGUNO;
    return 1;
}
