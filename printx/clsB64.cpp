/*
 * Turns bytes into Base64 symbols and back, for texts in memory and for files read in chunks. Both
 * coders keep an unfinished group between calls, so the input may be cut anywhere, but finish must
 * follow the last add or the final one or two bytes are lost. They work from two tables that
 * booInicializar fills together, value to symbol and symbol to value. The file operations share
 * one loop that opens, transforms and commits; the text operations build a local string and hand
 * it over only on success. Failures become entries in colErrores, which starts anew with each
 * change of alphabet.
 */
#include "printx/clsB64.h"

#include <cerrno>

#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace printx {

namespace {

std::string fileError(int errnoValue) { return platform::errorDescription(platform::errorNumberFromErrno(errnoValue)); }

// A multiple of 4, so a full line ends between two groups: 76 symbols are 19 groups, or 57 bytes.
// The break tests before whole groups rely on this.
constexpr size_t kLinea = 76;
// A multiple of 3: a full chunk gives 1000 whole groups and carries nothing over.
constexpr size_t kBloqueCodificar = 3000;
// A multiple of 4: without line ends a full chunk gives 3000 bytes. Line ends shift the groups,
// and then up to three symbols wait for the next chunk.
constexpr size_t kBloqueDecodificar = 4000;

}  // namespace

// Codes bytes as they come, breaking lines after every 76 characters but the last.
class clsB64::Encoder {
public:
    Encoder(const std::array<char, 64>& codes, bool breaks, std::string& out)
        : m_codes(codes), m_breaks(breaks), m_out(out) {}
    void add(const uint8_t* p, size_t n) {
        size_t i = 0;
        // Bytes left from an earlier call must complete their group before whole groups are taken
        // from the input. If the input ends first, i equals n and nothing below adds a symbol.
        while (m_count != 0 && i < n) {
            m_group[m_count++] = p[i++];
            if (m_count == 3) {
                group(m_group);
                m_count = 0;
            }
        }
        // Whole groups straight from the input, four symbols at a time, written through a pointer
        // into room made beforehand (a line break at most every kLinea / 4 groups, and one more).
        const size_t grupos = (n - i) / 3, desde = m_out.size();
        // The extra room covers the worst start, a line already full: 40 groups then need breaks
        // before groups 1, 20 and 39, and 40 / 19 + 1 gives those 3.
        m_out.resize(desde + grupos * 4 + (m_breaks ? (grupos / (kLinea / 4) + 1) * 2 : 0));
        // The table and the column are held in locals: the writes through o could otherwise
        // change them, as far as the compiler knows, and they would be read again for each group.
        char* o = m_out.data() + desde;
        const char* codes = m_codes.data();
        size_t column = m_column;
        const size_t fin = i + grupos * 3;
        if (!m_breaks) {
            for (; i < fin; i += 3, o += 4) cuatro(codes, p + i, o);
            column += grupos * 4;
        } else {
            for (; i < fin; i += 3, o += 4) {
                // Tested before a group, not after it, so a text of exactly 76 symbols ends
                // without a break.
                if (column == kLinea) {
                    *o++ = '\r';
                    *o++ = '\n';
                    column = 0;
                }
                cuatro(codes, p + i, o);
                column += 4;
            }
        }
        m_column = column;
        // Drops the room made for breaks that were not needed; it would otherwise stay in the code
        // as zero characters.
        m_out.resize(static_cast<size_t>(o - m_out.data()));
        // At most two bytes are left, and m_count is 0 whenever there are any, so m_group cannot
        // overflow.
        for (; i < n; ++i) m_group[m_count++] = p[i];
    }
    void finish() {
        if (m_count == 0) return;
        // The missing byte must count as zero bits, but m_group may still hold one of an earlier
        // group. The single byte 77 gives the values 19 and 16 and two padding marks, "TQ==" in
        // the standard alphabet.
        if (m_count == 1) m_group[1] = 0;
        put(m_group[0] >> 2);
        put(((m_group[0] & 3) << 4) | (m_group[1] >> 4));
        if (m_count == 2)
            put((m_group[1] & 15) << 2);
        else
            emit('=');
        emit('=');
        m_count = 0;
    }

private:
    // The four symbols of a group of three bytes.
    static void cuatro(const char* codes, const uint8_t* g, char* o) {
        // The three bytes form one 24-bit number, cut into four values of six bits: 77, 97, 110
        // give 19, 22, 5, 46, "TWFu" in the standard alphabet.
        uint32_t v = uint32_t{g[0]} << 16 | uint32_t{g[1]} << 8 | g[2];
        o[0] = codes[v >> 18];
        o[1] = codes[(v >> 12) & 63];
        o[2] = codes[(v >> 6) & 63];
        o[3] = codes[v & 63];
    }
    // Groups are whole between line breaks: a line holds 19 of them.
    void group(const uint8_t* g) {
        if (m_breaks && m_column == kLinea) {
            m_out += "\r\n";
            m_column = 0;
        }
        char q[4] = {m_codes[g[0] >> 2], m_codes[((g[0] & 3) << 4) | (g[1] >> 4)],
                     m_codes[((g[1] & 15) << 2) | (g[2] >> 6)], m_codes[g[2] & 63]};
        m_out.append(q, 4);
        m_column += 4;
    }
    void put(unsigned v) { emit(m_codes[v]); }
    void emit(char c) {
        // finish starts between groups, so the column can be 76 only before the first symbol of
        // the last group; a padding mark does not begin a line.
        if (m_breaks && m_column == kLinea) {
            m_out += "\r\n";
            m_column = 0;
        }
        m_out.push_back(c);
        ++m_column;
    }
    const std::array<char, 64>& m_codes;
    bool m_breaks;
    // The caller may write this string out and empty it between calls: the place in the line is
    // kept in m_column, not taken from the string's length.
    std::string& m_out;
    uint8_t m_group[3] = {0, 0, 0};
    int m_count = 0;
    size_t m_column = 0;
};

