/*
 * Builds an XML filing text in stages and stores it plain or zipped. booCargarFormato reads the
 * layout of each record type; AddDeclaracion then appends one DECLAR block per call to a temporary
 * file and keeps the PDF items and print file path for later. booGenerarFichero joins a header,
 * those blocks, the PDF items and the print records into a body, and booCrearFicNet wraps that
 * body in ENVIO together with its MD5. Text is gathered in memory and reaches the disk only in
 * CerrarFichero, so files must be closed before they are joined. Many steps have an error trap of
 * their own, so later ones still run.
 */
#include "xmlimg/clsGestor_XML.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "common/FCC.h"
#include "common/UTL_BAS.h"
#include "common/UTL_FIC.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/TempFile.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/clsOlmMD5.h"
#include "runtime/Error.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"
#include "tools/clsCompresorZip.h"

namespace xmlimg {

namespace {

// The state before the first page group of a print file; never written.
constexpr const char* kSinGrupo = "911-@@##OLM_A_MLO##@@-119";
// Key of the section for fields without a table. A table's section adds its name, so table T1
// gives "SEC_COMUN_T1".
constexpr const char* kSeccionComun = "SEC_COMUN";
// Group numbers are held in 32 bits but stop at the largest signed 16-bit value.
constexpr int32_t kMaxGrupo = 32767;

void Informar(const std::string& p_strTexto) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information);
}

std::string strMayusculas(const std::string& p_strTexto) { return vb::trimKey(p_strTexto); }

// Deletes a file when it goes out of scope.
class BorrarAlSalir {
public:
    // Takes over the duty to delete the path. An empty path means there is nothing to delete, and
    // a failing unlink is ignored.
    explicit BorrarAlSalir(std::string p_strRuta) : m_strRuta(std::move(p_strRuta)) {}
    ~BorrarAlSalir() {
        if (!m_strRuta.empty()) ::unlink(platform::nativePath(m_strRuta).c_str());
    }
    // A copy would be a second owner and delete the file while the first still needs it.
    BorrarAlSalir(const BorrarAlSalir&) = delete;
    BorrarAlSalir& operator=(const BorrarAlSalir&) = delete;

private:
    std::string m_strRuta;
};

// A new folder of its own in the temporary folder, removed with everything in it.
class CarpetaTemporal {
public:
    // If the folder cannot be made, the exception leaves the constructor and the destructor does
    // not run, so no tree is removed by mistake.
    CarpetaTemporal() { m_strRuta = platform::makeTempFolder(platform::tempFolder(), "OLMNET_"); }
    ~CarpetaTemporal() { platform::removeTempTree(m_strRuta); }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
    const std::string& ruta() const { return m_strRuta; }

private:
    std::string m_strRuta;
};

}  // namespace

// ---- Life ----------------------------------------------------------------------------------

clsGestor_XML::clsGestor_XML() {
    // Neither failure may stop the construction. The path concerned then stays unset, and the
    // steps that use it run in traps of their own.
    platform::trapIgnore([&] { m_strFicDeclaraciones = m_objFicTemporal.strCrear(); });
    platform::trapIgnore(
        [&] { m_strOLMNET = UTL_FIC::strComponerRuta(platform::App::instance().path(), "OLMNET.TXT"); });
}

clsGestor_XML::~clsGestor_XML() {
    // The object owns the print files passed to AddDeclaracion. Those still listed here were not
    // consumed by booGenerarFichero, which deletes them and empties the list itself.
    for (const std::string& fichero : m_colFicherosImpresion)
        platform::trapIgnore([&] { UTL_FIC::booBorrarFichero(fichero); });
    m_colFicherosImpresion.clear();
    platform::trapIgnore([&] { UTL_FIC::booBorrarFichero(m_strFicDeclaraciones); });
}

// ---- Layout --------------------------------------------------------------------------------

bool clsGestor_XML::booCargarFormato(const platform::DatabaseRef& p_Dtb, const std::string& p_strTabla) {
    // Both go together: m_colSecciones holds positions within the field lists of m_colFormato, so
    // sections kept from an earlier layout would point at the wrong fields.
    m_colFormato.clear();
    m_colSecciones.clear();
    // ORDEN decides the order of the fields in the output, and it must also keep the rows of one
    // type next to each other.
    vb::Collection filas = UTL_BAS::colConsultaDAO(p_Dtb, "SELECT * FROM [" + p_strTabla + "] ORDER BY [ORDEN]");
    if (filas.isNothing()) {
        Informar("Error al cargar el formato XML.");
        return false;
    }
    bool ok = true;
    std::string tipoActual;
    std::vector<clsCampo_XML> campos;
    // A group is stored when the next type begins; a type that comes back is refused.
    auto guardar = [&] {
        // Before the first row there is no type yet, so nothing is stored.
        if (tipoActual.empty()) return;
        // For the types R0, R0, RC, R0 the first R0 group is stored when RC begins and RC when R0
        // returns; the last group then finds its key taken and raises. The first R0 group stays in
        // place.
        if (!m_colFormato.emplace(vb::foldKey(tipoActual), std::move(campos)).second) vb::raise(vb::errKeyExists);
    };
    for (const auto& e : filas) {
        // The inner step may clear ok as well. The && reads ok after the trap has returned, so
        // that failure is not overwritten.
        ok = platform::trapShow("booCargarFormato",
                                [&] {
                                    vb::Collection fila = vb::Collection::from(e.value);
                                    std::string tipo = strMayusculas(UTL_BAS::strTextoCampo(fila.Item("TIPO_REG")));
                                    if (tipo != tipoActual) {
                                        // Storing has its own trap so that a refused group still
                                        // lets the new type start. An error escaping here would
                                        // skip the reset, and the new row would join the old
                                        // group.
                                        ok = platform::trapShow("booCargarFormato", guardar) && ok;
                                        campos = {};
                                        tipoActual = tipo;
                                    }
                                    AgregarElementoFormato(fila, campos);
                                }) &&
             ok;
    }
    // The last type has no successor to trigger its storing. With no rows at all this does
    // nothing, and the load succeeds with an empty layout.
    ok = platform::trapShow("booCargarFormato", guardar) && ok;
    return ok;
}

