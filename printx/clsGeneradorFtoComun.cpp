/*
 * Wraps a file of declaration data in an XML envelope, writing the result to the same path. The
 * constructor fills m_Secciones with two header sections whose fields each name a source: a
 * property in m_colValores, a constant or the clock. booGenerarFichero turns the sections into
 * lines, passes them to one writer, copies the data lines inside D_DATOS and confirms the writer
 * last. m_colValores has to be filled before that call, and also before the first box conversion,
 * because the converter is loaded for the model found there.
 */
#include "printx/clsGeneradorFtoComun.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "printx/TextoXML.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx {

namespace {

// The type decides how a field's definition is read: kPropiedad as "OBJECT:PROPERTY" looked up in
// m_colValores, kConstante as the literal value, kCodificado as a code that
// booObtenerValorCodificado knows.
constexpr int32_t kPropiedad = 1;
constexpr int32_t kConstante = 2;
constexpr int32_t kCodificado = 3;

void Informar(const std::string& p_strTexto, const std::string& p_strTitulo = {}) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information, p_strTitulo);
}

// Pads with zeros on the left, so 7 with two digits gives "07". The width is a minimum: a longer
// number is not cut to it.
std::string strCifras(int p_intValor, int p_intCifras) {
    char b[16];
    std::snprintf(b, sizeof b, "%0*d", p_intCifras, p_intValor);
    return b;
}

// Guards the letter of strAdmon, which all objects of the process share. strAdmon does not lock by
// itself, so its callers take the mutex first.
std::mutex g_mutexAdmon;

bool booLetraValida(const std::string& p_strLetra) {
    return p_strLetra.size() == 1 && p_strLetra[0] >= 'A' && p_strLetra[0] <= 'Z';
}

std::string& strAdmon() {
    // The environment is read once, on the first call. A value that is not a single letter from A
    // to Z counts as absent and gives "T". A letter set later through booAdministracion replaces
    // this one and is not overwritten by the environment.
    static std::string letra = [] {
        const char* env = std::getenv("ZEPRA_ADMON");
        return std::string(env && booLetraValida(env) ? env : "T");
    }();
    return letra;
}

}  // namespace

std::string clsGeneradorFtoComun::strAdministracion() {
    std::lock_guard<std::mutex> l(g_mutexAdmon);
    return strAdmon();
}

bool clsGeneradorFtoComun::booAdministracion(const std::string& p_strLetra) {
    // A rejected letter leaves the current one in force.
    if (!booLetraValida(p_strLetra)) return false;
    std::lock_guard<std::mutex> l(g_mutexAdmon);
    strAdmon() = p_strLetra;
    return true;
}

clsGeneradorFtoComun::clsGeneradorFtoComun()
    : m_strEjercicio("2008"), m_strPeriodo("Anual"), m_strIdioma("C"), m_strHash("TEST") {
    // The format is built once per object, so ADMON keeps the letter in force at construction; a
    // later booAdministracion reaches only objects created after it.
    booDefinirFormato();
}

