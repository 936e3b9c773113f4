#pragma once
// Base64 coding (RFC 4648 bit layout and padding) of texts and files, with the standard
// alphabet, the component's own one or the caller's. Texts meet bytes through the Windows-1252
// code page, one byte per character.
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "runtime/Collection.h"

namespace printx {

class clsB64 {
public:
    // The component's own alphabet: a fixed permutation of the 64 standard symbols. Files coded
    // with it are read by other builds, so it never changes.
    static constexpr const char* kAlfabetoPropio = "kQ3xZ8mWbR0tLf+YcN5gEaJ/Vu2HpsO7dXiT1yKoMh9lBnqG4rUjP6zFwCeDvAIS";
    static constexpr const char* kAlfabetoStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

    clsB64();

    // One entry per failure ("procedure: message"), in order.
    vb::Collection colErrores;

    bool booInicializarModoVarmek();
    bool booInicializarModoStandard();
    // The caller's table, trimmed of blanks, must be 64 characters long.
    bool booInicializarModoPersonalizado(const std::string& p_strTabla);

    // Codes the text's bytes; with line breaks, CR LF after every 76 characters but the last.
    // An empty text has no code: False, p_strCodificado emptied.
    bool booCodificarCadena(const std::string& p_strTexto, std::string& p_strCodificado, bool p_booSaltos);
    // Line ends are skipped and "=" may only pad the end; any other character outside the
    // alphabet, a symbol after "=", or a text that yields no byte (nothing but line ends and
    // "=", or a lone symbol) fails the decoding and leaves p_strTexto as it was. The file
    // decoding reads by the same rules, but an empty coded file, or one of line ends and "="
    // alone, gives an empty file.
    bool booDecodificarCadena(const std::string& p_strCodificado, std::string& p_strTexto);
    // Files are coded and decoded in chunks and written whole or not at all.
    bool booCodificarFichero(const std::string& p_strOrigen, const std::string& p_strDestino, bool p_booSaltos);
    bool booDecodificarFichero(const std::string& p_strCodificado, const std::string& p_strDestino);

private:
    class Encoder;
    class Decoder;

    bool booInicializar(const std::string& p_strTabla);
    bool booCodificarByteArray(const std::string& p_bytes, std::string& p_strCodificado, bool p_booSaltos);
    bool booDecodificarEnByteArray(const std::string& p_strCodificado, std::string& p_bytes);
    bool booGrabarCadenaB64(std::string& p_strPendiente, platform::WholeFileWriter& p_out);
    void AgregarError(const std::string& p_strProcedimiento, const std::string& p_strMensaje);
    bool booBorrarDestino(const std::string& p_strRuta, const std::string& p_strProcedimiento);
    // Deletes the destination, then opens the source and a new temporary file beside the
    // destination; nothing (with the entries made) when a step fails.
    std::unique_ptr<platform::WholeFileWriter> abrirFicheros(const char* p_strProcedimiento,
                                                             const std::string& p_strOrigen,
                                                             const std::string& p_strDestino, std::ifstream& p_in);
    // Opens the files, hands the source to p_trozo chunk by chunk, then calls p_final and commits
    // the destination; either of them returns false (with its entries made) to stop.
    using Trozo = std::function<bool(const char*, size_t, platform::WholeFileWriter&)>;
    using Final = std::function<bool(platform::WholeFileWriter&)>;
    bool booTransformarFichero(const char* p_strProcedimiento, const std::string& p_strOrigen,
                               const std::string& p_strDestino, size_t p_lngBloque, const Trozo& p_trozo,
                               const Final& p_final);

    std::array<char, 64> m_codigos{};
    std::array<int16_t, 256> m_valores{};  // -1 for a byte outside the alphabet
};

}  // namespace printx
