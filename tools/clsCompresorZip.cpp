#include "tools/clsCompresorZip.h"

#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The library's failure: the system's cause when a system call failed, then the library's text.
std::string causaZip(zip_error_t* p_Error) {
    const int sistema = zip_error_code_system(p_Error);
    const std::string texto = zip_error_strerror(p_Error);
    if (zip_error_system_type(p_Error) != ZIP_ET_SYS || sistema == 0) return texto;
    return platform::withCause(platform::causeOfErrno(sistema), texto);
}

// The relative path an entry unpacks to, or nothing when its name is absolute, names a drive
// or climbs out of the folder with "..".
bool safeRelativePath(const std::string& name, fs::path& out) {
    std::string n = platform::nativePath(name);
    if (n.empty() || n.front() == '/' || n.find(':') != std::string::npos) return false;
    fs::path rel;
    for (const auto& part : fs::path(n)) {
        if (part == "..") return false;
        if (part.empty() || part == ".") continue;
        rel /= part;
    }
    out = rel;
    return true;
}

// A new, empty file beside the target, for the target's previous file to move onto.
fs::path backupBeside(const fs::path& target) {
    std::string pattern = target.string() + ".old.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) vb::raise(vb::errPermissionDenied);
    ::close(fd);
    return fs::path(name.data());
}

// The unpacked size the archive's directory gives an entry; false when it gives none.
bool declaredSize(zip_t* za, zip_uint64_t index, zip_uint64_t& size) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
    size = st.size;
    return true;
}

// Writes one entry into a new temporary file in its folder, closed and kept for the rename;
// nothing on failure, and nothing when the data runs past the size the directory declared.
std::unique_ptr<platform::WholeFileWriter> extractToTemporary(zip_t* za, zip_uint64_t index, const fs::path& target,
                                                              zip_uint64_t declared) {
    std::unique_ptr<zip_file_t, EntryCloser> zf(zip_fopen_index(za, index, 0));
    if (!zf) return nullptr;
    auto out = std::make_unique<platform::WholeFileWriter>(target.string());
    std::vector<char> buf(1 << 16);
    zip_uint64_t total = 0;
    for (;;) {
        zip_int64_t n = zip_fread(zf.get(), buf.data(), buf.size());
        if (n < 0) return nullptr;  // damaged data or a wrong password (the checksum is tested at the end)
        if (n == 0) break;
        total += static_cast<zip_uint64_t>(n);
        if (total > declared) return nullptr;
        if (!out->write(buf.data(), static_cast<size_t>(n))) return nullptr;
    }
    if (!out->close()) return nullptr;
    return out;
}

}  // namespace

clsCompresorZip::clsCompresorZip() : m_colFiles(vb::Collection::New()) {}

vb::Variant clsCompresorZip::AddFile(const std::string& p_strFile) {
    platform::trapIgnore([&] { m_colFiles.Add(p_strFile); });
    return {};
}

bool clsCompresorZip::booComprimir(const std::string& p_strFile) {
    // The list is consumed whatever happens; empty paths are skipped.
    std::vector<std::string> files;
    if (m_colFiles) {
        while (m_colFiles.Count() > 0) {
            std::string f = vb::Trim(vb::CStr(m_colFiles.Item(1)));
            m_colFiles.Remove(1);
            if (!f.empty()) files.push_back(platform::nativePath(f));
        }
    }
    m_strError.clear();
    return platform::trapShowOr("Comprimir", false, [&] {
        std::string archive = platform::nativePath(p_strFile);
        std::error_code ec;
        fs::remove(archive, ec);  // always written afresh
        int err = 0;
        ZipPtr za(zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err));
        if (!za) {
            zip_error_t error;
            zip_error_init_with_code(&error, err);
            m_strError = causaZip(&error);
            zip_error_fini(&error);
            return false;
        }
        if (!m_strPassword.empty() && !zip_encryption_method_supported(ZIP_EM_AES_256, 1)) return false;
        for (const std::string& f : files) {
            if (!fs::is_regular_file(f, ec)) return false;
            zip_source_t* src = zip_source_file(za.get(), f.c_str(), 0, -1);
            if (!src) return false;
            std::string name = fs::path(f).filename().string();
            zip_int64_t idx = zip_file_add(za.get(), name.c_str(), src, ZIP_FL_ENC_GUESS);
            if (idx < 0) {
                zip_source_free(src);
                return false;
            }
            if (!m_strPassword.empty() && zip_file_set_encryption(za.get(), static_cast<zip_uint64_t>(idx),
                                                                  ZIP_EM_AES_256, m_strPassword.c_str()) != 0)
                return false;
        }
        // libzip writes a temporary file and renames it over the archive when it succeeds.
        if (zip_close(za.get()) != 0) {
            m_strError = causaZip(zip_get_error(za.get()));
            return false;
        }
        za.release();
        return true;
    });
}

