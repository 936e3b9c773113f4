/*
 * Loads printed documents from packed archives, fetches the page images and libraries they need,
 * and previews documents in a viewer supplied from outside. An archive is unpacked by the
 * interface service and decoded into a temporary file, which is then read either as tagged lines
 * (OLX) or as print records (OLM). Both readers fill clsDocOLM objects and then check each
 * document's images in the library, queueing missing ones for FTP retrieval. Problems gather in
 * one report collection that travels through the calls and is written to the log at the end.
 * Loading needs objInterfaz, strBiblioteca and a retrieval object set beforehand, and the OLM
 * reader also takes its format from objDTB.
 */
#include "printx/clsGesDocOLM.h"

#include <stdlib.h>

#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "printx/B_DOCOLM.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/clsB64.h"
#include "printx/clsDocOLM.h"
#include "printx/clsFTP.h"
#include "printx/clsFicIMP.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx {

namespace F = B_FUN_IMAGEN;

namespace {

// The manager's FTP retrieval as the document file of the XML kind uses it.
class RecuperadorClsFTP : public RecuperadorFTP {
public:
    // Shares the given clsFTP rather than copying it, so settings and queued files reach the same
    // object that the other holders of the pointer use.
    explicit RecuperadorClsFTP(std::shared_ptr<clsFTP> p_objFTP) : objFTP(std::move(p_objFTP)) {}
    void strURL(const std::string& v) override { objFTP->strURL = v; }
    void strUsuario(const std::string& v) override { objFTP->strUsuario = v; }
    void strPassword(const std::string& v) override { objFTP->strPassword = v; }
    void NuevaTransferencia() override { objFTP->NuevaTransferencia(); }
    void AgregarArchivo(const std::string& p_strNombre, const std::string& p_strSubCarpeta,
                        const std::string& p_strCarpetaDestino, bool p_booComprimido) override {
        objFTP->AgregarArchivo(p_strNombre, p_strSubCarpeta, p_strCarpetaDestino, p_booComprimido);
    }
    bool booRecuperarArchivos(bool p_booMostrar, bool& p_booFTP_Realizado, const std::string& p_strCodigo,
                              vb::Collection& p_colErrores) override {
        return objFTP->booRecuperarArchivos(p_booMostrar, p_booFTP_Realizado, p_strCodigo, p_colErrores);
    }
    // Public because booCargarDeFicheroOLM casts the reader's retrieval object back to this class
    // and takes the clsFTP out of it.
    std::shared_ptr<clsFTP> objFTP;
};

// The manager, its library and its retrieval object as the document file of the XML kind uses them.
class GestorDocumentosOLM : public GestorDocumentosXML {
public:
    // Keeps only a reference, so this adapter must not outlive the manager; booCargarDeFicheroOLM
    // creates it as a local for a single load.
    explicit GestorDocumentosOLM(clsGesDocOLM& p_objGesDoc) : m_objGesDoc(p_objGesDoc) {}
    std::string strBiblioteca() const override { return m_objGesDoc.strBiblioteca; }
    // Each call builds a new adapter around the manager's one clsFTP, so two results are different
    // pointers to the same transfer state. Null when the manager has no retrieval object.
    std::shared_ptr<RecuperadorFTP> objFTP() override {
        return m_objGesDoc.objFTP ? std::make_shared<RecuperadorClsFTP>(m_objGesDoc.objFTP) : nullptr;
    }
    // Wraps a clsFTP created for this call, so files queued on it do not mix with those of the
    // manager's own object.
    std::shared_ptr<RecuperadorFTP> objNuevoFTP() override {
        return std::make_shared<RecuperadorClsFTP>(std::make_shared<clsFTP>());
    }
    bool booGestionarComprimidoBiblioteca(bool p_booFTP_Realizado, const std::string& p_strBiblioteca,
                                          const std::string& p_strCodigo, const std::string& p_strVersion,
                                          vb::Collection& p_colInforme) override {
        return B_DOCOLM::booGestionarComprimidoBiblioteca(p_booFTP_Realizado, p_strBiblioteca, p_strCodigo,
                                                          p_strVersion, p_colInforme, m_objGesDoc);
    }

private:
    clsGesDocOLM& m_objGesDoc;
};

}  // namespace