// The pointer leads into m_colFormato and is good only until the layout is loaded again. An
// unknown type gives nullptr.
const std::vector<clsCampo_XML>* clsGestor_XML::colCampos(const std::string& p_strTipoRegistro) const {
    auto it = m_colFormato.find(vb::foldKey(p_strTipoRegistro));
    return it == m_colFormato.end() ? nullptr : &it->second;
}

void clsGestor_XML::AgregarElementoFormato(const vb::Collection& p_colFila, std::vector<clsCampo_XML>& p_colCampos) {
    clsCampo_XML campo;
    const FCC::Convencion conv = FCC::Convencion::ServiciosImpresion();
    // Each column on its own: a missing one leaves its property at the default.
    auto leer = [&](const char* p_strColumna, auto&& p_asignar) {
        // The trap's result is dropped, so a column that fails is reported but does not make
        // booCargarFormato return false, and the field is still added.
        platform::trapShow("Agregar Elemento Formato",
                           [&] { p_asignar(UTL_BAS::strTextoCampo(p_colFila.Item(p_strColumna))); });
    };
    leer("NOMBRE", [&](const std::string& t) { campo.strNombre(strMayusculas(t)); });
    leer("CONTADOR", [&](const std::string& t) { campo.lngContador(FCC::lngPAN_MEM(t, conv)); });
    // Only trimmed, not passed through strMayusculas like the names, because this text goes into
    // the output as it stands.
    leer("VALOR", [&](const std::string& t) { campo.strVDefecto(vb::Trim(t)); });
    leer("OBJETO", [&](const std::string& t) { campo.strObjeto(strMayusculas(t)); });
    leer("PROPIEDAD", [&](const std::string& t) { campo.strPropiedad(strMayusculas(t)); });
    leer("TRATABLE", [&](const std::string& t) { campo.booTratable(FCC::booPAN_MEM(t)); });
    leer("IMPRIMIBLE", [&](const std::string& t) { campo.booImprimible(FCC::booPAN_MEM(t)); });
    leer("TIPO_DATO", [&](const std::string& t) { campo.strFTO_XML(strMayusculas(t)); });
    leer("LONGITUD", [&](const std::string& t) { campo.lngLongitud(FCC::lngPAN_MEM(t, conv)); });
    leer("TABLA", [&](const std::string& t) { campo.strTabla(strMayusculas(t)); });
    leer("FTO", [&](const std::string& t) { campo.strFormatoNombre(strMayusculas(t)); });
    leer("BILING", [&](const std::string& t) { campo.booBiling(strMayusculas(t) == "S"); });
    // Written unless the row says "N".
    campo.booGenerable(true);
    // A new clsCampo_XML starts with false here, hence the true set first: a missing column must
    // not drop the field from the output.
    leer("GENERABLE", [&](const std::string& t) { campo.booGenerable(strMayusculas(t) != "N"); });
    p_colCampos.push_back(std::move(campo));
}

// ---- Returns -------------------------------------------------------------------------------

void clsGestor_XML::AgregarMAC_RP(const vb::Collection& p_Datos, bool p_booPresentador) {
    platform::trapShow("AgregarMAC_RP", [&] {
        // The two lists are made at the first call. Until then m_colMAC_RP is Nothing, which
        // colObtenerMAC_RP reports as "none added" instead of as a wrong number.
        if (m_colMAC_RP.isNothing()) {
            vb::Collection listas = vb::Collection::New();
            listas.Add(vb::Collection::New(), "COL_PRESENTADOR");
            listas.Add(vb::Collection::New(), "COL_DECLARANTES");
            m_colMAC_RP = listas;
        }
        // Added without a key, so an entry is found later by its position, in the order of the
        // AddDeclaracion calls.
        m_colMAC_RP.Sub(p_booPresentador ? "COL_PRESENTADOR" : "COL_DECLARANTES").Add(p_Datos);
    });
}

