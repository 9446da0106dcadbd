/*
 * Writes a file by filling a temporary one in the target's folder and renaming it at the end.
 * Bytes gather in pendiente, go through Salida, which compresses them if gzip is set, and reach
 * the descriptor in Enviar. The first failure stays in error and makes later writes return false
 * at once, so a caller may wait for Terminar to learn the outcome. Without Terminar the destructor
 * discards the work.
 */
#include "base/EscrituraSegura.h"

#include "base/Utilidad.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr size_t BLOQUE = 1 << 20;

// write may take only part of the bytes, so it is repeated from where it stopped, also after a
// signal. A return of zero sets no errno; ENOSPC is put there so that Fallo has a reason to keep.
bool EscribirTodo(int fd, const char* datos, size_t n) {
    size_t hecho = 0;
    while (hecho < n) {
        ssize_t k = ::write(fd, datos + hecho, n - hecho);
        if (k < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (k == 0) {
            errno = ENOSPC;
            return false;
        }
        hecho += k;
    }
    return true;
}

mode_t ModoNuevo() {
    // The mask can only be read by setting another, hence the second call to restore it. A mask of
    // 022 gives 0644, where mkstemp alone would leave 0600.
    const mode_t m = ::umask(0);
    ::umask(m);
    return static_cast<mode_t>(0666 & ~m);
}

} // namespace

struct EscrituraSegura::Gzip {
    z_stream z{};
    Gzip() {
        // 15 is the largest window; adding 16 asks zlib for a gzip header and trailer.
        if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
            Z_OK)
            throw std::bad_alloc();
    }
    ~Gzip() { deflateEnd(&z); }
};

EscrituraSegura::EscrituraSegura(const std::string& ruta, bool comprimir)
    : destino(DestinoEnlace(ruta)) {
    struct stat st {};
    const bool existia = ::stat(destino.c_str(), &st) == 0;
    if (existia && S_ISDIR(st.st_mode)) {
        Fallo(EISDIR);
        return;
    }
    if (!existia && errno != ENOENT) {
        Fallo(errno);
        return;
    }
    // A short name, so that a target of the longest legal name can be saved too.
    temporal = CarpetaRuta(destino) + "/.tmp-XXXXXX";
    // mkstemp replaces the X's in place. Being in the target's folder keeps the later rename
    // within one file system.
    fd = ::mkstemp(temporal.data());
    if (fd < 0) {
        temporal.clear();
        Fallo(errno);
        return;
    }
    // Done before fchmod, because a change of owner can clear the set-user-ID and set-group-ID
    // bits.
    if (existia && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
        // another owner cannot be given by an ordinary user; the file stays the writer's
    }
    if (::fchmod(fd, existia ? (st.st_mode & 07777) : ModoNuevo()) != 0) {
        Fallo(errno);
        return;
    }
    if (comprimir) gzip = std::make_unique<Gzip>();
    pendiente.reserve(BLOQUE);
}

EscrituraSegura::~EscrituraSegura() {
    if (fd >= 0) ::close(fd);
    if (!terminado && !temporal.empty()) ::unlink(temporal.c_str());
}

bool EscrituraSegura::Fallo(int numero) {
    if (error == 0) error = numero ? numero : EIO;
    return false;
}

bool EscrituraSegura::Escribir(std::string_view datos) {
    if (error) return false;
    // What was waiting goes out first to keep the order: with 1,000,000 bytes held and 100,000
    // arriving, the sum passes 1,048,576.
    if (pendiente.size() + datos.size() > BLOQUE) {
        if (!Salida(pendiente, false)) return false;
        pendiente.clear();
    }
    if (datos.size() >= BLOQUE) return Salida(datos, false); // large pieces go out whole
    pendiente.append(datos);
    return true;
}

bool EscrituraSegura::EscribirLinea(const std::string& linea, const std::string& finLinea) {
    if (error) return false;
    AnadirLinea(pendiente, linea, finLinea);
    if (pendiente.size() < BLOQUE) return true;
    const bool bien = Salida(pendiente, false);
    pendiente.clear();
    return bien;
}

bool EscrituraSegura::Enviar(const char* datos, size_t n) {
    if (!EscribirTodo(fd, datos, n)) return Fallo(errno);
    escritos += n;
    // The system starts putting each written block on disk at once, so that the flush at
    // the end waits for little.
    if (escritos - enviados >= BLOQUE) {
        ::sync_file_range(fd, static_cast<off_t>(enviados), static_cast<off_t>(escritos - enviados),
                          SYNC_FILE_RANGE_WRITE);
        // Moves on whatever the call returned, as it is only a head start; the fsync in Terminar
        // is what counts.
        enviados = escritos;
    }
    return true;
}

bool EscrituraSegura::Salida(std::string_view datos, bool fin) {
    if (error) return false;
    if (!gzip) return Enviar(datos.data(), datos.size());
    z_stream& z = gzip->z;
    char salida[1 << 16];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.data()));
    z.avail_in = 0;
    size_t restantes = datos.size();
    for (;;) {
        if (z.avail_in == 0 && restantes > 0) {
            // avail_in is a 32-bit count, so longer input is fed in pieces of at most 1 GiB.
            const size_t pieza = std::min<size_t>(restantes, 1u << 30);
            z.avail_in = static_cast<uInt>(pieza);
            restantes -= pieza;
        }
        const bool todo = restantes == 0; // all the input is with zlib
        z.next_out = reinterpret_cast<Bytef*>(salida);
        z.avail_out = sizeof salida;
        const int estado = deflate(&z, fin && todo ? Z_FINISH : Z_NO_FLUSH);
        // Z_BUF_ERROR is let through: it only means that no progress was possible, as with empty
        // input.
        if (estado == Z_STREAM_ERROR) return Fallo(EIO);
        if (!Enviar(salida, sizeof salida - z.avail_out)) return false;
        // When finishing, only Z_STREAM_END says that the trailer is out. Otherwise a full output
        // buffer may mean that zlib holds more, so the loop ends only when room was left over.
        if (fin && todo) {
            if (estado == Z_STREAM_END) return true;
        } else if (todo && z.avail_in == 0 && z.avail_out != 0) {
            return true;
        }
    }
}

bool EscrituraSegura::Terminar(std::string* razon) {
    bool bien = !error && Salida(pendiente, true);
    // Synced before the rename, so that the target's name does not come to stand for data still
    // waiting to reach the disk.
    if (bien && ::fsync(fd) != 0) bien = Fallo(errno);
    if (fd >= 0 && ::close(fd) != 0 && bien) bien = Fallo(errno);
    fd = -1;
    if (bien && ::rename(temporal.c_str(), destino.c_str()) != 0) bien = Fallo(errno);
    if (bien) {
        terminado = true;
        return true;
    }
    if (razon) *razon = std::strerror(error);
    if (!temporal.empty()) ::unlink(temporal.c_str());
    terminado = true; // nothing left to remove
    return false;
}
