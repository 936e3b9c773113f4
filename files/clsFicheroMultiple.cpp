/*
 * Keeps several files inside one container file, where each entry is a length prefix, a header
 * with size, name and description, and then the file's bytes. Opening or creating a container
 * walks these headers and builds m_colItems, the index of names, sizes and positions that the item
 * methods and the extraction rely on. Adding a file appends an entry and reads the index again.
 * Between calls only the container's name and the index are held, not an open stream, so a
 * container must be opened or created before files are added or extracted.
 */
#include "files/clsFicheroMultiple.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "common/UTL_FIC.h"
#include "files/B_FICHEROS_ESPECIALES.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/OwnFileStream.h"
#include "platform/TempFile.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace files {

using platform::trapShow;

namespace {

constexpr size_t kBloqueAgregar = 5000;
constexpr size_t kBloqueExtraer = 10000;
constexpr long kFicheroDanado = 321;  // bad file format

// Reads digits up to the first other character: "000000032 " gives 32, and text that starts with
// no digit gives 0. The limit is tested at each digit, so n cannot overflow and the result fits in
// an int32_t.
int64_t digitosIniciales(const std::string& p_strTexto) {
    int64_t n = 0;
    for (char c : p_strTexto) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        if (n > INT32_MAX) vb::raise(vb::errOverflow);
    }
    return n;
}

[[noreturn]] void danado(const std::string& p_strFichero, const std::string& p_strMotivo) {
    vb::raise(kFicheroDanado, platform::text(platform::Txt::ContenedorNoValido, p_strFichero, p_strMotivo));
}

// Copies n bytes from one stream to another in blocks of the given size.
void copiar(std::istream& p_origen, std::ostream& p_destino, int64_t p_n, size_t p_bloque) {
    std::vector<char> buffer(p_bloque);
    int64_t bloques = p_n / static_cast<int64_t>(p_bloque), resto = p_n % static_cast<int64_t>(p_bloque);
    // The extra last turn copies the remainder: 12000 bytes in blocks of 5000 take two full blocks
    // and one of 2000. When the size divides exactly, that turn has nothing to do.
    for (int64_t i = 0; i <= bloques; ++i) {
        size_t n = i < bloques ? p_bloque : static_cast<size_t>(resto);
        if (n == 0) continue;
        // A source that ends before the n bytes is an error, since the caller counts on exactly
        // that length.
        if (!p_origen.read(buffer.data(), static_cast<std::streamsize>(n))) vb::raise(62);    // input past end of file
        if (!p_destino.write(buffer.data(), static_cast<std::streamsize>(n))) vb::raise(61);  // disk full
    }
}

// A stored name must stay inside the folder it is copied to.
bool booNombreSencillo(const std::string& p_strNombre) {
    return !p_strNombre.empty() && p_strNombre != "." && p_strNombre != ".." &&
           p_strNombre.find_first_of("/\\") == std::string::npos && p_strNombre.find('\0') == std::string::npos;
}

}  // namespace

clsFicheroMultiple::clsFicheroMultiple() : m_colItems(vb::Collection::New()) {}

// There is no stream to close. The empty name is what marks that no container is open.
void clsFicheroMultiple::Cerrar() {
    m_strNombre.clear();
    m_colItems = vb::Collection::New();
}

// An existing file is emptied. A container of zero bytes is valid and has no entries, so the new
// file can be opened at once. booAbrir stands first in the return so that it runs even when the
// creation failed.
bool clsFicheroMultiple::booCrear(const std::string& p_strFichero) {
    bool ok = trapShow("Crear", [&] {
        platform::OwnFileStream f(p_strFichero, std::ios::binary | std::ios::trunc);
        if (!f) vb::raise(75, platform::cannotCreateFile(p_strFichero, 0));
    });
    return booAbrir(p_strFichero) && ok;
}