vb::Collection clsGestor_XML::colObtenerMAC_RP(bool p_booPresentador, int32_t p_lngDeclarante) {
    vb::Collection resultado;
    platform::trapShow("colObtenerMAC_RP", [&] {
        if (m_colMAC_RP.isNothing()) {
            platform::MsgBox("No se ha agregado ningún MAC_RP al objeto");
            return;
        }
        vb::Collection lista = m_colMAC_RP.Sub(p_booPresentador ? "COL_PRESENTADOR" : "COL_DECLARANTES");
        // For the presenter the first entry is read and p_lngDeclarante is ignored.
        int32_t numero = p_booPresentador ? 1 : p_lngDeclarante;
        // Positions run from 1 to Count. Outside that range, as when nothing was added, the caller
        // gets a collection that is Nothing after the message.
        if (numero < 1 || numero > lista.Count()) {
            Informar("No se encuentra el MAC_RC número " + std::to_string(numero) +
                     ". (Número de MAC_RP cargados= " + std::to_string(lista.Count()) + " ).");
            return;
        }
        resultado = lista.Sub(numero);
    });
    return resultado;
}

// Adds one declaration to the temporary file and to the lists that booGenerarFichero reads.
// Nothing is returned: each failure is shown by its own trap and the remaining steps go on, so the
// DECLAR block is still closed after a failing section.
void clsGestor_XML::AddDeclaracion(vb::Collection& p_Datos, vb::Collection& p_colDatosTablas, vb::Collection& p_colPDF,
                                   bool p_booPresentador, const std::string& p_strFicheroCoordenadas,
                                   int32_t& p_lngComienzo) {
    const std::string titulo = "Añadir declaración";
    auto paso = [&](auto&& p_paso) { platform::trapShow(titulo, p_paso); };
    Fichero fichero;
    paso([&] { AbrirFichero(m_strFicDeclaraciones, fichero); });
    // The number comes from the list before this declaration joins it: with two already stored,
    // the third gets NAME='3'. The push_back below must therefore come later.
    paso([&] { EscribirLinea(fichero, "<DECLAR NAME='" + std::to_string(m_colDatosPDF.size() + 1) + "'>", true); });
    // RI is written as a header, each field being an element of its own name. The next section
    // uses CMP lines, takes the table rows and numbers them from p_lngComienzo.
    paso([&] { EscribirSeccion("RI", fichero, p_Datos, {}, true, std::nullopt, 1); });
    paso([&] {
        EscribirSeccion(m_strNomRegistroP, fichero, p_Datos, p_colDatosTablas, false, std::nullopt, p_lngComienzo);
    });
    paso([&] { EscribirLinea(fichero, "</DECLAR>", true); });
    // Only now is the block appended to the file, behind the declarations of earlier calls.
    paso([&] { CerrarFichero(fichero); });
    paso([&] { m_colDatosPDF.push_back(p_colPDF); });
    paso([&] { AgregarMAC_RP(p_Datos, p_booPresentador); });
    // The nth path belongs to the nth declaration. An empty one is kept too, since
    // booGenerarFichero compares the length of this list with the number of declarations.
    paso([&] { m_colFicherosImpresion.push_back(p_strFicheroCoordenadas); });
}

std::string clsGestor_XML::strVersion(const std::string& p_strMajor, const std::string& p_strMinor,
                                      const std::string& p_strRevision) {
    std::string texto;
    for (const std::string* parte : {&p_strMajor, &p_strMinor, &p_strRevision}) {
        // The leading number, to the nearest whole number (halves to the even one).
        int32_t numero = vb::CLng(vb::Variant(vb::Val(*parte)));
        // Each part keeps its last two digits: "5", "12" and "103" become "05", "12" and "03",
        // together "051203".
        texto += vb::Format(vb::Variant(numero % 100), "00");
    }
    return texto;
}

// ---- The body ------------------------------------------------------------------------------