namespace {

// Holds the one viewer factory of the process, created on first use. It is empty until
// EstablecerFabricaVisorDocumentos sets it, and PrevisualizarDocumento tests for that.
FabricaVisorDocumentos& fabricaVisor() {
    static FabricaVisorDocumentos f;
    return f;
}

// The temporary files of one operation, deleted when it ends.
class Temporales {
public:
    std::string nuevo(const char* p_strPrefijo) {
        // The name is recorded before the caller can use it, so the destructor deletes the file
        // whether the operation ends by a return or by an exception.
        m_ficheros.push_back(UTL_FIC::strNombreFicheroTemporal(p_strPrefijo));
        if (m_ficheros.back().empty())
            vb::raise(vb::errPathFileAccess, platform::text(platform::Txt::NoSeCreaArchivoTemporal));
        return m_ficheros.back();
    }
    ~Temporales() {
        for (const auto& f : m_ficheros) UTL_FIC::booBorrarFichero(f);
    }

private:
    std::vector<std::string> m_ficheros;
};

// A new folder in the temporary folder, removed with its files when the operation ends.
class CarpetaTemporal {
public:
    CarpetaTemporal() {
        // mkdtemp replaces the six X characters in this very buffer with a unique suffix, so the
        // string must be writable and holds the real folder name afterwards.
        std::string plantilla = UTL_FIC::strDirectorioTemporal() + "OLMXXXXXX";
        // mkdtemp creates only the last folder of the path, so the temporary folder itself must
        // exist first.
        std::filesystem::create_directories(UTL_FIC::strDirectorioTemporal());
        if (!::mkdtemp(plantilla.data()))
            vb::raise(vb::errPathFileAccess, platform::text(platform::Txt::NoSeCreaCarpetaTemporal));
        m_ruta = plantilla;
    }
    // A constructor that raised never reaches this destructor, so m_ruta is here the folder that
    // mkdtemp created.
    ~CarpetaTemporal() { platform::removeTempTree(m_ruta); }
    const std::string& ruta() const { return m_ruta; }

private:
    std::string m_ruta;
};

// The XML entities of a tagged value: the five named ones and numeric references.
std::string strDecodificarEntidades(const std::string& p_strTexto) {
    // Decodes in a single pass: decoded text goes to the result and is not scanned again, so
    // "&amp;lt;" becomes "&lt;" and not "<".
    std::string r;
    for (size_t i = 0; i < p_strTexto.size(); ++i) {
        if (p_strTexto[i] != '&') {
            r += p_strTexto[i];
            continue;
        }
        // Without a closing semicolon e stays empty, no entity matches, and the ampersand is kept
        // as plain text.
        size_t fin = p_strTexto.find(';', i);
        const std::string e = fin == std::string::npos ? std::string() : p_strTexto.substr(i + 1, fin - i - 1);
        std::string c;
        if (e == "amp")
            c = "&";
        else if (e == "lt")
            c = "<";
        else if (e == "gt")
            c = ">";
        else if (e == "apos")
            c = "'";
        else if (e == "quot")
            c = "\"";
        else if (e.size() > 1 && e[0] == '#') {
            // Builds the code point digit by digit: "&#65;" gives 6 and then 65, and "&#x41;"
            // gives 4 and then 65, both "A".
            char32_t n = 0;
            bool ok = true;
            const bool hex = e[1] == 'x' || e[1] == 'X';
            for (size_t k = hex ? 2 : 1; k < e.size() && ok; ++k) {
                const char d = e[k];
                int v = d >= '0' && d <= '9'                                  ? d - '0'
                        : hex && std::isxdigit(static_cast<unsigned char>(d)) ? std::tolower(d) - 'a' + 10
                                                                              : -1;
                // The bound is tested on n before the multiplication, so n never exceeds 0x10FFFF
                // * 16 + 15, which fits in 32 bits however many digits follow. The test after the
                // loop refuses a last step that went too far.
                ok = v >= 0 && n < 0x110000;
                n = n * (hex ? 16 : 10) + static_cast<char32_t>(v < 0 ? 0 : v);
            }
            if (ok && n > 0 && n < 0x110000) c = vb::toUtf8(std::u32string(1, n));
        }
        // An unknown or invalid reference keeps its ampersand and the scan goes on with the next
        // character, so "a&b;" comes out unchanged. A reference to code point 0 also ends here.
        if (c.empty()) {
            r += '&';
            continue;
        }
        r += c;
        // Moves to the semicolon; the loop's increment then steps past it.
        i = fin;
    }
    return r;
}

}  // namespace

