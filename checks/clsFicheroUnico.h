#pragma once
// Reserves the first free numbered file of a pattern (folder, prefix, zero-filled code,
// extension) by holding it with an advisory lock while the object lives; other holders, in
// other processes or in this one, get other codes. Destroying the object deletes the file.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/LockedFile.h"

namespace checks {

class clsFicheroUnico {
public:
    clsFicheroUnico() = default;
    ~clsFicheroUnico() { booBorrar(); }
    clsFicheroUnico(const clsFicheroUnico&) = delete;
    clsFicheroUnico& operator=(const clsFicheroUnico&) = delete;

    const std::string& strPrefijo() const { return m_strPrefijo; }
    void strPrefijo(const std::string& value) { m_strPrefijo = value; }
    // Length of prefix plus code.
    int16_t intLongitud() const { return m_intLongitud; }
    void intLongitud(int16_t value) { m_intLongitud = value; }
    bool booAbierto() const { return m_booAbierto; }
    // Stored with a leading "."; a blank value, a lone "." or ".A.B" is ignored.
    const std::string& strFileExt() const { return m_strFileExt; }
    void strFileExt(const std::string& value);
    // Stored trimmed with one final "/"; a blank value is ignored.
    const std::string& strPath() const { return m_strPath; }
    void strPath(const std::string& value);
    const std::string& strFileName() const { return m_strFileName; }
    const std::string& strCodigo() const { return m_strCodigo; }

    // Holds the first free file from the start code on and gives its full path; empty when a
    // file is held already, the pattern is incomplete, or no code is free.
    std::string strCrear(std::optional<std::string> p_strPath = std::nullopt,
                         std::optional<std::string> p_strPrefijo = std::nullopt,
                         std::optional<int16_t> p_intLongitud = std::nullopt,
                         std::optional<std::string> p_strFileExt = std::nullopt,
                         std::optional<int32_t> p_intCodigoInicio = std::nullopt);
    bool booCerrar();
    // Closes and deletes the file, unless another holder has taken it since it was closed.
    bool booBorrar();

private:
    std::string m_strPrefijo;
    int16_t m_intLongitud = 0;
    std::string m_strFileExt;
    std::string m_strPath;
    platform::LockedFile m_file;
    std::string m_strCodigo;
    std::string m_strFileName;
    bool m_booAbierto = false;
};

}  // namespace checks