bool clsGeneradorFtoComun::booDefinirFormato() {
    bool ok = true;
    platform::trapShow("booDefinirFormato", [&] {
        auto campo = [&](const char* s, const char* n, const char* d, int32_t t, const std::string& v) {
            // After the first failure the remaining fields are skipped, so one mistake in the
            // table does not bring a message for each field behind it. The order of these calls is
            // the order of the elements in the file.
            if (ok) ok = booAgregarCampo(s, n, d, t, v);
        };
        ok = booAgregarSeccion("E_CABECERA", "Registro de cabecera del envío");
        campo("E_CABECERA", "ADMON", "Admistración", kConstante, strAdministracion());
        campo("E_CABECERA", "EJERCICIO", "Ejercicio de la declaración", kPropiedad, "CABECERA:EJERCICIO");
        campo("E_CABECERA", "MODELO", "Modelo de la declaración", kPropiedad, "CABECERA:MODELO");
        campo("E_CABECERA", "PERIODO", "Periodo de la declaración", kConstante, "0");
        campo("E_CABECERA", "FCREAC", "Fecha de generación del archivo", kCodificado, "CV_FECHA");
        campo("E_CABECERA", "HCREAC", "Hora de generación del archivo", kCodificado, "CV_HORA");
        campo("E_CABECERA", "VERSION_PROGRAMA", "Versión del programa", kConstante, "V0100");
        campo("E_CABECERA", "VERSION_IMPRESO", "Versión del impreso", kConstante, "V0100");
        campo("E_CABECERA", "CONTROL", "Código de control", kConstante, "NO_HASH");
        if (ok) ok = booAgregarSeccion("D_CABECERA", "Registro de cabecera de la declaración");
        // Element name on the left, property of the object CABECERA on the right: NIFD takes its
        // value from CABECERA:NIF_ENT.
        static const char* const kCabecera[][2] = {
            {"NIFD", "NIF_ENT"},
            {"NOMD", "NOMBRE_ENT"},
            {"NIFR", "NIF_CON"},
            {"NOMR", "NOMBRE_CON"},
            {"TELEFONOR", "TELEFONO_CON"},
            {"EMAIL", "EMAIL"},
            {"FECHADESDE", "FECHA_INI"},
            {"FECHAHASTA", "FECHA_FIN"},
            {"IDIOMAD", "IDIOMA"},
            {"SUSTITUTIVA", "DEC_COMP"},
            {"MARCAPOSITIVA", "RES_POS"},
            {"MARCADEVOLVER", "RES_DEV"},
            {"MARCANEGATIVA", "RES_NEG"},
            {"MARCARENUNCIA", "RENUNCIA_DEV"},
            {"IMPORTEPOSITIVA", "IMPORTE_RES_POS"},
            {"IMPORTEDEVOLVER", "IMPORTE_RES_DEV"},
        };
        for (const auto& c : kCabecera) campo("D_CABECERA", c[0], "", kPropiedad, std::string("CABECERA:") + c[1]);
        // These three read the object XML, so m_colValores needs that object as well as CABECERA;
        // if either is missing, the generation stops.
        campo("D_CABECERA", "RESULTADO", "", kPropiedad, "XML:RDO");
        campo("D_CABECERA", "IMPORTETOTAL", "", kPropiedad, "XML:IMPORTETOTAL");
        campo("D_CABECERA", "FORMA_PAGO", "", kPropiedad, "XML:FP");
        campo("D_CABECERA", "CODENTIDAD", "", kPropiedad, "CABECERA:BANCO");
        campo("D_CABECERA", "SUCURSAL", "", kPropiedad, "CABECERA:SUCURSAL");
        campo("D_CABECERA", "DC", "", kPropiedad, "CABECERA:DIG_CONT");
        campo("D_CABECERA", "CUENTA", "", kPropiedad, "CABECERA:NUM_CTA");
        for (int r = 1; r <= 3; ++r) {
            std::string n = std::to_string(r);
            // The temporary string behind c_str() lives until the call ends, and booAgregarCampo
            // stores its own copy of the name. For r = 2, NOMRL2 reads CABECERA:NOMBRE_REP_2.
            campo("D_CABECERA", ("NOMRL" + n).c_str(), "", kPropiedad, "CABECERA:NOMBRE_REP_" + n);
            campo("D_CABECERA", ("NIFRL" + n).c_str(), "", kPropiedad, "CABECERA:NIF_REP_" + n);
            campo("D_CABECERA", ("FECHARL" + n).c_str(), "", kPropiedad, "CABECERA:FECHA_REP_" + n);
            campo("D_CABECERA", ("NOTARIARL" + n).c_str(), "", kPropiedad, "CABECERA:NOTARIA_REP_" + n);
        }
        // The fourth group has no source: its empty constants come out as empty elements such as
        // <NOMRL4/>.
        for (const char* n : {"NOMRL4", "NIFRL4", "FECHARL4", "NOTARIARL4"}) campo("D_CABECERA", n, "", kConstante, "");
    });
    return ok;
}

bool clsGeneradorFtoComun::booAgregarSeccion(const std::string& p_strNombre, const std::string& p_strDescripcion) {
    std::string nombre = vb::Trim(vb::UCase(p_strNombre));
    return platform::trapShow("", [&] {
        // A repeated name is raised as an error inside the trap, so it is shown there and the
        // section already stored keeps its fields.
        if (objBuscarSeccion(nombre)) vb::raise(vb::errKeyExists);
        m_Secciones.push_back({nombre, vb::Trim(p_strDescripcion), {}});
    });
}

// The pointer leads into m_Secciones itself. It should not be kept across booAgregarSeccion, which
// may move the stored sections.
clsGeneradorFtoComun::Seccion* clsGeneradorFtoComun::objBuscarSeccion(const std::string& p_strNombre) {
    for (auto& s : m_Secciones)
        if (vb::textEquals(s.nombre, p_strNombre)) return &s;
    return nullptr;
}