bool clsGestor_XML::booGenerarFichero(const std::string& p_strFichero, vb::Collection& p_colDatos,
                                      bool p_booGenerarUnRegPorPag, const int32_t& p_lngNumDeclaraciones,
                                      const std::string& p_strMajor, const std::string& p_strMinor,
                                      const std::string& p_strRevision, const bool& p_booComprimir) {
    const std::string titulo = "Generar fichero";
    const auto n = static_cast<int64_t>(m_colDatosPDF.size());
    // Checked before any output is begun. The collected declarations are deleted, so the run
    // cannot simply be repeated on the same object.
    if (n > m_lngMaxDeclaraciones) {
        m_strCodigoError = "E1";
        UTL_FIC::booBorrarFichero(m_strFicDeclaraciones);
        return false;
    }

    std::string cuerpo;
    // Without a body file there is nowhere to write, so this failure ends the run at once, unlike
    // the steps below.
    if (!platform::trapShow(titulo, [&] {
            cuerpo = m_objFicTemporal.strCrear();
            if (cuerpo.empty()) vb::raise(vb::errPathFileAccess);
        }))
        return false;
    // Removes the body on each way out below, including the early return when joining fails.
    BorrarAlSalir borrarCuerpo(cuerpo);

    bool ok = true;
    Fichero fichero;
    // Once false, ok stays false, but the later steps still run so that the body is completed.
    auto paso = [&](auto&& p_paso) { ok = platform::trapShow(titulo, p_paso) && ok; };
    paso([&] { AbrirFichero(cuerpo, fichero); });
    std::string version;
    paso([&] { version = strVersion(p_strMajor, p_strMinor, p_strRevision); });
    // The version travels as the special value and ends up in the R0 field called VERSION or HASH.
    paso([&] { EscribirSeccion("R0", fichero, p_colDatos, {}, true, version, 1); });
    paso([&] { EscribirLinea(fichero, "<RD NUMERO='" + std::to_string(n) + "'>", true); });
    // The header is still only in memory. Left open, it would be written after the joined
    // declarations instead of before them.
    paso([&] { CerrarFichero(fichero); });
    if (!booConcatenarFicheros(cuerpo, m_strFicDeclaraciones)) return false;

    paso([&] { AbrirFichero(cuerpo, fichero); });
    paso([&] {
        EscribirLinea(fichero, "</RD>", true);
        EscribirLinea(fichero, "<DATOS>", true);
    });
    // A declaration without PDF items still gets its empty REG, so that REG number i keeps
    // belonging to declaration i.
    for (int64_t i = 1; i <= n; ++i) {
        paso([&] {
            EscribirLinea(fichero, "<REG NAME='" + std::to_string(i) + "'>", true);
            const vb::Collection& items = m_colDatosPDF[static_cast<size_t>(i - 1)];
            if (items) {
                for (long j = 1; j <= items.Count(); ++j)
                    EscribirLinea(fichero,
                                  "<SUBREG ORDEN='" + std::to_string(j) + "'>" + vb::CStr(items.Item(j)) + "</SUBREG>",
                                  true);
            }
            EscribirLinea(fichero, "</REG>", true);
        });
    }
    paso([&] { EscribirLinea(fichero, "</DATOS>", !p_strFichero.empty()); });

    // The caller's count must match the print files collected. Otherwise the IMPRESOS block is
    // left out and the run fails with E3, though the body is still closed and passed on. Zero on
    // both sides is valid and writes no block.
    if (static_cast<int64_t>(m_colFicherosImpresion.size()) != p_lngNumDeclaraciones) {
        m_strCodigoError = "E3";
        ok = false;
    } else if (!m_colFicherosImpresion.empty()) {
        paso([&] { EscribirLinea(fichero, "<IMPRESOS>", true); });
        for (size_t k = 1; k <= m_colFicherosImpresion.size(); ++k) {
            const std::string& impreso = m_colFicherosImpresion[k - 1];
            // A blank path writes nothing but uses up its number: with the second one blank, the
            // third file is still passed as 3.
            if (vb::Trim(impreso).empty()) continue;
            ok = booAgregarInfoImpresos(fichero, impreso, static_cast<int32_t>(k), p_booGenerarUnRegPorPag) && ok;
        }
        paso([&] { EscribirLinea(fichero, "</IMPRESOS>", false); });
        // The files are deleted even if their records failed, and a file that cannot be deleted
        // does not affect the result.
        for (const std::string& impreso : m_colFicherosImpresion)
            platform::trapIgnore([&] { UTL_FIC::booBorrarFichero(impreso); });
        // Emptying the list keeps the destructor from deleting the files again. It also means that
        // a second run expecting 2 declarations finds 0 files and ends with E3.
        m_colFicherosImpresion.clear();
    }
    paso([&] { CerrarFichero(fichero); });

    // A run already failed still writes the last run's copy, but stores nothing to upload.
    ok = booCrearFicNet(cuerpo, p_strFichero, p_booComprimir, ok) && ok;
    return ok;
}

