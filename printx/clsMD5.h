#pragma once
// MD5 digest (RFC 1321) of texts and files, as 32 upper-case hexadecimal digits. A file digest
// can take a key in as a first block of 64 bytes, leave a trailing mark out and hand it back,
// report its progress and let the user cancel.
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
    // followed by the file without its last p_lngLongitudMarca bytes. Empty when the digest
    // failed (see intError) or was cancelled.
    std::string DigestFileToHexStr(const std::string& FileName, int32_t p_lngLongitudMarca,
                                   const std::optional<std::string>& p_strClave = std::nullopt,
                                   IControlProceso* p_objControlProceso = nullptr);
    // Digest of the text's characters, one byte each (Windows-1252).
    std::string DigestStrToHexStr(const std::string& SourceString);
    // The registers A to D, each least significant byte first, as 32 hexadecimal digits.
    std::string GetValues() const;

    void MD5Init();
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
