/*
 * Loads three screen tables into collections keyed by name and serves forms from them. A load
 * empties a collection, reads its rows in sorted order and turns them into objects: one per row
 * for formats, one per run of equal screen names for bindings and captions. A control operation
 * goes the other way: screen name to interface, interface to bound control, then a small action on
 * that control. The tables therefore have to be loaded before a form can use the manager.
 * Interfaces point back to the manager, which detaches them when it is destroyed.
 */
#include "screens/clsGestorPantallas.h"

#include <initializer_list>

#include "dbase/clsInterfazAlmacDAO36.h"
#include "platform/ErrorTrap.h"
#include "platform/SuiteTitle.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsFormato.h"
#include "screens/clsInterfazPantalla.h"

namespace screens {

namespace {

// Keeps the given order, which becomes the position of each value in the rows read.
vb::Collection lista(std::initializer_list<const char*> nombres) {
    vb::Collection c = vb::Collection::New();
    for (const char* n : nombres) c.Add(n);
    return c;
}

// Takes the first element until none is left, since the positions behind it close up after a
// removal.
void vaciar(vb::Collection& c) {
    while (c.Count() > 0) c.Remove(1);
}

// Adds a screen under its name (without a key when the name is empty).
template <class T>
bool booAgregarElemento(vb::Collection& p_Coleccion, const std::shared_ptr<T>& p_Elemento) {
    // A name already in the collection makes the keyed Add raise, which is shown and answered with
    // False.
    return platform::trapShow("Agregar elemento", [&] {
        if (p_Elemento->strKey().empty())
            p_Coleccion.Add(p_Elemento);
        else
            p_Coleccion.Add(p_Elemento, p_Elemento->strKey());
    });
}

// The element at the last position, when it is of that class.
template <class T>
std::shared_ptr<T> ultimo(const vb::Collection& c) {
    // An empty collection has no last position, so it answers null before Item is called.
    return c.Count() == 0 ? nullptr : c.Item(c.Count()).as<T>();
}

// VB colours: red in the low byte, then green, then blue.
constexpr int32_t rgb(int32_t r, int32_t g, int32_t b) { return r + g * 256 + b * 65536; }

}  // namespace

// The order of the binding and caption fields is a contract: their rows are read by position, so
// FORMATO, seventh here, is Item(7) in booCargarInterfaces. Moving a field, here or through the
// setters, means changing those numbers too. Format rows are keyed again by column name and do not
// depend on the order. Both screen tables sort by PANTALLA first, which brings the rows of one
// screen together as booAgruparPorPantalla needs.
clsGestorPantallas::clsGestorPantallas()
    : m_Interfaces(vb::Collection::New()),
      m_Interfaces_Campos(
          lista({"PANTALLA", "OBJETO", "PROPIEDAD", "CONTROL", "INDICE", "TIPOCONTROL", "FORMATO", "ALINEACION"})),
      m_Interfaces_CamposOrdenacion(lista({"PANTALLA", "CONTROL", "INDICE"})),
      m_Interfaces_Tablas(lista({"INTERFACES_PAN"})),
      m_Definiciones(vb::Collection::New()),
      m_Definiciones_Campos(lista({"PANTALLA", "CONTROL", "INDICE", "DES_CAS", "DES_EUS", "TIPOCONTROL"})),
      m_Definiciones_CamposOrdenacion(lista({"PANTALLA", "CONTROL", "INDICE"})),
      m_Definiciones_Tablas(lista({"DEFINICIONES_PAN"})),
      m_Formatos(vb::Collection::New()),
      m_Formatos_Campos(
          lista({"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD", "DECIMALES",
                 "CEROS_IZQUIERDA", "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO", "PUNTO_COMA", "CUALQUIER_CARACTER",
                 "ALFABETICOS", "DIGITOS", "ESPACIOS", "OTROS_CARACTERES", "PROHIBIDOS"})),
      m_Formatos_CamposOrdenacion(lista({"FORMATO"})),
      m_Formatos_Tablas(lista({"INTERFACES_PAN_FORMATOS"})),
      m_Opciones(vb::Collection::New()) {}

clsGestorPantallas::~clsGestorPantallas() {
    // Interfaces that callers still hold no longer reach the manager.
    platform::trapIgnore([&] {
        // The trap matters because an exception leaving a destructor would end the program.
        // Elements of another class, possible through the Interfaces setter, give null and are
        // passed over.
        for (const auto& e : m_Interfaces)
            if (auto it = e.value.as<clsInterfazPantalla>()) it->GestorPantallas = nullptr;
    });
}

bool clsGestorPantallas::booCargarGestorPantallas(dbase::clsInterfazAlmacDAO36& p_InterfazAlmacenamiento) {
    bool ok = false;
    platform::trapShow("Cargar Gestor Pantallas", [&] {
        // Formats come first because booCargarInterfaces checks its rows against them. After a
        // failure the remaining steps do not run, and their collections keep what they held before
        // the call.
        ok = booCargarFormatos(p_InterfazAlmacenamiento) && booCargarInterfaces(p_InterfazAlmacenamiento) &&
             booCargarDefiniciones(p_InterfazAlmacenamiento);
    });
    return ok;
}

bool clsGestorPantallas::booLeer(dbase::clsInterfazAlmacDAO36& p_Almacen, vb::Collection& p_Campos,
                                 vb::Collection& p_Tablas, vb::Collection& p_Orden, vb::Collection& p_Filas) {
    // A new collection per read, so rows of an earlier read cannot mix with these.
    p_Filas = vb::Collection::New();
    return p_Almacen.booRecuperarDatos(p_Campos, p_Tablas, m_Opciones, p_Orden, p_Filas);
}

bool clsGestorPantallas::booCargarFormatos(dbase::clsInterfazAlmacDAO36& p_Almacen) {
    // Emptied before the read, so a failed read leaves no formats rather than the old ones.
    vaciar(m_Formatos);
    vb::Collection filas;
    if (!booLeer(p_Almacen, m_Formatos_Campos, m_Formatos_Tablas, m_Formatos_CamposOrdenacion, filas)) return false;
    bool ok = true;
    // Unlike the screen tables, this load stops at its first failing row.
    while (ok && filas.Count() > 0) {
        ok = platform::trapShow("Cargar Formatos", [&] {
            vb::Collection fila = filas.Sub(1);
            vb::Collection valores = vb::Collection::New();
            // Pairs the value at position j with the name of field j, since clsFormato::booCargar
            // looks values up by column name.
            for (long j = 1; j <= m_Formatos_Campos.Count(); ++j)
                valores.Add(fila.Item(j), vb::CStr(m_Formatos_Campos.Item(j)));
            auto formato = std::make_shared<clsFormato>();
            // The answer is not used: a setting that failed has already been shown, and the format
            // is kept with its remaining values.
            formato->booCargar(valores);
            // A second format of the same name is refused here and ends the load.
            m_Formatos.Add(formato, formato->strFormato);
        });
        filas.Remove(1);
    }
    return ok;
}

namespace {

// Gathers the rows into one element per screen: a row whose screen differs (exactly) from the
// screen added last starts a new element, so the rows of one screen have to come together.
// Each row is then handed to alAgregar with the element at the last position; a failing row is
// reported under the title, fails the load and the next row follows.
template <class T, class Nuevo, class Agregar>
bool booAgruparPorPantalla(vb::Collection& p_Filas, vb::Collection& p_Destino, const char* p_strTitulo, Nuevo&& nuevo,
                           Agregar&& alAgregar) {
    bool ok = true;
    while (p_Filas.Count() > 0) {
        // The trap has to stay on the left of &&: the row is then handled even after an earlier
        // failure, and ok is read after the lambda, which may itself have cleared it.
        ok = platform::trapShow(p_strTitulo,
                                [&] {
                                    vb::Collection fila = p_Filas.Sub(1);
                                    std::string pantalla = vb::CStr(fila.Item(1));
                                    auto actual = ultimo<T>(p_Destino);
                                    // Rows for screens A, A, B: the first finds no element and
                                    // adds A, the second matches A and adds nothing, the third
                                    // differs and adds B. A ends with two rows and B with one.
                                    if (!actual || actual->strPantalla != pantalla) {
                                        std::shared_ptr<T> elemento = nuevo();
                                        // Set before adding, because the element is stored under
                                        // strKey(), which for clsDefinicionPantalla is this name.
                                        elemento->strPantalla = pantalla;
                                        if (!booAgregarElemento(p_Destino, elemento)) ok = false;
                                    }
                                    // Looked up again because the last element may have been added
                                    // just above. With none there, the raise turns the row into a
                                    // reported failure.
                                    auto destino = ultimo<T>(p_Destino);
                                    if (!destino) vb::raise(vb::errObjectNotSet);
                                    alAgregar(*destino, fila);
                                }) &&
             ok;
        // Outside the trap, so a failing row is removed as well; otherwise the loop would meet it
        // again without end.
        p_Filas.Remove(1);
    }
    return ok;
}

}  // namespace

bool clsGestorPantallas::booCargarInterfaces(dbase::clsInterfazAlmacDAO36& p_Almacen) {
    vaciar(m_Interfaces);
    vb::Collection filas;
    if (!booLeer(p_Almacen, m_Interfaces_Campos, m_Interfaces_Tablas, m_Interfaces_CamposOrdenacion, filas))
        return false;
    return booAgruparPorPantalla<clsInterfazPantalla>(
        filas, m_Interfaces, "Cargar Interfaces",
        [this] {
            auto nueva = std::make_shared<clsInterfazPantalla>();
            // A plain pointer that does not own the manager; the destructor resets it.
            nueva->GestorPantallas = this;
            return nueva;
        },
        [this](clsInterfazPantalla& interfaz, const vb::Collection& fila) {
            std::string formato = vb::CStr(fila.Item(7));
            // An unknown format is a warning: the row is bound all the same.
            if (!booExisteFormato(formato))
                platform::MsgBox("Error en el control '" + vb::CStr(fila.Item(4)) + "(" + vb::CStr(fila.Item(5)) +
                                     ") de la pantalla '" + vb::CStr(fila.Item(1)) + ": Su formato '" + formato +
                                     "' no está definido en la tabla INTERFACES_PAN_FORMATOS.",
                                 platform::Buttons::OK, platform::Icon::Information, "Cargar Interfaces");
            // A second row for the same object and property on one screen has the same key, so it
            // is refused and the load answers False, though the rows after it are still read.
            interfaz.Controles.Add(fila, strClaveCampoInterfaz(vb::CStr(fila.Item(2)), vb::CStr(fila.Item(3))));
        });
}

bool clsGestorPantallas::booCargarDefiniciones(dbase::clsInterfazAlmacDAO36& p_Almacen) {
    vaciar(m_Definiciones);
    vb::Collection filas;
    if (!booLeer(p_Almacen, m_Definiciones_Campos, m_Definiciones_Tablas, m_Definiciones_CamposOrdenacion, filas))
        return false;
    // Caption rows are added without a key: booInicializarPantalla walks them by position, so a
    // control may appear more than once.
    return booAgruparPorPantalla<clsDefinicionPantalla>(
        filas, m_Definiciones, "Cargar Definiciones", [] { return std::make_shared<clsDefinicionPantalla>(); },
        [](clsDefinicionPantalla& definicion, const vb::Collection& fila) { definicion.Controles.Add(fila); });
}

void clsGestorPantallas::ObtenerPantallaInicio(std::shared_ptr<PantallaInicio>& p_Form) {
    // Cleared first, so the caller does not keep an earlier window when no function is installed
    // or creating one fails.
    p_Form = nullptr;
    platform::trapIgnore([&] {
        if (ventanas().crearPantallaInicio) p_Form = ventanas().crearPantallaInicio();
    });
}

bool clsGestorPantallas::booDesplegarListaDescripciones(vb::Collection& p_Lista, const std::string& p_strIdioma,
                                                        std::string& p_strCodigo, std::string& p_strDescripcion,
                                                        std::string& p_strTitulo, int32_t& p_lngAncho,
                                                        int32_t& p_lngAlto, bool& p_booOrdenable,
                                                        std::string& p_strCaptionOption1,
                                                        std::string& p_strCaptionOption2) {
    const char* titulo = "Desplegar Lista Descripciones";
    // booAceptar starts false, so with no mostrarLista installed the answer is the same as a
    // cancel.
    PeticionLista lista;
    platform::trapShow(titulo, [&] {
        lista.strIdioma = p_strIdioma;
        lista.strTitulo = p_strTitulo.empty() ? platform::kSuiteTitle : p_strTitulo;
        lista.lngAlto = p_lngAlto;
        lista.lngAncho = p_lngAncho;
        lista.strDescripcionOption1 = p_strCaptionOption1;
        lista.strDescripcionOption2 = p_strCaptionOption2;
        lista.booOrdenable = p_booOrdenable;
        lista.Lista = p_Lista;
    });
    // A trap of its own: if copying the request failed halfway, the list is still shown with what
    // was filled in.
    platform::trapShow(titulo, [&] {
        if (ventanas().mostrarLista) ventanas().mostrarLista(lista);
    });
    bool aceptado = lista.booAceptar;
    // Of the reference parameters, just the description and the code are assigned here. A cancel
    // overwrites what the caller had in them.
    p_strDescripcion = aceptado ? lista.strDescripcion : "";
    p_strCodigo = aceptado ? lista.strCodigo : "";
    return aceptado;
}

bool clsGestorPantallas::booObtenerReferenciaControl(const std::shared_ptr<platform::Form>& p_Form,
                                                     const std::string& p_strInterfaz, const std::string& p_strObjeto,
                                                     const std::string& p_strPropiedad,
                                                     platform::ControlRef& p_Control) {
    p_Control = nullptr;
    bool ok = false;
    platform::trapShow("Obtener Referencia de Control", [&] {
        // An unknown screen name fails at Item and an element of another class at the raise; both
        // are shown under the title and leave ok false.
        auto interfaz = m_Interfaces.Item(p_strInterfaz).as<clsInterfazPantalla>();
        if (!interfaz) vb::raise(vb::errObjectNotSet);
        ok = interfaz->booObtenerControl(p_Form, p_strObjeto, p_strPropiedad, p_Control);
    });
    // The interface may have set the control before it answered False or raised, so it is cleared
    // to keep the promise that False comes with no control.
    if (!ok) p_Control = nullptr;
    return ok;
}

// A private template defined in this source file, which works as long as its callers are here too.
// The action runs outside any trap, so each caller wraps its own control calls in trapIgnore. A
// control that is not found has already been reported by the lookup.
template <class F>
void clsGestorPantallas::conControl(const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz,
                                    const std::string& p_strObjeto, const std::string& p_strPropiedad, F&& p_accion) {
    platform::ControlRef control;
    if (!booObtenerReferenciaControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, control)) return;
    p_accion(*control);
}