bool clsFicheroMultiple::booAbrir(const std::string& p_strFichero) {
    bool ok = trapShow("Abrir", [&] {
        Cerrar();
        // Set before the index is loaded, because booCargarIndice opens the file by this name; a
        // failed load clears it again.
        m_strNombre = p_strFichero;
    });
    if (!booCargarIndice()) {
        m_strNombre.clear();
        return false;
    }
    return ok;
}

// Walks the container from header to header, skipping the contents, and adds one item per entry.
// Positions count from 1, so a seek takes one off. An empty file gives an empty index and
// succeeds; any damage found makes the result false.
bool clsFicheroMultiple::booCargarIndice() {
    bool ok = true;
    bool corto = false;
    if (!trapShow("Cargar", [&] {
            m_colItems = vb::Collection::New();
            std::string ruta = platform::nativePath(m_strNombre);
            std::ifstream f(ruta, std::ios::binary);
            if (!f) vb::raise(vb::errFileNotFound, "No se encuentra el fichero '" + m_strNombre + "'.");
            int64_t l = static_cast<int64_t>(platform::fileLength(ruta));
            if (l == 0) return;
            // The ten-byte prefix and the header's line end already take 12 bytes, so a file this
            // short holds no entry. It fails without raising an error.
            if (l <= 12) {
                corto = true;
                return;
            }
            // Positions and sizes are kept in the index as int32_t, so a longer container cannot
            // be represented.
            if (l > INT32_MAX) vb::raise(vb::errOverflow);
            int64_t posicion = 1;
            while (posicion <= l) {
                if (posicion + 9 > l) danado(m_strNombre, platform::text(platform::Txt::ContenedorCabeceraSinTerminar));
                std::string longitud(10, '\0');
                f.seekg(posicion - 1);
                f.read(longitud.data(), 10);
                int64_t n = digitosIniciales(longitud);
                // n counts the header with its closing CR LF, hence at least 2. The header's last
                // byte is at posicion + 9 + n and must lie within the file.
                if (n < 2 || posicion + 9 + n > l)
                    danado(m_strNombre, platform::text(platform::Txt::ContenedorCabeceraSinTerminar));
                std::string cabecera(static_cast<size_t>(n), '\0');
                if (!f.read(cabecera.data(), n))
                    danado(m_strNombre, platform::text(platform::Txt::ContenedorCabeceraSinTerminar));
                // With an entry at 1 and n = 32, the contents start at 43; if they take 100 bytes,
                // the next entry starts at 143.
                int64_t inicio = posicion + 10 + n;
                vb::Collection valores = vb::Collection::New();
                if (!B_FICHEROS_ESPECIALES::booDescomponerRegistroEspecial(platform::fromCp1252(cabecera), valores))
                    vb::raise(kFicheroDanado);
                if (valores.Count() < 3)
                    danado(m_strNombre, platform::text(platform::Txt::ContenedorCabeceraIncompleta));
                int64_t tamano = digitosIniciales(vb::CStr(valores.Item(1L)));
                // The last content byte may be the file's last. An empty file stored at the very
                // end also passes: inicio is then l + 1 and the sum gives l.
                if (inicio + tamano - 1 > l) danado(m_strNombre, platform::text(platform::Txt::ContenedorFicheroLargo));
                vb::Collection item = vb::Collection::New();
                // The header holds size, name and description in that order, as booAgregarFichero
                // writes them.
                item.Add(vb::CStr(valores.Item(2L)), "NOMBRE");
                item.Add(vb::CStr(valores.Item(3L)), "DESCRIPCION");
                item.Add(static_cast<int32_t>(tamano), "TAMAÑO");
                item.Add(static_cast<int32_t>(inicio), "POSICION");
                m_colItems.Add(item);
                posicion = inicio + tamano;
            }
        }))
        ok = false;
    return ok && !corto;
}