// Shows a message and returns null for an unknown name, so callers check the pointer but need no
// message of their own.
clsGeneradorFtoComun::Seccion* clsGeneradorFtoComun::objRecuperarSeccion(const std::string& p_strNombre) {
    std::string nombre = vb::Trim(vb::UCase(p_strNombre));
    Seccion* s = objBuscarSeccion(nombre);
    if (!s) Informar("No se pudo recuperar la sección '" + nombre + "'.");
    return s;
}

// The section has to exist already. A field name has to be unique only within its section, which
// is why both headers could hold the same one. The result turns true only after the field is
// stored.
bool clsGeneradorFtoComun::booAgregarCampo(const std::string& p_strSeccion, const std::string& p_strNombre,
                                           const std::string& p_strDescripcion, int32_t p_lngTipo,
                                           const std::string& p_strDefinicion) {
    bool ok = false;
    platform::trapShow("booAgregarCampo", [&] {
        std::string nombre = vb::Trim(vb::UCase(p_strNombre));
        Seccion* s = objRecuperarSeccion(p_strSeccion);
        if (!s) return;
        for (const auto& c : s->campos)
            if (vb::textEquals(c.nombre, nombre)) vb::raise(vb::errKeyExists);
        s->campos.push_back({nombre, vb::Trim(p_strDescripcion), p_lngTipo, p_strDefinicion});
        ok = true;
    });
    return ok;
}

bool clsGeneradorFtoComun::booSepararObjetoPropiedad(const std::string& p_strDefinicion, std::string& p_strObjeto,
                                                     std::string& p_strPropiedad) const {
    std::string definicion = vb::Trim(vb::UCase(p_strDefinicion));
    p_strObjeto.clear();
    p_strPropiedad.clear();
    long p = vb::InStr(definicion, ":");
    // InStr counts from 1 and gives 0 without a colon, so this asks for at least one character on
    // each side. "CABECERA:MODELO" has its colon at 9 of 15 and passes; ":A" (1) and "A:" (2 of 2)
    // are rejected. Only the first colon splits, so "A:B:C" gives A and B:C.
    if (p < 2 || p > vb::Len(definicion) - 1) {
        Informar("Objeto/Propiedad mal definido: '" + definicion + "'.");
        return false;
    }
    p_strObjeto = vb::Trim(vb::Left(definicion, p - 1));
    p_strPropiedad = vb::Trim(vb::Mid(definicion, p + 1));
    return true;
}

bool clsGeneradorFtoComun::booObtenerValor(const std::string& p_strDefinicion, std::string& p_strValor) const {
    p_strValor.clear();
    // An empty definition is a valid empty value, not an error.
    if (p_strDefinicion.empty()) return true;
    std::string objeto, propiedad;
    if (!booSepararObjetoPropiedad(p_strDefinicion, objeto, propiedad)) return false;
    vb::Collection propiedades;
    if (m_colValores && m_colValores.Exists(objeto)) propiedades = m_colValores.Sub(objeto);
    // Still Nothing here either because no values were set or because the object is not among
    // them; both cases give the same message.
    if (!propiedades) {
        Informar("No se encuentra el objeto '" + objeto + "' en la colección Objeto/Propiedad.");
        return false;
    }
    if (!propiedades.Exists(propiedad)) {
        Informar("No se encuentra la propiedad '" + propiedad + "' del objeto '" + objeto +
                 "' en la colección Objeto/Propiedad.");
        return false;
    }
    p_strValor = vb::CStr(propiedades.Item(propiedad));
    return true;
}

// Formats m_Momento, which booGenerarFichero sets before it generates any section. The date is
// eight digits, year first, and the time six: 9:05:03 gives "090503". The code is compared
// exactly, without trimming or changing case.
bool clsGeneradorFtoComun::booObtenerValorCodificado(const std::string& p_strCodigo, std::string& p_strValor) const {
    p_strValor.clear();
    if (p_strCodigo == "CV_FECHA") {
        p_strValor = strCifras(m_Momento.year(), 4) + strCifras(m_Momento.month(), 2) + strCifras(m_Momento.day(), 2);
        return true;
    }
    if (p_strCodigo == "CV_HORA") {
        p_strValor =
            strCifras(m_Momento.hour(), 2) + strCifras(m_Momento.minute(), 2) + strCifras(m_Momento.second(), 2);
        return true;
    }
    platform::MsgBox("Número de valor codificado desconocido: '" + p_strCodigo + "'.");
    return false;
}

