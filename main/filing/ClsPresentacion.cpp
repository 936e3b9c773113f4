#include "main/filing/ClsPresentacion.h"

#include <cerrno>
#include <map>
#include <optional>
#include <vector>

#include "checks/ReglasModulo.h"
#include "checks/clsFicheroTemporal.h"
#include "common/B_Utilidades_Comun.h"
#include "common/FCC.h"
#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "files/clsProcesadorFicheros.h"
#include "filing/RegistroPresentacion.h"
#include "filing/clsGesPresentacion.h"
#include "import/clsGestorMarImpPA.h"
#include "main/filing/ValidacionModulo.h"
#include "main/returns/ClsObjGrabarDatosBanco.h"
#include "main/returns/clsDeclaracion.h"
#include "main/returns/clsDeclarante.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/TempFile.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "platform/Transaction.h"
#include "platform/WorkFolder.h"
#include "runtime/Date.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace presentacion {

namespace ZM = startup::ZEPRA_MAIN;
using platform::TrapSteps;

namespace {

objects::clsgestorObjetos& gestorObjetos() { return vb::existing(ZM::gobjGestorObjetos); }
files::clsProcesadorFicheros& procesador() { return vb::existing(ZM::gobjProcesadorFicheros); }

// The text padded on the left with "0" to the width; a longer text stays as it is.
std::string rellenar(const std::string& texto, size_t ancho) {
    return texto.size() < ancho ? std::string(ancho - texto.size(), '0') + texto : texto;
}

std::string dosCifras(int n) { return rellenar(std::to_string(n), 2); }

vb::Collection valores(std::initializer_list<vb::Variant> lista) {
    vb::Collection c = vb::Collection::New();
    for (const vb::Variant& v : lista) c.Add(v);
    return c;
}

// A record that cannot be built fails the return: an empty line would be read as a return of
// its own, or leave box records without their R01.
void exigir(const std::string& registro, const std::string& tipo) {
    if (registro.empty()) vb::raise(vb::errInvalidCall, platform::text(platform::Txt::PresentacionSinRegistro, tipo));
}

}  // namespace

ClsPresentacion::ClsPresentacion() = default;

void ClsPresentacion::EscribirFicheroParametros(const std::string& p_strFicheroParametros,
                                                const std::string& p_strFicheroDatos,
                                                const std::string& p_strFicheroErrores, const std::string& p_strTipo,
                                                const filing::ParametrosImpresion& p_objOpciones) {
    const bool internet = p_strTipo == "I";
    auto copias = [&](const char* clave) {
        return internet ? std::string("0") : std::to_string(vb::CLng(vb::Val(p_objOpciones.strValorParametro(clave))));
    };
    const std::pair<const char*, std::string> claves[] = {
        {"FICHERODATOS", p_strFicheroDatos},
        {"FICHEROERRORES", p_strFicheroErrores},
        {"FICHEROINTERNET", internet ? p_objOpciones.strValorParametro("FIN") : std::string()},
        {"COPIASINTERESADO", copias("INT")},
        {"COPIASADMINISTRACION", copias("ADM")},
        {"IMPRESORA", p_objOpciones.strValorParametro("IMP")},
        {"OLM", "S"},
        {"IDIOMA", strIdioma},
        {"PREVISUALIZAR", p_objOpciones.strValorParametro("PREV") == "X" ? "X" : " "},
    };
    for (const auto& [clave, valor] : claves)
        B_Utilidades_Comun::strEscribirValorINIRuta(p_strFicheroParametros, "Parametros", clave, valor);
    UTL_FINI::GrabarMarcaOrigenPrograma(p_strFicheroParametros);
}