// Works in two stages: the first checks the input and builds the header without touching the
// container, and the second appends header and contents. No check is made for a name already in
// the container, so two entries may share one.
bool clsFicheroMultiple::booAgregarFichero(const std::string& p_strFichero, const std::string& p_strDescripcion) {
    std::string titulo = "Agregar Archivo: '" + p_strFichero + "'.";
    std::string ruta, cabecera;
    int64_t longitud = 0;
    uintmax_t original = 0;
    if (!trapShow(titulo, [&] {
            ruta = platform::nativePath(vb::Trim(p_strFichero));
            // The size goes into the header before the contents are copied, so the copy must
            // deliver exactly this many bytes for the next entry to be found.
            longitud = static_cast<int64_t>(platform::fileLength(ruta));
            vb::Collection valores = vb::Collection::New();
            valores.Add(std::to_string(longitud));
            valores.Add(UTL_FIC::strExtraerNombreFichero(ruta));
            valores.Add(vb::Trim(p_strDescripcion));
            std::string indice = B_FICHEROS_ESPECIALES::strComponerRegistroEspecial(valores);
            if (indice.empty()) vb::raise(vb::errInvalidCall, platform::text(platform::Txt::ContenedorNoSeGuarda));
            bool perdido = false;
            std::string bytes = platform::toCp1252(indice, &perdido);
            // A character with no place in code page 1252 would be stored as something else, so
            // the file is refused.
            if (perdido) vb::raise(vb::errInvalidCall, platform::text(platform::Txt::ContenedorCaracteres));
            // Counted after the conversion, since an accented letter may take two bytes before it
            // and one after; the 2 is the CR LF. A header of 30 bytes gives the prefix "000000032
            // ", nine digits and a space.
            std::string n = std::to_string(bytes.size() + 2);
            cabecera = std::string(9 - std::min<size_t>(9, n.size()), '0') + n + " " + bytes + "\r\n";
            if (m_strNombre.empty()) vb::raise(52, platform::text(platform::Txt::ContenedorNoAbierto));
            std::string contenedor = platform::nativePath(m_strNombre);
            // The length to return to if the append fails; it stays 0 when there is no container
            // file yet.
            if (platform::isFile(contenedor)) original = platform::fileLength(contenedor);
        }))
        return false;
    std::string contenedor = platform::nativePath(m_strNombre);
    bool ok = trapShow(titulo, [&] {
        platform::OwnFileStream destino(contenedor, std::ios::binary | std::ios::app);
        if (!destino) vb::raise(75, platform::cannotWriteFile(m_strNombre, 0));
        std::ifstream origen(ruta, std::ios::binary);
        if (!origen) vb::raise(vb::errFileNotFound, "No se encuentra el fichero '" + p_strFichero + "'.");
        destino.write(cabecera.data(), static_cast<std::streamsize>(cabecera.size()));
        copiar(origen, destino, longitud, kBloqueAgregar);
        // Closing flushes what is still buffered, so a full disk may show only now; the stream is
        // therefore tested after it.
        destino.close();
        if (!destino) vb::raise(61);
    });
    // An entry written in part would spoil every later one: the container is put back.
    if (!ok) {
        std::error_code ec;
        std::filesystem::resize_file(contenedor, original, ec);
    }
    // The index is read again after a failure too, so that it matches the file as it now stands.
    return booCargarIndice() && ok;
}

// Items count from 1. A number out of range gives an empty Variant, which the methods below turn
// into an empty string or 0.
vb::Variant clsFicheroMultiple::valorItem(int32_t p_lngFichero, const char* p_strClave) const {
    if (p_lngFichero < 1 || p_lngFichero > m_colItems.Count()) return {};
    return m_colItems.Sub(static_cast<long>(p_lngFichero)).Item(p_strClave);
}

std::string clsFicheroMultiple::strItemNombre(int32_t p_lngFichero) const {
    return vb::CStr(valorItem(p_lngFichero, "NOMBRE"));
}
std::string clsFicheroMultiple::strItemDescripcion(int32_t p_lngFichero) const {
    return vb::CStr(valorItem(p_lngFichero, "DESCRIPCION"));
}
int32_t clsFicheroMultiple::lngItemPosicion(int32_t p_lngFichero) const {
    vb::Variant v = valorItem(p_lngFichero, "POSICION");
    return v.isEmpty() ? 0 : vb::CLng(v);
}
int32_t clsFicheroMultiple::lngItemTamaño(int32_t p_lngFichero) const {
    vb::Variant v = valorItem(p_lngFichero, "TAMAÑO");
    return v.isEmpty() ? 0 : vb::CLng(v);
}