// Returns the factory that was in place, so that a caller can install its own for a while and put
// the earlier one back.
FabricaVisorDocumentos EstablecerFabricaVisorDocumentos(FabricaVisorDocumentos p_Fabrica) {
    FabricaVisorDocumentos anterior = fabricaVisor();
    fabricaVisor() = std::move(p_Fabrica);
    return anterior;
}

// Names the sections that strTipoSeccionPrincipal recognises in an OLX file. Only the lines of
// IMPRESOS are loaded; R0 is listed so that its opening line switches away from IMPRESOS.
clsGesDocOLM::clsGesDocOLM() : m_colSecciones(vb::Collection::New()) {
    m_colSecciones.Add(vb::Variant(std::string("R0")));
    m_colSecciones.Add(vb::Variant(std::string("IMPRESOS")));
}

bool clsGesDocOLM::booDescomprimir(const std::string& p_strArchivo, const std::string& p_strDestino,
                                   vb::Collection& p_colErrores) {
    bool ok = false;
    std::string descripcion;
    if (!platform::trapQuiet(
            [&] {
                // Raised inside the trap, so a missing service reaches the caller as False and an
                // "[EJEC]:" entry, not as an exception.
                if (!objInterfaz) vb::raise(vb::errObjectNotSet, platform::text(platform::Txt::SinServicioCompresion));
                vb::Collection p = vb::Collection::New();
                p.Add(vb::Variant(p_strArchivo), "FIC_ZIP");
                p.Add(vb::Variant(p_strDestino), "FICHERO");
                ok = objInterfaz->booEjecutarServicio("ZIP", "DESCOMPRIMIR", p, p_colErrores);
            },
            descripcion)) {
        // The caller may pass a collection that is Nothing, which has to be created before the
        // error can be added.
        if (p_colErrores.isNothing()) p_colErrores = vb::Collection::New();
        p_colErrores.Add(vb::Variant("[EJEC]:" + descripcion));
        ok = false;
    }
    return ok;
}