// Decodes symbols as they come; line ends are skipped, and "=" only ends the text.
class clsB64::Decoder {
public:
    Decoder(const std::array<int16_t, 256>& values, std::string& out) : m_values(values), m_out(out) {
        // The value of each character that is a symbol (neither a line end nor the padding
        // mark), -1 for any other: one look tells whether four characters make a plain group.
        for (size_t c = 0; c < m_symbolValues.size(); ++c)
            m_symbolValues[c] = symbol(static_cast<char>(c)) ? values[c] : int16_t{-1};
    }
    // False at the first character outside the alphabet.
    bool add(const char* p, size_t n) {
        // Written through a pointer into room made beforehand: four symbols give three bytes,
        // with at most one group begun in an earlier call.
        const size_t from = m_out.size();
        // Three pending symbols and five new ones make two groups, 6 bytes, and 5 / 4 * 3 + 3
        // gives just that.
        m_out.resize(from + n / 4 * 3 + 3);
        char* o = m_out.data() + from;
        bool ok = true;
        for (size_t i = 0; i < n; ++i) {
            // Four plain symbols at a group's start give their three bytes at once.
            while (m_count == 0 && !m_padded && i + 4 <= n) {
                int a = m_symbolValues[static_cast<uint8_t>(p[i])], b = m_symbolValues[static_cast<uint8_t>(p[i + 1])];
                int c = m_symbolValues[static_cast<uint8_t>(p[i + 2])],
                    d = m_symbolValues[static_cast<uint8_t>(p[i + 3])];
                // A single -1 among the four makes the OR negative. The characters are then taken
                // one by one until a group boundary is reached again.
                if ((a | b | c | d) < 0) break;
                o[0] = static_cast<char>((a << 2) | (b >> 4));
                o[1] = static_cast<char>(((b & 15) << 4) | (c >> 2));
                o[2] = static_cast<char>(((c & 3) << 6) | d);
                o += 3;
                m_symbols += 4;
                i += 4;
            }
            // The fast loop may have used up the input, and p[i] would then lie past its end.
            if (i == n) break;
            uint8_t c = static_cast<uint8_t>(p[i]);
            // Line ends may fall inside a group or after the padding; the symbols gathered so far
            // stay in m_group.
            if (c == '\r' || c == '\n') continue;
            if (c == '=') {
                m_padded = true;
                continue;
            }
            int v = m_values[c];
            // A character outside the alphabet is reported itself; for a symbol after the padding,
            // the misplaced "=" is reported instead.
            if (v < 0 || m_padded) {
                m_bad = static_cast<char>(v < 0 ? c : '=');
                ok = false;
                break;
            }
            ++m_symbols;
            m_group[m_count++] = static_cast<uint8_t>(v);
            if (m_count == 4) {
                o[0] = static_cast<char>((m_group[0] << 2) | (m_group[1] >> 4));
                o[1] = static_cast<char>(((m_group[1] & 15) << 4) | (m_group[2] >> 2));
                o[2] = static_cast<char>(((m_group[2] & 3) << 6) | m_group[3]);
                o += 3;
                m_count = 0;
            }
        }
        // Done on failure too, so the output then holds the bytes of the groups completed so far,
        // and it is for the caller to drop them.
        m_out.resize(static_cast<size_t>(o - m_out.data()));
        return ok;
    }
    // A last group of 2 or 3 symbols gives 1 or 2 bytes; a single last symbol is ignored.
    void finish() {
        // The values 19 and 16 give back the byte 77; the low four bits of the second symbol are
        // not looked at.
        if (m_count >= 2) m_out.push_back(static_cast<char>((m_group[0] << 2) | (m_group[1] >> 4)));
        if (m_count == 3) m_out.push_back(static_cast<char>(((m_group[1] & 15) << 4) | (m_group[2] >> 2)));
        m_count = 0;
    }
    char bad() const { return m_bad; }
    size_t symbols() const { return m_symbols; }

private:
    // A character of the alphabet that is neither a line end nor the padding mark.
    bool symbol(char ch) const {
        uint8_t c = static_cast<uint8_t>(ch);
        return m_values[c] >= 0 && c != '\r' && c != '\n' && c != '=';
    }
    const std::array<int16_t, 256>& m_values;
    std::array<int16_t, 256> m_symbolValues;
    std::string& m_out;
    uint8_t m_group[4] = {0, 0, 0, 0};
    int m_count = 0;
    // Lets the callers tell a text without symbols from one with a lone symbol, since neither
    // yields a byte.
    size_t m_symbols = 0;
    char m_bad = 0;
    // Stays set across chunks and turns off the fast loop, so each later character is checked
    // singly.
    bool m_padded = false;
};

