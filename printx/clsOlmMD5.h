#pragma once
// Marks a file with the keyed digest of its content and checks such a mark. The mark is the
// file's last 35 bytes: "Z", the 32 hexadecimal digits of the digest, CR LF.
#include <cstdint>
#include <string>

#include "printx/clsMD5.h"

namespace printx {

class clsOlmMD5 {
public:
    // The print component marks a temporary copy by default; the internet filing file writer
    // marks the file itself (false).
    explicit clsOlmMD5(bool p_booUtilizarTemporal = true);

    // The component's default key, a setting: ZEPRA_MARK_KEY when it is set, else the value
    // the suite has always used. Marks verify only with the key they were made with.
    static std::string strClavePorDefecto();
    static void strClavePorDefecto(const std::string& value);

    // True: marking leaves the file as it is and marks a copy in the temporary folder.
    bool booUtilizarTemporal;

    const std::string& strMarcaFichero() const { return m_strMarcaFichero; }
    const std::string& strMD5() const { return m_strMD5; }
    // Sets the key: empty for none, else at most 64 characters (the digest pads it with blanks to
    // its 64-byte block); a longer text is refused with a message and the key keeps its value.
    void strClave(const std::string& value);
    const std::string& strFicheroCodificado() const { return m_strFicheroCodificado; }
    // 0; -2 when the mark does not match; or the run-time error number of the failing step.
    int16_t intError() const { return m_intError; }
    bool booClaveIncorrecta() const { return m_intError == kClaveIncorrecta; }
    // The failure's cause in the program's language with the system's text, when the system
    // gave one; else the run-time error's text.
    std::string strError() const;
    void MsgBoxError() const;

    bool booCodificarFichero(const std::string& p_strFichero);
    bool booDecodificarFichero(const std::string& p_strFichero);
    void DestruirFicheroTemporal();

    static constexpr int16_t kClaveIncorrecta = -2;
    static constexpr int32_t kLongitudMarca = 35;
    static constexpr long kLongitudClave = 64;

private:
    bool booAbrible(const std::string& p_strFichero);
    void FalloSistema(int p_intErrno);
    std::string strDigerir(const std::string& p_strFichero, int32_t p_lngLongitudMarca);

    clsMD5 m_md5;
    std::string m_strClave;
    std::string m_strFicheroCodificado;
    int16_t m_intError = 0;
    std::string m_strCausa;
    std::string m_strMD5;
    std::string m_strMarcaFichero;
};

}  // namespace printx