bool clsGesDocOLM::booDescomprimirCarpeta(const std::string& p_strArchivo, const std::string& p_strCarpetaDestino,
                                          vb::Collection& p_colErrores) {
    // Works in two stages: every file is unpacked, checked and decoded in a temporary folder, and
    // only then is the destination created and written. A failure in the first stage therefore
    // leaves the destination untouched. The temporary folder belongs to the trapped block and is
    // removed on each way out of it.
    const char* kOp = "booDescomprimirCarpeta";
    bool ok = false;
    std::string descripcion;
    if (!platform::trapQuiet(
            [&] {
                if (!objInterfaz) vb::raise(vb::errObjectNotSet, platform::text(platform::Txt::SinServicioCompresion));
                if (vb::Trim(p_strCarpetaDestino).empty())
                    vb::raise(vb::errBadFileName, platform::text(platform::Txt::CarpetaNoValida));
                // Unpacked and decoded aside: the library only ever receives whole, decoded images.
                CarpetaTemporal aparte;
                vb::Collection p = vb::Collection::New();
                p.Add(vb::Variant(p_strArchivo), "FIC_ZIP");
                p.Add(vb::Variant(aparte.ruta()), "CARPETA");
                if (!objInterfaz->booEjecutarServicio("ZIP", "DESCOMPRIMIR_CARPETA", p, p_colErrores)) {
                    F::AgregarLogError("Error al descomprimir los archivos.", kOp, p_colErrores, false);
                    return;
                }
                // The list is taken before the first decoding, so the ".dec" files written later
                // to the same folder are not in it.
                vb::Collection lista = vb::Collection::New();
                if (!UTL_FIC::booObtenerListaArchivos(aparte.ruta(), "*.*", lista, false, 0, true)) {
                    F::AgregarLogError("Error al obtener los archivos de " + aparte.ruta(), kOp, p_colErrores, false);
                    return;
                }
                std::vector<std::pair<std::string, std::string>> decodificados;  // name, decoded file
                bool fallo = false;
                for (const auto& e : lista) {
                    const std::string nombre = vb::CStr(e.value);
                    // The name comes from the archive and is used below to compose paths, so it
                    // must be a plain file name. One bad name rejects the whole archive.
                    if (!B_DOCOLM::booNombreSimple(nombre)) {
                        F::AgregarLogError(platform::text(platform::Txt::NombreArchivoNoValido, nombre), kOp,
                                           p_colErrores, false);
                        fallo = true;
                        break;
                    }
                    const std::string origen = UTL_FIC::strComponerRuta(aparte.ruta(), nombre);
                    const std::string destino = origen + ".dec";
                    clsB64 b64;
                    if (!b64.booInicializarModoVarmek()) {
                        F::AgregarLogError("Error al inicializar B64", kOp, p_colErrores, false);
                        fallo = true;
                        break;
                    }
                    if (!b64.booDecodificarFichero(origen, destino)) {
                        F::AgregarLogError("Error al decodificar B64", kOp, p_colErrores, false);
                        fallo = true;
                        break;
                    }
                    // Keeps the original name beside the decoded file, because the copy in the
                    // destination must not carry the ".dec" suffix.
                    decodificados.emplace_back(nombre, destino);
                }
                if (fallo) {
                    F::AgregarLogError("Error al decodificar archivos.", kOp, p_colErrores, false);
                    return;
                }
                if (!UTL_FIC::booExisteCarpeta(p_strCarpetaDestino) && !UTL_FIC::booCrearRuta(p_strCarpetaDestino)) {
                    F::AgregarLogError("No se pudo crear la carpeta '" + p_strCarpetaDestino + "'.", kOp, p_colErrores,
                                       false);
                    return;
                }
                // Stops at the first file that cannot be read or written; the files copied before
                // it stay in the destination.
                for (const auto& [nombre, fichero] : decodificados) {
                    std::string bytes;
                    const std::string destino = UTL_FIC::strComponerRuta(p_strCarpetaDestino, nombre);
                    if (!platform::readFileBytes(fichero, bytes) || !platform::writeFileBytes(destino, bytes)) {
                        F::AgregarLogError("Error al copiar '" + fichero + "' a '" + destino + "'", kOp, p_colErrores,
                                           false);
                        return;
                    }
                }
                ok = true;
            },
            descripcion)) {
        F::AgregarLogError(descripcion, kOp, p_colErrores, true);
        ok = false;
    }
    return ok;
}

// Turns the archive into ol1 (unpacked) and ol2 (decoded), then hands ol2 to the reader chosen by
// the extension. The result is False when any stage fails, but p_colDocumentos may then still hold
// documents that were read before the failure.
bool clsGesDocOLM::booCargar(const std::string& p_strArchivo, ColDocumentos& p_colDocumentos) {
    const char* kOp = "booCargar";
    vb::Collection informe = vb::Collection::New();
    bool ok = false;
    std::string descripcion;
    {
        // This inner block makes the temporary files disappear before the report is written.
        Temporales temporales;
        if (!platform::trapQuiet(
                [&] {
                    // Cleared first because both readers append to the collection.
                    p_colDocumentos.clear();
                    const std::string ol1 = temporales.nuevo("OL1"), ol2 = temporales.nuevo("OL2");
                    F::AgregarLogInformacion("Descompresión " + ol1, kOp, informe);
                    if (!booDescomprimir(p_strArchivo, ol1, informe)) return;
                    F::AgregarLogInformacion("Decodificación B64", kOp, informe);
                    clsB64 b64;
                    if (!b64.booInicializarModoVarmek()) {
                        F::AgregarLogError("Error de inicialización", kOp, informe, false);
                        return;
                    }
                    if (!b64.booDecodificarFichero(ol1, ol2)) {
                        F::AgregarLogError("Error de decodificación", kOp, informe, false);
                        return;
                    }
                    bool leido = false;
                    // The extension comes from the archive's own name, since the temporary files
                    // do not carry it. Anything other than OLX is read as OLM.
                    if (vb::trimKey(UTL_FIC::strExtraerExtension(p_strArchivo)) == "OLX") {
                        F::AgregarLogInformacion("Carga OLX", kOp, informe);
                        leido = booCargarDeFicheroXML(ol2, p_colDocumentos, informe);
                    } else {
                        F::AgregarLogInformacion("Carga OLM", kOp, informe);
                        leido = booCargarDeFicheroOLM(ol2, p_colDocumentos, informe);
                    }
                    if (!leido) {
                        F::AgregarLogError("Error al cargar", kOp, informe, false);
                        return;
                    }
                    ok = true;
                },
                descripcion)) {
            F::AgregarLogError(descripcion, kOp, informe, true);
            ok = false;
        }
    }
    // Runs on success and on failure alike, since the errors above were trapped and only noted in
    // the report.
    F::GrabarLog(informe, "OLM-LOAD");
    return ok;
}