void clsGestorPantallas::Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz) {
    // Focus is requested by writing the name SetFocus like a property; a control that refuses it
    // is left alone without a message.
    conControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad,
               [](platform::Control& c) { platform::trapIgnore([&] { c.set("SetFocus", true); }); });
}

void clsGestorPantallas::Habilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                   const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz) {
    conControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, [](platform::Control& c) {
        // Two traps, so that a control without TabStop is still enabled. No colour is written: the
        // validating text box turns white by itself when Enabled is set, which undoes the colour
        // given by DesHabilitar.
        platform::trapIgnore([&] { c.Enabled(true); });
        platform::trapIgnore([&] { c.set("TabStop", true); });
    });
}

void clsGestorPantallas::DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                      const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz,
                                      bool p_booEspecial) {
    conControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, [&](platform::Control& c) {
        // The validating text box paints itself white whenever Enabled is set: colour after it.
        platform::trapIgnore([&] { c.Enabled(false); });
        // With red in the low byte, the special green is 204 + 255 * 256 + 204 * 65536 = 13434828
        // and the yellow 255 + 255 * 256 + 192 * 65536 = 12648447. A control without lngBackColor
        // raises, is ignored, and still loses its tab stop below.
        platform::trapIgnore([&] { c.set("lngBackColor", p_booEspecial ? rgb(204, 255, 204) : rgb(255, 255, 192)); });
        platform::trapIgnore([&] { c.set("TabStop", false); });
    });
}

