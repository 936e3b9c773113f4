/*
 * Runs downloads against small local servers and checks the result, the local file, the error text
 * and the states reported on the way. booDescargarFicheroFTP reports to a controller, if given
 * one; the controller may ask to cancel from inside a report, and the user then confirms or
 * declines in a box. State 5 marks the end, good or bad, so the return value is what tells
 * success. A failed or cancelled download leaves no local file. The last test covers address
 * handling alone and needs no server.
 */
#include "tools/clsOLM_FTP.h"

#include <gtest/gtest.h>

#include <chrono>

#include "common/UTL_FINI.h"
#include "platform/Download.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "tools/tests/ServidorLocal.h"

using platform::testing::TestDir;
using tools::testing::ServidorLocal;

namespace {

// Keeps every report; asks to cancel after the first chunk when told to.
struct Controlador : printx::IControlProceso {
    // Must be set when cancelar is true, since the report calls through it.
    tools::clsOLM_FTP* ftp = nullptr;
    bool cancelar = false;
    std::vector<std::pair<int32_t, int32_t>> informes;
    void ControlProceso(vb::Collection c) override {
        informes.emplace_back(vb::CLng(c.Item("ESTADO")), vb::CLng(c.Item("BYTES_LEIDOS")));
        // State 4 with bytes above 0 means that data has begun to arrive but the end has not been
        // reported yet.
        if (cancelar && informes.back().first == 4 && informes.back().second > 0) {
            ftp->Socilitud_CancelarProceso();
            // Asked once only: after the answer No the reports go on, and another request could
            // open another box.
            cancelar = false;
        }
    }
};

// The values run 3, 10, 17 and so on. As 7 and 256 share no factor, 256 bytes in a row hold each
// value once, NUL and line ends included, so a text conversion or a shifted chunk shows up in the
// comparison.
std::string bytes(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char(i * 7 + 3);
    return s;
}

}  // namespace