bool clsGesDocOLM::booCargarDeFicheroOLM(const std::string& p_strArchivo, ColDocumentos& p_colDocumentos,
                                         vb::Collection& p_colInforme) {
    const char* kOp = "booCargarDeFicheroOLM";
    bool ok = false;
    platform::trapShow(kOp, [&] {
        clsFicIMP lector;
        if (!lector.booCargarFormato(objDTB, p_colInforme, "FORMATO_OLM")) {
            F::AgregarLogError("Error al cargar el formato.", kOp, p_colInforme, false);
            return;
        }
        // Passed to the reader, and read again below to decide whether the file has to be written
        // back.
        bool guardar = false;
        GestorDocumentosOLM gestor(*this);
        if (!lector.booCargar(p_strArchivo, &gestor, guardar, p_colInforme)) {
            F::AgregarLogError("Error al cargar " + p_strArchivo, kOp, p_colInforme, false);
            return;
        }
        if (!booCargarDeColeccionOLM(lector.colRegsRIM, p_colDocumentos, strBiblioteca, lector.colArchivosWMF,
                                     lector.colVariables, p_colInforme))
            return;
        bool fallo = false;
        // The reader has a retrieval object of its own only for a document file of the XML kind.
        std::shared_ptr<clsFTP> ftp;
        // When the reader has no retrieval object the cast gives null, ftp stays empty, and
        // booLocalizarPreimpresos falls back to the manager's objFTP.
        if (auto propio = std::dynamic_pointer_cast<RecuperadorClsFTP>(lector.objFTP)) ftp = propio->objFTP;
        // Goes on after a failure, so the images of the other documents are still sought and the
        // report covers them all.
        for (auto& doc : p_colDocumentos)
            if (!booLocalizarPreimpresos(*doc, ftp, p_colInforme)) fallo = true;
        if (guardar && !p_colDocumentos.empty()) {
            Temporales temporales;
            // The document is saved under another name and copied over p_strArchivo only when
            // booGuardar succeeds, so a failed save does not touch the file being read.
            const std::string otro = temporales.nuevo("OLM");
            if (p_colDocumentos.front()->booGuardar(otro, *this) && !UTL_FIC::booCopiarFichero(otro, p_strArchivo))
                fallo = true;
        }
        ok = !fallo;
    });
    return ok;
}