namespace {

// Writes the text where a control of its class shows one: a label's caption, otherwise Text.
void escribirTexto(platform::Control& c, const std::string& p_strTexto) {
    platform::trapIgnore([&] {
        // Upper-cased so the comparison ignores the case of the class name. If the class cannot be
        // read, nothing is written.
        std::string clase = vb::UCase(vb::CStr(c.get("TypeName")));
        if (clase == "LABEL")
            c.Caption(p_strTexto);
        else
            c.set("Text", p_strTexto);
    });
}

}  // namespace

void clsGestorPantallas::Vaciar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strInterfaz) {
    conControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, [](platform::Control& c) { escribirTexto(c, ""); });
}

void clsGestorPantallas::EnviarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                     const vb::Variant& p_strValor, const std::shared_ptr<platform::Form>& p_Form,
                                     const std::string& p_strInterfaz) {
    conControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, [&](platform::Control& c) {
        // A value that cannot be turned into text leaves this empty, so the control is blanked
        // rather than left showing its former content.
        std::string texto;
        platform::trapIgnore([&] { texto = vb::CStr(p_strValor); });
        escribirTexto(c, texto);
    });
}

void clsGestorPantallas::InicializarInterfaz(const std::shared_ptr<platform::Form>& p_Form,
                                             objects::clsgestorObjetos& p_GestorObjetos,
                                             const std::string& p_strInterfaz, const std::string& p_strIdioma) {
    // Every control that takes a language gets it; the others are passed over.
    platform::trapIgnore([&] {
        // The inner trap lets the walk go on past a control that refuses the language; the outer
        // one covers the walk itself.
        for (const platform::ControlRef& c : p_Form->Controls())
            platform::trapIgnore([&] {
                if (c->has("strIdioma")) c->set("strIdioma", p_strIdioma);
            });
    });
    platform::trapShow("Inicializar Interfaz", [&] {
        // Runs after the language pass, even if that failed, so the bound controls are prepared
        // with their language already set where they accept it.
        auto interfaz = m_Interfaces.Item(p_strInterfaz).as<clsInterfazPantalla>();
        if (!interfaz) vb::raise(vb::errObjectNotSet);
        interfaz->booPAN_INI(p_Form, p_GestorObjetos, p_strIdioma);
    });
}

