#include "main/filing/ClsPresentacion.h"

#include <map>
#include <optional>
#include <vector>

#include "checks/clsFicheroTemporal.h"
#include "common/B_Utilidades_Comun.h"
#include "common/FCC.h"
#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "files/clsProcesadorFicheros.h"
#include "filing/clsGesPresentacion.h"
#include "import/clsGestorMarImpPA.h"
#include "main/returns/ClsObjGrabarDatosBanco.h"
#include "main/returns/clsDeclaracion.h"
#include "main/returns/clsDeclarante.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"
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
    if (registro.empty()) vb::raise(vb::errInvalidCall, "No se pudo construir el registro '" + tipo + "'.");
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
    if (!valido) vb::raise(13, "El importe '" + texto + "' no es válido.");
    return importe;
}

bool ClsPresentacion::booValidarSeleccion(vb::Collection& p_colDatos, const std::string& p_strTipo,
                                          vb::Collection& p_colErrores, bool p_booPantalla) {
    bool fallo = false;
    auto mensaje = [&](int32_t codigo) {
        p_colErrores.Add(ZM::varObtenerMensaje("VAL", codigo, strIdioma));
        fallo = true;
    };
    auto paso = [&](auto&& accion) {
        if (!platform::trapShow("Validar Seleccion", accion)) fallo = true;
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
                    fallo = true;
                    return;
                }
            }
        });
    return !fallo;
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