bool clsGesDocOLM::booCargarDeColeccionOLM(const vb::Collection& p_colRegsRIM, ColDocumentos& p_colDocumentos,
                                           const std::string& p_strBiblioteca, const vb::Collection& p_colArchivosWMF,
                                           const vb::Collection& p_colVariables, vb::Collection& p_colInforme) {
    // Builds one document from all the records and then copies the image that came with each page
    // into the library. A collection of images that is Nothing is no error: the document is added
    // and the work ends there.
    const char* kOp = "booCargarDeColeccionOLM";
    bool fallo = false;
    std::string descripcion;
    if (!platform::trapQuiet(
            [&] {
                auto doc = std::make_shared<clsDocOLM>();
                doc->colVariablesInternet = p_colVariables.isNothing() ? vb::Collection::New() : p_colVariables;
                // Set instead of leaving the loop, so that the report names every record that
                // fails. One bad record is enough for the document not to be added.
                bool registroFallido = false;
                if (!p_colRegsRIM.isNothing())
                    for (const auto& r : p_colRegsRIM)
                        if (!doc->booAgregarRegistroImpresion(vb::CStr(r.value))) {
                            F::AgregarLogError("Error al cargar el RIM " + vb::CStr(r.value), kOp, p_colInforme, false);
                            registroFallido = true;
                        }
                if (registroFallido) {
                    fallo = true;
                    return;
                }
                // Added before the images are handled: an image that cannot be copied makes the
                // result False but leaves the document in the collection.
                p_colDocumentos.push_back(doc);
                if (p_colArchivosWMF.isNothing()) return;
                for (const auto& e : doc->colPaginas) {
                    vb::Collection pagina = vb::Collection::from(e.value);
                    const std::string codigo = vb::trimKey(F::strPropiedadPagina(pagina, "COD_PAGINA"));
                    const std::string sub = F::strSubRutaFicheroImagen(doc->colPropiedades, pagina);
                    // Code, version and image name must be plain names: the image stays in the library.
                    const std::string destino = B_DOCOLM::booNombreSimple(doc->strCodigoDocumento()) &&
                                                        B_DOCOLM::booNombreSimple(doc->strVersionDocumento()) &&
                                                        B_DOCOLM::booNombreSimple(UTL_FIC::strExtraerNombreFichero(sub))
                                                    ? UTL_FIC::strComponerRuta(p_strBiblioteca, sub)
                                                    : std::string();
                    vb::Collection entrada = colArchivoWMFPagina(p_colArchivosWMF, codigo);
                    // A page without an image in the file is reported but does not make the load
                    // fail. When called from booCargarDeFicheroOLM, booLocalizarPreimpresos then
                    // queues the image if the library lacks it.
                    if (entrada.isNothing()) {
                        F::AgregarLogError("El archivo no contiene el preimpreso de la página '" + codigo + "'.", kOp,
                                           p_colInforme, false);
                        continue;
                    }
                    const std::string archivo = vb::CStr(entrada.Item("ARCHIVO"));
                    std::error_code ec;
                    // An image of the same size in the library counts as the same image and is not
                    // copied again; the contents are not compared.
                    if (!destino.empty() && UTL_FIC::booExisteFichero(destino) &&
                        std::filesystem::file_size(destino, ec) == std::filesystem::file_size(archivo, ec))
                        continue;
                    // fallo is shared by all the pages: once it is set nothing more is copied, and
                    // each later page that would need a copy is reported too.
                    if (destino.empty()) fallo = true;
                    const std::string carpeta = UTL_FIC::strExtraerRuta(destino, true);
                    if (!fallo && !UTL_FIC::booExisteCarpeta(carpeta) && !UTL_FIC::booCrearRuta(carpeta)) fallo = true;
                    if (!fallo && !UTL_FIC::booCopiarFichero(archivo, destino)) fallo = true;
                    if (fallo)
                        F::AgregarLogError("No se pudo cargar el archivo '" + destino + "'.", kOp, p_colInforme, false);
                }
            },
            descripcion)) {
        F::AgregarLogError(descripcion, kOp, p_colInforme, false);
        fallo = true;
    }
    return !fallo;
}

vb::Collection clsGesDocOLM::colArchivoWMFPagina(const vb::Collection& p_colArchivosWMF,
                                                 const std::string& p_strCodigo) {
    // An unknown page code and an error while looking it up give the same result, a collection
    // that is Nothing, which the caller tests.
    return platform::trapQuietOr(vb::Collection(), [&] {
        const std::string clave = vb::trimKey(p_strCodigo);
        return p_colArchivosWMF.Exists(clave) ? p_colArchivosWMF.Sub(clave) : vb::Collection();
    });
}

