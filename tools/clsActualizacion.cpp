/*
 * Parses an update descriptor laid out like an INI file and answers questions about it.
 * booCargarArchivoIAV drives the load: it empties the reports, checks that the file exists, lets
 * LeerArchivoIAV fill the fields and reports, then validates the result. The reader signals
 * trouble by raising, which the load turns into a message and False. The remaining methods only
 * read that state, so they describe a descriptor once a load has answered True.
 */
#include "tools/clsActualizacion.h"

#include <tuple>

#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace tools {

namespace {

// The number at the start of the text, rounded half to even; beyond 32 bits the conversion
// raises, which fails the load.
int32_t numero(const std::string& p_strValor) { return vb::CLng(vb::Variant(vb::Val(p_strValor))); }

bool esCabecera(const std::string& p_strLinea) {
    return !p_strLinea.empty() && p_strLinea.front() == '[' && p_strLinea.back() == ']';
}

}  // namespace

// Reads the descriptor's version keys and its reports; raises when it cannot be read.
void clsActualizacion::LeerArchivoIAV(const std::string& p_strArchivo) {
    platform::TextFileReader lector;
    if (!lector.open(p_strArchivo)) vb::raise(53, platform::text(platform::Txt::NoSeLeeArchivo, p_strArchivo));
    enum class Seccion { Ninguna, Version, Informe } seccion = Seccion::Ninguna;
    std::vector<std::string>* informe = nullptr;
    std::string linea;
    while (lector.readLine(linea)) {
        // A header ends the section before it, so a report line that starts with [ and ends with ]
        // is not kept as text. Lines under a header of another kind are skipped.
        if (esCabecera(linea)) {
            std::string nombre = vb::trimKey(linea);
            informe = nullptr;
            seccion = Seccion::Ninguna;
            if (nombre == "[CURRENT VERSION]") {
                seccion = Seccion::Version;
            } else if (nombre.rfind("[INF/", 0) == 0) {
                // The code is the single character after the slash: [INF/C] gives C. A second
                // section with the same code raises and fails the whole load.
                std::string codigo = vb::trimKey(vb::Mid(linea, 6, 1));
                for (const auto& [clave, lineas] : m_colInformes)
                    if (clave == codigo) vb::raise(vb::errKeyExists);
                m_colInformes.emplace_back(codigo, std::vector<std::string>{});
                // Taken afresh after each emplace_back, which may move the elements and leave an
                // earlier pointer dangling.
                informe = &m_colInformes.back().second;
                seccion = Seccion::Informe;
            }
            continue;
        }
        // Report lines are kept as read, blank ones included.
        if (seccion == Seccion::Informe) {
            informe->push_back(linea);
            continue;
        }
        if (seccion != Seccion::Version || linea.empty()) continue;
        // Only the first equals sign splits, so a value may contain others: FILE=a?b=c gives
        // a?b=c.
        size_t igual = linea.find('=');
        if (igual == std::string::npos || igual == 0) continue;
        std::string clave = vb::trimKey(linea.substr(0, igual));
        std::string valor = linea.substr(igual + 1);
        if (clave == "CHECK")
            strCheck = valor;
        else if (clave == "APPMAJOR")
            lngAppMajor = numero(valor);
        else if (clave == "APPMINOR")
            lngAppMinor = numero(valor);
        else if (clave == "APPREVISION")
            lngAppRevision = numero(valor);
        else if (clave == "FILE")
            strFile = vb::Trim(valor);
        else if (clave == "SIZE")
            lngSize = numero(valor);
        else if (clave == "CONTROL")
            strControl = valor;
        else if (clave == "SHA256")
            strSha256 = valor;
        else if (clave == "DATE")
            strDate = valor;
    }
    lector.close();
}

bool clsActualizacion::booCargarArchivoIAV(const std::string& p_strArchivo) {
    // Without this, loading again would meet the codes of the previous load and fail on them as
    // duplicates.
    m_colInformes.clear();
    if (!UTL_FIC::booExisteFichero(p_strArchivo)) {
        platform::MsgBox("No se encuentra el archivo '" + p_strArchivo + "'.", platform::Buttons::OK,
                         platform::Icon::Information);
        return false;
    }
    std::string descripcion;
    if (!platform::trapQuiet([&] { LeerArchivoIAV(p_strArchivo); }, descripcion)) {
        strMensajeError = "Error de Ejecución: " + descripcion;
        return false;
    }
    if (strCheck != kCheck) {
        strMensajeError = "Check incorrecto : '" + strCheck + " '.";
        return false;
    }
    if (m_colInformes.size() < 2) {
        strMensajeError = "Número de informes incorrecto: '" + std::to_string(m_colInformes.size()) + "'.";
        return false;
    }
    // The revision does not count here: 0.0.5 is refused, 0.1.0 passes.
    if (lngAppMajor == 0 && lngAppMinor == 0) {
        strMensajeError = "Versión incorrecta: " + std::to_string(lngAppMajor) + "." + std::to_string(lngAppMinor) +
                          "." + std::to_string(lngAppRevision);
        return false;
    }
    if (strDate.empty()) {
        strMensajeError = "No se pudo recuperar el campo fecha.";
        return false;
    }
    return true;
}

bool clsActualizacion::booHayInforme(const std::string& p_strIdioma) const {
    std::string codigo = vb::trimKey(p_strIdioma);
    for (const auto& entrada : m_colInformes)
        if (entrada.first == codigo) return true;
    return false;
}

std::vector<std::string> clsActualizacion::colInforme(const std::string& p_strIdioma) const {
    std::string codigo = vb::trimKey(p_strIdioma);
    for (const auto& [clave, lineas] : m_colInformes)
        if (clave == codigo) return lineas;
    // The recursion ends because the inner call passes exactly "C", which skips this line and goes
    // on to the first report.
    if (p_strIdioma != "C") return colInforme("C");
    if (!m_colInformes.empty()) return m_colInformes.front().second;
    return {};
}

std::string clsActualizacion::strDescripcionVersion_Numero() const {
    std::string texto = std::to_string(lngAppMajor) + "." + std::to_string(lngAppMinor);
    if (lngAppRevision != 0) texto += "." + std::to_string(lngAppRevision);
    return texto;
}

std::string clsActualizacion::strDescripcionVersion() const {
    return "v" + strDescripcionVersion_Numero() + " " + strDate;
}

// 2.1.3 gives 20103. The sum is kept in 64 bits and tested after each step, so major 214749, whose
// product is 2147490000, gives 0 whatever the other two parts are.
int32_t clsActualizacion::lngVersionUnica() const {
    int64_t v = int64_t(lngAppMajor) * 10000;
    if (v > INT32_MAX || v < INT32_MIN) return 0;
    v += int64_t(lngAppMinor) * 100;
    if (v > INT32_MAX || v < INT32_MIN) return 0;
    v += lngAppRevision;
    if (v > INT32_MAX || v < INT32_MIN) return 0;
    return static_cast<int32_t>(v);
}

// The tuples compare part by part from the left, so 2.1.0 is above 2.0.9 and the revision decides
// only when major and minor are equal.
int clsActualizacion::intCompararVersion(int32_t p_lngMajor, int32_t p_lngMinor, int32_t p_lngRevision) const {
    auto oferta = std::tie(lngAppMajor, lngAppMinor, lngAppRevision);
    auto otra = std::tie(p_lngMajor, p_lngMinor, p_lngRevision);
    if (oferta < otra) return -1;
    if (otra < oferta) return 1;
    return 0;
}

}  // namespace tools