clsB64::clsB64() : colErrores(vb::Collection::New()) { booInicializar(kAlfabetoPropio); }

void clsB64::AgregarError(const std::string& p_strProcedimiento, const std::string& p_strMensaje) {
    // The member is public, so a caller may have set it to Nothing.
    if (!colErrores) colErrores = vb::Collection::New();
    colErrores.Add(p_strProcedimiento + ": " + p_strMensaje);
}

bool clsB64::booInicializar(const std::string& p_strTabla) {
    colErrores = vb::Collection::New();
    // Without this, symbols of the former alphabet would still be accepted in decoding.
    m_valores.fill(-1);
    for (size_t i = 0; i < 64; ++i) {
        m_codigos[i] = p_strTabla[i];
        // The cast to an unsigned byte keeps a character above 127 from becoming a negative index.
        m_valores[static_cast<uint8_t>(p_strTabla[i])] = static_cast<int16_t>(i);
    }
    return true;
}

bool clsB64::booInicializarModoVarmek() { return booInicializar(kAlfabetoPropio); }

bool clsB64::booInicializarModoStandard() { return booInicializar(kAlfabetoStandard); }

bool clsB64::booInicializarModoPersonalizado(const std::string& p_strTabla) {
    // Converted before it is measured, because the tables work on single code page bytes. A
    // refused table leaves the present alphabet and the earlier entries in place.
    std::string tabla = platform::toCp1252(vb::Trim(p_strTabla));
    if (tabla.size() != 64) {
        AgregarError("booInicializarModoPersonalizado", "La tabla debe tener 64 posiciones.");
        return false;
    }
    return booInicializar(tabla);
}