std::string clsGeneradorFtoComun::strSangria(int32_t p_lngNivel) {
    // Three spaces per level, so level 2 gives six. A negative level counts as 0; converted to an
    // unsigned length it would ask for an enormous string.
    return std::string(3 * std::max(0, p_lngNivel), ' ');
}

bool clsGeneradorFtoComun::booGenerarCampo(const Campo& p_Campo, Lineas& p_colLineas, int32_t p_lngNivel) {
    bool ok = false;
    platform::trapShow("booGenerarCampo", [&] {
        std::string valor;
        bool leido = true;
        if (p_Campo.tipo == kPropiedad)
            leido = booObtenerValor(p_Campo.definicion, valor);
        else if (p_Campo.tipo == kConstante)
            valor = p_Campo.definicion;
        else if (p_Campo.tipo == kCodificado)
            leido = booObtenerValorCodificado(p_Campo.definicion, valor);
        // An unreadable property or code adds no line and makes the field fail; the lookup has
        // already shown the reason. A type outside the three constants would go on with an empty
        // value.
        if (!leido) return;
        // Every character XML gives a meaning to is escaped, so any value keeps the file well formed.
        valor = TextoXML::strEscaparXML(valor);
        const std::string& n = p_Campo.nombre;
        p_colLineas.push_back(strSangria(p_lngNivel + 1) +
                              (valor.empty() ? "<" + n + "/>" : "<" + n + ">" + valor + "</" + n + ">"));
        ok = true;
    });
    return ok;
}

bool clsGeneradorFtoComun::booGenerarSeccion(const std::string& p_strNombre, Lineas& p_colLineas, int32_t p_lngNivel) {
    bool ok = false;
    platform::trapShow("booGenerarSeccion", [&] {
        Seccion* s = objRecuperarSeccion(p_strNombre);
        if (!s) return;
        p_colLineas.emplace_back();
        p_colLineas.push_back(strSangria(p_lngNivel) + "<" + s->nombre + ">");
        // Set before the loop so that a section without fields succeeds. A failing field ends the
        // loop, yet the closing line is still added; callers go by the result and not by the
        // lines.
        ok = true;
        for (const auto& c : s->campos)
            if (!booGenerarCampo(c, p_colLineas, p_lngNivel)) {
                ok = false;
                break;
            }
        p_colLineas.push_back(strSangria(p_lngNivel) + "</" + s->nombre + ">");
    });
    return ok;
}

// Does not look the name up in m_Secciones, so E_PRIVADO and D_PRIVADO need no definition in the
// format.
bool clsGeneradorFtoComun::booGenerarSeccionVacia(const std::string& p_strNombre, Lineas& p_colLineas,
                                                  int32_t p_lngNivel) {
    return platform::trapShow("booGenerarSeccionVacia", [&] {
        std::string nombre = vb::Trim(vb::UCase(p_strNombre));
        p_colLineas.emplace_back();
        p_colLineas.push_back(strSangria(p_lngNivel) + "<" + nombre + ">");
        p_colLineas.push_back(strSangria(p_lngNivel) + "</" + nombre + ">");
    });
}

// Stops at the first line that fails. p_strFichero serves only to name the file in the message.
bool clsGeneradorFtoComun::booEscribirLineas(TextoXML::EscritorLineas& p_Salida, const Lineas& p_colLineas,
                                             const std::string& p_strFichero) {
    for (const auto& l : p_colLineas)
        if (!p_Salida.booEscribirLinea(l)) {
            Informar(p_Salida.strError() + vb::vbCrLf + vb::vbCrLf + p_strFichero, "Escribir Registro");
            return false;
        }
    return true;
}

bool clsGeneradorFtoComun::booIncorporarFichero(TextoXML::EscritorLineas& p_Salida, const std::string& p_strFichero,
                                                const std::string& p_strFicheroDatos, int32_t p_lngNivel) {
    TextoXML::LectorLineas lector;
    if (!lector.booAbrir(p_strFicheroDatos)) {
        Informar(platform::errorDescription(vb::errFileNotFound) + ": '" + p_strFicheroDatos + "'",
                 "booIncorporarFichero");
        return false;
    }
    std::string linea;
    // Lines are copied one at a time, so the data is not held whole in memory. They are indented
    // but not escaped, because they are expected to be XML elements already.
    while (lector.booLeerLinea(linea))
        if (!booEscribirLineas(p_Salida, {strSangria(p_lngNivel) + linea}, p_strFichero)) return false;
    // booLeerLinea ends the loop on a read error as well as at the end of the data; without this
    // test a file read halfway would pass as complete.
    if (lector.booError()) {
        Informar(platform::errorDescription(vb::errPathFileAccess) + ": '" + p_strFicheroDatos + "'",
                 "booIncorporarFichero");
        return false;
    }
    return true;
}