bool clsGesDocOLM::booCargarDeFicheroXML(const std::string& p_strArchivo, ColDocumentos& p_colDocumentos,
                                         vb::Collection& p_colInforme) {
    // A missing file is told to the user in its own box and is not added to the report.
    if (!UTL_FIC::booExisteFichero(p_strArchivo)) {
        platform::MsgBox("No se encuentra el archivo '" + p_strArchivo + "'.", platform::Buttons::OK,
                         platform::Icon::Information);
        return false;
    }
    bool ok = false;
    platform::trapShow("booCargarDeFicheroXML", [&] {
        platform::TextFileReader lector;
        if (!lector.open(p_strArchivo))
            vb::raise(vb::errFileNotFound, platform::text(platform::Txt::NoSeLee, p_strArchivo));
        std::string linea, seccion;
        // The document that SUBREG lines are added to: null until the first REG line, and replaced
        // by each later one.
        std::shared_ptr<clsDocOLM> actual;
        while (lector.readLine(linea)) {
            // A section lasts until the opening line of another known section. A closing tag does
            // not end it, because "</IMPRESOS" does not begin with "<IMPRESOS".
            const std::string nueva = strTipoSeccionPrincipal(linea);
            if (!nueva.empty()) {
                seccion = nueva;
                continue;
            }
            if (seccion != "IMPRESOS") continue;
            const std::string t = vb::trimKey(linea);
            if (vb::Left(t, 7) == "<SUBREG") {
                if (!actual) continue;
                std::string nombre, valor;
                DescomponerCampoHTML(linea, nombre, valor);
                // Entities are decoded after the line has been split, so a decoded "<" or ">" in
                // the value cannot be mistaken for the end of a tag.
                actual->booAgregarRegistroImpresion(strDecodificarEntidades(valor));
            } else if (vb::Left(t, 4) == "<REG") {
                actual = std::make_shared<clsDocOLM>();
                // Added as soon as it is created; the shared pointer lets the following SUBREG
                // lines fill the document already in the collection.
                p_colDocumentos.push_back(actual);
            }
        }
        lector.close();
        bool fallo = false;
        for (auto& doc : p_colDocumentos)
            if (!booLocalizarPreimpresos(*doc, objFTP, p_colInforme)) fallo = true;
        ok = !fallo;
    });
    return ok;
}

std::string clsGesDocOLM::strTipoSeccionPrincipal(const std::string& p_strLinea) const {
    return platform::trapShowOr("strTipoSeccionPrincipal", std::string(), [&] {
        const std::string t = vb::trimKey(p_strLinea);
        for (const auto& e : m_colSecciones) {
            const std::string nombre = vb::CStr(e.value);
            // Compares only the start of the line: for "R0" the first three characters must be
            // "<R0", so attributes after the name do not matter. The first match in the order of
            // m_colSecciones wins.
            if (vb::Left(t, static_cast<long>(nombre.size()) + 1) == "<" + nombre) return nombre;
        }
        return std::string();
    });
}

void clsGesDocOLM::DescomponerCampoHTML(const std::string& p_strLinea, std::string& p_strNombre,
                                        std::string& p_strValor) {
    p_strNombre.clear();
    p_strValor.clear();
    platform::trapShow("DescomponerCampoHTML", [&] {
        // With "<SUBREG>AB</SUBREG>" p is 8, so the name is the 6 characters from position 2,
        // "SUBREG", and resto is "AB</SUBREG>". The name is right only when the tag begins in the
        // first column; the value does not depend on that.
        const long p = vb::InStr(p_strLinea, ">");
        const long largo = vb::Len(p_strLinea);
        if (p > 0) p_strNombre = vb::Mid(p_strLinea, 2, p - 2);
        const std::string resto = p > 0 && p < largo ? vb::Mid(p_strLinea, p + 1) : std::string();
        if (resto.empty()) return;
        // Searching from the end finds the closing tag even when the value itself contains "<". In
        // the example q is 3, and the 2 characters before it, "AB", are the value.
        const long q = vb::InStrRev(resto, "<");
        if (q > 2) p_strValor = vb::Left(resto, q - 1);
    });
}

