#include "tools/B_MAIN.h"

#include <string_view>

#include "platform/ErrorTrap.h"

namespace tools::B_MAIN {

namespace {

struct Texto {
    int codigo;
    std::string_view cas;
    std::string_view eus;
};

// Codes 24 and 58 repeat the texts of 19 and 34: the wizard shows them in other places.
constexpr Texto kGESACTS[] = {
    {1, "Proceso de actualización de la aplicación", "Aplikazioaren egunerazpen prozesua"},
    {2,
     "Este proceso le permite tener actualizada su aplicación con la última versión disponible, de manera automática.",
     "Prozesu honek zure aplikazioa eskuragarri dagoen azken bertsioarekin eguneratuta izaten uzten dizu, modu "
     "automatikoan."},
    {3,
     "Realice una copia de seguridad de los datos de la aplicación antes de actualizarla, para evitar pérdidas de "
     "información importante en caso de interrupción o fallo del proceso.",
     "Egin aplikazioaren datuen segurtasun kopia eguneratu aurretik, prozesua eten edo huts eginez gero informazio "
     "garrantzitsua gal ez dadin."},
    {4, "Para volver al proceso de actualización, acceda al menú Ayuda / Buscar actualizaciones",
     "Egunerapen prozesura itzultzeko, sartu Laguntza / Eguneraketak bilatu menura"},
    {5, "El proceso de actualización consta de 3 pasos", "Egunerapen prozesuak 3 urrats ditu"},
    {6, "1.- Búsqueda de actualizaciones", "1.- Egunerapenak bilatzea"},
    {7, "2.- Descarga de actualizaciones", "2.- Egunerapenak deskargatzea"},
    {8, "3.- Instalación de actualizaciones", "3.- Egunerapenak instalatzea"},
    {9, "Para realizar este proceso es necesario disponer de conexión a Internet",
     "Prozesu hau egiteko Interneteko konexioa izan behar da"},
    {10, "En el caso de instalaciones en red", "Sareko instalazioen kasuan"},
    {11, "Los equipos deberán actualizarse uno por uno, estando el resto de los equipos fuera de la aplicación.",
     "Ekipoak banan-banan eguneratu beharko dira, gainerako ekipoak aplikaziotik kanpo daudela."},
    {12,
     "El primer equipo que vaya a actualizar deberá disponer de conexión a Internet obligatoriamente, el resto de "
     "equipos, no es necesario que dispongan de ella.",
     "Eguneratuko den lehen ekipoak nahitaez izan beharko du Interneteko konexioa; gainerako ekipoek ez dute behar."},
    {13,
     "Tiene disponible una nueva versión de la aplicación con las modificaciones incluidas en el informe. Pulse "
     "SIGUIENTE para obtenerla.",
     "Aplikazioaren bertsio berria duzu erabilgarri, txostenean jasotako aldaketekin. Sakatu HURRENGOA lortzeko."},
    {14, "Ya tiene disponible el archivo de actualización.", "Egunerapen fitxategia erabilgarri duzu dagoeneko."},
    {15, "Si trabaja en Red, asegúrese de que ningún otro usuario esté utilizando la aplicación.",
     "Sarean lan egiten baduzu, ziurtatu beste inor ez dagoela aplikazioa erabiltzen."},
    {16, "Pulse el botón ACTUALIZAR para iniciar el proceso de actualización.",
     "Sakatu EGUNERATU botoia egunerapen prozesua hasteko."},
    {17, "Archivo no encontrado", "Ez da fitxategia aurkitu"},
    {18, "Comprobando descargas", "Deskargak egiaztatzen"},
    {19, "Iniciando descarga", "Deskarga hasten"},
    {20, "Comprobando tamaño del archivo descargado", "Deskargatutako fitxategiaren tamaina egiaztatzen"},
    {21, "Comprobando la integridad del archivo descargado", "Deskargatutako fitxategiaren osotasuna egiaztatzen"},
    {22, "El archivo de actualizaciones no se descargó correctamente", "Egunerapen fitxategia ez da ondo deskargatu"},
    {23, "Guardando el archivo descargado", "Deskargatutako fitxategia gordetzen"},
    {24, "Iniciando descarga", "Deskarga hasten"},
    {25, "No se puede recuperar el archivo de actualizaciones", "Ezin da egunerapen fitxategia berreskuratu"},
    {26, "¿Desea utilizar el archivo recuperado anteriormente?",
     "Lehenago berreskuratutako fitxategia erabili nahi duzu?"},
    {27, "Cargando fichero de configuración", "Konfigurazio fitxategia kargatzen"},
    {28, "Comprobando versión", "Bertsioa egiaztatzen"},
    {29, "Su aplicación ya está actualizada con la última versión",
     "Zure aplikazioa azken bertsioarekin eguneratuta dago"},
    {30, "Su aplicación tiene una versión superior a la disponible en Internet",
     "Zure aplikazioak Interneten eskuragarri dagoena baino bertsio berriagoa du"},
    {31, "&Anterior", "&Aurrekoa"},
    {32, "Si&guiente", "&Hurrengoa"},
    {33, "Actuali&zar", "&Eguneratu"},
    {34, "Versión", "Bertsioa"},
    {35, "Fecha", "Data"},
    {36, "Archivo", "Fitxategia"},
    {37, "Carpeta", "Karpeta"},
    {38, "Tamaño", "Tamaina"},
    {39, "Control", "Kontrola"},
    {40, "&Cancelar", "&Utzi"},
    {41, "Inicializando", "Hasieratzen"},
    {42, "Comprobando conexión con Internet", "Interneteko konexioa egiaztatzen"},
    {43, "Localizando archivo", "Fitxategia bilatzen"},
    {44, "Descargando archivo", "Fitxategia deskargatzen"},
    {45, "Iniciando descarga del archivo", "Fitxategiaren deskarga hasten"},
    {46, "Cerrando conexión", "Konexioa ixten"},
    {47, "No se pudo eliminar el archivo local existente", "Ezin izan da dagoen fitxategi lokala ezabatu"},
    {48, "No se pudo realizar la conexión a Internet", "Interneteko konexioa ezin izan da egin"},
    {49, "No se pudo conectar con el archivo", "Ezin izan da fitxategiarekin konektatu"},
    {50, "¿Desea cancelar la descarga del archivo?", "Fitxategiaren deskarga amaitu nahi duzu?"},
    {51, "Descarga cancelada por el usuario", "Erabiltzaileak fitxategiaren deskarga eten du."},
    {52, "No se pudo crear el fichero local", "Fitxategi lokala ezin izan da sortu"},
    {53, "&Salir", "&Irten"},
    {54, "¿Desea cancelar el proceso de comprobación de la integridad del archivo?",
     "Fitxategiaren osotasuna egiaztatzeko prozesua bertan behera utzi nahi duzu?"},
    {55, "El archivo de actualizaciones está dañado, pruebe a descargarlo de nuevo",
     "Egunerapen fitxategia hondatuta dago, saiatu berriro deskargatzen"},
    {56, "Gestión de actualizaciones", "Egunerapenen kudeaketa"},
    {57, "&Hacer copia de seguridad . . .", "Segurtasun kopia e&gin . . ."},
    {58, "Versión", "Bertsioa"},
    {59, "Fecha de publicación", "Argitalpen data"},
    {60,
     "Recuerde que una vez haya realizado la copia de seguridad, deberá acceder a la opción Ayuda / Buscar "
     "actualizaciones",
     "Gogoratu segurtasun kopia egin ondoren Laguntza / Eguneraketak bilatu aukerara sartu beharko duzula"},
    {61,
     "Dependiendo del tamaño de la actualización y de la velocidad de la conexión, el proceso puede durar varios "
     "minutos.",
     "Egunerapenaren tamainaren eta konexioaren abiaduraren arabera, prozesuak hainbat minutu iraun ditzake."},
    {62, "Tiene disponible una nueva versión de la aplicación", "Aplikazioaren bertsio berria duzu erabilgarri."},
    {63, "¿Desea acceder al módulo de búsqueda y descarga de actualizaciones?",
     "Egunerapen bilaketa eta deskarga modulura joan nahi duzu?"},
    {64, "Aviso", "Oharra"},
    {65,
     "El proceso de búsqueda de actualización automática no se ha completado correctamente. El fallo ha podido deberse "
     "al antivirus o al firewall del equipo. Revise las configuraciones.",
     "Egunerapen automatikoaren bilaketa prozesua ez da ondo amaitu. Hutsegina biruskontragatik edo ekipoaren "
     "firewallagatik izan ahal da. Konfigurazioa birpasatu."},
    {66, "Elija la opción que desea hacer a continuación", "Aukeratu jarraian egin nahi duzun aukera:"},
    {67, "Reintentar la búsqueda.", "Bilaketa berriro saiatu"},
    {68, "Desactivar la opción de búsqueda automática", "Automatiko bilaketaren aukera desaktibatu"},
    {69,
     "Si desactiva la búsqueda automática deberá buscar posibles actualizaciones de la aplicación pulsando el botón "
     "habilitado para ello.",
     "Automatiko bilaketa desaktibatzen baduzu, bilatu behar izango dituzu ager daitezkeen egunerapenak. Aplikazioan "
     "badago botoi bat egunerapenak bilatzeko"},
    {70, "&Aceptar", "&Onartu"},
};

// Trailing blanks belong to the texts.
constexpr Texto kPARSAPP[] = {
    {1, "Configuración de la aplicación", "Aplikazioaren konfigurazioa"},
    {2, "Actualizaciones automáticas", "Egunerapen automatikoak"},
    {3, "Tipo de instalación de la aplicación", "Aplikazioaren instalazio-mota"},
    {4, "Copia de seguridad automática", "Segurtasun kopia automatikoa"},
    {5, "Archivo de configuración", "Konfiguraziorako fitxategia"},
    {6, "Instalación &local", "Instalazio &lokala"},
    {7, "Instalación en &red", "&Sareko instalazioa"},
    {8, "&Aceptar", "&Onartu"},
    {9, "&Cancelar", "&Utzi"},
    {10, "Comprobar &siempre", "Egiaztatu &beti"},
    {11, "Comprobar cada cierto número de &días", "Noi&zbehinka egiaztatu"},
    {12, "&No comprobar nunca", "I&noiz ez egiaztatu"},
    {13, "Ac&tivar copia de seguridad automática", "Segurtasun kopia automatikoa ak&tibatu"},
    {14, "&Eliminar el archivo donde se almacenan las copias de seguridad automáticas",
     "Segurtasun kopia automatikoak gordetzen diren fitxategia &ezabatu"},
    {15,
     "Permite configurar el programa para que busque actualizaciones de manera automática siempre que inicie la "
     "aplicación o cada cierto número de días",
     "Aplikazioa hasieratzen den guztietan edo egun jakin batzuetan programa konfiguratzen uzten du, egunerapenak "
     "automatikoki bilatzeko."},
    {16, "Permite modificar el tipo de instalación del programa", "Programaren instalazio-mota aldatzen uzten du"},
    {17, "Permite configurar la copia de seguridad que el programa hace de forma automática",
     "Programak automatikoki egiten duen segurtasun kopia konfiguratzen uzten du"},
    {18, "Archivo de configuración de la aplicación", "Aplikazioaren konfiguraziorako fitxategia"},
    {19, "Debe indicar la carpeta de Red de Instalación de la aplicación",
     "Aplikazioaren Instalazio-Sarearen karpeta adierazi behar duzu"},
    {20, "No se encuentra la carpeta de Red", "Sare-karpeta ez da aurkitu"},
    {21, "La carpeta de Red seleccionada no contiene una instalación en Red",
     "Aukeratutako Sare-karpetak ez du Sareko instalaziorik "},
    {22, "No se han encontrado los archivos necesarios", "Beharrezko fitxategiak ez dira aurkitu "},
    {23, "-", "-"},
    {24, "-", "-"},
    {25, "Para que tengan efecto los cambios, debe reiniciar la aplicación",
     "Aldaketek eragina izan dezaten, aplikazioa berrabiarazi behar duzu "},
    {26, "No se puede instalar un archivo existente", "Dagoeneko existitzen den fitxategirik ezin daiteke instalatu "},
    {27, "El archivo ya está eliminado", "Fitxategia ezabatu da "},
    {28, "¿Desea eliminar el archivo de copia de seguridad automática?",
     "Segurtasun kopia automatikoaren fitxategia ezabatu nahi duzu?"},
    {29, "No se pudo eliminar el archivo", "Ezin izan da fitxategia ezabatu"},
    {30, "¿Desea abrir el archivo de configuración de la aplicación?",
     "Aplikazioaren konfiguraziorako fitxategia ireki nahi duzu? "},
    {31, "Debe introducir un número de días superior a Cero", "Egunen zenbakia sartu behar duzu, zerotik gorakoa"},
};

template <size_t N>
void cargarTabla(clsGesMsgDll& tabla, const char* nombre, const Texto (&textos)[N]) {
    for (const Texto& t : textos)
        CargarMensaje(tabla, nombre, std::to_string(t.codigo), std::string(t.cas), std::string(t.eus));
}

}  // namespace

void CargarMensaje(clsGesMsgDll& p_objGesMsg, const std::string& /*p_strTabla*/, const std::string& p_strCodigo,
                   const std::string& p_strTextoCas, const std::string& p_strTextoEus) {
    platform::trapShow("CargarMensaje", [&] {
        p_objGesMsg.CargarMensaje(p_objGesMsg.strIdioma() == "E" ? p_strTextoEus : p_strTextoCas, p_strCodigo);
    });
}

void CargarMensajesGESACTS(clsGesMsgDll& p_objGesMsg) { cargarTabla(p_objGesMsg, "GESACTS", kGESACTS); }

void CargarMensajesPARSAPP(clsGesMsgDll& p_objGesMsg) { cargarTabla(p_objGesMsg, "PARSAPP", kPARSAPP); }

}  // namespace tools::B_MAIN