TEST(clsOLM_FTP, DownloadsWholeFilesOverHttpAndFtp) {
    TestDir dir;
    dir.put("www/paquete.bin", bytes(20000));
    dir.put("www/vacio.bin", "");
    for (const char* modo : {"http", "ftp"}) {
        SCOPED_TRACE(modo);
        ServidorLocal servidor(dir, dir / "www", modo);
        ASSERT_GT(servidor.puerto(), 0);
        platform::ScopedMessageRecorder boxes;
        tools::clsOLM_FTP ftp;
        Controlador ctl;
        std::string error;
        int32_t estado = 0;
        std::string local = dir.put("local.bin", "old contents");  // replaced
        ASSERT_TRUE(ftp.booDescargarFicheroFTP(servidor.url("paquete.bin"), local, error, &ctl, estado)) << error;
        EXPECT_EQ(estado, 5);
        EXPECT_EQ(TestDir::read(local), bytes(20000));
        // Only a lower bound, since the number of reports in state 4 may vary with the way the
        // data arrives.
        ASSERT_GE(ctl.informes.size(), 5u);
        EXPECT_EQ(ctl.informes.front(), std::make_pair(1, 0));
        EXPECT_EQ(ctl.informes.back(), std::make_pair(5, 20000));
        // The last report in state 4 already has the full size; state 5 repeats it.
        EXPECT_EQ(ctl.informes[ctl.informes.size() - 2], std::make_pair(4, 20000));

        // A null controller is allowed. An empty file is a good download too: it replaces the
        // 20000 bytes of the call before with none.
        ASSERT_TRUE(ftp.booDescargarFicheroFTP(servidor.url("vacio.bin"), local, error, nullptr, estado)) << error;
        EXPECT_TRUE(std::filesystem::exists(local));
        EXPECT_EQ(TestDir::read(local), "");
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

TEST(clsOLM_FTP, FailuresAreFailedDownloads) {
    TestDir dir;
    dir.put("www/paquete.bin", bytes(200000));
    ServidorLocal servidor(dir, dir / "www");
    ServidorLocal seguro(dir, dir / "www", "https");
    ASSERT_GT(servidor.puerto(), 0);
    ASSERT_GT(seguro.puerto(), 0);
    struct Caso {
        const char* nombre;
        std::string url;
        std::string inicio;  // of the failure text
    };
    // The NUL is added as a one-character std::string because a literal would end at it. Read up
    // to the NUL the address has one host; read whole it has another, after the @.
    std::string nul =
        "http://127.0.0.2:" + std::to_string(servidor.puerto()) + std::string(1, '\0') + "@127.0.0.1/paquete.bin";
    const Caso casos[] = {
        {"missing file", servidor.url("no.bin"),
         "$No se pudo conectar con el archivo.\r\n\r\n" + servidor.url("no.bin") +
             "\r\n\r\nRespuesta del servidor: 404"},
        {"cut short", servidor.url("paquete.bin", "corte"),
         "Error de Ejecución: La transferencia de '" + servidor.url("paquete.bin", "corte") +
             "' terminó antes de completar el archivo."},
        {"stalled", servidor.url("paquete.bin", "parada"), "Error de Ejecución: Tiempo de espera agotado."},
        {"untrusted certificate", seguro.url("paquete.bin"), "$No se pudo conectar con el archivo."},
        {"plain http elsewhere", "http://192.0.2.1/paquete.bin", "$No se pudo conectar con el archivo."},
        {"other scheme", "file:///etc/passwd", "$No se pudo conectar con el archivo."},
        // An address cut at a NUL or holding a control character is refused as it stands,
        // before any look at its host.
        {"cut at a NUL", nul, "$No se pudo conectar con el archivo.\r\n\r\n" + nul},
        {"a line break", servidor.url("paquete.bin") + "\r\nHost: x",
         "$No se pudo conectar con el archivo.\r\n\r\n" + servidor.url("paquete.bin") + "\r\nHost: x"},
        {"a tab", servidor.url("paque\tte.bin"),
         "$No se pudo conectar con el archivo.\r\n\r\n" + servidor.url("paque\tte.bin")},
        // Larger than the file may be, announced or not, and a redirection: failures with
        // their reason, nothing kept.
        {"too large, announced", servidor.url("paquete.bin", "grande"),
         "El archivo '" + servidor.url("paquete.bin", "grande") + "' es mayor de lo previsto."},
        {"too large, unannounced", servidor.url("paquete.bin", "chorro"),
         "El archivo '" + servidor.url("paquete.bin", "chorro") + "' es mayor de lo previsto."},
        {"redirection", servidor.url("paquete.bin", "redirige"),
         "$No se pudo conectar con el archivo.\r\n\r\n" + servidor.url("paquete.bin", "redirige") +
             "\r\n\r\nRespuesta del servidor: 302"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        tools::clsOLM_FTP ftp;
        // Short enough for the stalled case to end by itself within the ten seconds checked below.
        ftp.lngTiempoInactividad = 2;
        // 1 << 20 is 1048576 bytes. The real file of 200000 fits, so size is a reason to fail only
        // in the two "too large" cases.
        ftp.lngTamanoMaximo = 1 << 20;
        std::string error;
        int32_t estado = 0;
        auto inicio = std::chrono::steady_clock::now();
        EXPECT_FALSE(ftp.booDescargarFicheroFTP(c.url, dir / "local.bin", error, nullptr, estado));
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
        // Only the start is compared, as a text may go on with details that the table leaves out.
        EXPECT_EQ(error.substr(0, c.inicio.size()), c.inicio) << error;
        EXPECT_EQ(estado, 5);
        EXPECT_FALSE(std::filesystem::exists(dir / "local.bin"));  // nothing of a part is kept
    }
}

// Nothing reaches libcurl of an address holding a control character: it would read the address
// only up to a NUL.
TEST(clsOLM_FTP, TheTransferRefusesAnAddressHoldingAControlCharacter) {
    TestDir dir;
    dir.put("www/paquete.bin", bytes(100));
    ServidorLocal servidor(dir, dir / "www");
    ASSERT_GT(servidor.puerto(), 0);
    platform::Download::Options opciones;
    // http is allowed, so the refusals below cannot come from the scheme.
    opciones.protocols = "http";
    // The extra characters are a NUL, a DEL and a line feed, each after a complete address. Cut at
    // the NUL, the first one would fetch the file.
    for (const std::string& url : {servidor.url("paquete.bin") + std::string(1, '\0') + "x",
                                   servidor.url("paquete.bin") + "\x7f", servidor.url("paquete.bin") + "\n"}) {
        platform::Download d(opciones);
        EXPECT_EQ(d.run(url, dir / "local.bin"), platform::Download::Result::Failed);
        EXPECT_FALSE(d.error().empty());
        EXPECT_FALSE(std::filesystem::exists(dir / "local.bin"));
    }
    // The same address without the extra character works, which rules out a dead server as the
    // cause of the refusals.
    platform::Download d(opciones);
    EXPECT_EQ(d.run(servidor.url("paquete.bin"), dir / "local.bin"), platform::Download::Result::Done);
}

TEST(clsOLM_FTP, CancelAskedBetweenChunks) {
    TestDir dir;
    // Large, so that data should still be due when the first chunk's report asks to cancel.
    dir.put("www/paquete.bin", bytes(300000));
    ServidorLocal servidor(dir, dir / "www");
    // The same request with both answers: No lets the file arrive whole, Yes ends the download as
    // a failure with its own text.
    for (platform::Answer respuesta : {platform::Answer::No, platform::Answer::Yes}) {
        platform::ScopedMessageRecorder boxes;
        boxes->script.push_back(respuesta);
        tools::clsOLM_FTP ftp;
        Controlador ctl;
        ctl.ftp = &ftp;
        ctl.cancelar = true;
        std::string error;
        int32_t estado = 0;
        bool ok = ftp.booDescargarFicheroFTP(servidor.url("paquete.bin"), dir / "local.bin", error, &ctl, estado);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, "$¿Desea cancelar la descarga del archivo?");
        EXPECT_EQ(boxes.boxes()[0].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(estado, 5);
        if (respuesta == platform::Answer::No) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(TestDir::read(dir / "local.bin").size(), 300000u);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, "$Descarga cancelada por el usuario");
            EXPECT_LT(TestDir::read(dir / "local.bin").size(), 300000u);
            EXPECT_FALSE(std::filesystem::exists(dir / "local.bin"));  // what arrived is not kept
        }
    }
}

TEST(clsOLM_FTP, TestPrefixKeepsTheRestOfTheAddress) {
    TestDir dir;
    const std::string prod = tools::clsOLM_FTP::kPrefijoProduccion;
    // With no ini yet, the built-in test prefix applies, so this check has to come before the ini
    // is written.
    EXPECT_EQ(tools::clsOLM_FTP::strDireccionPruebas(prod + "/Sub/Zepra.IAV"),
              std::string(tools::clsOLM_FTP::kPrefijoPruebas) + "/Sub/Zepra.IAV");
    // The PRUEBAS key takes the place of the built-in prefix, and the blanks around its value are
    // dropped.
    UTL_FINI::EscribirINI(dir / "Windows/OLMFTP.INI", "FTP_PA", "PRUEBAS", " http://127.0.0.1:8 ");
    // The production prefix is matched without regard to case, but what follows it is carried over
    // as written.
    EXPECT_EQ(tools::clsOLM_FTP::strDireccionPruebas("HTTPS://ACTUALIZACIONES.zepra.example/Sub/a.iav"),
              "http://127.0.0.1:8/Sub/a.iav");
    EXPECT_EQ(tools::clsOLM_FTP::strDireccionPruebas("https://other/Sub/a.iav"), "https://other/Sub/a.iav");
    // An origin is scheme, host and port in lower case, without user or path. The https port 443
    // is filled in, so an address that leaves it out compares equal to one that states it.
    EXPECT_EQ(tools::clsOLM_FTP::strOrigen("HTTPS://User@Host.Example/x"), "https://host.example:443");
    EXPECT_EQ(tools::clsOLM_FTP::strOrigen("http://127.0.0.1:81/x"), "http://127.0.0.1:81");
}
