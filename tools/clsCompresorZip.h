#pragma once
// Zip archives: packs a list of files into one archive and unpacks an archive into a folder,
// remembering the names of its entries.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace tools {

class clsCompresorZip {
public:
    clsCompresorZip();

    // Password for packing (AES-256) and unpacking; empty means none.
    const std::string& strPassword() const { return m_strPassword; }
    void strPassword(const std::string& value) { m_strPassword = value; }
    // A number for the caller; the class neither sets nor reads it.
    int32_t lngFiles() const { return m_lngFiles; }
    void lngFiles(int32_t value) { m_lngFiles = value; }
    // Before packing, the files to pack; after an unpack, the entry names in archive order.
    vb::Collection colFiles() const { return m_colFiles; }
    void colFiles(const vb::Collection& value) { m_colFiles = value; }

    // Appends the path unchanged to colFiles.
    vb::Variant AddFile(const std::string& p_strFile);
    // Packs the files of colFiles into a new archive (an existing one is replaced); colFiles is
    // emptied whatever the result. Entries carry the files' names without their folders.
    bool booComprimir(const std::string& p_strFile);
    // Why the last packing failed, in the program's language (empty when it did not, or when
    // the library gave no reason).
    const std::string& strError() const { return m_strError; }
    // Unpacks every entry into the folder and lists the entry names in colFiles. An entry whose
    // name would reach outside the folder, or whose unpacked size (as the archive declares it,
    // and as it is read) is over the bounds below, refuses the whole archive; a failure writes
    // nothing. Entries are streamed to their files.
    bool booDescomprimir(const std::string& p_strFileZip, const std::string& p_strCarpetaDestino);
    // Bounds of an unpack: the largest entry and all entries together, in bytes. The suite's
    // archives (document containers, page-image libraries, help packages) hold files of a few
    // megabytes at most.
    static constexpr uint64_t kMaximoEntrada = 64ull << 20;
    static constexpr uint64_t kMaximoTotal = 256ull << 20;

    // Full path of entry p_lngNumArchivo (from 1) of the last unpack; empty when out of range.
    std::string strArchivo(int32_t p_lngNumArchivo);

private:
    std::string m_strPassword;
    int32_t m_lngFiles = 0;
    vb::Collection m_colFiles;
    std::string m_strCarpeta;
    std::string m_strError;
};

}  // namespace tools