// Copies the records of one print file into the body, split into REG groups. Returns false for a
// missing or empty file, a bad first record, a record that cannot be split or an error raised on
// the way.
bool clsGestor_XML::booAgregarInfoImpresos(Fichero& p_Cuerpo, const std::string& p_strFichero, int32_t p_lngFichero,
                                           bool p_booGenerarUnRegPorPag) {
    if (!UTL_FIC::booExisteFichero(p_strFichero)) {
        Informar("Error al agregar la generación de información de los impresos al fichero XML: No se encuentra '" +
                 p_strFichero + "'.");
        return false;
    }
    bool ok = true;
    bool visto = false;
    bool trapOk = platform::trapShow("booAgregarInfoImpresos", [&] {
        platform::TextFileReader lector;
        if (!lector.open(p_strFichero)) vb::raise(vb::errFileNotFound);
        // With one group per page the numbers start at 1. Otherwise they start at the file's
        // position: file 2 opens REG 2, and a second group within it gets REG 3.
        int32_t grupo = p_booGenerarUnRegPorPag ? 1 : p_lngFichero;
        // A marker of its own tells "no group open" from a page whose GRUPO is empty.
        std::string grupoActual = kSinGrupo;
        std::string documento;
        int32_t subreg = 0;
        auto escribirSubreg = [&](const std::string& p_strLinea) {
            ++subreg;
            EscribirLinea(p_Cuerpo, "<SUBREG ORDEN='" + std::to_string(subreg) + "'>" + p_strLinea + "</SUBREG>", true);
        };
        std::string linea;
        bool primera = true;
        while (ok && lector.readLine(linea)) {
            std::string tipo, resto;
            if (!printx::B_FUN_IMAGEN::booDescomponerRegistroImpresion(linea, tipo, resto)) {
                Informar("Error al descomponer el registro '" + linea + "'.");
                ok = false;
                break;
            }
            // A file must open with its document or a page: anything else would stand outside
            // every group.
            if (primera && tipo != "DOC" && tipo != "PAG") {
                m_strCodigoError = "E3";
                ok = false;
                break;
            }
            primera = false;
            if (tipo == "DOC") {
                // The document record is not written here but held back, then repeated as the
                // first SUBREG of each group opened after it. DOC, PAG of group A, PAG of group B
                // gives two groups, each holding the document and its page.
                documento = linea;
                visto = true;
            } else if (tipo == "PAG") {
                visto = true;
                vb::Collection valores = printx::B_FUN_IMAGEN::colObtenerValoresRegistro(resto);
                if (valores.isNothing()) {
                    Informar("Error en el fichero de impresos: No se pudieron obtener los valores '" + resto + "'.");
                    ok = false;
                    break;
                }
                // In the page mode the next free number serves as the group's name. After page 1
                // grupoActual is "1" and grupo is 2, so the next page compares "2" with "1" and
                // opens a group of its own.
                std::string grupoPagina =
                    p_booGenerarUnRegPorPag ? std::to_string(grupo)
                                            : strMayusculas(printx::B_FUN_IMAGEN::strPropiedadObjeto(valores, "GRUPO"));
                if (grupoPagina != grupoActual) {
                    // The group before is closed first; at the first page there is none to close.
                    if (grupoActual != kSinGrupo) EscribirLinea(p_Cuerpo, "</REG>", true);
                    EscribirLinea(p_Cuerpo, "<REG NAME='" + std::to_string(grupo) + "'>", true);
                    grupoActual = grupoPagina;
                    // Number 32767 is refused after its REG line, so 32766 is the highest a group
                    // can complete with. The error leaves through the outer trap and the method
                    // returns false.
                    if (grupo >= kMaxGrupo) vb::raise(vb::errOverflow);
                    ++grupo;
                    // SUBREG numbers start again in each group, so the document record gets 1 and
                    // the page 2.
                    subreg = 0;
                    escribirSubreg(documento);
                }
                escribirSubreg(linea);
            } else {
                escribirSubreg(linea);
            }
        }
        // Also reached after a break, so a bad record in the middle still leaves the open group
        // closed. A raised error skips both steps.
        lector.close();
        // Only a group that was opened is closed.
        if (grupoActual != kSinGrupo) EscribirLinea(p_Cuerpo, "</REG>", true);
    });
    if (!trapOk) return false;
    // No document or page was met, as with an empty file.
    if (!visto) {
        m_strCodigoError = "E3";
        return false;
    }
    return ok;
}

// ---- The NET step --------------------------------------------------------------------------

bool clsGestor_XML::booCrearFicNet(const std::string& p_strFic, const std::string& p_strFicNet,
                                   const bool& p_booComprimir) {
    return booCrearFicNet(p_strFic, p_strFicNet, p_booComprimir, true);
}

