#pragma once
// A web or FTP server on 127.0.0.1 for the update tests, started and stopped by the test. It
// serves the files of a folder; "/corte/NAME" announces NAME's whole length but sends half and
// closes, "/parada/NAME" sends half and then goes silent, "/grande/NAME" announces and sends
// 20 MB, "/chorro/NAME" sends 20 MB without announcing a length, "/redirige/NAME" answers 302
// towards NAME. With a certificate and key it speaks
// HTTPS. The port is picked by the system.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/tests/TestDir.h"

namespace tools::testing {

inline const char* kScriptServidor = R"PY(
import os, sys, time, socket, ssl, http.server
modo, raiz = sys.argv[1], sys.argv[2]
if modo == "ftp":
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging; logging.basicConfig(level=logging.ERROR)
    a = DummyAuthorizer(); a.add_anonymous(raiz)
    FTPHandler.authorizer = a
    s = FTPServer(("127.0.0.1", 0), FTPHandler)
    print(s.socket.getsockname()[1], flush=True)
    s.serve_forever()
    sys.exit(0)
class H(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a): pass
    def do_GET(self):
        partes = self.path.split("?")[0].strip("/").split("/")
        especial = partes[0] if len(partes) > 1 and partes[0] in ("corte", "parada", "grande", "chorro", "redirige") else ""
        nombre = partes[-1]
        if especial == "redirige":
            self.send_response(302); self.send_header("Location", "/" + nombre)
            self.send_header("Content-Length", "0"); self.end_headers(); return
        if especial in ("grande", "chorro"):
            self.send_response(200)
            if especial == "grande": self.send_header("Content-Length", str(20 << 20))
            self.end_headers()
            try:
                for i in range(320): self.wfile.write(b"x" * 65536)
            except OSError: pass
            self.close_connection = True
            return
        ruta = os.path.join(raiz, nombre)
        if "/" in nombre or nombre in ("", ".", "..") or not os.path.isfile(ruta):
            self.send_error(404); return
        datos = open(ruta, "rb").read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(datos)))
        self.end_headers()
        if not especial:
            self.wfile.write(datos); return
        self.wfile.write(datos[:len(datos) // 2]); self.wfile.flush()
        if especial == "parada": time.sleep(20)
        self.close_connection = True
s = http.server.ThreadingHTTPServer(("127.0.0.1", 0), H)
s.daemon_threads = True
if modo == "https":
    c = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER); c.load_cert_chain(sys.argv[3], sys.argv[4])
    s.socket = c.wrap_socket(s.socket, server_side=True)
print(s.server_address[1], flush=True)
s.serve_forever()
)PY";

class ServidorLocal {
public:
    // p_strModo "http", "https" (a self-signed certificate is made in the folder) or "ftp".
    ServidorLocal(const platform::testing::TestDir& p_dir, const std::string& p_strRaiz,
                  const std::string& p_strModo = "http")
        : m_strModo(p_strModo) {
        std::string script = p_dir.put("servidor.py", kScriptServidor);
        std::string cert = p_dir / "cert.pem", key = p_dir / "key.pem";
        if (p_strModo == "https")
            std::system(("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 2 -keyout '" + key +
                         "' -out '" + cert + "' >/dev/null 2>&1")
                            .c_str());
        int tubo[2];
        if (::pipe(tubo) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(tubo[1], 1);
            ::close(tubo[0]);
            ::close(tubo[1]);
            ::execl("/usr/bin/python3", "python3", script.c_str(), p_strModo.c_str(), p_strRaiz.c_str(), cert.c_str(),
                    key.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(tubo[1]);
        std::FILE* f = ::fdopen(tubo[0], "r");
        if (f && std::fscanf(f, "%d", &m_puerto) != 1) m_puerto = 0;
        if (f) std::fclose(f);
    }
    ~ServidorLocal() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    ServidorLocal(const ServidorLocal&) = delete;
    ServidorLocal& operator=(const ServidorLocal&) = delete;

    int puerto() const { return m_puerto; }
    // The address of a file of the folder, optionally through "corte" or "parada".
    std::string url(const std::string& p_strNombre, const std::string& p_strEspecial = {}) const {
        std::string esquema = m_strModo == "ftp" ? "ftp" : m_strModo;
        return esquema + "://127.0.0.1:" + std::to_string(m_puerto) + "/" +
               (p_strEspecial.empty() ? "" : p_strEspecial + "/") + p_strNombre;
    }

private:
    std::string m_strModo;
    pid_t m_pid = -1;
    int m_puerto = 0;
};

}  // namespace tools::testing