namespace {

// The leading number of a text, blanks skipped; 0 when it has none.
double numero(const vb::Variant& p_valor) { return vb::Val(vb::Trim(vb::CStr(p_valor))); }

// A row's four bank fields hold an account: their numbers do not add up to 0.
bool booCuentaFila(const vb::Collection& p_colFila) {
    double suma = 0;
    for (const char* campo : {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"}) suma += numero(p_colFila.Item(campo));
    return suma != 0;
}

const vb::Currency kDeudaMaxima = vb::Currency::fromDouble(99999999.99);

}  // namespace

vb::Currency ClsPresentacion::curImporteFila(const vb::Collection& p_colFila) {
    const std::string texto = vb::Trim(vb::CStr(p_colFila.Item("GP10_TOTAL")));
    if (texto.empty()) return {};
    bool valido = true;
    vb::Currency importe = FCC::curPAN_MEM(texto, 2, FCC::Convencion::Pantalla(), &valido);
    if (!valido) vb::raise(13, platform::text(platform::Txt::PresentacionImporteNoValido, texto));
    return importe;
}

bool ClsPresentacion::booValidarSeleccion(vb::Collection& p_colDatos, const std::string& p_strTipo,
                                          vb::Collection& p_colErrores, bool p_booPantalla) {
    TrapSteps paso("Validar Seleccion");
    auto mensaje = [&](int32_t codigo) {
        p_colErrores.Add(ZM::varObtenerMensaje("VAL", codigo, strIdioma));
        paso.fail();
    };
    if (!p_booPantalla && p_strTipo == "I") {
        filing::clsGesPresentacion gestor;
        paso([&] {
            if (!gestor.booComprobarCampoComun("EJERCICIO", p_colDatos)) mensaje(9);
        });
        paso([&] {
            if (!gestor.booComprobarCampoComun("PER_COD", p_colDatos)) mensaje(9);
        });
        paso([&] {
            if (p_colDatos.Count() < 2) return;
            std::string anterior;
            for (const auto& e : p_colDatos) {
                const std::string nif = vb::Trim(vb::CStr(vb::Collection::from(e.value).Item("NIF")));
                if (nif == anterior) {
                    mensaje(16);
                    return;
                }
                anterior = nif;
            }
        });
    }
    if (!p_booPantalla)
        paso([&] {
            if (p_colDatos.Count() == 0) mensaje(10);
            if (p_strTipo == "I" && p_colDatos.Count() >= 101) mensaje(11);
        });
    if (p_strTipo == "I")
        paso([&] {
            const int32_t numero = p_booPantalla ? 1 : static_cast<int32_t>(p_colDatos.Count());
            if (numero < 2) return;
            for (int32_t i = 1; i <= numero; ++i) {
                const bool cuenta = booCuentaFila(vb::Collection::from(p_colDatos.Item(i)));
                if (!booValidarDeudaTributaria(cuenta, p_colDatos, numero, p_colErrores, p_booPantalla, i)) {
                    paso.fail();
                    return;
                }
            }
        });
    return paso.ok();
}

bool ClsPresentacion::booValidarDeudaTributaria(bool p_booDomiciliada, const vb::Collection& p_colDatos,
                                                int32_t p_lngNumDeclaraciones, vb::Collection& p_colErrores,
                                                bool p_booPantalla, int32_t p_lngPosicion) {
    if (p_booDomiciliada) return true;
    return platform::trapShowOr("booValidarDeudaTributaria", false, [&] {
        vb::Currency importe;
        if (p_booPantalla) {
            vb::Variant v = vb::Currency();
            gestorObjetos().RecuperarValor("DEC130", "GP10_TOTAL", v, p_colDatos.Sub("DEC130"));
            importe = vb::CCur(v);
        } else {
            importe = curImporteFila(vb::Collection::from(p_colDatos.Item(p_lngPosicion)));
        }
        if (importe > kDeudaMaxima) {
            p_colErrores.Add(ZM::varObtenerMensaje("VAL", p_lngNumDeclaraciones == 1 ? 20 : 21, strIdioma));
            return false;
        }
        return true;
    });
}

void ClsPresentacion::CalcularFormaPago(int16_t& p_intDomiciliacion, int16_t& p_intCartaPago,
                                        const vb::Collection& p_colDatos) {
    p_intDomiciliacion = 0;
    p_intCartaPago = 0;
    platform::trapShow("Calculo Forma Pago", [&] {
        for (const auto& e : p_colDatos) {
            const vb::Collection fila = vb::Collection::from(e.value);
            if (curImporteFila(fila) <= vb::Currency()) continue;
            if (!vb::Trim(vb::CStr(fila.Item("ENT_DECLARANTE"))).empty())
                ++p_intDomiciliacion;
            else
                ++p_intCartaPago;
        }
    });
}

void ClsPresentacion::AsignarValorAplazamientoDeuda(vb::Collection& p_colDatos, const std::string& p_strDeuda,
                                                    const std::string& p_strAplazamiento) {
    platform::trapShow("Asignar Valor Aplazamiento Deuda", [&] {
        vb::Collection dec = p_colDatos.Sub("DEC130");
        gestorObjetos().AsignarValor("DEC130", "APLAZAMIENTO", p_strAplazamiento, dec);
        gestorObjetos().AsignarValor("DEC130", "DEUDA", p_strDeuda, dec);
    });
}

bool ClsPresentacion::booHayDatosBancarios(vb::Collection& p_colDatos, const std::string& p_strObjeto) {
    return platform::trapShowOr("Hay Datos Bancarios", false, [&] {
        return !gestorObjetos().booVacio(p_strObjeto, "ENTIDAD", p_colDatos.Sub(p_strObjeto));
    });
}

bool ClsPresentacion::booCrearFichero(vb::Collection& p_colDatos, const std::string& p_strFichero,
                                      const std::string& p_strTipo) {
    TrapSteps paso("Crear Fichero");
    vb::Collection mapa = vb::Collection::New();
    std::vector<std::string> registros;
    // In an internet run the return's own account, as the run settled it in the data set (it
    // is stored only after the print module); in a print run the taxpayer's.
    const std::string fuente = p_strTipo == "I" ? "DEC130" : "DECLARANTE";
    const bool domiciliada = booHayDatosBancarios(p_colDatos, fuente);
    std::string cuenta[4];  // entity, branch, check digits, account number, padded
    paso([&] {
        std::string pie;
        if (domiciliada) {
            const char* campos[] = {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"};
            const size_t anchos[] = {4, 4, 2, 10};
            for (int i = 0; i < 4; ++i) {
                vb::Variant v = std::string();
                gestorObjetos().RecuperarValor(fuente, campos[i], v, p_colDatos.Sub(fuente));
                cuenta[i] = rellenar(vb::Trim(vb::CStr(v)), anchos[i]);
            }
            pie = ZM::varObtenerMensaje("IMP", 1, strIdioma) + " " + cuenta[0] + "-" + cuenta[1] + "-" + cuenta[2] +
                  "-" + cuenta[3];
        }
        vb::Collection otros = p_colDatos.Sub("OTROS");
        gestorObjetos().AsignarValor("OTROS", "PIE_PAG", vb::Variant(pie), otros);
    });
    if (!paso.ok() || !booCargarMAC(p_colDatos, mapa)) return false;
    paso([&] { ComprobarTextos(p_colDatos, mapa); });
    paso([&] {
        files::clsProcesadorFicheros& p = procesador();
        auto registro = [&](const char* tipo) {
            std::string r = p.strGenerarRegistro(tipo, mapa);
            exigir(r, tipo);
            registros.push_back(r);
        };
        registro("R01");
        std::string r02 = p.strGenerarRegistro("R02", mapa);
        if (vb::Len(vb::Trim(r02)) > 3) registros.push_back(r02);
        if (domiciliada) {
            if (fuente == "DECLARANTE") {
                const char* campos[] = {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"};
                for (int i = 0; i < 4; ++i) {
                    const std::string clave = "K_" + std::to_string(gestorObjetos().lngContador("DEC130", campos[i]));
                    if (mapa.Exists(clave)) mapa.Remove(clave);
                    mapa.Add(vb::Variant(cuenta[i]), clave);
                }
            }
            registro("R03");
        }
        registro("R04");
        registro("R05");
    });
    if (!paso.ok() || !booRecuperarPartidas("DEC130", p_colDatos, registros)) return false;
    return booGuardarRegistros(registros, p_strFichero);
}

void ClsPresentacion::ComprobarTextos(vb::Collection& p_colDatos, const vb::Collection& p_colMAC) {
    // A text the files' code page cannot hold would be printed and filed with "?" in its place:
    // such a return is refused, with its field named.
    objects::clsgestorObjetos& g = gestorObjetos();
    for (const char* objeto : {"DECLARANTE", "DEC130", "OTROS"}) {
        vb::Collection propiedades = vb::Collection::New();
        g.ObtenerListaPropiedades(objeto, propiedades);
        for (const auto& e : propiedades) {
            const std::string propiedad = vb::CStr(e.value);
            const std::string clave = "K_" + std::to_string(g.lngContador(objeto, propiedad));
            if (!p_colMAC.Exists(clave)) continue;
            const vb::Variant valor = p_colMAC.Item(clave);
            if (!valor.isString()) continue;
            bool perdido = false;
            platform::toCp1252(vb::CStr(valor), &perdido);
            if (!perdido) continue;
            vb::Variant nif = std::string();
            platform::trapQuiet([&] { g.RecuperarValor("DECLARANTE", "NIF", nif, p_colDatos.Sub("DECLARANTE")); });
            const std::string quien = vb::Trim(vb::CStr(nif));
            vb::raise(vb::errInvalidCall,
                      platform::text(platform::Txt::PresentacionCaracterNoValido, quien, propiedad));
        }
    }
}

bool ClsPresentacion::booCargarMAC(vb::Collection& p_colDatos, vb::Collection& p_colMAC) {
    TrapSteps paso("Cargar MAC");
    for (const char* objeto : {"DEC130", "DECLARANTE", "OTROS"}) {
        paso([&] {
            if (!gestorObjetos().booObtenerMAC_FIC(p_colDatos.Sub(objeto), objeto, p_colMAC, false))
                vb::raise(vb::errInvalidCall, platform::text(platform::Txt::PresentacionSinMapa, objeto));
        });
    }
    return paso.ok();
}

bool ClsPresentacion::booRecuperarPartidas(const std::string& p_strObjeto, vb::Collection& p_colDatos,
                                           std::vector<std::string>& p_vecRegistros) {
    return platform::trapShow("Recuperar partidas", [&] {
        objects::clsgestorObjetos& g = gestorObjetos();
        files::clsProcesadorFicheros& p = procesador();
        const vb::Collection instancia = p_colDatos.Sub(p_strObjeto);
        vb::Collection propiedades = vb::Collection::New();
        g.ObtenerListaPropiedades(p_strObjeto, propiedades);
        auto caja = [&](const char* tipo, const vb::Collection& campos) {
            std::string r = p.strCOL_FTO(tipo, campos);
            exigir(r, tipo);
            p_vecRegistros.push_back(r);
        };
        for (const auto& e : propiedades) {
            const std::string propiedad = vb::CStr(e.value);
            const int32_t partida = g.lngPartida(p_strObjeto, propiedad);
            if (partida <= 0) continue;
            const std::string tipo = g.strTipoDato(p_strObjeto, propiedad);
            // The value is read in the memory type of its data type.
            vb::Variant v = tipo == "ENTERO" ? vb::Variant(int32_t{0}) : vb::Variant(vb::Currency());
            if (tipo != "IMPORTE" && tipo != "ENTERO" && tipo != "PORCENTAJE") continue;
            if (!g.RecuperarValor(p_strObjeto, propiedad, v, instancia))
                vb::raise(vb::errInvalidCall, platform::text(platform::Txt::PresentacionCasillaIlegible, propiedad));
            if (tipo == "IMPORTE") {
                vb::Currency importe = vb::CCur(v);
                if (importe.raw() == 0) continue;
                const bool negativo = importe.raw() < 0;
                caja("P00IM", valores({std::string("P00IM"), partida, std::string(negativo ? "-" : "+"),
                                       (negativo ? -importe : importe) * 100}));
            } else if (tipo == "ENTERO") {
                const int32_t n = vb::CLng(v);
                if (n >= 1) caja("P00FE", valores({std::string("P00FE"), partida, n}));
            } else if (tipo == "PORCENTAJE") {
                const vb::Currency porcentaje = checks::reglas_modulo::curPorcentajePresentado(vb::CCur(v));
                if (porcentaje.raw() == 0) continue;
                const std::string t = FCC::str_currencyMEM_FIC(porcentaje, checks::reglas_modulo::kDecimalesPorcentaje);
                caja("P00P2", valores({std::string("P00P2"), partida, vb::Left(t, vb::Len(t) - 3), std::string("."),
                                       vb::Right(t, 2)}));
            }
        }
    });
}

bool ClsPresentacion::booGuardarRegistros(std::vector<std::string>& p_vecRegistros, const std::string& p_strFichero) {
    return platform::trapShow("Guardar Registros", [&] {
        std::string texto;
        if (UTL_FIC::booExisteFichero(p_strFichero) && !platform::readTextFile(p_strFichero, texto))
            vb::raise(vb::errPermissionDenied, platform::text(platform::Txt::FicheroNoSeLee, p_strFichero));
        for (const std::string& r : p_vecRegistros) texto += r + "\r\n";
        // The file is replaced whole: a failure leaves it as it was.
        errno = 0;
        if (!platform::writeTextFile(p_strFichero, texto)) {
            vb::raise(vb::errPermissionDenied, platform::cannotWriteFile(p_strFichero, errno));
        }
        p_vecRegistros.clear();
    });
}

std::string ClsPresentacion::strObtenerNombreFicheroInternet(int16_t p_intEjercicio, const std::string& p_strPeriodo,
                                                             int32_t p_lngNumDeclaraciones,
                                                             const std::string& p_strModelo, std::string& p_strNif) {
    return platform::trapShowOr("Nombre de Fichero Internet", std::string(), [&] {
        std::string letra, numero;
        bool aceptable = true;
        const long n = vb::Len(p_strPeriodo);
        for (long i = 1; i <= n && aceptable; ++i) {
            const std::string c = vb::Mid(p_strPeriodo, i, 1);
            if (i == n) {
                letra = c;
            } else if (c.size() == 1 && vb::isDigit(static_cast<unsigned char>(c[0])) && numero.size() < 2) {
                numero += c;
            } else {
                aceptable = false;
            }
        }
        const int16_t periodo = static_cast<int16_t>(vb::Val(numero.empty() ? "0" : numero));
        p_strNif = vb::Trim(p_strNif);
        const std::string modelo = vb::Trim(p_strModelo);
        if (!aceptable || p_intEjercicio < 0 || modelo.empty()) return std::string();
        const std::string carpeta = UTL_FIC::strComponerRuta(platform::App::instance().path(), kCarpetaNorteLo);
        UTL_FIC::booCrearRuta(carpeta);
        filing::clsGesPresentacion gestor;
        return gestor.strNombreFicheroInternet(p_intEjercicio, letra, periodo, p_lngNumDeclaraciones, p_strNif, modelo,
                                               carpeta);
    });
}

namespace {

// One line of an error file: its kind, its code and the number of its return in the run.
struct LineaErrores {
    std::string tipo, codigo;
    long numero = 0;
};

// The lines of an error file's text, read by the format "ERROR" of MI_FORMATO_LOG; raises when the
// format cannot be read.
std::vector<LineaErrores> lineasErrores(const std::vector<std::string>& p_vecLineas) {
    files::clsProcesadorFicheros log;
    if (!log.booFormatos_Cargar(vb::existing(ZM::gobjBDLectura).Dtb(), "MI_FORMATO_LOG"))
        vb::raise(vb::errInvalidCall, platform::text(platform::Txt::PresentacionSinFormatoErrores));
    std::vector<LineaErrores> lineas;
    for (const std::string& linea : p_vecLineas) {
        if (vb::Trim(linea).empty()) continue;
        lineas.push_back({vb::Trim(log.strFTO_ExtraerCampo(linea, "TIPO_ERROR", "", 0, "")),
                          vb::Trim(log.strFTO_ExtraerCampo(linea, "CODIGO", "", 0, "")),
                          static_cast<long>(vb::Val(log.strFTO_ExtraerCampo(linea, "CORRELATIVO", "", 0, "")))});
    }
    return lineas;
}

// The same of an error file; raises when it cannot be read either.
std::vector<LineaErrores> lineasErrores(const std::string& p_strFichero) {
    std::string texto;
    if (!platform::readTextFile(p_strFichero, texto))
        vb::raise(vb::errFileNotFound, platform::text(platform::Txt::PresentacionSinFicheroErrores, p_strFichero));
    return lineasErrores(platform::splitLines(texto));
}

}  // namespace

bool ClsPresentacion::booHayErrorGrave(const std::string& p_strFichero) {
    return platform::trapShowOr(" Hay Error Grave", true, [&] {
        std::string ultimo;
        bool grave = false;
        for (const auto& [tipo, codigo, numero] : lineasErrores(p_strFichero)) {
            // A line that its format does not read is no proof of a complete run.
            if (tipo.empty()) grave = true;
            if (tipo == "GRV" || codigo == "099" || codigo == "102" || codigo == "111") grave = true;
            ultimo = codigo;
        }
        if (ultimo.empty())
            vb::raise(vb::errInvalidCall, platform::text(platform::Txt::PresentacionErroresVacio, p_strFichero));
        return grave || ultimo != "101";
    });
}

bool ClsPresentacion::booActualizarTabla(const vb::Collection& p_colFila, const std::string& p_strTipo,
                                         const std::string& p_strEntidad) {
    return platform::trapShowOr("Actualizar Tabla", false, [&] {
        auto texto = [&](const char* clave) { return vb::CStr(p_colFila.Item(clave)); };
        const std::string nif = texto("NIF"), periodo = texto("PER_COD");
        const int32_t ejercicio = vb::CLng(vb::Val(texto("EJERCICIO")));
        const int32_t contador = vb::CLng(vb::Val(texto("CONTADOR")));
        const vb::Date ahora = platform::Now();
        const std::string fecha =
            dosCifras(ahora.day()) + "/" + dosCifras(ahora.month()) + "/" + rellenar(std::to_string(ahora.year()), 4);
        const std::string hora =
            dosCifras(ahora.hour()) + ":" + dosCifras(ahora.minute()) + ":" + dosCifras(ahora.second());
        std::string entidad = p_strEntidad;
        if (p_strEntidad == "E") entidad = texto(p_strTipo == "I" ? "ENTIDAD" : "ENT_DECLARANTE");
        const std::string domiciliacion = vb::Val(entidad) == 0 ? "N" : "S";
        const long cambiadas = vb::existing(vb::existing(ZM::gobjBDEscritura).Dtb())
                                   .execute(
                                       "UPDATE [DECLARACION 130] SET FECHA = ?, HORA = ?, DESTINO = ?, "
                                       "DOMICILIACION = ? WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ? "
                                       "AND CONTADOR = ?",
                                       {fecha, hora, p_strTipo, domiciliacion, nif, ejercicio, periodo, contador});
        if (cambiadas == 0) {
            platform::MsgBox(
                platform::text(platform::Txt::PresentacionSinDeclaracion,
                               nif + " " + std::to_string(ejercicio) + " " + periodo + " " + std::to_string(contador)),
                platform::Buttons::OK, platform::Icon::Information, "Actualizar Tabla");
            return false;
        }
        return true;
    });
}

void ClsPresentacion::MostrarMensajesError(filing::clsGesPresentacion& p_objGesPresentacion,
                                           std::shared_ptr<errors::clsListaErrores>& p_objListaErrores,
                                           const std::string& p_strParte1, const std::string& p_strParte2,
                                           int32_t p_lngPosicion, bool p_booExisteGrupo) {
    platform::trapShow("Mostrar mensajes Error", [&] {
        filing::clsArbolErrores& arbol = vb::existing(p_objGesPresentacion.objArbolErrores);
        const std::string clave = "K_" + std::to_string(p_lngPosicion);
        if (!p_booExisteGrupo) arbol.AgregarGrupo(p_strParte1 + " " + p_strParte2, clave, "", true, "INFORMATIVO");
        vb::Collection errores = vb::Collection::New();
        if (ZM::booObtenerColeccion(p_objListaErrores, strIdioma, errores))
            arbol.AgregarColeccionErrores(clave, errores);
    });
}

std::string ClsPresentacion::MoverFichero(const std::string& p_strOrigen, const std::string& p_strDestino) {
    platform::Failure fallo;
    if (!platform::trapQuiet([&] { platform::copyFile(p_strOrigen, p_strDestino); }, fallo))
        return "'" + p_strDestino + "': " + fallo.description;
    UTL_FIC::booBorrarFichero(p_strOrigen);
    return {};
}

}  // namespace presentacion

// ---------------------------------------------------------------------------------------------
// The filing run and the payment method

namespace presentacion {

namespace {

const char* const kTituloRun = "Realizar Presentacion";
// The print module's note of a return whose copy its printer did not confirm either way.
const char* const kSinConfirmar = "185";
const char* const kModelo = "130";

// The four parts of a bank account: entity, branch, check digits, account number.
struct Cuenta {
    std::string entidad, sucursal, dc, cuenta;
    bool booDomiciliada() const { return numero(entidad) + numero(sucursal) + numero(dc) + numero(cuenta) != 0; }
};

const char* const kCamposCuenta[] = {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"};

vb::Variant leer(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                 const vb::Collection& p_colInstancia, vb::Variant p_valor) {
    if (!gestorObjetos().RecuperarValor(p_strObjeto, p_strPropiedad, p_valor, p_colInstancia))
        vb::raise(vb::errInvalidCall,
                  platform::text(platform::Txt::PresentacionValorIlegible, p_strObjeto + "." + p_strPropiedad));
    return p_valor;
}
std::string texto(const std::string& o, const std::string& p, const vb::Collection& i) {
    return vb::CStr(leer(o, p, i, std::string()));
}
int32_t entero(const std::string& o, const std::string& p, const vb::Collection& i) {
    return vb::CLng(leer(o, p, i, int32_t{0}));
}
vb::Currency importe(const std::string& o, const std::string& p, const vb::Collection& i) {
    return vb::CCur(leer(o, p, i, vb::Currency()));
}
void asignar(const std::string& p_strObjeto, const std::string& p_strPropiedad, const vb::Variant& p_valor,
             vb::Collection p_colInstancia) {
    if (!gestorObjetos().AsignarValor(p_strObjeto, p_strPropiedad, p_valor, p_colInstancia))
        vb::raise(vb::errInvalidCall,
                  platform::text(platform::Txt::PresentacionValorNoAsignado, p_strObjeto + "." + p_strPropiedad));
}

Cuenta cuentaDe(const std::string& p_strObjeto, const vb::Collection& p_colInstancia) {
    return {texto(p_strObjeto, "ENTIDAD", p_colInstancia), texto(p_strObjeto, "SUCURSAL", p_colInstancia),
            texto(p_strObjeto, "DC", p_colInstancia), texto(p_strObjeto, "CUENTA", p_colInstancia)};
}
void ponerCuenta(const Cuenta& p_cuenta, const vb::Collection& p_colDec) {
    const std::string* partes[] = {&p_cuenta.entidad, &p_cuenta.sucursal, &p_cuenta.dc, &p_cuenta.cuenta};
    for (int i = 0; i < 4; ++i) asignar("DEC130", kCamposCuenta[i], *partes[i], p_colDec);
}

// Lets the program's windows repaint.
void procesarEventos() {
    platform::trapIgnore([] {
        if (auto ventanas = filing::ventanasPresentacion()) ventanas->Esperar(0);
    });
}

// The notice of a run only takes the account it shows: the run stores it once the print
// module has reported a complete run.
class CuentaAceptada : public filing::DatosBanco {
public:
    bool booMEM_BAS() override { return true; }
};

// A return taken through the run, with what is written into its row once the print module has
// succeeded: its filed marks (by the row and the entity, "E" taking it from the row) and, when
// the run settled one, its account.
struct Presentada {
    vb::Collection fila;
    std::string entidad = "E";
    std::string nif, periodo;
    int32_t ejercicio = 0, contador = 0;
    std::optional<Cuenta> cuenta;
};

std::string carpetaPrograma() { return platform::App::instance().path(); }

// A return of the run as the user reads it: identifier, year, period and counter.
std::string strDeclaracion(const Presentada& p) {
    return p.nif + " " + std::to_string(p.ejercicio) + " " + p.periodo + " (" + std::to_string(p.contador) + ")";
}

}  // namespace

bool ClsPresentacion::booRealizarPresentacion(vb::Collection& p_colSeleccion, const std::string& p_strTipo,
                                              bool& p_booRefrescar, filing::clsGesPresentacion& p_objGesPresentacion) {
    std::shared_ptr<filing::clsGesPresentacion> gestor(&p_objGesPresentacion, [](filing::clsGesPresentacion*) {});
    return booRealizarPresentacion(p_colSeleccion, p_strTipo, p_booRefrescar, gestor);
}

namespace {

// One filing run: its arguments, its state and its numbered steps. The steps run under one
// trap: a failed step sets the failure flag and the guarded steps after it are skipped; the
// parts that run in every case go through always().
class Ejecucion {
public:
    Ejecucion(ClsPresentacion& p_objDriver, vb::Collection& p_colDatos, const std::string& p_strTipo,
              bool& p_booRefresh, std::shared_ptr<filing::clsGesPresentacion>& p_objPresentacion)
        : m_driver(p_objDriver),
          m_datos(p_colDatos),
          m_tipo(p_strTipo),
          m_refresh(p_booRefresh),
          m_gestor(p_objPresentacion),
          m_internet(p_strTipo == "I"),
          m_individual(!p_objPresentacion),
          m_revision(static_cast<int16_t>(platform::App::instance().revision())) {}

    bool realizar() {
        iniciar();
        crearGestor();
        crearFicheros();
        apartarSinDeclarante();
        resumir();
        pedirOpciones();
        crearComunes();
        mostrarProgreso();
        if (!fallo() && m_individual)
            tratarDeclaracion();
        else if (!fallo())
            tratarSeleccion();
        mostrarArbolErrores();
        escribirParametros();
        generarMarcas();
        llamarModuloImpresion();
        comprobarResultados();
        reponerFicheroInternet();
        copiarFicheros();
        terminar();
        return !fallo();
    }

private:
    // The four files of the run.
    struct Ficheros {
        std::string datos, parametros, errores, marcas;
    };
    // What the run knows of its returns before it loads them.
    struct Resumen {
        int32_t ejercicio = 0, cantidad = 0;
        std::string periodo, nif, nombre;
        vb::Currency total;
        int16_t domiciliadas = 0, cartasPago = 0;
        bool aplazamientoOfrecido() const { return cantidad == 1 && total > vb::Currency(); }
    };
    // The accepted options.
    struct Opciones {
        std::shared_ptr<filing::ParametrosImpresion> ventana;
        std::string deuda = "N", aplazamiento = "N", localidad, dia, mes, anyo, ficheroInternet;
    };

    bool fallo() const { return !m_pasos.ok(); }
    filing::clsGesPresentacion& gestor() { return vb::existing(m_gestor); }
    const std::string& idioma() const { return m_driver.strIdioma; }

    // 1. Start.
    void iniciar() {
        m_refresh = false;
        m_driver.booNorteLoMostrado = false;
        m_otros = vb::Collection::New();
    }

    // 2. Filing manager of a single-return run.
    void crearGestor() {
        m_pasos([&] {
            if (!m_individual) return;
            m_gestor = std::make_shared<filing::clsGesPresentacion>();
            filing::clsGesPresentacion& g = *m_gestor;
            g.strIdioma = idioma();
            g.strBD = UTL_FIC::strComponerRuta(ZM::gstrCarpetaTrabajo, startup::kBDTrabajo);
            g.strCaption = "";
            g.strConsulta = "LST03";
            g.strFicConfiguracion = UTL_FIC::strComponerRuta(carpetaPrograma(), startup::kFicheroINI);
            g.booExclusivo = false;
            g.booCargarConfiguracion(UTL_FIC::strComponerRuta(carpetaPrograma(), startup::kBDPrograma));
        });
    }

    // 3. The run's four files, empty, after what killed runs left in the temporary folder (a
    // killed filing run is told first, as at a start).
    void crearFicheros() {
        m_pasos([&] {
            AvisarPresentacionesInterrumpidas();
            platform::removeEndedRuns(platform::tempFolder());
            const std::string carpeta = platform::tempFolder();
            for (std::string* f :
                 {&m_ficheros.datos, &m_ficheros.parametros, &m_ficheros.errores, &m_ficheros.marcas}) {
                try {
                    *f = platform::makeTempFile(carpeta, "OLM");
                } catch (const std::exception&) {
                    vb::raise(vb::errPermissionDenied, platform::cannotCreateTempFile(carpeta, errno));
                }
            }
        });
    }

    // 3b. The selected returns whose taxpayer cannot be loaded (gone from the working database):
    // the user is told which, and chooses whether the others are filed without them.
    void apartarSinDeclarante() {
        if (m_individual || fallo()) return;
        std::vector<std::string> sinDeclarante;
        vb::Collection sanas = vb::Collection::New();
        m_pasos([&] {
            for (const auto& e : m_datos) {
                const vb::Collection fila = vb::Collection::from(e.value);
                vb::Collection declarante = vb::Collection::New();
                if (returns::clsDeclarante().booBAS_MEM(declarante, vb::CStr(fila.Item("NIF"))))
                    sanas.Add(fila);
                else
                    sinDeclarante.push_back(strDeclaracionFila(fila));
            }
        });
        if (fallo() || sinDeclarante.empty()) return;
        if (!avisarSinDeclarante(sinDeclarante, sanas.Count() > 0)) {
            m_pasos.fail();
            return;
        }
        m_datos = sanas;
    }
    // A row's return as the user reads it: identifier, year, period and counter.
    static std::string strDeclaracionFila(const vb::Collection& p_colFila) {
        return vb::CStr(p_colFila.Item("NIF")) + " " + vb::CStr(p_colFila.Item("EJERCICIO")) + " " +
               vb::CStr(p_colFila.Item("PER_COD")) + " (" + vb::CStr(p_colFila.Item("CONTADOR")) + ")";
    }
    // Names the returns that cannot be filed for want of their taxpayer; with others selected,
    // asks whether those are filed: true on Yes.
    bool avisarSinDeclarante(const std::vector<std::string>& p_vecDeclaraciones, bool p_booOtras) {
        std::string texto = platform::text(platform::Txt::PresentacionSinDeclarante);
        for (const std::string& d : p_vecDeclaraciones) texto += "\r\n" + d;
        if (!p_booOtras) {
            platform::MsgBox(texto + "\r\n\r\n" + platform::text(platform::Txt::PresentacionNinguna),
                             platform::Buttons::OK, platform::Icon::Exclamation,
                             platform::text(platform::Txt::PresentacionTitulo));
            return false;
        }
        return platform::MsgBox(texto + "\r\n\r\n" + platform::text(platform::Txt::PresentacionLasDemas),
                                platform::Buttons::YesNo, platform::Icon::Question,
                                platform::text(platform::Txt::PresentacionTitulo)) == platform::Answer::Yes;
    }

    // 4. Summary of the run.
    void resumir() {
        m_pasos([&] {
            Resumen& r = m_resumen;
            if (!m_individual) {
                const vb::Collection primera = vb::Collection::from(m_datos.Item(1));
                r.ejercicio = vb::CLng(vb::Val(vb::CStr(primera.Item("EJERCICIO"))));
                r.periodo = vb::CStr(primera.Item("PER_COD"));
                r.cantidad = static_cast<int32_t>(m_datos.Count());
                if (r.cantidad == 1) {
                    r.nif = vb::CStr(primera.Item("NIF"));
                    r.total = ClsPresentacion::curImporteFila(primera);
                }
                m_driver.CalcularFormaPago(r.domiciliadas, r.cartasPago, m_datos);
            } else {
                const vb::Collection dec = m_datos.Sub("DEC130"), declarante = m_datos.Sub("DECLARANTE");
                r.ejercicio = entero("DEC130", "EJERCICIO", dec);
                r.periodo = texto("DEC130", "PERIODO", dec);
                r.nif = texto("DECLARANTE", "NIF", declarante);
                r.nombre = texto("DECLARANTE", "NOMBRE", declarante);
                r.total = importe("DEC130", "GP10_TOTAL", dec);
                r.cantidad = 1;
            }
        });
    }

    // 5. Options.
    void pedirOpciones() {
        m_pasos([&] {
            m_opciones.ventana = gestor().frmImpresora;
            filing::ParametrosImpresion& o = vb::existing(m_opciones.ventana);
            o.strIdioma = idioma();
            o.booHabilDeudaAplaza = m_resumen.aplazamientoOfrecido();
            o.booHabilPrevisualizacion = !m_internet && (m_individual || m_datos.Count() <= 1);
            o.booImpresion = !m_internet;
            std::string nifFichero = m_resumen.nif;
            o.strValorParametro("FIN", m_driver.strObtenerNombreFicheroInternet(
                                           static_cast<int16_t>(m_resumen.ejercicio), m_resumen.periodo,
                                           m_resumen.cantidad, kModelo, nifFichero));
            gestor().MostrarFormularioImpresion();
            if (!o.booAceptarPulsado) {
                m_pasos.fail();
                return;
            }
            if (o.booImpresion)
                leerOpciones(o);
            else
                m_opciones.ficheroInternet = o.strValorParametro("FIN");
        });
    }
    void leerOpciones(filing::ParametrosImpresion& o) {
        m_opciones.deuda = o.strValorParametro("DEU");
        m_opciones.aplazamiento = o.strValorParametro("APL");
        m_opciones.localidad = o.strValorParametro("LOC");
        const std::optional<vb::Date> fecha = vb::parseDate(o.strValorParametro("FEC"));
        if (!fecha) vb::raise(13, platform::text(platform::Txt::FechaNoValida, o.strValorParametro("FEC")));
        m_opciones.dia = std::to_string(fecha->day());
        const vb::Collection meses = ZM::gcolListas.Sub("MESES");
        m_opciones.mes =
            vb::CStr(vb::Collection::from(meses.Item(fecha->month())).Item(idioma() == "C" ? "DES_CAS" : "DES_EUS"));
        m_opciones.anyo = std::to_string(fecha->year());
    }

    // 6. Common data of the run.
    void crearComunes() {
        m_pasos([&] {
            if (!gestorObjetos().booCrearObjeto("OTROS", m_otros))
                vb::raise(vb::errInvalidCall, platform::text(platform::Txt::PresentacionSinObjeto, "OTROS"));
            asignar("OTROS", "MODELO", std::string(kModelo), m_otros);
            if (m_internet) return;
            asignar("OTROS", "LOCALIDAD", m_opciones.localidad, m_otros);
            asignar("OTROS", "DIA", m_opciones.dia, m_otros);
            asignar("OTROS", "MES", m_opciones.mes, m_otros);
            asignar("OTROS", "ANYO", m_opciones.anyo, m_otros);
            asignar("OTROS", "PIE_PAG", std::string(), m_otros);
        });
    }

    // 7. Progress, and the error tree emptied in every run.
    void mostrarProgreso() {
        m_pasos([&] {
            m_progreso = gestor().frmProgreso;
            filing::Progreso& p = vb::existing(m_progreso);
            p.lngIncremento = 1;
            p.lngTotal = static_cast<int32_t>(m_datos.Count());
            gestor().MostrarFormularioProgreso();
        });
        m_pasos.always([&] {
            filing::clsArbolErrores& arbol = vb::existing(gestor().objArbolErrores);
            arbol.Inicializar();
            arbol.strModelo(kModelo);
        });
    }

    // Validation of one return's taxpayer into the error tree under its position; true when
    // it made the return's group there.
    bool validarDeclarante(vb::Collection& p_colConjunto, const std::string& p_strNif, const std::string& p_strNombre,
                           int32_t p_lngPosicion) {
        bool grupo = false;
        m_pasos.always([&] {
            auto lista = vb::existing(ZM::gobjGestorErrores).objCrearListaErrores();
            vb::Collection declarante = p_colConjunto.Sub("DECLARANTE");
            if (!vb::existing(ZM::gobjGesVal130).booValidarDeclarante(declarante, lista, m_revision)) {
                anotarHallazgos(*lista);
                m_driver.MostrarMensajesError(gestor(), lista, p_strNif, p_strNombre, p_lngPosicion, false);
                grupo = true;
            }
        });
        return grupo;
    }
    // Validation of one return (guarded) into the error tree under its position; true when the
    // return's group is there.
    bool validarDeclaracion(vb::Collection& p_colConjunto, const std::string& p_strNif, const std::string& p_strNombre,
                            int32_t p_lngPosicion, bool p_booGrupo) {
        return validarEnArbol(
            [&](std::shared_ptr<errors::clsListaErrores>& p_lista) {
                vb::Collection dec = p_colConjunto.Sub("DEC130");
                return vb::existing(ZM::gobjGesVal130).booValidarDeclaracion(dec, p_lista);
            },
            p_strNif, p_strNombre, p_lngPosicion, p_booGrupo);
    }
    // What the print module would refuse of a return the model rules let through, as grave
    // errors of its group: the run stops before the module. p_booPago: the checks of the payment
    // the run settled, once it has. True when the return's group is in the tree.
    bool validarParaModulo(vb::Collection& p_colConjunto, const std::string& p_strNif, const std::string& p_strNombre,
                           int32_t p_lngPosicion, bool p_booGrupo, bool p_booPago) {
        if (m_rechazada) return p_booGrupo;
        return validarEnArbol(
            [&](std::shared_ptr<errors::clsListaErrores>& p_lista) {
                return p_booPago ? booValidarPagoParaModulo(p_colConjunto, *p_lista, m_internet)
                                 : booValidarParaModulo(p_colConjunto, *p_lista, m_revision);
            },
            p_strNif, p_strNombre, p_lngPosicion, p_booGrupo);
    }
    // One validation of a return (guarded) into a new error list, whose findings go into the
    // tree under the return's group; true when the group is there.
    template <class Validar>
    bool validarEnArbol(Validar p_validar, const std::string& p_strNif, const std::string& p_strNombre,
                        int32_t p_lngPosicion, bool p_booGrupo) {
        bool grupo = p_booGrupo;
        m_pasos([&] {
            auto lista = vb::existing(ZM::gobjGestorErrores).objCrearListaErrores();
            if (!p_validar(lista)) {
                anotarHallazgos(*lista);
                m_driver.MostrarMensajesError(gestor(), lista, p_strNif, p_strNombre, p_lngPosicion, p_booGrupo);
                grupo = true;
            }
        });
        return grupo;
    }
    // A grave error stops the run; warnings alone go into the tree and the return is filed.
    // A validation that failed with neither stops it as well.
    void anotarHallazgos(errors::clsListaErrores& p_lista) {
        if (p_lista.booHayErroresGraves() || !p_lista.booHayAvisos()) {
            m_validacion = true;
            m_rechazada = true;
        } else {
            m_avisos = true;
        }
    }
    // The notice of an internet run of one return; an accepted account is the return's.
    void avisar(vb::Collection& p_colConjunto, Presentada& p_presentada) {
        bool mostrado = false;
        m_pasos.always(
            [&] { mostrado = importe("DEC130", "GP10_TOTAL", p_colConjunto.Sub("DEC130")) > vb::Currency(); });
        if (fallo()) return;
        const vb::Variant r =
            m_driver.varAvisoInternetDatosBancarios(gestor(), p_colConjunto, m_cancelado, m_refresh, m_progreso.get());
        if (r.isEmpty() || !vb::CBool(r)) {
            m_validacion = true;
            m_pasos.fail();
        }
        if (m_cancelado) m_pasos.fail();
        if (!fallo() && mostrado)
            m_pasos.always([&] { p_presentada.cuenta = cuentaDe("DEC130", p_colConjunto.Sub("DEC130")); });
    }
    // Appends the return's records to the data file while both flags are clear.
    void escribirDatos(vb::Collection& p_colConjunto) {
        if (!fallo() && !m_validacion && !m_driver.booCrearFichero(p_colConjunto, m_ficheros.datos, m_tipo))
            m_pasos.fail();
    }
    // Unloads the progress window and lets the windows repaint.
    void cerrarProgreso() {
        if (m_progreso) platform::trapIgnore([&] { m_progreso->Descargar(); });
        m_progreso.reset();
        procesarEventos();
    }
    // Builds a return's data set of its taxpayer, the return and the run's common data.
    void componer(vb::Collection& p_colConjunto, const vb::Collection& p_colDeclarante,
                  const vb::Collection& p_colDec) {
        p_colConjunto.Add(p_colDeclarante, "DECLARANTE");
        p_colConjunto.Add(p_colDec, "DEC130");
        p_colConjunto.Add(m_otros, "OTROS");
    }

    // 8. The return of a single-return run.
    void tratarDeclaracion() {
        m_cancelado = false;
        vb::Collection dec = m_datos.Sub("DEC130"), declarante = m_datos.Sub("DECLARANTE");
        vb::Collection conjunto = vb::Collection::New();
        Presentada presentada;
        m_pasos.always([&] {
            m_cuentaEntregada = cuentaDe("DEC130", dec);
            asignar("DEC130", "IDIOMA", idioma(), dec);
        });
        m_driver.AsignarValorAplazamientoDeuda(m_datos, m_opciones.deuda, m_opciones.aplazamiento);
        m_pasos.always([&] { componer(conjunto, declarante, dec); });
        m_rechazada = false;
        bool grupo = validarDeclarante(conjunto, m_resumen.nif, m_resumen.nombre, 1);
        m_pasos.always([&] {
            presentada.contador = entero("DEC130", "CONTADOR", dec);
            if (!fallo() && !m_validacion && m_revision > 0)
                asignar("OTROS", "REFERENCIA", std::to_string(presentada.contador), m_otros);
        });
        grupo = validarDeclaracion(conjunto, m_resumen.nif, m_resumen.nombre, 1, grupo);
        grupo = validarParaModulo(conjunto, m_resumen.nif, m_resumen.nombre, 1, grupo, false);
        if (!fallo() && !m_validacion) {
            if (m_internet) {
                avisar(conjunto, presentada);
            } else {
                m_pasos.always([&] {
                    presentada.cuenta = Cuenta{};
                    ponerCuenta(Cuenta{}, dec);
                });
            }
            if (!fallo() && !m_validacion) validarParaModulo(conjunto, m_resumen.nif, m_resumen.nombre, 1, grupo, true);
        }
        escribirDatos(conjunto);
        m_pasos.always([&] { anotarFila(presentada, declarante, dec); });
        m_presentadas.push_back(presentada);
        cerrarProgreso();
    }
    // The row the table update marks for the handed return.
    void anotarFila(Presentada& p_presentada, const vb::Collection& p_colDeclarante, const vb::Collection& p_colDec) {
        vb::Collection fila = vb::Collection::New();
        fila.Add(texto("DECLARANTE", "NIF", p_colDeclarante), "NIF");
        fila.Add(texto("DEC130", "PERIODO", p_colDec), "PER_COD");
        fila.Add(vb::CStr(entero("DEC130", "EJERCICIO", p_colDec)), "EJERCICIO");
        fila.Add(vb::CStr(p_presentada.contador), "CONTADOR");
        fila.Add(texto("DEC130", "ENTIDAD", p_colDec), "ENTIDAD");
        fila.Add(texto("DECLARANTE", "ENTIDAD", p_colDeclarante), "ENT_DECLARANTE");
        p_presentada.fila = fila;
        p_presentada.nif = vb::CStr(fila.Item("NIF"));
        p_presentada.periodo = vb::CStr(fila.Item("PER_COD"));
        p_presentada.ejercicio = m_resumen.ejercicio;
    }

    // 8. The returns of a selection run, row by row; the loop ends after a failed row.
    void tratarSeleccion() {
        int32_t posicion = 0;
        for (const auto& e : m_datos) {
            tratarFila(vb::Collection::from(e.value), ++posicion);
            if (fallo()) break;
        }
        cerrarProgreso();
    }
    // One row of a selection run (steps 8.1 to 8.10).
    void tratarFila(const vb::Collection& p_colFila, int32_t p_lngPosicion) {
        m_cancelado = false;
        Presentada presentada;
        presentada.fila = p_colFila;
        std::string nombreFila;
        vb::Collection declarante = vb::Collection::New(), dec = vb::Collection::New(),
                       conjunto = vb::Collection::New();
        m_pasos.always([&] {
            presentada.nif = vb::CStr(p_colFila.Item("NIF"));
            presentada.ejercicio = vb::CLng(vb::Val(vb::CStr(p_colFila.Item("EJERCICIO"))));
            presentada.periodo = vb::CStr(p_colFila.Item("PER_COD"));
            nombreFila = vb::CStr(p_colFila.Item("NOMBRE"));
            presentada.contador = vb::CLng(vb::Val(vb::CStr(p_colFila.Item("CONTADOR"))));
        });
        m_pasos.always([&] {
            returns::clsDeclarante taxpayer;
            if (taxpayer.booBAS_MEM(declarante, presentada.nif)) return;
            avisarSinDeclarante({strDeclaracionFila(p_colFila)}, false);
            m_pasos.fail();
        });
        cargarDeclaracion(presentada, declarante, dec);
        m_pasos([&] { asignar("DEC130", "IDIOMA", idioma(), dec); });
        m_pasos([&] { componer(conjunto, declarante, dec); });
        if (!fallo()) m_driver.AsignarValorAplazamientoDeuda(conjunto, m_opciones.deuda, m_opciones.aplazamiento);
        m_pasos([&] {
            if (m_internet)
                m_entidades[presentada.nif] = texto("DEC130", "ENTIDAD", dec);
            else
                m_entidades[presentada.nif + "_" + std::to_string(presentada.contador)] =
                    texto("DECLARANTE", "ENTIDAD", declarante);
        });
        bool grupo = false;
        m_rechazada = false;
        if (!fallo()) {
            grupo = validarDeclarante(conjunto, presentada.nif, nombreFila, p_lngPosicion);
            grupo = validarDeclaracion(conjunto, presentada.nif, nombreFila, p_lngPosicion, grupo);
            grupo = validarParaModulo(conjunto, presentada.nif, nombreFila, p_lngPosicion, grupo, false);
            if (m_revision > 0 && !fallo() && !m_validacion)
                m_pasos.always([&] { asignar("OTROS", "REFERENCIA", std::to_string(presentada.contador), m_otros); });
        }
        if (!fallo() && !m_validacion) {
            formaPagoFila(conjunto, presentada, declarante, dec, p_lngPosicion);
            if (!fallo() && !m_validacion)
                validarParaModulo(conjunto, presentada.nif, nombreFila, p_lngPosicion, grupo, true);
        }
        escribirDatos(conjunto);
        m_presentadas.push_back(presentada);
        m_pasos.always([&] {
            const std::string nombreDeclarante = texto("DECLARANTE", "NOMBRE", declarante);
            if (m_progreso) m_progreso->Avanzar(nombreDeclarante);
        });
        procesarEventos();
    }
    // Steps 8.3 and 8.4 of a row: the account the run gives the return (none in a print run,
    // the taxpayer's in an internet run of several returns; stored after the print module), and
    // the return loaded and recalculated.
    void cargarDeclaracion(Presentada& p_presentada, vb::Collection& p_colDeclarante, vb::Collection& p_colDec) {
        m_pasos([&] {
            if (!m_internet)
                p_presentada.cuenta = Cuenta{};
            else if (m_resumen.cantidad >= 2)
                p_presentada.cuenta = cuentaDe("DECLARANTE", p_colDeclarante);
        });
        m_pasos([&] {
            returns::clsDeclaracion declaracion;
            if (!declaracion.booBAS_MEM(p_colDec, p_colDeclarante, p_presentada.ejercicio, p_presentada.periodo,
                                        p_presentada.contador)) {
                m_pasos.fail();
                return;
            }
            declaracion.Calcular(p_colDec);
            if (p_presentada.cuenta) ponerCuenta(*p_presentada.cuenta, p_colDec);
        });
    }
    // Step 8.8 of a row: the payment method.
    void formaPagoFila(vb::Collection& p_colConjunto, Presentada& p_presentada, const vb::Collection& p_colDeclarante,
                       const vb::Collection& p_colDec, int32_t p_lngPosicion) {
        if (m_internet && m_resumen.cantidad == 1) {
            avisar(p_colConjunto, p_presentada);
            if (!fallo()) m_pasos.always([&] { m_entidadRun = texto("DEC130", "ENTIDAD", p_colDec); });
        } else if (m_internet) {
            if (p_lngPosicion == 1)
                gestor().MostrarMensajeDomiciliacionCartaPago(m_resumen.domiciliadas, m_resumen.cartasPago, m_cancelado,
                                                              m_progreso.get());
            if (m_cancelado) m_pasos.fail();
        } else if (m_resumen.cantidad == 1) {
            m_pasos.always([&] { m_entidadRun = texto("DECLARANTE", "ENTIDAD", p_colDeclarante); });
        }
    }

    // 9. The error tree, when a validator reported errors (the run ends) or warnings (it goes on).
    void mostrarArbolErrores() {
        if (!m_validacion && !m_avisos) return;
        if (m_validacion) m_pasos.fail();
        m_pasos.always(
            [&] { vb::existing(gestor().objArbolErrores).MostrarVentana(gestor().objGestorMensajes, true); });
    }

    // 10. The parameters file.
    void escribirParametros() {
        m_pasos([&] {
            m_driver.EscribirFicheroParametros(m_ficheros.parametros, m_ficheros.datos, m_ficheros.errores, m_tipo,
                                               vb::existing(m_opciones.ventana));
        });
    }

    // 11. The import marks.
    void generarMarcas() {
        m_pasos([&] {
            import::clsGestorMarImpPA marcas;
            marcas.booGenerarFicheroMarcas(vb::existing(ZM::gobjBDEscritura).Dtb(), m_ficheros.marcas,
                                           m_ficheros.parametros);
        });
    }

    // 12. The print module, started and waited for. The run's record names it from now on, and
    // the earlier file under the internet file's name, which the module would remove before it
    // writes its own, is set aside until the run's returns are marked, or put back should the
    // run fail.
    void llamarModuloImpresion() {
        m_pasos([&] {
            std::vector<std::string> declaraciones;
            for (const Presentada& p : m_presentadas) declaraciones.push_back(strDeclaracion(p));
            m_registro.Empezar(m_tipo, m_ficheros.errores, declaraciones,
                               ficheroInternetPropio() ? m_opciones.ficheroInternet : std::string());
            m_registro.ApartarAnterior();
            const std::string programa = carpetaPrograma() + "/ModImp/STELPA";
            m_moduloLlamado = true;
            if (gestor().booLlamarModuloImpresion({programa, m_ficheros.parametros})) return;
            // The module could not start or ended early: what it wrote says why.
            std::string escrito;
            if (platform::readTextFile(m_ficheros.errores, escrito) && !vb::Trim(escrito).empty()) mostrarErrores();
            m_pasos.fail();
        });
    }
    // The module's error file in the viewer, under the run's name in the user's language, then
    // what became of each return.
    void mostrarErrores() {
        gestor().booMostrarFichero(m_ficheros.errores, ZM::varObtenerMensaje("PAN", 20, idioma()));
        // The last box tells what is left of the internet file: it is left so before it shows.
        devolverFicheroInternet();
        avisarSinMarcar();
    }
    // The run's last box after the module failed: none of its returns was marked, and by the
    // module's closing line of each, which were printed (processed, in an internet run), which
    // were not, and which their printer did not confirm either way (printing them again may
    // print them twice).
    void avisarSinMarcar() {
        using platform::Txt;
        enum class Estado { No, Si, Dudosa };
        std::vector<Estado> estados(m_presentadas.size(), Estado::No);
        platform::trapIgnore([&] {
            for (const auto& l : lineasErrores(m_ficheros.errores)) {
                if (l.numero < 1 || l.numero > static_cast<long>(estados.size())) continue;
                Estado& e = estados[static_cast<size_t>(l.numero - 1)];
                if (l.codigo == kSinConfirmar)
                    e = Estado::Dudosa;
                else if (l.codigo == "098" && e == Estado::No)
                    e = Estado::Si;
            }
        });
        auto apartado = [&](Estado p_estado, const std::string& p_strTitulo) {
            std::string lista;
            for (size_t i = 0; i < estados.size(); ++i)
                if (estados[i] == p_estado) lista += "\r\n" + strDeclaracion(m_presentadas[i]);
            return lista.empty() ? std::string() : "\r\n\r\n" + p_strTitulo + lista;
        };
        std::string texto = m_internet ? platform::text(Txt::PresentacionNingunaMarcadaInternet)
                                       : platform::text(Txt::PresentacionNingunaMarcada);
        texto += apartado(Estado::Si, m_internet ? platform::text(Txt::PresentacionProcesadas)
                                                 : platform::text(Txt::PresentacionImpresas));
        texto += apartado(Estado::No, m_internet ? platform::text(Txt::PresentacionNoProcesadas)
                                                 : platform::text(Txt::PresentacionNoImpresas));
        texto += apartado(Estado::Dudosa, platform::text(Txt::PresentacionImpresionDudosa));
        platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Exclamation,
                         platform::text(Txt::PresentacionTitulo));
    }
    // Whether the run's internet file name is one the run answers for: an internet run's, in
    // the folder its name gives.
    bool ficheroInternetPropio() const { return m_internet && UTL_FIC::booRutaSinSaltos(m_opciones.ficheroInternet); }
    // 13b. A run that fails once the module was started leaves the internet file as it was: the
    // earlier one whole again, or none where there was none. Only a run that filed its returns
    // replaces it.
    void reponerFicheroInternet() {
        if (fallo()) devolverFicheroInternet();
    }
    void devolverFicheroInternet() {
        const std::string& fichero = m_opciones.ficheroInternet;
        if (m_internetDevuelto || !m_moduloLlamado || !ficheroInternetPropio()) return;
        m_internetDevuelto = true;
        platform::trapShow(kTituloRun, [&] {
            if (m_registro.hayAnterior()) {
                m_registro.DevolverAnterior();
                return;
            }
            if (UTL_FIC::booExisteFichero(fichero) && !UTL_FIC::booBorrarFichero(fichero))
                vb::raise(vb::errPermissionDenied,
                          platform::text(platform::Txt::PresentacionFicheroInternetNoSeBorra, fichero));
        });
    }

    // 13. Results: the stored accounts and the filed marks only after a complete run.
    void comprobarResultados() {
        m_pasos([&] {
            if (m_driver.booHayErrorGrave(m_ficheros.errores)) {
                mostrarErrores();
                m_pasos.fail();
                return;
            }
            if (!marcarPresentadas()) {
                avisarSinMarcas();
                m_pasos.fail();
                return;
            }
            // The earlier internet file kept aside is no longer wanted, whatever ends the program.
            platform::trapIgnore([&] { m_registro.AnotarMarcadas(); });
            m_refresh = true;
            avisarTerminada();
            if (m_internet && m_individual) m_driver.booNorteLoMostrado = gestor().booMostrarConexionNorteLo();
        });
        // A failed run leaves the handed return with the account it came with.
        if (fallo() && m_cuentaEntregada)
            platform::trapIgnore([&] { ponerCuenta(*m_cuentaEntregada, m_datos.Sub("DEC130")); });
    }
    // Every return of the run stored and marked in one transaction: a failure, or the end of the
    // program before the commit, leaves none of them marked.
    bool marcarPresentadas() {
        bool hecho = false;
        platform::trapShow(kTituloRun, [&] {
            platform::Transaction transaccion(vb::existing(ZM::gobjBDEscritura).Dtb(),
                                              platform::Transaction::Kind::Immediate);
            for (const Presentada& p : m_presentadas)
                if (!marcarPresentada(p)) return;
            transaccion.commit();
            hecho = true;
        });
        return hecho;
    }
    // A run that went on past warnings says so, and what it filed; a paper run to the PDF
    // printer says it is done and where its files went; an internet run always says which file it
    // wrote, with which returns, and where its filing sheet went.
    void avisarTerminada() {
        using platform::Txt;
        const std::string impresora =
            m_opciones.ventana ? vb::Trim(m_opciones.ventana->strValorParametro("IMP")) : std::string();
        const bool alPdf = vb::trimKey(impresora) == platform::kPdfPrinterName;
        const bool pdf = !m_internet && alPdf;
        if (!(m_avisos && !m_validacion) && !pdf && !m_internet) return;
        std::string texto;
        if (m_avisos && !m_validacion) texto = platform::text(Txt::PresentacionPeseAvisos);
        if (m_internet)
            texto += platform::text(Txt::PresentacionFicheroInternet, m_opciones.ficheroInternet);
        else
            texto += platform::text(Txt::PresentacionImpresas);
        for (const Presentada& p : m_presentadas) texto += "\r\n" + strDeclaracion(p);
        if (pdf)
            texto += "\r\n" + platform::text(Txt::PresentacionEnPdf, platform::pdfFolder());
        else if (m_internet && alPdf)
            texto += "\r\n" + platform::text(Txt::PresentacionHojaEnPdf, platform::pdfFolder());
        else if (m_internet)
            texto += "\r\n" + platform::text(Txt::PresentacionHojaImpresora, impresora);
        platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Information,
                         platform::text(Txt::PresentacionTitulo));
    }
    void avisarSinMarcas() {
        platform::MsgBox(platform::text(platform::Txt::PresentacionSinMarcas), platform::Buttons::OK,
                         platform::Icon::Exclamation, platform::text(platform::Txt::PresentacionTitulo));
    }
    // Stores the account the run settled for a return and marks it as filed; false when either
    // fails.
    bool marcarPresentada(const Presentada& p) {
        if (p.cuenta) {
            returns::ClsObjGrabarDatosBanco banco;
            banco.strNif = p.nif;
            banco.strIdioma = idioma();
            banco.lngEjercicio = p.ejercicio;
            banco.strPeriodo = p.periodo;
            banco.lngContador = p.contador;
            banco.strModelo = kModelo;
            banco.strEntidad = p.cuenta->entidad;
            banco.strSucursal = p.cuenta->sucursal;
            banco.strDC = p.cuenta->dc;
            banco.strCuenta = p.cuenta->cuenta;
            if (!banco.booMEM_BAS()) return false;
        }
        std::string entidad = p.entidad;
        if (!m_individual) {
            if (m_resumen.cantidad == 1)
                entidad = m_entidadRun;
            else
                entidad = m_entidades[m_internet ? p.nif : p.nif + "_" + std::to_string(p.contador)];
        }
        return m_driver.booActualizarTabla(p.fila, m_tipo, entidad);
    }

    // 14. Copies of the run's files beside the program; the temporary files go. A file the
    // module did not leave (it was killed first) has nothing to copy: that was reported already.
    // A run that stopped before the module keeps the copies of the last run that reached it.
    void copiarFicheros() {
        if (!m_moduloLlamado) {
            for (const std::string* f :
                 {&m_ficheros.datos, &m_ficheros.errores, &m_ficheros.parametros, &m_ficheros.marcas})
                if (!f->empty()) UTL_FIC::booBorrarFichero(*f);
            return;
        }
        const std::string carpeta = carpetaPrograma();
        const std::pair<const std::string*, std::string> copias[] = {
            {&m_ficheros.datos, UTL_FIC::strComponerRuta(carpeta, "OLMDAT.TXT")},
            {&m_ficheros.errores, UTL_FIC::strComponerRuta(carpeta, "OLMERR.TXT")},
            {&m_ficheros.parametros, UTL_FIC::strComponerRuta(carpeta, "OLMPAR.TXT")},
            {&m_ficheros.marcas, carpeta + "/OLMMAR.TXT"},
        };
        std::string fallidas;
        for (const auto& [origen, destino] : copias)
            if (!origen->empty() && UTL_FIC::booExisteFichero(*origen))
                if (const std::string fallo = m_driver.MoverFichero(*origen, destino); !fallo.empty())
                    fallidas += vb::vbCrLf + fallo;
        // The copies that could not be written are named in one message.
        if (!fallidas.empty())
            platform::MsgBox(platform::text(platform::Txt::PresentacionCopiasNoGuardadas) + fallidas,
                             platform::Buttons::OK, platform::Icon::Exclamation,
                             platform::text(platform::Txt::PresentacionTitulo));
    }

    // 15. End: the run's record goes (and the earlier internet file kept aside, once filed).
    void terminar() {
        platform::trapIgnore([&] { m_registro.Cerrar(); });
        platform::trapIgnore([&] {
            if (!m_gestor) return;
            if (m_individual) {
                m_gestor->Cerrar();
                m_gestor.reset();
            } else {
                m_gestor->booActivarFormularioSeleccion();
            }
        });
    }

    ClsPresentacion& m_driver;
    vb::Collection m_datos;  // the caller's selection, less the returns it chose to leave out
    const std::string m_tipo;
    bool& m_refresh;
    std::shared_ptr<filing::clsGesPresentacion>& m_gestor;
    const bool m_internet, m_individual;
    int16_t m_revision;  // by reference to the taxpayer validation
    platform::TrapSteps m_pasos{kTituloRun, platform::AfterFailure::Stop};
    bool m_validacion = false, m_avisos = false, m_cancelado = false;
    bool m_rechazada = false;         // the model rules refused the return in hand
    bool m_moduloLlamado = false;     // the print module was started
    bool m_internetDevuelto = false;  // the internet file was left as before the run
    vb::Collection m_otros;
    std::map<std::string, std::string> m_entidades;
    std::string m_entidadRun;
    std::vector<Presentada> m_presentadas;
    Ficheros m_ficheros;
    Resumen m_resumen;
    Opciones m_opciones;
    std::shared_ptr<filing::Progreso> m_progreso;
    std::optional<Cuenta> m_cuentaEntregada;  // the handed return's account, put back after a failure
    filing::RegistroPresentacion m_registro;  // of the run while its module works, for a start after a kill
};

}  // namespace

bool ClsPresentacion::booRealizarPresentacion(vb::Collection& p_colDatos, const std::string& p_strTipo,
                                              bool& p_booRefresh,
                                              std::shared_ptr<filing::clsGesPresentacion>& p_objPresentacion) {
    return Ejecucion(*this, p_colDatos, p_strTipo, p_booRefresh, p_objPresentacion).realizar();
}

bool ClsPresentacion::booModificarFormaPago(filing::clsGesPresentacion& p_objGesPresentacion,
                                            vb::Collection& p_colFila) {
    return platform::trapShowOr("Modificar Forma  Pago", false, [&] {
        if (curImporteFila(p_colFila) <= vb::Currency()) {
            p_objGesPresentacion.MostrarMensajeSinOpcionCambioFP("M_MENSAJE3");
            return true;
        }
        filing::VentanaFormaPago& ventana = vb::existing(p_objGesPresentacion.frmCambiarFP);
        auto valor = [&](const char* clave) { return vb::CStr(p_colFila.Item(clave)); };
        ventana.booDomiciliacion = numero(p_colFila.Item("ENTIDAD")) != 0;
        ventana.strCuenta = valor("CUENTA");
        ventana.strEntidad = valor("ENTIDAD");
        ventana.strDC = valor("DC");
        ventana.strSucursal = valor("SUCURSAL");
        ventana.strNif = valor("NIF");
        ventana.lngEjercicio = vb::CLng(vb::Val(valor("EJERCICIO")));
        ventana.strPeriodo = valor("PERIODO");
        ventana.lngContador = vb::CLng(vb::Val(valor("CONTADOR")));
        p_objGesPresentacion.objGrabDatosBanco = std::make_shared<returns::ClsObjGrabarDatosBanco>();
        ventana.objGesPresentacion = p_objGesPresentacion.objGestorVentanas();
        p_objGesPresentacion.MostrarFormularioCambiarFP();
        ventana.objGesPresentacion.reset();
        return ventana.booAceptar;
    });
}

vb::Variant ClsPresentacion::varAvisoInternetDatosBancarios(filing::clsGesPresentacion& p_objGesPresentacion,
                                                            vb::Collection& p_colDatos, bool& p_booCancelado,
                                                            bool& p_booModificado, filing::Progreso* p_frmProgreso) {
    p_booCancelado = false;
    bool pagable = true;
    const bool ok = platform::trapShow("Aviso Internet-Datos Bancarios", [&] {
        vb::Collection dec = p_colDatos.Sub("DEC130");
        const vb::Collection declarante = p_colDatos.Sub("DECLARANTE");
        const vb::Currency total = importe("DEC130", "GP10_TOTAL", dec);
        const int32_t ejercicio = entero("DEC130", "EJERCICIO", dec);
        const std::string periodo = texto("DEC130", "PERIODO", dec);
        const std::string nif = texto("DECLARANTE", "NIF", declarante);
        const int32_t contador = entero("DEC130", "CONTADOR", dec);
        if (total <= vb::Currency()) return;
        p_objGesPresentacion.objGrabDatosBanco = std::make_shared<CuentaAceptada>();
        Cuenta cuenta = cuentaDe("DECLARANTE", declarante);
        filing::VentanaFormaPago& ventana = vb::existing(p_objGesPresentacion.frmAvisoCartaPago);
        ventana.strEntidad = cuenta.entidad;
        ventana.strSucursal = cuenta.sucursal;
        ventana.strDC = cuenta.dc;
        ventana.strCuenta = cuenta.cuenta;
        ventana.strNif = nif;
        ventana.lngEjercicio = ejercicio;
        ventana.strPeriodo = periodo;
        ventana.lngContador = contador;
        ventana.booDomiciliacion = cuenta.booDomiciliada();
        ventana.objGesPresentacion = p_objGesPresentacion.objGestorVentanas();
        p_objGesPresentacion.MostrarFormularioAvisoCartaPago(p_frmProgreso);
        procesarEventos();
        ventana.objGesPresentacion.reset();
        p_booModificado = ventana.booModificado;
        p_booCancelado = !ventana.booAceptar;
        if (!p_booCancelado) {
            cuenta = {ventana.strEntidad, ventana.strSucursal, ventana.strDC, ventana.strCuenta};
            ponerCuenta(cuenta, dec);
        }
        vb::Collection mensajes = vb::Collection::New();
        if (!booValidarDeudaTributaria(cuenta.booDomiciliada(), p_colDatos, 1, mensajes, true, 0)) {
            pagable = false;
            if (mensajes.Count() > 0)
                platform::MsgBox(vb::CStr(mensajes.Item(1)), platform::Buttons::OK, platform::Icon::Information,
                                 startup::kTituloAplicacion);
        }
    });
    return ok && pagable ? vb::Variant(true) : vb::Variant();
}

namespace {

// What the user is told of a filing run whose program was killed: none of its returns marked,
// which of them the module may have printed (processed, in an internet run) by what its error
// file holds (the return it had begun included), and what became of the internet file.
std::string strAvisoInterrumpida(const filing::PresentacionInterrumpida& p) {
    using platform::Txt;
    using F = filing::PresentacionInterrumpida::Fichero;
    const bool internet = p.tipo == "I";
    std::vector<bool> quizas(p.declaraciones.size(), false);
    platform::trapIgnore([&] {
        long ultima = 0;
        bool cerrada = false;
        for (const auto& l : lineasErrores(p.lineasErrores)) {
            if (l.codigo == "101" || l.codigo == "102") cerrada = true;
            if (l.numero < 1 || l.numero > static_cast<long>(quizas.size())) continue;
            if (l.codigo == "098" || l.codigo == kSinConfirmar) quizas[static_cast<size_t>(l.numero - 1)] = true;
            ultima = std::max(ultima, l.numero);
        }
        // The return after the last one the module reported on was in its hands.
        if (!cerrada && ultima < static_cast<long>(quizas.size())) quizas[static_cast<size_t>(ultima)] = true;
    });
    auto apartado = [&](bool p_booQuizas, const std::string& p_strTitulo) {
        std::string lista;
        for (size_t i = 0; i < quizas.size(); ++i)
            if (quizas[i] == p_booQuizas) lista += "\r\n" + p.declaraciones[i];
        return lista.empty() ? std::string() : "\r\n\r\n" + p_strTitulo + lista;
    };
    std::string texto = platform::text(Txt::PresentacionInterrumpida);
    if (internet) {
        switch (p.fichero) {
        case F::Devuelto: texto += " " + platform::text(Txt::PresentacionInternetDevuelto, p.ficheroInternet); break;
        case F::Quitado: texto += " " + platform::text(Txt::PresentacionInternetQuitado, p.ficheroInternet); break;
        case F::NoDevuelto:
            texto += " " + platform::text(Txt::PresentacionInternetNoDevuelto, p.ficheroInternet,
                                          platform::shownName(p.apartado));
            break;
        case F::Ninguno: break;
        }
    }
    texto += apartado(true, internet ? platform::text(Txt::PresentacionPuedenProcesadas)
                                     : platform::text(Txt::PresentacionPuedenImpresas));
    texto += apartado(
        false, internet ? platform::text(Txt::PresentacionNoProcesadas) : platform::text(Txt::PresentacionNoImpresas));
    return texto;
}

}  // namespace

void AvisarPresentacionesInterrumpidas() {
    platform::trapIgnore([&] {
        for (const filing::PresentacionInterrumpida& p : filing::RegistroPresentacion::Recoger()) {
            platform::MsgBox(strAvisoInterrumpida(p), platform::Buttons::OK, platform::Icon::Exclamation,
                             platform::text(platform::Txt::PresentacionTitulo));
            filing::RegistroPresentacion::Quitar(p);
        }
    });
}

}  // namespace presentacion