// The path names both the data to wrap and the result. After a success it holds the whole
// envelope, so a second call on it would nest that envelope inside a new D_DATOS.
bool clsGeneradorFtoComun::booGenerarFichero(const std::string& p_strFicheroDatos) {
    bool ok = true;
    platform::trapShow("booGenerarFichero", [&] {
        ok = false;
        // One reading of the clock gives both the date and the time of the file.
        m_Momento = platform::Now();
        TextoXML::EscritorLineas salida(p_strFicheroDatos);
        const std::string& f = p_strFicheroDatos;
        Lineas l;
        auto escribir = [&](Lineas p_l) { return booEscribirLineas(salida, p_l, f); };
        bool paso = escribir({"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>", "<ENVIO>"});
        // A section's lines reach the writer only if the whole section succeeded. The exchange
        // empties l at the same time; otherwise the next section would write these lines again.
        // Once paso is false, the later steps are skipped.
        paso = paso && booGenerarSeccion("E_CABECERA", l, 1) && escribir(std::exchange(l, {}));
        paso = paso && booGenerarSeccionVacia("E_PRIVADO", l, 1) && escribir(std::exchange(l, {}));
        paso = paso && escribir({"", strSangria(2) + "<DECLAR NAME='1'>"});
        paso = paso && booGenerarSeccion("D_CABECERA", l, 3) && escribir(std::exchange(l, {}));
        paso = paso && booGenerarSeccionVacia("D_PRIVADO", l, 3) && escribir(std::exchange(l, {}));
        paso = paso && escribir({"", strSangria(3) + "<D_DATOS>"});
        // Reads the path that salida was opened on, so the old content has to stay readable until
        // booConfirmar, and this copy has to come before that call.
        paso = paso && booIncorporarFichero(salida, f, f, 4);
        paso = paso && escribir({"", strSangria(3) + "</D_DATOS>", "", strSangria(2) + "</DECLAR>", "", "</ENVIO>"});
        // Leaves without confirming the writer. The step that failed has already shown its own
        // message.
        if (!paso) return;
        if (!salida.booConfirmar()) {
            Informar(salida.strError() + vb::vbCrLf + vb::vbCrLf + f, "booGenerarFichero");
            return;
        }
        ok = true;
    });
    return ok;
}

std::string clsGeneradorFtoComun::strModelo() const {
    std::string modelo;
    platform::trapShow("strModelo", [&] {
        // A missing model gives an empty string, after booObtenerValor has shown its message.
        if (!booObtenerValor("CABECERA:MODELO", modelo)) modelo.clear();
    });
    return modelo;
}

void clsGeneradorFtoComun::ConversionTirvala_Comun(int32_t p_lngNumParTirvala, int32_t p_lngNumSecTirvala,
                                                   int32_t& p_lngNumParComun, int32_t& p_lngNumSecComun,
                                                   std::string& p_strTipoComun,
                                                   std::string& p_strValorErrorConversion) {
    platform::trapIgnore([&] {
        // The conversions are loaded on first use, for the model in m_colValores at that moment. A
        // model set later is not looked at while booAgregada stays true. Errors are swallowed by
        // the trap, so the output arguments are all the caller has to judge the result by.
        if (!m_objConversor.booAgregada()) m_objConversor.AgregarConversiones(strModelo());
        m_objConversor.ConversionTirvala_Comun(p_lngNumParTirvala, p_lngNumSecTirvala, p_lngNumParComun,
                                               p_lngNumSecComun, p_strTipoComun, p_strValorErrorConversion);
    });
}

void clsGeneradorFtoComun::ConversionComun_Tirvala(int32_t p_lngNumParComun, int32_t p_lngNumSecComun,
                                                   int32_t& p_lngNumParTirvala, int32_t& p_lngNumSecTirvala,
                                                   std::string& p_strTipoTirvala) {
    platform::trapIgnore([&] {
        if (!m_objConversor.booAgregada()) m_objConversor.AgregarConversiones(strModelo());
        // Receives the converter's last output, which this method does not pass on to its caller.
        bool generable = true;
        m_objConversor.ConversionComun_Tirvala(p_lngNumParComun, p_lngNumSecComun, p_lngNumParTirvala,
                                               p_lngNumSecTirvala, p_strTipoTirvala, generable);
    });
}

}  // namespace printx