bool ClsPresentacion::booCargarMAC(vb::Collection& p_colDatos, vb::Collection& p_colMAC) {
    bool ok = true;
    for (const char* objeto : {"DEC130", "DECLARANTE", "OTROS"}) {
        ok = platform::trapShow(
                 "Cargar MAC",
                 [&] {
                     if (!gestorObjetos().booObtenerMAC_FIC(p_colDatos.Sub(objeto), objeto, p_colMAC, false))
                         vb::raise(vb::errInvalidCall,
                                   std::string("No se pudo obtener el mapa del objeto '") + objeto + "'.");
                 }) &&
             ok;
    }
    return ok;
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
                vb::raise(vb::errInvalidCall, "No se pudo leer la casilla '" + propiedad + "'.");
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
                vb::Currency porcentaje = vb::CCur(v);
                if (porcentaje.raw() == 0) continue;
                const std::string t = FCC::str_currencyMEM_FIC(porcentaje, 2);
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
            vb::raise(vb::errPermissionDenied, "No se puede leer el fichero '" + p_strFichero + "'.");
        for (const std::string& r : p_vecRegistros) texto += r + "\r\n";
        // The file is replaced whole: a failure leaves it as it was.
        if (!platform::writeTextFile(p_strFichero, texto))
            vb::raise(vb::errPermissionDenied, "No se puede escribir el fichero '" + p_strFichero + "'.");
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

bool ClsPresentacion::booHayErrorGrave(const std::string& p_strFichero) {
    return platform::trapShowOr(" Hay Error Grave", true, [&] {
        files::clsProcesadorFicheros log;
        if (!log.booFormatos_Cargar(vb::existing(ZM::gobjBDLectura).Dtb(), "MI_FORMATO_LOG"))
            vb::raise(vb::errInvalidCall, "No se pudo cargar el formato del fichero de errores.");
        std::string texto;
        if (!platform::readTextFile(p_strFichero, texto))
            vb::raise(vb::errFileNotFound, "No se encuentra el fichero de errores '" + p_strFichero + "'.");
        std::string ultimo;
        bool grave = false;
        for (const std::string& linea : platform::splitLines(texto)) {
            if (vb::Trim(linea).empty()) continue;
            const std::string tipo = vb::Trim(log.strFTO_ExtraerCampo(linea, "TIPO_ERROR", "", 0, ""));
            const std::string codigo = vb::Trim(log.strFTO_ExtraerCampo(linea, "CODIGO", "", 0, ""));
            // A line that its format does not read is no proof of a complete run.
            if (tipo.empty()) grave = true;
            if (tipo == "GRV" || codigo == "099" || codigo == "102" || codigo == "111") grave = true;
            ultimo = codigo;
        }
        if (ultimo.empty())
            vb::raise(vb::errInvalidCall, "El fichero de errores '" + p_strFichero +
                                              "' está vacío: el módulo de impresión no terminó su trabajo.");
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
            platform::MsgBox("No se encuentra la declaración " + nif + " " + std::to_string(ejercicio) + " " + periodo +
                                 " " + std::to_string(contador) + " para marcarla como presentada.",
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

void ClsPresentacion::MoverFichero(const std::string& p_strOrigen, const std::string& p_strDestino) {
    platform::trapIgnore([&] {
        if (UTL_FIC::booCopiarFichero(p_strOrigen, p_strDestino)) UTL_FIC::booBorrarFichero(p_strOrigen);
    });
}

}  // namespace presentacion

// ---------------------------------------------------------------------------------------------
// The filing run and the payment method

namespace presentacion {

namespace {

const char* const kTituloRun = "Realizar Presentacion";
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
        vb::raise(vb::errInvalidCall, "No se pudo leer '" + p_strObjeto + "." + p_strPropiedad + "'.");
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
        vb::raise(vb::errInvalidCall, "No se pudo asignar '" + p_strObjeto + "." + p_strPropiedad + "'.");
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

}  // namespace

bool ClsPresentacion::booRealizarPresentacion(vb::Collection& p_colSeleccion, const std::string& p_strTipo,
                                              bool& p_booRefrescar, filing::clsGesPresentacion& p_objGesPresentacion) {
    std::shared_ptr<filing::clsGesPresentacion> gestor(&p_objGesPresentacion, [](filing::clsGesPresentacion*) {});
    return booRealizarPresentacion(p_colSeleccion, p_strTipo, p_booRefrescar, gestor);
}

bool ClsPresentacion::booRealizarPresentacion(vb::Collection& p_colDatos, const std::string& p_strTipo,
                                              bool& p_booRefresh,
                                              std::shared_ptr<filing::clsGesPresentacion>& p_objPresentacion) {
    // 1. Start.
    bool fallo = false, validacion = false, cancelado = false;
    p_booRefresh = false;
    booNorteLoMostrado = false;
    const bool internet = p_strTipo == "I";
    const bool individual = !p_objPresentacion;
    auto paso = [&](auto&& accion) {
        if (!platform::trapShow(kTituloRun, accion)) fallo = true;
    };
    auto guardado = [&](auto&& accion) {
        if (!fallo) paso(accion);
    };
    auto gestor = [&]() -> filing::clsGesPresentacion& { return vb::existing(p_objPresentacion); };
    vb::Collection otros = vb::Collection::New();
    std::map<std::string, std::string> entidades;
    std::string entidadRun;
    std::vector<Presentada> presentadas;
    int16_t revision = static_cast<int16_t>(platform::App::instance().revision());

    // 2. Filing manager of a single-return run.
    guardado([&] {
        if (!individual) return;
        p_objPresentacion = std::make_shared<filing::clsGesPresentacion>();
        filing::clsGesPresentacion& g = *p_objPresentacion;
        g.strIdioma = strIdioma;
        g.strBD = UTL_FIC::strComponerRuta(ZM::gstrCarpetaTrabajo, startup::kBDTrabajo);
        g.strCaption = "";
        g.strConsulta = "LST03";
        g.strFicConfiguracion = UTL_FIC::strComponerRuta(carpetaPrograma(), startup::kFicheroINI);
        g.booExclusivo = false;
        g.booCargarConfiguracion(UTL_FIC::strComponerRuta(carpetaPrograma(), startup::kBDPrograma));
    });

    // 3. The run's four files, empty.
    std::string ficDatos, ficParametros, ficErrores, ficMarcas;
    guardado([&] {
        checks::clsFicheroTemporal temporal;
        for (std::string* f : {&ficDatos, &ficParametros, &ficErrores, &ficMarcas}) {
            *f = temporal.strCrear("", std::string("OLM"), int16_t{0});
            if (f->empty()) vb::raise(vb::errPermissionDenied, "No se pudo crear un fichero temporal.");
        }
    });

    // 4. Summary of the run.
    int32_t ejercicio = 0, cantidad = 0;
    std::string periodo, nif, nombre;
    vb::Currency total;
    int16_t domiciliadas = 0, cartasPago = 0;
    guardado([&] {
        if (!individual) {
            const vb::Collection primera = vb::Collection::from(p_colDatos.Item(1));
            ejercicio = vb::CLng(vb::Val(vb::CStr(primera.Item("EJERCICIO"))));
            periodo = vb::CStr(primera.Item("PER_COD"));
            cantidad = static_cast<int32_t>(p_colDatos.Count());
            if (cantidad == 1) {
                nif = vb::CStr(primera.Item("NIF"));
                total = curImporteFila(primera);
            }
            CalcularFormaPago(domiciliadas, cartasPago, p_colDatos);
        } else {
            const vb::Collection dec = p_colDatos.Sub("DEC130"), declarante = p_colDatos.Sub("DECLARANTE");
            ejercicio = entero("DEC130", "EJERCICIO", dec);
            periodo = texto("DEC130", "PERIODO", dec);
            nif = texto("DECLARANTE", "NIF", declarante);
            nombre = texto("DECLARANTE", "NOMBRE", declarante);
            total = importe("DEC130", "GP10_TOTAL", dec);
            cantidad = 1;
        }
    });
    const bool aplazamientoOfrecido = cantidad == 1 && total > vb::Currency();

    // 5. Options.
    std::shared_ptr<filing::ParametrosImpresion> opciones;
    std::string deuda = "N", aplazamiento = "N", localidad, dia, mes, anyo;
    guardado([&] {
        opciones = gestor().frmImpresora;
        filing::ParametrosImpresion& o = vb::existing(opciones);
        o.strIdioma = strIdioma;
        o.booHabilDeudaAplaza = aplazamientoOfrecido;
        o.booHabilPrevisualizacion = !internet && (individual || p_colDatos.Count() <= 1);
        o.booImpresion = !internet;
        std::string nifFichero = nif;
        o.strValorParametro("FIN", strObtenerNombreFicheroInternet(static_cast<int16_t>(ejercicio), periodo, cantidad,
                                                                   kModelo, nifFichero));
        gestor().MostrarFormularioImpresion();
        if (!o.booAceptarPulsado) {
            fallo = true;
            return;
        }
        if (!o.booImpresion) return;
        deuda = o.strValorParametro("DEU");
        aplazamiento = o.strValorParametro("APL");
        localidad = o.strValorParametro("LOC");
        const std::optional<vb::Date> fecha = vb::parseDate(o.strValorParametro("FEC"));
        if (!fecha) vb::raise(13, "La fecha '" + o.strValorParametro("FEC") + "' no es válida.");
        dia = std::to_string(fecha->day());
        const vb::Collection meses = ZM::gcolListas.Sub("MESES");
        mes = vb::CStr(vb::Collection::from(meses.Item(fecha->month())).Item(strIdioma == "C" ? "DES_CAS" : "DES_EUS"));
        anyo = std::to_string(fecha->year());
    });

    // 6. Common data of the run.
    guardado([&] {
        if (!gestorObjetos().booCrearObjeto("OTROS", otros))
            vb::raise(vb::errInvalidCall, "No se pudo crear el objeto 'OTROS'.");
        asignar("OTROS", "MODELO", std::string(kModelo), otros);
        if (internet) return;
        asignar("OTROS", "LOCALIDAD", localidad, otros);
        asignar("OTROS", "DIA", dia, otros);
        asignar("OTROS", "MES", mes, otros);
        asignar("OTROS", "ANYO", anyo, otros);
        asignar("OTROS", "PIE_PAG", std::string(), otros);
    });

    // 7. Progress, and the error tree emptied in every run.
    std::shared_ptr<filing::Progreso> progreso;
    guardado([&] {
        progreso = gestor().frmProgreso;
        filing::Progreso& p = vb::existing(progreso);
        p.lngIncremento = 1;
        p.lngTotal = static_cast<int32_t>(p_colDatos.Count());
        gestor().MostrarFormularioProgreso();
    });
    paso([&] {
        filing::clsArbolErrores& arbol = vb::existing(gestor().objArbolErrores);
        arbol.Inicializar();
        arbol.strModelo(kModelo);
    });

    // Validation of one return's taxpayer and return into the error tree under its position.
    auto validar = [&](vb::Collection& p_colConjunto, const std::string& p_strNif, const std::string& p_strNombre,
                       int32_t p_lngPosicion) {
        bool grupo = false;
        paso([&] {
            auto lista = vb::existing(ZM::gobjGestorErrores).objCrearListaErrores();
            vb::Collection declarante = p_colConjunto.Sub("DECLARANTE");
            if (!vb::existing(ZM::gobjGesVal130).booValidarDeclarante(declarante, lista, revision)) {
                validacion = true;
                MostrarMensajesError(gestor(), lista, p_strNif, p_strNombre, p_lngPosicion, false);
                grupo = true;
            }
        });
        return grupo;
    };
    auto validarDeclaracion = [&](vb::Collection& p_colConjunto, const std::string& p_strNif,
                                  const std::string& p_strNombre, int32_t p_lngPosicion, bool p_booGrupo) {
        guardado([&] {
            auto lista = vb::existing(ZM::gobjGestorErrores).objCrearListaErrores();
            vb::Collection dec = p_colConjunto.Sub("DEC130");
            if (!vb::existing(ZM::gobjGesVal130).booValidarDeclaracion(dec, lista)) {
                validacion = true;
                MostrarMensajesError(gestor(), lista, p_strNif, p_strNombre, p_lngPosicion, p_booGrupo);
            }
        });
    };
    // The notice of an internet run of one return; an accepted account is the return's.
    auto aviso = [&](vb::Collection& p_colConjunto, Presentada& p_presentada) {
        bool mostrado = false;
        paso([&] { mostrado = importe("DEC130", "GP10_TOTAL", p_colConjunto.Sub("DEC130")) > vb::Currency(); });
        if (fallo) return;
        const vb::Variant r =
            varAvisoInternetDatosBancarios(gestor(), p_colConjunto, cancelado, p_booRefresh, progreso.get());
        if (r.isEmpty() || !vb::CBool(r)) {
            validacion = true;
            fallo = true;
        }
        if (cancelado) fallo = true;
        if (!fallo && mostrado) paso([&] { p_presentada.cuenta = cuentaDe("DEC130", p_colConjunto.Sub("DEC130")); });
    };

    // 8. The returns.
    std::optional<Cuenta> cuentaEntregada;  // the handed return's account, put back after a failure
    if (!fallo && individual) {
        cancelado = false;
        vb::Collection dec = p_colDatos.Sub("DEC130"), declarante = p_colDatos.Sub("DECLARANTE");
        vb::Collection conjunto = vb::Collection::New();
        Presentada presentada;
        paso([&] {
            cuentaEntregada = cuentaDe("DEC130", dec);
            asignar("DEC130", "IDIOMA", strIdioma, dec);
        });
        AsignarValorAplazamientoDeuda(p_colDatos, deuda, aplazamiento);
        paso([&] {
            conjunto.Add(declarante, "DECLARANTE");
            conjunto.Add(dec, "DEC130");
            conjunto.Add(otros, "OTROS");
        });
        const bool grupo = validar(conjunto, nif, nombre, 1);
        paso([&] {
            presentada.contador = entero("DEC130", "CONTADOR", dec);
            if (!fallo && !validacion && revision > 0)
                asignar("OTROS", "REFERENCIA", std::to_string(presentada.contador), otros);
        });
        validarDeclaracion(conjunto, nif, nombre, 1, grupo);
        if (!fallo && !validacion) {
            if (internet) {
                aviso(conjunto, presentada);
            } else {
                paso([&] {
                    presentada.cuenta = Cuenta{};
                    ponerCuenta(Cuenta{}, dec);
                });
            }
        }
        if (!fallo && !validacion && !booCrearFichero(conjunto, ficDatos, p_strTipo)) fallo = true;
        paso([&] {
            presentada.fila = vb::Collection::New();
            presentada.fila.Add(texto("DECLARANTE", "NIF", declarante), "NIF");
            presentada.fila.Add(texto("DEC130", "PERIODO", dec), "PER_COD");
            presentada.fila.Add(vb::CStr(entero("DEC130", "EJERCICIO", dec)), "EJERCICIO");
            presentada.fila.Add(vb::CStr(presentada.contador), "CONTADOR");
            presentada.fila.Add(texto("DEC130", "ENTIDAD", dec), "ENTIDAD");
            presentada.fila.Add(texto("DECLARANTE", "ENTIDAD", declarante), "ENT_DECLARANTE");
            presentada.nif = vb::CStr(presentada.fila.Item("NIF"));
            presentada.periodo = vb::CStr(presentada.fila.Item("PER_COD"));
            presentada.ejercicio = ejercicio;
        });
        presentadas.push_back(presentada);
        if (progreso) platform::trapIgnore([&] { progreso->Descargar(); });
        progreso.reset();
        procesarEventos();
    } else if (!fallo) {
        int32_t posicion = 0;
        for (const auto& e : p_colDatos) {
            ++posicion;
            cancelado = false;
            const vb::Collection fila = vb::Collection::from(e.value);
            Presentada presentada;
            presentada.fila = fila;
            std::string nifFila, nombreFila;
            vb::Collection declarante = vb::Collection::New(), dec = vb::Collection::New(),
                           conjunto = vb::Collection::New();
            paso([&] {
                nifFila = vb::CStr(fila.Item("NIF"));
                presentada.ejercicio = vb::CLng(vb::Val(vb::CStr(fila.Item("EJERCICIO"))));
                presentada.periodo = vb::CStr(fila.Item("PER_COD"));
                nombreFila = vb::CStr(fila.Item("NOMBRE"));
                presentada.contador = vb::CLng(vb::Val(vb::CStr(fila.Item("CONTADOR"))));
                presentada.nif = nifFila;
            });
            paso([&] {
                returns::clsDeclarante taxpayer;
                if (!taxpayer.booBAS_MEM(declarante, nifFila)) fallo = true;
            });
            // The account the run gives the return: none in a print run, the taxpayer's in an
            // internet run of several returns. It is stored after the print module.
            guardado([&] {
                if (!internet)
                    presentada.cuenta = Cuenta{};
                else if (cantidad >= 2)
                    presentada.cuenta = cuentaDe("DECLARANTE", declarante);
            });
            guardado([&] {
                returns::clsDeclaracion declaracion;
                if (!declaracion.booBAS_MEM(dec, declarante, presentada.ejercicio, presentada.periodo,
                                            presentada.contador)) {
                    fallo = true;
                    return;
                }
                declaracion.Calcular(dec);
                if (presentada.cuenta) ponerCuenta(*presentada.cuenta, dec);
            });
            guardado([&] { asignar("DEC130", "IDIOMA", strIdioma, dec); });
            guardado([&] {
                conjunto.Add(declarante, "DECLARANTE");
                conjunto.Add(dec, "DEC130");
                conjunto.Add(otros, "OTROS");
            });
            if (!fallo) AsignarValorAplazamientoDeuda(conjunto, deuda, aplazamiento);
            guardado([&] {
                if (internet)
                    entidades[nifFila] = texto("DEC130", "ENTIDAD", dec);
                else
                    entidades[nifFila + "_" + std::to_string(presentada.contador)] =
                        texto("DECLARANTE", "ENTIDAD", declarante);
            });
            if (!fallo) {
                const bool grupo = validar(conjunto, nifFila, nombreFila, posicion);
                validarDeclaracion(conjunto, nifFila, nombreFila, posicion, grupo);
                if (revision > 0 && !fallo && !validacion)
                    paso([&] { asignar("OTROS", "REFERENCIA", std::to_string(presentada.contador), otros); });
            }
            if (!fallo && !validacion) {
                if (internet && cantidad == 1) {
                    aviso(conjunto, presentada);
                    if (!fallo) paso([&] { entidadRun = texto("DEC130", "ENTIDAD", dec); });
                } else if (internet) {
                    if (posicion == 1)
                        gestor().MostrarMensajeDomiciliacionCartaPago(domiciliadas, cartasPago, cancelado,
                                                                      progreso.get());
                    if (cancelado) fallo = true;
                } else if (cantidad == 1) {
                    paso([&] { entidadRun = texto("DECLARANTE", "ENTIDAD", declarante); });
                }
            }
            if (!fallo && !validacion && !booCrearFichero(conjunto, ficDatos, p_strTipo)) fallo = true;
            presentadas.push_back(presentada);
            paso([&] {
                const std::string nombreDeclarante = texto("DECLARANTE", "NOMBRE", declarante);
                if (progreso) progreso->Avanzar(nombreDeclarante);
            });
            procesarEventos();
            if (fallo) break;
        }
        if (progreso) platform::trapIgnore([&] { progreso->Descargar(); });
        progreso.reset();
        procesarEventos();
    }

    // 9. The error tree, when a validator reported errors.
    if (validacion) {
        fallo = true;
        paso([&] { vb::existing(gestor().objArbolErrores).MostrarVentana(gestor().objGestorMensajes, true); });
    }

    // 10. to 12. The parameters file, the import marks and the print module.
    guardado(
        [&] { EscribirFicheroParametros(ficParametros, ficDatos, ficErrores, p_strTipo, vb::existing(opciones)); });
    guardado([&] {
        import::clsGestorMarImpPA marcas;
        marcas.booGenerarFicheroMarcas(vb::existing(ZM::gobjBDEscritura).Dtb(), ficMarcas, ficParametros);
    });
    bool moduloTerminado = false;
    guardado([&] {
        const std::string programa = carpetaPrograma() + "/ModImp/STELPA";
        moduloTerminado = gestor().booLlamarModuloImpresion({programa, ficParametros});
        if (!moduloTerminado) {
            // The module could not start or ended early: what it wrote says why.
            std::string escrito;
            if (platform::readTextFile(ficErrores, escrito) && !vb::Trim(escrito).empty())
                gestor().booMostrarFichero(ficErrores);
            fallo = true;
        }
    });

    // 13. Results: the stored accounts and the filed marks only after a complete run.
    guardado([&] {
        if (booHayErrorGrave(ficErrores)) {
            gestor().booMostrarFichero(ficErrores);
            fallo = true;
            return;
        }
        p_booRefresh = true;
        for (const Presentada& p : presentadas) {
            if (p.cuenta) {
                returns::ClsObjGrabarDatosBanco banco;
                banco.strNif = p.nif;
                banco.strIdioma = strIdioma;
                banco.lngEjercicio = p.ejercicio;
                banco.strPeriodo = p.periodo;
                banco.lngContador = p.contador;
                banco.strModelo = kModelo;
                banco.strEntidad = p.cuenta->entidad;
                banco.strSucursal = p.cuenta->sucursal;
                banco.strDC = p.cuenta->dc;
                banco.strCuenta = p.cuenta->cuenta;
                if (!banco.booMEM_BAS()) fallo = true;
            }
            std::string entidad = p.entidad;
            if (!individual) {
                if (cantidad == 1)
                    entidad = entidadRun;
                else
                    entidad = entidades[internet ? p.nif : p.nif + "_" + std::to_string(p.contador)];
            }
            if (!booActualizarTabla(p.fila, p_strTipo, entidad)) fallo = true;
        }
        if (!fallo && internet && individual) booNorteLoMostrado = gestor().booMostrarConexionNorteLo();
    });
    // A failed run leaves the handed return with the account it came with.
    if (fallo && cuentaEntregada)
        platform::trapIgnore([&] { ponerCuenta(*cuentaEntregada, p_colDatos.Sub("DEC130")); });

    // 14. Copies of the run's files beside the program; the temporary files go.
    const std::string carpeta = carpetaPrograma();
    const std::pair<const std::string*, std::string> copias[] = {
        {&ficDatos, UTL_FIC::strComponerRuta(carpeta, "OLMDAT.TXT")},
        {&ficErrores, UTL_FIC::strComponerRuta(carpeta, "OLMERR.TXT")},
        {&ficParametros, UTL_FIC::strComponerRuta(carpeta, "OLMPAR.TXT")},
        {&ficMarcas, carpeta + "/OLMMAR.TXT"},
    };
    for (const auto& [origen, destino] : copias)
        if (!origen->empty()) MoverFichero(*origen, destino);

    // 15. End.
    platform::trapIgnore([&] {
        if (!p_objPresentacion) return;
        if (individual) {
            p_objPresentacion->Cerrar();
            p_objPresentacion.reset();
        } else {
            p_objPresentacion->booActivarFormularioSeleccion();
        }
    });
    return !fallo;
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

}  // namespace presentacion