bool clsFicheroMultiple::booCopiarItem(int32_t p_lngFichero, const std::string& p_strDestino) const {
    return trapShow("", [&] {
        std::string destino = platform::nativePath(p_strDestino);
        // Empty when the destination is a bare file name; the temporary file then goes to the
        // current folder. Sharing the destination's folder lets the rename work within one file
        // system.
        std::filesystem::path carpeta = std::filesystem::path(destino).parent_path();
        std::ifstream origen(platform::nativePath(m_strNombre), std::ios::binary);
        if (!origen) vb::raise(vb::errFileNotFound, "No se encuentra el fichero '" + m_strNombre + "'.");
        origen.seekg(lngItemPosicion(p_lngFichero) - 1);
        // The copy goes to a file of its own, which then replaces the destination whole.
        std::string temporal = platform::makeTempFile(carpeta.empty() ? "." : carpeta.string(), "FMU");
        // The second function removes the temporary file when the first fails, so a broken copy is
        // not left behind.
        platform::undoOnFailure(
            [&] {
                platform::OwnFileStream salida(temporal, std::ios::binary | std::ios::trunc);
                copiar(origen, salida, lngItemTamaño(p_lngFichero), kBloqueExtraer);
                // Closed and tested before the rename, so an existing destination is replaced only
                // once the whole copy has been written out.
                salida.close();
                if (!salida) vb::raise(61);
                std::filesystem::rename(temporal, destino);
            },
            [&] {
                std::error_code ec;
                std::filesystem::remove(temporal, ec);
            });
    });
}

// Item 0 stands for all the items. p_strNuevaRuta also returns a value: it comes back trimmed or,
// if empty, set to the container's folder. p_strNuevoNombre counts only for a single item, as
// several could not share one name.
bool clsFicheroMultiple::booExtraerFichero(int32_t p_lngFichero, std::string& p_strNuevaRuta,
                                           const std::string& p_strNuevoNombre) {
    std::vector<int32_t> items;
    if (!trapShow("", [&] {
            if (p_lngFichero != 0) {
                if (p_lngFichero < 0 || p_lngFichero > lngItemNumero()) vb::raise(vb::errSubscript);
                items.push_back(p_lngFichero);
            } else {
                for (int32_t i = 1; i <= lngItemNumero(); ++i) items.push_back(i);
            }
            p_strNuevaRuta = vb::Trim(p_strNuevaRuta);
            if (p_strNuevaRuta.empty()) p_strNuevaRuta = UTL_FIC::strExtraerRuta(m_strNombre, false);
        }))
        return false;
    bool ok = true;
    for (int32_t i : items) {
        bool propio = p_lngFichero > 0 && !p_strNuevoNombre.empty();
        std::string nombre = propio ? p_strNuevoNombre : strItemNombre(i);
        // Only names stored in the container are checked; one given by the caller is used as it
        // stands. A bad name ends the extraction, and files already extracted remain.
        if (!propio && !booNombreSencillo(nombre)) {
            platform::MsgBox(platform::text(platform::Txt::ContenedorNombreNoValido, nombre), platform::Buttons::OK,
                             platform::Icon::Information, "");
            ok = false;
            break;
        }
        std::string destino = UTL_FIC::strComponerRuta(p_strNuevaRuta, nombre);
        if (platform::pathExists(destino) &&
            platform::MsgBox(platform::text(platform::Txt::FicheroReemplazar, destino), platform::Buttons::YesNo,
                             platform::Icon::Question, "", 2) != platform::Answer::Yes) {
            // Declining to replace a file skips that item and goes on with the others, but the
            // result is still false. A failed copy, in contrast, stops the loop.
            ok = false;
            continue;
        }
        if (!booCopiarItem(i, destino)) {
            ok = false;
            break;
        }
    }
    return ok;
}

}  // namespace files
