#include "main/filing/ClsPresentacion.h"

#include <vector>

#include "common/B_Utilidades_Comun.h"
#include "common/FCC.h"
#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "files/clsProcesadorFicheros.h"
#include "filing/clsGesPresentacion.h"
#include "main/returns/ClsObjGrabarDatosBanco.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"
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
    std::string fuente = "DECLARANTE";
    if (p_strTipo == "I") {
        // The account stored with the return (by the run or the payment-method notice).
        paso([&] {
            returns::ClsObjGrabarDatosBanco banco;
            banco.booBAS_MEM(p_colDatos);
        });
        fuente = "DEC130";
    }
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