// With p_booGuardar false only the OLMNET.TXT copy is made and no stored file is touched. ok turns
// true just at the two successful ends, so the early returns within the trap all count as
// failures.
bool clsGestor_XML::booCrearFicNet(const std::string& p_strFic, const std::string& p_strFicNet, bool p_booComprimir,
                                   bool p_booGuardar) {
    bool ok = false;
    m_strCausaError.clear();
    platform::Failure fallo;
    if (!platform::trapQuiet(
            [&] {
                // An earlier run's file under the same name goes first: after a failed run none is found.
                if (p_booGuardar) {
                    const std::string anterior = platform::nativePath(p_strFicNet);
                    // A name that does not exist yet is the normal case on a first run. Another
                    // error stops here, before any work is done.
                    if (::unlink(anterior.c_str()) != 0 && errno != ENOENT) platform::raiseFromErrno(errno);
                }
                std::string digest;
                {
                    printx::clsOlmMD5 md5(true);
                    md5.booUtilizarTemporal = true;
                    bool codificado = md5.booCodificarFichero(p_strFic);
                    if (codificado) {
                        // The digest covers p_strFic alone. It cannot cover the final text,
                        // because the RC section that carries it is added afterwards.
                        digest = md5.strMD5();
                    } else {
                        m_strCausaError = md5.strError();
                        platform::MsgBox(platform::text(platform::Txt::ErrorMd5) +
                                             (m_strCausaError.empty() ? "" : ": " + m_strCausaError),
                                         platform::Buttons::OK, platform::Icon::Critical, "Generar fichero");
                    }
                    // Called before the return below, so the temporary file of the digest goes on
                    // failure as well.
                    md5.DestruirFicheroTemporal();
                    if (!codificado) return;
                }

                // The NET text under the name the zip entry carries, in a folder of its own, so that
                // no file left by another run is ever appended to.
                CarpetaTemporal carpeta;
                const std::string net =
                    UTL_FIC::strComponerRuta(carpeta.ruta(), UTL_FIC::strNombreFicheroSinExtension(p_strFicNet) + "_" +
                                                                 UTL_FIC::strExtraerExtension(p_strFicNet) + ".tmp");
                Fichero fichero;
                AbrirFichero(net, fichero);
                EscribirLinea(fichero, "<ENVIO>", true);
                // RC gets no values: apart from constants and the creation date and time, only a
                // field called HASH or VERSION is filled, with the digest.
                EscribirSeccion("RC", fichero, {}, {}, true, digest, 1);
                // ENVIO and RC must be on disk before the body is appended behind them.
                CerrarFichero(fichero);
                if (!booConcatenarFicheros(net, p_strFic)) return;
                AbrirFichero(net, fichero);
                // The body ends without a line end after its IMPRESOS block. This empty line
                // supplies it, so that the closing ENVIO stands on a line of its own.
                EscribirLinea(fichero, "", true);
                EscribirLinea(fichero, "</ENVIO>", true);
                CerrarFichero(fichero);
                // Done before the decision to store, so a failed run leaves its text there too. A
                // failing copy is ignored.
                CopiarFichero(net, m_strOLMNET);
                if (!p_booGuardar) {
                    ok = true;
                    return;
                }

                // The stored file is made in the run's work folder and written into its place
                // whole (platform/Files.h WholeFileWriter).
                const std::string destino = platform::nativePath(p_strFicNet);
                // Compression and the size check work on this temporary file, so a result that
                // fails or is too large does not reach p_strFicNet.
                std::string temporal = platform::makeTempFile(platform::tempFolder(), "OLM");
                BorrarAlSalir borrarTemporal(temporal);
                if (p_booComprimir) {
                    tools::clsCompresorZip zip;
                    zip.AddFile(net);
                    if (!zip.booComprimir(temporal)) {
                        m_strCausaError = zip.strError();
                        platform::MsgBox(m_strCausaError.empty() ? "Error al comprimir fichero"
                                                                 : "Error al comprimir fichero: " + m_strCausaError,
                                         platform::Buttons::OK, platform::Icon::Information, "Crear Fichero");
                        return;
                    }
                } else if (!platform::trapQuiet([&] { platform::copyFile(net, temporal); }, m_strCausaError)) {
                    return;
                }
                // The limit applies to what is stored, so after compression when that is on; a
                // file of exactly the limit passes. A negative limit is raised to 0 first, since
                // -1 cast to an unsigned number would let any size through.
                if (platform::fileLength(temporal) > static_cast<uint64_t>(std::max<int32_t>(m_lngMaxTamaño, 0))) {
                    m_strCodigoError = "E2";
                    return;
                }
                platform::copyFile(temporal, destino);
                ok = true;
            },
            fallo)) {
        // Only raised errors arrive here. The failures that returned earlier have shown their
        // message or set a code already.
        m_strCausaError = fallo.description;
        platform::MsgBox(fallo.description, platform::Buttons::OK, platform::Icon::Information, "Crear fichero");
    }
    return ok;
}

// ---- Sections and lines --------------------------------------------------------------------

void clsGestor_XML::EscribirSeccion(const std::string& p_strTipoRegistro, Fichero& p_Fichero,
                                    const vb::Collection& p_colValores, const vb::Collection& p_colTablas,
                                    bool p_booCabecera, const std::optional<std::string>& p_varEspecial,
                                    int32_t p_lngComienzo) {
    std::vector<std::string> lineas;
    if (!booGenerarSeccion(p_strTipoRegistro, p_colValores, p_colTablas, lineas, p_booCabecera, p_varEspecial,
                           p_lngComienzo))
        return;
    // Record types that begin with RP in either case share the tag RP, so a type RP1 is written as
    // RP. Other types use their own name as the tag.
    const std::string etiqueta = vb::Left(vb::UCase(p_strTipoRegistro), 2) == "RP" ? "RP" : p_strTipoRegistro;
    EscribirLinea(p_Fichero, strAbrirEtiqueta(etiqueta), true);
    for (const std::string& linea : lineas) EscribirLinea(p_Fichero, linea, true);
    EscribirLinea(p_Fichero, strCerrarEtiqueta(etiqueta), true);
}

const std::vector<clsGestor_XML::SeccionXML>& clsGestor_XML::seccionesDe(const std::string& p_strTipoRegistro,
                                                                         const std::vector<clsCampo_XML>& p_Campos) {
    // The split is worked out once per record type. Later calls find the entry and return it
    // unchanged.
    auto [hecho, nuevo] = m_colSecciones.try_emplace(vb::foldKey(p_strTipoRegistro));
    if (!nuevo) return hecho->second;
    std::vector<SeccionXML>& secciones = hecho->second;
    // AgregarCampo: the common section and one per table, in the order of their first field.
    for (size_t i = 0; i < p_Campos.size(); ++i) {
        const clsCampo_XML& campo = p_Campos[i];
        std::string clave =
            campo.booCampoTabla() ? std::string(kSeccionComun) + "_" + campo.strTabla() : std::string(kSeccionComun);
        auto it = std::find_if(secciones.begin(), secciones.end(),
                               [&](const SeccionXML& s) { return vb::textEquals(s.clave, clave); });
        // For fields 0 and 2 without a table and 1 and 3 of table T1, this gives a common section
        // {0, 2} and a T1 section {1, 3}. The output then has 0 and 2 first, followed by 1 and 3
        // for each row.
        if (it == secciones.end()) {
            secciones.push_back({clave, campo.strTabla(), {}});
            it = secciones.end() - 1;
        }
        it->campos.push_back(i);
    }
    return secciones;
}