bool clsCompresorZip::booDescomprimir(const std::string& p_strFileZip, const std::string& p_strCarpetaDestino) {
    m_colFiles = vb::Collection::New();
    m_strCarpeta.clear();
    std::vector<std::string> names;
    std::vector<fs::path> paths;
    std::vector<zip_uint64_t> sizes;
    ZipPtr za;

    // Count and list the entries; nothing is unpacked once this fails. A missing or damaged
    // archive is a plain failure.
    bool listed = platform::trapShow("Obtener número de Archivos", [&] {
        int err = 0;
        za.reset(zip_open(platform::nativePath(p_strFileZip).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err));
    });
    if (!listed || !za) return false;
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0) return false;
    // The unpacked sizes are bounded before anything is written: an archive of a few bytes may
    // declare gigabytes.
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        fs::path rel;
        zip_uint64_t size = 0;
        if (!name || !safeRelativePath(name, rel) || !declaredSize(za.get(), static_cast<zip_uint64_t>(i), size))
            return false;
        if (size > kMaximoEntrada || size > kMaximoTotal - total) return false;
        total += size;
        names.emplace_back(name);
        paths.push_back(rel);
        sizes.push_back(size);
    }
    if (!m_strPassword.empty()) zip_set_default_password(za.get(), m_strPassword.c_str());

    // Every entry goes to a temporary file first; only when all are whole are they renamed. What
    // the unpack adds or replaces is kept track of, so a failure puts the destination back.
    bool ok = true;
    std::vector<std::unique_ptr<platform::WholeFileWriter>> written;
    std::vector<fs::path> targets, createdFolders, committed;
    std::vector<std::pair<fs::path, fs::path>> replaced;  // target, its previous file
    auto createFolders = [&](const fs::path& dir) {
        std::vector<fs::path> missing;
        for (fs::path d = dir; !d.empty() && !fs::exists(d); d = d.parent_path()) {
            missing.push_back(d);
            if (d == d.parent_path()) break;
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            fs::create_directory(*it);
            createdFolders.push_back(*it);
        }
    };
    if (!names.empty()) {
        ok = platform::trapShow("Descomprimir",
                                [&] {
                                    fs::path folder(platform::nativePath(p_strCarpetaDestino));
                                    for (size_t i = 0; i < names.size() && ok; ++i) {
                                        fs::path target = folder / paths[i];
                                        bool isFolder = names[i].back() == '/' || names[i].back() == '\\';
                                        createFolders(isFolder ? target : target.parent_path());
                                        if (isFolder) continue;
                                        auto tmp = extractToTemporary(za.get(), i, target, sizes[i]);
                                        if (!tmp)
                                            ok = false;
                                        else
                                            written.push_back(std::move(tmp)), targets.push_back(target);
                                    }
                                    for (size_t i = 0; ok && i < written.size(); ++i) {
                                        const fs::path& target = targets[i];
                                        if (fs::is_regular_file(fs::symlink_status(target))) {
                                            fs::path previous = backupBeside(target);
                                            fs::rename(target, previous);
                                            replaced.emplace_back(target, previous);
                                        }
                                        if (!written[i]->commit())
                                            ok = false;
                                        else
                                            committed.push_back(target);
                                    }
                                }) &&
             ok;
        // The temporary files not renamed go with their writers.
        written.clear();
        std::error_code ec;
        if (ok) {
            for (const auto& r : replaced) fs::remove(r.second, ec);
        } else {
            for (auto it = committed.rbegin(); it != committed.rend(); ++it) fs::remove(*it, ec);
            for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) fs::rename(it->second, it->first, ec);
            for (auto it = createdFolders.rbegin(); it != createdFolders.rend(); ++it) fs::remove(*it, ec);
        }
    }
    if (!ok) return false;
    for (const std::string& n : names) m_colFiles.Add(n);
    m_strCarpeta = p_strCarpetaDestino;
    return true;
}

std::string clsCompresorZip::strArchivo(int32_t p_lngNumArchivo) {
    return platform::trapShowOr("Descomprimir Archivo", {}, [&]() -> std::string {
        if (p_lngNumArchivo < 1 || !m_colFiles || p_lngNumArchivo > m_colFiles.Count()) return {};
        std::string name = vb::CStr(m_colFiles.Item(p_lngNumArchivo));
        std::string folder = m_strCarpeta;
        while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
        return folder.empty() ? name : folder + "/" + name;
    });
}

}  // namespace tools