bool clsB64::booCodificarByteArray(const std::string& p_bytes, std::string& p_strCodificado, bool p_booSaltos) {
    if (p_bytes.empty()) {  // no byte to code
        AgregarError("booCodificarByteArray", platform::errorDescription(vb::errSubscript));
        return false;
    }
    std::string out;
    // Room for symbols, breaks and a padded last group: each 57 bytes bring at most one CR LF,
    // which size / 28 covers. For 300 bytes it reserves 414, and the code with breaks takes 410.
    out.reserve(p_bytes.size() / 3 * 4 + p_bytes.size() / 28 + 4);
    Encoder enc(m_codigos, p_booSaltos, out);
    enc.add(reinterpret_cast<const uint8_t*>(p_bytes.data()), p_bytes.size());
    enc.finish();
    p_strCodificado = std::move(out);
    return true;
}

bool clsB64::booDecodificarEnByteArray(const std::string& p_strCodificado, std::string& p_bytes) {
    std::string out;
    Decoder dec(m_valores, out);
    if (!dec.add(p_strCodificado.data(), p_strCodificado.size())) {
        AgregarError("booDecodificarEnByteArray", platform::text(platform::Txt::CaracterFueraDelAlfabeto,
                                                                 platform::fromCp1252(std::string(1, dec.bad()))));
        return false;
    }
    dec.finish();
    // Counted over the whole text: five symbols pass, and finish drops the fifth.
    if (dec.symbols() < 2) {  // no symbol, or one that yields no byte
        AgregarError("booDecodificarEnByteArray", platform::errorDescription(vb::errSubscript));
        return false;
    }
    p_bytes = std::move(out);
    return true;
}

bool clsB64::booCodificarCadena(const std::string& p_strTexto, std::string& p_strCodificado, bool p_booSaltos) {
    // Emptied first, so a failure leaves no earlier code behind; the text must therefore be a
    // different string from the output.
    p_strCodificado.clear();
    // Plain ASCII is its own code page text: it is coded as it stands, without a copy.
    if (vb::isAscii(p_strTexto)) return booCodificarByteArray(p_strTexto, p_strCodificado, p_booSaltos);
    return booCodificarByteArray(platform::toCp1252(p_strTexto), p_strCodificado, p_booSaltos);
}

bool clsB64::booDecodificarCadena(const std::string& p_strCodificado, std::string& p_strTexto) {
    std::string bytes;
    if (!booDecodificarEnByteArray(p_strCodificado, bytes)) return false;
    p_strTexto = platform::fromCp1252(std::move(bytes));
    return true;
}

bool clsB64::booBorrarDestino(const std::string& p_strRuta, const std::string& p_strProcedimiento) {
    std::string ruta = vb::Trim(p_strRuta);
    // A blank path, or one with nothing at it, counts as deleted.
    if (ruta.empty() || !platform::pathExists(ruta)) return true;
    if (!platform::trapQuiet([&] {
            platform::clearReadOnly(ruta);
            platform::removeFile(ruta);
        })) {
        AgregarError(p_strProcedimiento, "No se pudo eliminar: " + p_strRuta);
        return false;
    }
    return true;
}

bool clsB64::booGrabarCadenaB64(std::string& p_strPendiente, platform::WholeFileWriter& p_out) {
    if (p_strPendiente.empty()) return true;
    bool ok = p_out.write(p_strPendiente);
    // Emptied even after a failed write: the encoder appends to this same string, and symbols left
    // in it would be written twice.
    p_strPendiente.clear();
    if (!ok) AgregarError("booGrabarCadenaB64", fileError(p_out.error()));
    return ok;
}