bool clsGestor_XML::booGenerarSeccion(const std::string& p_strTipoRegistro, const vb::Collection& p_colValores,
                                      const vb::Collection& p_colTablas, std::vector<std::string>& p_colLineas,
                                      bool p_booCabecera, const std::optional<std::string>& p_varEspecial,
                                      int32_t p_lngComienzo) {
    const std::vector<clsCampo_XML>* campos = nullptr;
    const std::vector<SeccionXML>* secciones = nullptr;
    platform::trapShow("Generar sección", [&] {
        campos = colCampos(p_strTipoRegistro);
        if (!campos) vb::raise(vb::errInvalidCall);
        secciones = &seccionesDe(p_strTipoRegistro, *campos);
    });
    // An unknown type has been reported by the trap. It counts as a section without lines, so
    // EscribirSeccion still writes the opening and closing tags.
    if (!secciones) return true;

    for (const SeccionXML& seccion : *secciones) {
        // One trap per section: an error ends that section, keeps the lines already made and lets
        // the next section run.
        platform::trapShow("Generar sección", [&] {
            std::vector<vb::Collection> filas;
            if (seccion.tabla.empty()) {
                // The common section is treated as a table with a single row, so both kinds share
                // the loop below.
                filas.push_back(p_colValores);
            } else {
                // A missing table costs only its own section; the others are still written.
                if (p_colTablas.isNothing() || !p_colTablas.Exists(seccion.tabla)) {
                    Informar("No se pudo recuperar la lista de datos de la tabla '" + seccion.tabla + "'.");
                    return;
                }
                vb::Collection tabla = p_colTablas.Sub(seccion.tabla);
                for (long r = 1; tabla && r <= tabla.Count(); ++r) filas.push_back(tabla.Sub(r));
            }
            for (size_t r = 1; r <= filas.size(); ++r) {
                for (size_t posicion : seccion.campos) {
                    const clsCampo_XML* campo = &(*campos)[posicion];
                    if (!campo->booGenerable()) continue;
                    const std::string& propio = campo->strNombre();
                    std::string nombre = propio;
                    if (!seccion.tabla.empty()) {
                        // Numbering continues from p_lngComienzo: with 11, row 1 gets 11 and row 2
                        // gets 12. A field called A then becomes "A11", or "A011" with the pattern
                        // "000".
                        int64_t k = static_cast<int64_t>(r) + p_lngComienzo - 1;
                        nombre += campo->strFormatoNombre().empty()
                                      ? std::to_string(k)
                                      : vb::Format(vb::Variant(static_cast<int32_t>(k)), campo->strFormatoNombre());
                    }
                    std::string valor;
                    // The order of the choices matters. A constant wins over everything, then come
                    // the names filled here, and only the rest is looked up in the row.
                    const std::string constante = vb::Trim(campo->strVDefecto());
                    if (constante == "V") {
                        valor.clear();
                    } else if (!constante.empty()) {
                        valor = campo->strVDefecto();
                    } else if (propio == "FCREAC") {
                        valor = vb::Format(vb::Variant(platform::Now()), "yyyymmdd");
                    } else if (propio == "HCREAC") {
                        // In VB date patterns "nn" stands for the minutes.
                        valor = vb::Format(vb::Variant(platform::Now()), "hhnnss");
                    } else if ((propio == "HASH" || propio == "VERSION") && p_varEspecial) {
                        // This is the version in R0 and the digest in RC. Where no special value
                        // is given, fields with these names are looked up in the row like the
                        // others.
                        valor = *p_varEspecial;
                    } else if (!booObtenerValorCampo(filas[r - 1], campo->lngContador(), valor)) {
                        // The field is still written, but empty. The message is left out when
                        // m_booDesarrollo is set.
                        valor.clear();
                        if (!m_booDesarrollo)
                            platform::MsgBox("Elemento no tratado:" + propio, platform::Buttons::OK,
                                             platform::Icon::Information, "Generar Sección");
                    }
                    // A header passes no flags, which makes FormarLineaXML use the field's name as
                    // the element.
                    p_colLineas.push_back(
                        p_booCabecera ? FormarLineaXML(nombre, valor)
                                      : FormarLineaXML(nombre, valor, campo->booImprimible(), campo->booTratable()));
                }
            }
        });
    }
    return true;
}