bool clsGesDocOLM::booLocalizarPreimpresos(clsDocOLM& p_objDoc, const std::shared_ptr<clsFTP>& p_objFTP,
                                           vb::Collection& p_colInforme) {
    const char* kOp = "booLocalizarPreimpresos";
    bool fallo = false;
    // The caller's retrieval object takes precedence; the manager's own is used when none is
    // given.
    std::shared_ptr<clsFTP> ftp = p_objFTP ? p_objFTP : objFTP;
    // Runs one step under its own trap: an error is reported and sets fallo, but does not leave
    // the method. The checks between the steps decide whether going on makes sense.
    auto paso = [&](auto&& f) {
        std::string descripcion;
        if (!platform::trapQuiet(f, descripcion)) {
            F::AgregarLogError(descripcion, kOp, p_colInforme, false);
            fallo = true;
        }
    };
    // Must come before the first AgregarArchivo, since the retrieval object may be shared and used
    // for several documents in turn.
    paso([&] {
        if (!ftp) vb::raise(vb::errObjectNotSet, platform::text(platform::Txt::FtpSinObjeto));
        ftp->NuevaTransferencia();
    });
    if (fallo) return false;
    const std::string codigo = p_objDoc.strCodigoDocumento(), version = p_objDoc.strVersionDocumento();
    // Code and version become parts of library and FTP paths below, so both must be plain names
    // before any path is composed.
    paso([&] {
        if (!B_DOCOLM::booNombreSimple(codigo) || !B_DOCOLM::booNombreSimple(version))
            vb::raise(vb::errBadFileName, platform::text(platform::Txt::CodigoVersionNoValidos, codigo, version));
    });
    if (fallo) return false;
    // Each page is its own step: a page with an invalid image name is reported and queues nothing,
    // while the other pages are still queued.
    for (const auto& e : p_objDoc.colPaginas)
        paso([&] {
            vb::Collection pagina = vb::Collection::from(e.value);
            const std::string sub = F::strSubRutaFicheroImagen(p_objDoc.colPropiedades, pagina);
            const std::string imagen = UTL_FIC::strExtraerNombreFichero(sub);
            if (!B_DOCOLM::booNombreSimple(imagen))
                vb::raise(vb::errBadFileName, platform::text(platform::Txt::ImagenNoValidaNombrada, imagen));
            const std::string completa = UTL_FIC::strComponerRuta(strBiblioteca, sub);
            if (!UTL_FIC::booExisteFichero(completa))
                ftp->AgregarArchivo(imagen, UTL_FIC::strExtraerRuta(sub, true), UTL_FIC::strExtraerRuta(completa, true),
                                    false);
            // The document's library is queued for every valid page, even when the page's image is
            // already there, so a document with such a page asks for a retrieval.
            ftp->AgregarArchivo(B_DOCOLM::strNombreBiblioteca(codigo, version),
                                B_DOCOLM::strSubCarpetaFTPBiblioteca(codigo),
                                B_DOCOLM::strCarpetaBiblioteca(strBiblioteca, codigo), true);
        });
    // A document without pages queues nothing and needs no transfer. After a failed page the
    // queued files are still fetched, but the library archive is processed only when nothing has
    // failed.
    if (ftp->lngNumArchivos() >= 1) {
        bool transferido = false;
        if (!ftp->booRecuperarArchivos(false, transferido, codigo, p_colInforme)) fallo = true;
        if (!fallo && !B_DOCOLM::booGestionarComprimidoBiblioteca(transferido, strBiblioteca, codigo, version,
                                                                  p_colInforme, *this))
            fallo = true;
    }
    return !fallo;
}

void clsGesDocOLM::PrevisualizarDocumento(const std::string& p_strDocumento, const std::string& p_strDocumentoBlanco) {
    // Each step is trapped separately, so a failure in one does not throw out of the method; the
    // test of visor below covers the case where no viewer was created.
    platform::TrapSteps paso("PrevisualizarDocumento");
    paso([&] { F::booLogActivo(booLogActivo); });
    std::shared_ptr<VisorDocumentosOLM> visor;
    paso([&] {
        if (!fabricaVisor()) vb::raise(429, platform::text(platform::Txt::VisorNoSeMuestra));
        visor = fabricaVisor()(*this);
    });
    if (!visor) return;
    paso([&] {
        // The blank document is opened only when the first call returns False; an error raised by
        // it ends the step without trying the second. The viewer is shown in either case.
        if (!visor->booAbrirDocumento(p_strDocumento, false)) visor->booAbrirDocumento(p_strDocumentoBlanco, false);
    });
    paso([&] { visor->Mostrar(); });
    paso([&] {
        // Blocks until the viewer is closed, checking every 100 ms. Pending Qt events are
        // processed in between so that windows of this thread keep responding, which also means
        // that other event handlers can run before this method returns.
        while (visor->booActivo()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (QCoreApplication::instance()) QCoreApplication::processEvents();
        }
    });
}

}  // namespace printx