std::string clsGestorPantallas::strClaveCampoInterfaz(const std::string& p_strObjeto,
                                                      const std::string& p_strPropiedad) {
    // For example " Titular " and "nombre" give "TITULAR_NOMBRE". booCargarInterfaces stores the
    // rows under this form, so lookups have to build their key the same way.
    return vb::trimKey(p_strObjeto) + "_" + vb::trimKey(p_strPropiedad);
}

bool clsGestorPantallas::booExisteFormato(const std::string& p_strFormato) const {
    std::string nombre = vb::Trim(p_strFormato);
    // A blank name means the binding asks for no format, so it raises no warning during the load.
    if (nombre.empty()) return true;
    bool existe = false;
    // Trimming is enough here, as names are found without regard to case. An error during the
    // search counts as not found.
    platform::trapIgnore([&] { existe = m_Formatos.Exists(nombre); });
    return existe;
}

void clsGestorPantallas::CopiarFormato(const std::string& p_strFto, clsFormato& p_Fto) const {
    std::shared_ptr<clsFormato> f;
    if (!platform::trapShow("", [&] {
            // The name is looked up as given, without trimming. A blank name passes
            // booExisteFormato with no format behind it, so callers should leave this call out for
            // one.
            f = m_Formatos.Item(p_strFto).as<clsFormato>();
            if (!f) vb::raise(vb::errObjectNotSet);
        }))
        return;
    // Every setting but the largest number of digits, which the target keeps.
    int32_t maximo = p_Fto.lngNumeroMaximoDigitos;
    // The assignment replaces every field, so the digit limit is saved before and put back after.
    // A target limited to 12 digits would otherwise take the loaded format's 0, since booCargar
    // does not fill that field.
    p_Fto = *f;
    p_Fto.lngNumeroMaximoDigitos = maximo;
}

}  // namespace screens
