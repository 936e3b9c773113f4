#pragma once
// The suite's MD5 digest of texts and files, as 32 upper-case hexadecimal digits: the registers,
// compression and output order of RFC 1321 with a block feeding and final step of its own (see
// MD5Final), so that for some lengths the value is not the RFC 1321 one. File marks, the filing
// file's digest and the update's control value are this digest. A file digest can take a key in
// as a first block of 64 bytes, leave a trailing mark out and hand it back, report its progress
// and let the user cancel.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace printx {

// The caller's progress object: receives a one-item collection with the percentage text.
class IControlProceso {
public:
    virtual ~IControlProceso() = default;
    virtual void ControlProceso(vb::Collection p_colParametros) = 0;
};

class clsMD5 {
public:
    clsMD5();

    // Cancel request, seen after every block; the question asked then.
    bool booSolicitudCancelacion = false;
    std::string strMensajeSolicitudCancelacion;

    // The mark read by the last file digest given a mark length, without its first character
    // and its last two.
    const std::string& strMarcaFichero() const { return m_strMarcaFichero; }
    // 0, or the run-time error number of the step that failed in the last file digest.
    int16_t intError() const { return m_intError; }
    std::string strError() const;
    bool booProcesoOK() const { return m_intError == 0; }
    // The registers as signed 32-bit decimal numbers.
    std::string RegisterA() const;
    std::string RegisterB() const;
    std::string RegisterC() const;
    std::string RegisterD() const;

    // Digest of the key block (when a key is given: its first 64 characters, padded with blanks)
    // followed by the file without its last p_lngLongitudMarca bytes, 64 at a time; the last
    // block is counted but not compressed before the final step. Empty when the digest failed
    // (see intError; 6 from 2^28 bytes on, key block included) or was cancelled.
    std::string DigestFileToHexStr(const std::string& FileName, int32_t p_lngLongitudMarca,
                                   const std::optional<std::string>& p_strClave = std::nullopt,
                                   IControlProceso* p_objControlProceso = nullptr);
    // Digest of the text's characters, one byte each (Windows-1252).
    std::string DigestStrToHexStr(const std::string& SourceString);
    // The registers A to D, each least significant byte first, as 32 hexadecimal digits.
    std::string GetValues() const;

    void MD5Init();
    // Pads the bytes held and compresses: as RFC 1321 up to 55 bytes held, and for 57 to 63
    // within the first block; 56 held, or 57 to 63 once a block is in, get only the bit count
    // written over the buffer's last 8 bytes. From 2^28 bytes on raises error 6 (overflow).
    void MD5Final();
    // Appends the first InputLen bytes of the buffer; more than it holds is error 9.
    void MD5Update(int32_t InputLen, const std::vector<uint8_t>& InputBuffer);
    void MD5Update(const uint8_t* data, size_t size);
    // Rotates value left by bits mod 32 (nothing when that is 0 or negative); both are updated.
    int32_t LongLeftRotate(int32_t& value, int32_t& bits);

private:
    void transform(const uint8_t* block);
    void enviarProgreso(IControlProceso* p_obj, double p_dblPorcentaje, std::string& p_strUltimo);
    bool booCancelado();

    uint32_t m_state[4];
    uint64_t m_count = 0;  // bytes taken in since MD5Init
    uint8_t m_buffer[64];
    int16_t m_intError = 0;
    std::string m_strMarcaFichero;
};

}  // namespace printx