// Without p_booImprimible the name itself is the element. With it the element is CMP and the name
// its ID: name A, value 5, printable but not treatable gives ID='A' IMP='S' PRC='N' around 5.
std::string clsGestor_XML::FormarLineaXML(const std::string& p_strNombre, const std::string& p_strValor,
                                          std::optional<bool> p_booImprimible, std::optional<bool> p_booTratable) {
    // A value of nothing but spaces counts as empty too and gives a self-closing element, so the
    // spaces are lost.
    const bool vacio = p_strValor.find_first_not_of(' ') == std::string::npos;
    // The line is sized once and written in place.
    std::string linea;
    // The CMP form takes the name once plus 33 fixed characters, the plain form the name twice
    // plus 5. For a name of at least one character this size covers both.
    linea.reserve(2 * p_strNombre.size() + p_strValor.size() + 32);
    linea += '<';
    if (!p_booImprimible) {
        linea += p_strNombre;
        if (vacio) return linea + " />";
        linea += '>';
        linea += p_strValor;
        linea += "</";
        linea += p_strNombre;
        linea += '>';
        return linea;
    }
    linea += "CMP ID='";
    linea += p_strNombre;
    linea += *p_booImprimible ? "' IMP='S' PRC='" : "' IMP='N' PRC='";
    // A missing p_booTratable counts as "N".
    linea += p_booTratable.value_or(false) ? "S'" : "N'";
    if (vacio) return linea + " />";
    linea += '>';
    linea += p_strValor;
    linea += "</CMP>";
    return linea;
}

bool clsGestor_XML::booObtenerValorCampo(const vb::Collection& p_colFila, int32_t p_lngContador,
                                         std::string& p_strValor) {
    // Cleared first, so a row or key that is missing leaves no value from an earlier field behind.
    p_strValor.clear();
    if (p_colFila.isNothing()) return false;
    // One look-up of the key: a missing one is no value.
    const std::string clave = "K_" + std::to_string(p_lngContador);
    const vb::Variant* valor = p_colFila.impl().Find(clave);
    if (!valor) return false;
    // A value that cannot be turned into text is treated like a missing one, without a message of
    // its own here.
    return platform::trapQuiet([&] { p_strValor = vb::CStr(*valor); });
}

// ---- Files ---------------------------------------------------------------------------------

void clsGestor_XML::AbrirFichero(const std::string& p_strRuta, Fichero& p_Fichero) {
    platform::trapShow("Abrir fichero", [&] {
        // Drops what an earlier use left in the buffer, written or not. If the opening fails,
        // abierto stays false, so EscribirLinea raises and CerrarFichero does nothing.
        p_Fichero = {};
        // The file is opened only to find out early whether that works. Just the path is kept, and
        // CerrarFichero opens it again.
        int fd = platform::openOwnFile(p_strRuta, O_APPEND);
        if (fd < 0) platform::raiseFromErrno(errno);
        ::close(fd);
        p_Fichero.ruta = p_strRuta;
        p_Fichero.abierto = true;
    });
}

void clsGestor_XML::EscribirLinea(Fichero& p_Fichero, const std::string& p_strTexto, bool p_booFinLinea) {
    platform::trapShow("Escribir linea", [&] {
        if (!p_Fichero.abierto) vb::raise(vb::errBadFileName);
        // The text is converted to Windows-1252 as it is added, so the buffer holds the exact
        // bytes of the file.
        p_Fichero.bytes += platform::toCp1252(p_strTexto);
        if (p_booFinLinea) p_Fichero.bytes += "\r\n";
    });
}

void clsGestor_XML::CerrarFichero(Fichero& p_Fichero) {
    platform::trapShow("Cerrar fichero", [&] {
        if (!p_Fichero.abierto) return;
        // Cleared before writing, so a close that failed is not tried again with the same text.
        p_Fichero.abierto = false;
        // Append mode puts the text behind whatever the file holds by now, such as a part joined
        // in the meantime.
        int fd = platform::openOwnFile(p_Fichero.ruta, O_APPEND);
        if (fd < 0) platform::raiseFromErrno(errno);
        const char* datos = p_Fichero.bytes.data();
        size_t resto = p_Fichero.bytes.size();
        int error = 0;
        // One write may take only part of the data: if 4096 of 10000 bytes go out, the next round
        // sends the other 5904. A call interrupted by a signal is repeated.
        while (resto > 0) {
            ssize_t w = ::write(fd, datos, resto);
            if (w < 0) {
                if (errno == EINTR) continue;
                error = errno;
                break;
            }
            datos += w;
            resto -= static_cast<size_t>(w);
        }
        // Closing can be the moment a write error shows up, so its result counts as well, but an
        // earlier error is kept as the cause.
        if (::close(fd) != 0 && error == 0) error = errno;
        // The buffer is emptied before the error is raised, so a failed write does not leave its
        // text behind.
        p_Fichero.bytes.clear();
        if (error != 0) platform::raiseFromErrno(error);
    });
}

void clsGestor_XML::CopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino) {
    // The copy is an extra, so its failure neither shows a message nor changes the result of the
    // run.
    platform::trapIgnore([&] { platform::copyFile(p_strOrigen, p_strDestino); });
}

bool clsGestor_XML::booConcatenarFicheros(const std::string& p_strDestino, const std::string& p_strOrigen) {
    return platform::trapShow("Concatenar Ficheros", [&] {
        // A missing source is refused before the destination is touched. Text still held in a
        // Fichero for the destination is not on disk and would end up after the appended part.
        if (!platform::isFile(p_strOrigen)) vb::raise(vb::errFileNotFound);
        platform::appendFile(p_strDestino, p_strOrigen);
    });
}

}  // namespace xmlimg