std::unique_ptr<platform::WholeFileWriter> clsB64::abrirFicheros(const char* p_strProcedimiento,
                                                                 const std::string& p_strOrigen,
                                                                 const std::string& p_strDestino, std::ifstream& p_in) {
    // The result is kept, not returned at once, so that one call reports both an undeletable
    // destination and a missing source. The destination goes before the source is opened, so the
    // two must be different files.
    bool ok = booBorrarDestino(p_strDestino, p_strProcedimiento);
    if (!platform::isFile(p_strOrigen)) {
        AgregarError(p_strProcedimiento, "No se encuentra: " + p_strOrigen);
        ok = false;
    }
    if (!ok) return nullptr;
    p_in.open(platform::nativePath(p_strOrigen), std::ios::binary);
    if (!p_in) {
        AgregarError(p_strProcedimiento, fileError(errno));
        return nullptr;
    }
    auto dest = std::make_unique<platform::WholeFileWriter>(p_strDestino);
    if (dest->error()) {
        AgregarError(p_strProcedimiento, fileError(dest->error()));
        return nullptr;
    }
    return dest;
}

bool clsB64::booTransformarFichero(const char* p_strProcedimiento, const std::string& p_strOrigen,
                                   const std::string& p_strDestino, size_t p_lngBloque, const Trozo& p_trozo,
                                   const Final& p_final) {
    std::ifstream in;
    std::unique_ptr<platform::WholeFileWriter> abierto =
        abrirFicheros(p_strProcedimiento, p_strOrigen, p_strDestino, in);
    if (!abierto) return false;
    platform::WholeFileWriter& dest = *abierto;
    std::vector<char> chunk(p_lngBloque);
    // The last read may come back short and end the stream, yet its bytes count: with blocks of
    // 3000, a file of 7000 bytes arrives as 3000, 3000 and 1000.
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        std::streamsize n = in.gcount();
        if (n <= 0) break;
        if (!p_trozo(chunk.data(), static_cast<size_t>(n), dest)) return false;
    }
    // The loop ends alike at the end of the file and on a read error; without this test a file cut
    // short would be committed.
    if (in.bad()) {
        AgregarError(p_strProcedimiento, platform::errorDescription(vb::errInputPastEnd));
        return false;
    }
    // The last group must be written before the commit. A return before that point leaves the new
    // file uncommitted, while the former destination is already deleted.
    if (!p_final(dest)) return false;
    if (!dest.commit()) {
        AgregarError(p_strProcedimiento, fileError(dest.error()));
        return false;
    }
    return true;
}

bool clsB64::booCodificarFichero(const std::string& p_strOrigen, const std::string& p_strDestino, bool p_booSaltos) {
    // The encoder fills this string and booGrabarCadenaB64 empties it after each chunk. With an
    // empty source it stays empty and the result is an empty file, whereas booCodificarCadena
    // refuses an empty text.
    std::string pending;
    Encoder enc(m_codigos, p_booSaltos, pending);
    return booTransformarFichero(
        "booCodificarFichero", p_strOrigen, p_strDestino, kBloqueCodificar,
        [&](const char* p, size_t n, platform::WholeFileWriter& dest) {
            enc.add(reinterpret_cast<const uint8_t*>(p), n);
            return booGrabarCadenaB64(pending, dest);
        },
        [&](platform::WholeFileWriter& dest) {
            enc.finish();
            return booGrabarCadenaB64(pending, dest);
        });
}

bool clsB64::booDecodificarFichero(const std::string& p_strCodificado, const std::string& p_strDestino) {
    const char* proc = "booDecodificarFichero";
    std::string bytes;
    Decoder dec(m_valores, bytes);
    auto flush = [&](platform::WholeFileWriter& dest) {
        bool ok = dest.write(bytes);
        bytes.clear();
        if (!ok) AgregarError(proc, fileError(dest.error()));
        return ok;
    };
    return booTransformarFichero(
        proc, p_strCodificado, p_strDestino, kBloqueDecodificar,
        [&](const char* p, size_t n, platform::WholeFileWriter& dest) {
            if (!dec.add(p, n)) {
                AgregarError(proc, platform::text(platform::Txt::CaracterFueraDelAlfabeto,
                                                  platform::fromCp1252(std::string(1, dec.bad()))));
                return false;
            }
            return flush(dest);
        },
        [&](platform::WholeFileWriter& dest) {
            dec.finish();
            if (dec.symbols() == 1) {  // a lone symbol yields no byte; no symbol at all is an empty file
                AgregarError(proc, platform::errorDescription(vb::errSubscript));
                return false;
            }
            return flush(dest);
        });
}

}  // namespace printx
